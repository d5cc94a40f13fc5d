/*
 * Opens fonts and renders strings into textures, keeping both for reuse. TextCache::Get builds a
 * key from the text and its look, returns the stored entry on a hit, and otherwise gets the font
 * from FontSet, renders, evicts the oldest entries and stores the result. The map and the recency
 * list hold the same keys, each slot pointing at its list node. The FontSet and the renderer must
 * outlive the TextCache.
 */
#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace qiv::sdl {

FontSet::FontSet() {
    if (TTF_Init() != 0) {
        LogWarning(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    ttf_ = true;
    // Only the regular Body face is probed; other faces are first tried when Get opens them.
    found_ = !FontFile(FontFamily::Body, false, false).empty();
    if (!found_) LogWarning(std::string("text: no font in ") + kBodyFontDir + " (texts are not drawn)");
}

FontSet::~FontSet() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttf_) TTF_Quit();
}

TTF_Font* FontSet::Get(int pixelSize, FontFamily family, bool bold, bool italic) {
    if (!available()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    int face = (bold ? 1 : 0) + (italic ? 2 : 0);
    auto key = std::make_tuple(pixelSize, static_cast<int>(family), face);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& file = FontFile(family, bold, italic);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) LogWarning("text: cannot open " + file + ": " + TTF_GetError());
    // A font that failed to open is stored as null, so it is logged once and not retried.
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

const TextCache::Entry* TextCache::Get(std::string_view utf8, int pixelSize, FontFamily family, bool bold,
                                       bool italic, TextRgb color) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    // Size 24, Body, bold, upright starts as "24Bb-", then three raw colour bytes, "|" and the
    // text. The fields before the text have a fixed width or end at a letter, so two different
    // requests cannot share a key.
    std::string key;
    key.reserve(utf8.size() + 16);
    key += std::to_string(pixelSize);
    key += family == FontFamily::Display ? 'D' : family == FontFamily::Editor ? 'E' : 'B';
    key += bold ? 'b' : '-';
    key += italic ? 'i' : '-';
    key += static_cast<char>(color.r);
    key += static_cast<char>(color.g);
    key += static_cast<char>(color.b);
    key += '|';
    key += utf8;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Splicing moves the node without invalidating the iterator held in the slot.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.entry.texture ? &it->second.entry : nullptr;
    }
    Entry e;
    if (TTF_Font* font = fonts_.Get(pixelSize, family, bold, italic)) {
        std::string text(utf8);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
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
    // Room is made before inserting, so the new entry cannot evict itself. Evicting frees the
    // texture, so an Entry pointer from an earlier Get may be dead after this one.
    while (entries_.size() >= capacity_ && !lru_.empty()) {
        auto old = entries_.find(lru_.back());
        if (old != entries_.end()) {
            if (old->second.entry.texture) SDL_DestroyTexture(old->second.entry.texture);
            entries_.erase(old);
        }
        lru_.pop_back();
    }
    // The list takes its copy before the key is moved into the map. Failed renders are stored too,
    // with a null texture, and are not tried again while they stay cached.
    lru_.push_front(key);
    auto [slot, inserted] = entries_.emplace(std::move(key), Slot{e, lru_.begin()});
    (void)inserted;
    return slot->second.entry.texture ? &slot->second.entry : nullptr;
}

}  // namespace qiv::sdl
