#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace qiv::sdl {

FontSet::FontSet() {
    if (TTF_Init() != 0) {
        LogWarning(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    ttf_ = true;
    const char* names[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                            "DejaVuSans-BoldOblique.ttf"};
    std::error_code ec;
    for (int i = 0; i < 4; ++i) {
        std::string f = std::string(kFontDir) + names[i];
        if (std::filesystem::exists(f, ec)) files_[i] = f;
    }
    // A missing face falls back to the regular one.
    for (int i = 1; i < 4; ++i)
        if (files_[i].empty()) files_[i] = files_[0];
    if (files_[0].empty()) LogWarning(std::string("text: no font in ") + kFontDir + " (texts are not drawn)");
}

FontSet::~FontSet() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttf_) TTF_Quit();
}

TTF_Font* FontSet::Get(int pixelSize, bool bold, bool italic) {
    if (!available()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    int face = (bold ? 1 : 0) + (italic ? 2 : 0);
    auto key = std::make_tuple(pixelSize, face);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(files_[face].c_str(), pixelSize);
    if (!f) LogWarning("text: cannot open " + files_[face] + ": " + TTF_GetError());
    fonts_.emplace(key, f);
    return f;
}

TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [key, slot] : entries_)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    entries_.clear();
    lru_.clear();
}

const TextCache::Entry* TextCache::Get(std::string_view utf8, int pixelSize, bool bold, bool italic) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    std::string key;
    key.reserve(utf8.size() + 8);
    key += std::to_string(pixelSize);
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    key += '|';
    key += utf8;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.entry.texture ? &it->second.entry : nullptr;
    }
    Entry e;
    if (TTF_Font* font = fonts_.Get(pixelSize, bold, italic)) {
        std::string text(utf8);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        ++renders_;
        if (s) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.width = s->w;
            e.height = s->h;
            e.ascent = TTF_FontAscent(font);
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }
    while (entries_.size() >= capacity_ && !lru_.empty()) {
        auto old = entries_.find(lru_.back());
        if (old != entries_.end()) {
            if (old->second.entry.texture) SDL_DestroyTexture(old->second.entry.texture);
            entries_.erase(old);
        }
        lru_.pop_back();
    }
    lru_.push_front(key);
    auto [slot, inserted] = entries_.emplace(std::move(key), Slot{e, lru_.begin()});
    (void)inserted;
    return slot->second.entry.texture ? &slot->second.entry : nullptr;
}

}  // namespace qiv::sdl
