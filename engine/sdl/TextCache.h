#pragma once
// Fonts and rendered texts. Texts are rendered white once per (string, pixel size, style) and tinted when
// drawn, so a colour or fade change never re-renders. The least recently used entries go first once the
// cache is full.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Texture;

namespace qiv::sdl {

// DejaVu Sans in its four faces (fonts-dejavu-core), opened per pixel size.
class FontSet {
  public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False (logged once) when no font file was found or TTF failed to start.
    bool available() const { return ttf_ && !files_[0].empty(); }
    TTF_Font* Get(int pixelSize, bool bold, bool italic);
    // The folder searched for the font files.
    static constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

  private:
    bool ttf_ = false;
    std::string files_[4];  // regular, bold, italic, bold italic
    std::map<std::tuple<int, int>, TTF_Font*> fonts_;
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
    const Entry* Get(std::string_view utf8, int pixelSize, bool bold, bool italic);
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
