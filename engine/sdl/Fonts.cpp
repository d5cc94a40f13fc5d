/*
 * Turns a font name into a family, and a family with its style into a file path. The installed
 * files are looked up once, on first use, and the gaps are filled with fallbacks then, so that a
 * later request is a plain array lookup.
 */
#include "engine/sdl/Fonts.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace qiv::sdl {

namespace {

// Compares byte by byte; the casts matter because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool Exists(const std::string& f) {
    std::error_code ec;
    return std::filesystem::is_regular_file(f, ec);
}

// Faces in the order regular, bold, italic, bold italic.
struct Files {
    // An empty entry means not installed, until the fallback loops below fill it.
    std::array<std::string, 4> body, display, editor;
    Files() {
        const char* bodyNames[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                    "DejaVuSans-BoldOblique.ttf"};
        // The rounded face is drawn bold throughout (its regular weight is too thin on a phone screen); it
        // has no italics.
        const char* displayNames[4] = {"Comfortaa-Bold.ttf", "Comfortaa-Bold.ttf", "Comfortaa-Bold.ttf",
                                       "Comfortaa-Bold.ttf"};
        for (int i = 0; i < 4; ++i) {
            std::string b = std::string(kBodyFontDir) + bodyNames[i];
            std::string d = std::string(kDisplayFontDir) + displayNames[i];
            if (Exists(b)) body[i] = b;
            if (Exists(d)) display[i] = d;
        }
        // Body is completed first because the other two families borrow from it. Without the
        // regular face at index 0, missing entries stay empty.
        for (int i = 1; i < 4; ++i)
            if (body[i].empty()) body[i] = body[0];
        for (int i = 0; i < 4; ++i)
            if (display[i].empty()) display[i] = body[i];
        // One weight only; bold and italic are drawn from the same face.
        for (int i = 0; i < 4; ++i) editor[i] = Exists(kEditorFontFile) ? kEditorFontFile : body[i];
    }
};

// Built on the first call and kept for the life of the process, so a font installed later is not
// noticed and the returned references stay valid.
const Files& AllFiles() {
    static const Files files;
    return files;
}

}  // namespace

FontFamily FamilyOf(std::string_view fontName) {
    for (const FontName& n : kFontNames)
        if (SameName(n.name, fontName)) return n.family;
    static std::mutex m;
    static std::set<std::string, std::less<>> warned;
    // Only unknown names get as far as the lock. The set compares exact spelling, so "Foo" and
    // "foo" are each logged once.
    std::lock_guard<std::mutex> lock(m);
    if (warned.insert(std::string(fontName)).second)
        LogWarning("text: unknown font \"" + std::string(fontName) + "\" (drawn in Body)");
    return FontFamily::Body;
}

const std::string& FontFile(FontFamily family, bool bold, bool italic) {
    const Files& f = AllFiles();
    // Gives 0 regular, 1 bold, 2 italic, 3 bold italic, which must match the order of the arrays
    // in Files.
    int face = (bold ? 1 : 0) + (italic ? 2 : 0);
    switch (family) {
        case FontFamily::Display:
            return f.display[face];
        case FontFamily::Editor:
            return f.editor[face];
        default:
            return f.body[face];
    }
}

}  // namespace qiv::sdl
