#pragma once
// Font metrics for measuring and laying out text. The window back end installs the metrics of the fonts it
// draws with (UISystem::SetTextMetrics); headless a fixed-width estimate is used.
#include <string>
#include <string_view>

namespace qiv {

struct TextStyle {
    std::string font;  // empty: the default font
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Advance width of a UTF-8 text drawn in one style on one line.
    virtual float Width(std::string_view utf8, const TextStyle& style) = 0;
    // Distance between baselines at line spacing 1.
    virtual float LineHeight(const TextStyle& style) = 0;
    // Height above the baseline.
    virtual float Ascent(const TextStyle& style) { return LineHeight(style) * 0.8f; }
};

// Every narrow character is half the font size wide, every wide one (CJK, emoji) a whole size; lines are
// 1.2 sizes apart. Bold and italic do not change widths.
class FixedWidthMetrics : public TextMetrics {
  public:
    float Width(std::string_view utf8, const TextStyle& style) override;
    float LineHeight(const TextStyle& style) override { return style.size * 1.2f; }
    float Ascent(const TextStyle& style) override { return style.size; }
};

// Decodes one UTF-8 code point at i and advances i (a bad byte reads as U+FFFD).
char32_t DecodeUtf8(std::string_view s, std::size_t& i);

}  // namespace qiv
