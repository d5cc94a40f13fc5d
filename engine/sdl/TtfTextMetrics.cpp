#include "engine/sdl/TtfTextMetrics.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/sdl/TextCache.h"

namespace qiv::sdl {

TtfTextMetrics::TtfTextMetrics() {
    if (TTF_Init() != 0) return;
    ttf_ = true;
    const char* names[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                            "DejaVuSans-BoldOblique.ttf"};
    for (int i = 0; i < 4; ++i) {
        std::string f = std::string(FontSet::kFontDir) + names[i];
        std::error_code ec;
        if (!std::filesystem::exists(f, ec)) continue;
        fonts_[i] = TTF_OpenFont(f.c_str(), kReferenceSize);
        if (fonts_[i]) TTF_SetFontHinting(fonts_[i], TTF_HINTING_NONE);
    }
    for (int i = 1; i < 4; ++i)
        if (!fonts_[i]) fonts_[i] = fonts_[0];
}

TtfTextMetrics::~TtfTextMetrics() {
    for (int i = 3; i >= 0; --i) {
        if (!fonts_[i]) continue;
        bool shared = false;
        for (int j = 0; j < i; ++j) shared = shared || fonts_[j] == fonts_[i];
        if (!shared) TTF_CloseFont(fonts_[i]);
        fonts_[i] = nullptr;
    }
    if (ttf_) TTF_Quit();
}

TTF_Font* TtfTextMetrics::Face(const TextStyle& style) const {
    return fonts_[(style.bold ? 1 : 0) + (style.italic ? 2 : 0)];
}

float TtfTextMetrics::Width(std::string_view utf8, const TextStyle& style) {
    TTF_Font* f = Face(style);
    if (!f) return fallback_.Width(utf8, style);
    if (utf8.empty()) return 0;
    std::string key;
    key.reserve(utf8.size() + 1);
    key += static_cast<char>('0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0));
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
