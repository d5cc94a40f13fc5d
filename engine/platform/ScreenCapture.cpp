/*
 * Passes screen reads and PNG writes to the functions the back end installed, or logs a warning
 * when there are none.
 */
#include "engine/platform/ScreenCapture.h"

#include "engine/core/Log.h"

namespace qiv {

std::shared_ptr<Texture> ScreenCapture::ReadScreen() {
    ScreenCapture& c = Get();
    if (!c.reader_) {
        LogWarning("ScreenCapture: no screen to read (no drawing back end)");
        return nullptr;
    }
    return c.reader_();
}

bool ScreenCapture::WritePng(const Texture& picture, const std::string& path) {
    ScreenCapture& c = Get();
    if (!c.writer_) {
        LogWarning("ScreenCapture: cannot write " + path + " (no drawing back end)");
        return false;
    }
    // The signs are checked first because a negative size would wrap in the cast; a 2 by 3 picture
    // needs 24 bytes.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        LogWarning("ScreenCapture: empty picture, " + path + " not written");
        return false;
    }
    return c.writer_(picture, path);
}

}  // namespace qiv
