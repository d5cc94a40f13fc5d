#pragma once
// The game's two typefaces and the one table that maps the font names templates and texts use onto them:
// "Display", a rounded face (Comfortaa Bold, fonts-comfortaa) for titles, numbers and letter tiles, and "Body",
// DejaVu Sans (fonts-dejavu-core) for running text; and "Editor", WenQuanYi Micro Hei (fonts-wqy-microhei), a
// face with Chinese glyphs for the level editor's labels. An empty name is Body; an unknown one is Body too,
// logged once. A face that is not installed falls back to Body's, then to Body's regular face.
#include <string>
#include <string_view>

namespace qiv::sdl {

enum class FontFamily { Body, Display, Editor };
inline constexpr int kFontFamilyCount = 3;

struct FontName {
    const char* name;
    FontFamily family;
};
// Matched without regard to case.
inline constexpr FontName kFontNames[] = {
    {"", FontFamily::Body},
    {"Body", FontFamily::Body},
    {"Display", FontFamily::Display},
    {"Editor", FontFamily::Editor},
    {"LiberationSans SDF", FontFamily::Body},
};

FontFamily FamilyOf(std::string_view fontName);

// The file for a face; empty when not even Body's regular face is installed.
const std::string& FontFile(FontFamily family, bool bold, bool italic);

inline constexpr const char* kBodyFontDir = "/usr/share/fonts/truetype/dejavu/";
inline constexpr const char* kDisplayFontDir = "/usr/share/fonts/truetype/comfortaa/";
inline constexpr const char* kEditorFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace qiv::sdl
