#pragma once
// Sprites loaded once from the asset root, by asset path without extension ("ResIcon/coin"). A PNG is read
// through SDL2_image as it is; an SVG is rasterised at the pixel size it is drawn at, each size kept (least
// recently used ones dropped once the rasters pass a memory budget), so the art stays sharp at any window
// size. A sprite may carry a nine-slice border: an SVG's root element says `data-border="left top right
// bottom"` in its viewBox units, a PNG has a sidecar `<name>.png.border` with the four numbers in pixels.
// A missing sprite is logged once and remembered as missing. The CPU copy of a raster's pixels and its grey
// twin are made only when a material needs them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/sdl/PixelEffects.h"
#include "engine/ui/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qiv::sdl {

// What the root element of an SVG says about its size: width and height in pixels (0 when absent or
// relative), the viewBox's size (0 when absent) and the border in viewBox units.
struct SvgHeader {
    float width = 0, height = 0;
    float viewWidth = 0, viewHeight = 0;
    std::optional<SpriteBorder> border;
};
// False when the text has no <svg> element.
bool ReadSvgHeader(std::string_view text, SvgHeader& out);

// One picture in video memory at one pixel size.
struct Raster {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;             // every pixel fully opaque
    std::unique_ptr<Pixels> pixels;  // lazily read
    SDL_Texture* grey = nullptr;     // lazily made
    std::uint64_t used = 0;          // frame last asked for
};

struct Sprite {
    std::string file;
    bool svg = false;
    float width = 0, height = 0;  // native size: a PNG's pixels, an SVG's own width and height
    SpriteBorder border;          // native units
    bool opaque = false;          // no see-through pixel (an SVG's as first rasterised)
    Raster image;                 // a PNG's one raster
    std::string svgText;
    std::map<std::uint64_t, std::unique_ptr<Raster>> rasters;  // an SVG's, by pixel size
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
    // A texture's path: an asset path when one resolves, else a file path.
    Sprite* GetTexture(const std::string& path);
    // Native size of a sprite; false when missing.
    bool Size(const std::string& assetPath, Vec2& out);

    // The sprite drawn at `scale` screen pixels per native unit: a PNG's one raster, an SVG's raster of that
    // size (made now unless this frame's rasterisations are spent and another size exists: then the
    // nearest). Null when it cannot be drawn.
    Raster* RasterAt(Sprite& s, float scale);
    // RGBA copy of a raster's pixels (null when it cannot be read).
    const Pixels* PixelsOf(Sprite& s, Raster& r);
    SDL_Texture* Grey(Sprite& s, Raster& r);

    // Called once a frame is drawn: drops the rasters past the budget, least recently used first (never one
    // of this frame).
    void EndFrame();

    std::size_t loaded() const { return sprites_.size(); }
    std::uint64_t rasterisations() const { return rasterisations_; }
    // Times a raster of another size stood in for the one asked for.
    std::uint64_t approximations() const { return approximations_; }
    std::size_t rasterBytes() const { return rasterBytes_; }
    void Clear();

    static constexpr int kMaxRasterSide = 4096;
    static constexpr int kRasterisationsPerFrame = 12;
    static constexpr std::size_t kRasterBudgetBytes = 96u << 20;

  private:
    std::unique_ptr<Sprite> Load(const std::string& file);
    std::unique_ptr<Sprite> LoadSvg(const std::string& file);
    SDL_Surface* Rasterise(const Sprite& s, int width, int height) const;
    bool MakeRaster(SDL_Surface* surface, Raster& r);
    void Drop(Raster& r);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;  // null entry = missing
    std::uint64_t frame_ = 1;
    int madeThisFrame_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t approximations_ = 0;
    std::size_t rasterBytes_ = 0;
};

// A texture made from RGBA pixels (RGBA32, or another 32-bit SDL format; blended). Null on failure.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Pixels& p, bool streaming = false, std::uint32_t format = 0);
// Replaces a streaming texture's pixels, recreating it when the size changed.
SDL_Texture* UpdateTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Pixels& p, std::uint32_t format = 0);

}  // namespace qiv::sdl
