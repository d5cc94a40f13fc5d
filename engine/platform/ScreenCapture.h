#pragma once
// Reading the frame drawn last and writing it as a PNG. The drawing back end installs both; without one the
// screen reads as null and writing fails with a log line. Hangs off the engine (Engine::Reset clears it).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Texture.h"

namespace qiv {

class ScreenCapture : public EngineSystem {
  public:
    using Reader = std::function<std::shared_ptr<Texture>()>;
    using PngWriter = std::function<bool(const Texture&, const std::string& path)>;

    static ScreenCapture& Get() { return Engine::Instance().System<ScreenCapture>(); }
    void SetBackend(Reader reader, PngWriter writer) {
        reader_ = std::move(reader);
        writer_ = std::move(writer);
    }
    bool available() const { return static_cast<bool>(reader_); }

    // The whole screen as drawn so far this frame (read it at the end of the frame); null without a back
    // end.
    static std::shared_ptr<Texture> ReadScreen();
    // Writes the picture as a PNG, replacing the file; false (logged) when it cannot.
    static bool WritePng(const Texture& picture, const std::string& path);

  private:
    Reader reader_;
    PngWriter writer_;
};

}  // namespace qiv
