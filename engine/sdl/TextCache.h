#pragma once
// Fonts and rendered texts. A text is rendered once per (string, pixel size, font, style, colour) in its own
// colour, so drawing it is a plain blended copy (only a fade modulates it); the least recently used entries
// go first once the cache is full.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/sdl/Fonts.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Texture;

namespace qiv::sdl {

// The game's fonts (see Fonts.h), opened per face and pixel size.
class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False (logged once) when no font file was found or TTF failed to start.
    bool available() const { return ttf_ && found_; }
    TTF_Font* Get(int pixelSize, FontFamily family, bool bold, bool italic);

  private:
    bool ttf_ = false;
    bool found_ = false;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
};

// The colour a text is rendered in.
struct TextRgb {
    std::uint8_t r = 255, g = 255, b = 255;
};

class TextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int ascent = 0;  // pixels above the baseline at the top of the texture
    };
    TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity = 1024)
        : renderer_(renderer), fonts_(fonts), capacity_(capacity) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when it cannot be rendered.
    const Entry* Get(std::string_view utf8, int pixelSize, FontFamily family, bool bold, bool italic,
                     TextRgb color = {});
    std::size_t size() const { return entries_.size(); }
    std::uint64_t renders() const { return renders_; }
    void Clear();

  private:
    struct Slot {
        Entry entry;
        std::list<std::string>::iterator lru;
    };
    SDL_Renderer* renderer_;
    FontSet& fonts_;
    std::size_t capacity_;
    std::unordered_map<std::string, Slot> entries_;
    std::list<std::string> lru_;  // most recent first
    std::uint64_t renders_ = 0;
};

}  // namespace qiv::sdl
