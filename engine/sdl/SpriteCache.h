#pragma once
// Sprites loaded once from the asset root through SDL2_image, by asset path without extension
// ("ResIcon/coin"). A missing sprite is logged once and remembered as missing. The CPU copy of a sprite's
// pixels and its grey twin are made only when a material needs them.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/sdl/PixelEffects.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qiv::sdl {

struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::string file;
    std::unique_ptr<Pixels> pixels;  // lazily read
    SDL_Texture* grey = nullptr;     // lazily made
};

class SpriteCache {
  public:
    explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Null when the asset is missing or unreadable.
    Sprite* Get(const std::string& assetPath);
    // A picture file by its own path (a screenshot on disk).
    Sprite* GetFile(const std::string& filePath);
    // Pixel size of a sprite; false when missing.
    bool Size(const std::string& assetPath, Vec2& out);
    // RGBA copy of the sprite's pixels (null when it cannot be read).
    const Pixels* PixelsOf(Sprite& s);
    SDL_Texture* Grey(Sprite& s);

    std::size_t loaded() const { return sprites_.size(); }
    void Clear();

  private:
    std::unique_ptr<Sprite> Load(const std::string& file);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;  // null entry = missing
};

// A texture made from RGBA pixels (RGBA32, blended). Null on failure.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Pixels& p, bool streaming = false);
// Replaces a streaming texture's pixels, recreating it when the size changed.
SDL_Texture* UpdateTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Pixels& p);

}  // namespace qiv::sdl
