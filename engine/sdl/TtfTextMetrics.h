#pragma once
// Text metrics of the fonts the player draws with, so that layout by text width matches what is drawn.
// Measured once per text and face at a reference size, unhinted, and scaled linearly to the asked size.
#include <string>
#include <unordered_map>

#include "engine/sdl/Fonts.h"
#include "engine/ui/TextMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace qiv::sdl {

class TtfTextMetrics : public TextMetrics {
  public:
    TtfTextMetrics();
    ~TtfTextMetrics() override;
    TtfTextMetrics(const TtfTextMetrics&) = delete;
    TtfTextMetrics& operator=(const TtfTextMetrics&) = delete;

    // False when the font files could not be opened (then the fixed-width estimate answers).
    bool available() const { return fonts_[0][0] != nullptr; }

    float Width(std::string_view utf8, const TextStyle& style) override;
    float LineHeight(const TextStyle& style) override;
    float Ascent(const TextStyle& style) override;

    static constexpr int kReferenceSize = 64;
    static constexpr std::size_t kMaxCached = 50000;

  private:
    TTF_Font* Face(const TextStyle& style) const;
    bool ttf_ = false;
    TTF_Font* fonts_[kFontFamilyCount][4] = {};  // by family (Body, Display, Editor), then face
    std::unordered_map<std::string, float> widths_;
    FixedWidthMetrics fallback_;
};

}  // namespace qiv::sdl
