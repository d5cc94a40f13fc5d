/*
 * Measures text with SDL_ttf at one reference size and scales the result to the size a style asks
 * for. The constructor fills a table of fonts by family and bold/italic slot, Face picks from that
 * table, and Width keeps a cache of measured strings. When the table has no font for a style, the
 * three metric calls are passed to the fixed-width estimate.
 */
#include "engine/sdl/TtfTextMetrics.h"

#include <SDL_ttf.h>


#include "engine/sdl/Fonts.h"

namespace qiv::sdl {

TtfTextMetrics::TtfTextMetrics() {
    if (TTF_Init() != 0) return;
    ttf_ = true;
    for (int fam = 0; fam < kFontFamilyCount; ++fam)
        for (int i = 0; i < 4; ++i) {
            // Bit 1 of the slot is bold and bit 2 is italic, so slot 3 asks for the bold italic
            // file; Face builds the same index.
            const std::string& f = FontFile(static_cast<FontFamily>(fam), i & 1, i & 2);
            if (f.empty()) continue;
            fonts_[fam][i] = TTF_OpenFont(f.c_str(), kReferenceSize);
            if (fonts_[fam][i]) TTF_SetFontHinting(fonts_[fam][i], TTF_HINTING_NONE);
        }
    // Family 0 is filled first, so later families borrow from slots that already have their own
    // fallback.
    for (int fam = 0; fam < kFontFamilyCount; ++fam)
        for (int i = 0; i < 4; ++i)
            if (!fonts_[fam][i]) fonts_[fam][i] = fonts_[0][i] ? fonts_[0][i] : fonts_[0][0];
}

TtfTextMetrics::~TtfTextMetrics() {
    // Each file is opened once per slot; slots that fell back share another's font.
    constexpr int kSlots = kFontFamilyCount * 4;
    TTF_Font* all[kSlots];
    for (int k = 0; k < kSlots; ++k) all[k] = fonts_[k / 4][k % 4];
    for (int k = 0; k < kSlots; ++k) {
        if (!all[k]) continue;
        bool shared = false;
        for (int j = 0; j < k; ++j) shared = shared || all[j] == all[k];
        if (!shared) TTF_CloseFont(all[k]);
    }
    // The library is shut down only after its fonts are closed.
    if (ttf_) TTF_Quit();
}

TTF_Font* TtfTextMetrics::Face(const TextStyle& style) const {
    return fonts_[static_cast<int>(FamilyOf(style.font))][(style.bold ? 1 : 0) + (style.italic ? 2 : 0)];
}

float TtfTextMetrics::Width(std::string_view utf8, const TextStyle& style) {
    TTF_Font* f = Face(style);
    if (!f) return fallback_.Width(utf8, style);
    if (utf8.empty()) return 0;
    std::string key;
    key.reserve(utf8.size() + 1);
    const int family = static_cast<int>(FamilyOf(style.font));
    // The first character tells faces apart: bold italic of family 1 gives '7'.
    key += static_cast<char>('0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0) + 4 * family);
    key += utf8;
    auto it = widths_.find(key);
    float w;
    if (it != widths_.end()) {
        w = it->second;
    } else {
        int px = 0, py = 0;
        TTF_SizeUTF8(f, key.c_str() + 1, &px, &py);
        w = static_cast<float>(px);
        if (widths_.size() >= kMaxCached) widths_.clear();
        widths_.emplace(std::move(key), w);
    }
    // A width of 100 at size 64 becomes 50 at size 32.
    return w * style.size / kReferenceSize;
}

float TtfTextMetrics::LineHeight(const TextStyle& style) {
    TTF_Font* f = Face(style);
    if (!f) return fallback_.LineHeight(style);
    return static_cast<float>(TTF_FontLineSkip(f)) * style.size / kReferenceSize;
}

float TtfTextMetrics::Ascent(const TextStyle& style) {
    TTF_Font* f = Face(style);
    if (!f) return fallback_.Ascent(style);
    return static_cast<float>(TTF_FontAscent(f)) * style.size / kReferenceSize;
}

}  // namespace qiv::sdl
