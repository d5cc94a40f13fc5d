#pragma once
// Draws the engine's UI each frame (as the engine's Render step): the draw list in canvas order, images with
// colour, alpha, fill, slicing, tiling and materials (a missing sprite draws a striped placeholder), raw
// images, text runs, mask clips, and the blur of the screens below a blur-kind canvas. It also turns SDL's mouse, wheel and keyboard events
// into the engine's pointer and text input.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/sdl/PixelEffects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"

union SDL_Event;
struct SDL_Texture;

namespace qiv {
class Material;
class ParticleSystem;
class ScreenBlur;
}  // namespace qiv

namespace qiv::sdl {

class Display;
class SpriteCache;
class TextCache;
struct Pixels;
struct Sprite;
struct Raster;

enum class MaterialKind { None, Grey, Brightness, Dissolve, LightSweep };
// By the material's name: the last part of its path ("Shader/Materials/Gray" is grey); unknown names draw as
// none.
MaterialKind ClassifyMaterial(const Material* m);

// Sliced (or tiled) drawing of a sprite of `native` size with border `b` into `local`: up to nine pieces,
// each a rect in local space and the part of the texture it shows (from the top-left, 0..1). Corners keep
// their size (shrinking together when the rect is smaller than the borders); tiled, the stretching parts
// repeat at the sprite's own size. Without a border, tiled repeats the whole sprite.
struct SlicePiece {
    Rect local, uv;
};
std::vector<SlicePiece> SlicePieces(const Rect& local, Vec2 native, const SpriteBorder& b, bool tiled);

// The visible part of a filled image as a triangle list over the unit rect (y up); empty when nothing shows.
std::vector<Vec2> FillTriangles(const Image& image);

class Renderer {
  public:
    Renderer(Display& display, SpriteCache& sprites, TextCache& texts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Hooks the drawing into the current engine's frame loop (and takes it out again).
    void Attach();
    void Detach();

    // One frame's drawing into the display.
    void Draw();
    // Mouse, wheel and keyboard events.
    void HandleEvent(const SDL_Event& e);
    // A press and a release at a point in screen pixels from the top-left.
    void InjectTap(float x, float y);

    struct Stats {
        int items = 0, images = 0, texts = 0, effects = 0, particles = 0;
        bool blurred = false;
        bool blurReused = false;
        bool cleared = false;
    };
    const Stats& stats() const { return stats_; }
    std::size_t effectTextures() const { return effects_.size(); }

  private:
    struct EffectSlot {
        SDL_Texture* texture = nullptr;
        std::string key;
        std::uint64_t frame = 0;
    };
    struct LayoutSlot {
        std::uint64_t version = 0, metrics = 0;
        float width = 0, height = 0;
        std::string text;
        TextLayout layout;
        std::uint64_t frame = 0;
    };

    void DrawOne(const DrawItem& item);
    void DrawImage(const DrawItem& item);
    void DrawRawImage(const DrawItem& item);
    void DrawText(const DrawItem& item);
    // The blurred copy of what is drawn so far, made anew or (reuse) the one of an earlier frame.
    void DrawBlurredBackdrop(bool reuse);
    // A hash of everything drawn below the blur; equal hashes draw the same pixels.
    std::uint64_t BlurSignature(const ScreenBlur& blur) const;
    // Whether the item alone paints every pixel of the screen opaquely.
    bool CoversScreen(const DrawItem& item);
    void CollectParticles();
    // Particle systems whose sorting order is below `order`, not drawn yet.
    void DrawParticlesBelow(long long order);
    void DrawParticles(const ParticleSystem& ps);
    bool ApplyClip(const DrawItem& item);
    // Triangles over the unit rect (y up) mapped into `local` and drawn through `world`.
    void DrawTriangles(SDL_Texture* texture, const Affine2D& world, const Rect& local, const Rect& uv,
                       const std::vector<Vec2>& tris, Color color);
    void DrawQuad(SDL_Texture* texture, const Affine2D& world, const Rect& local, const Rect& uv,
                  Color color);
    SDL_Texture* EffectTexture(const DrawItem& item, Sprite* sprite, Raster* raster, MaterialKind kind,
                               const Material& m, bool& drawPlain);
    void DrawPieces(SDL_Texture* texture, const Affine2D& world, const std::vector<SlicePiece>& pieces,
                    Color color);
    void DrawMissing(const DrawItem& item);
    // The pieces of a sliced or tiled image put together in a texture of the size it is drawn (kept per
    // graphic while the key stays); null when that cannot be done.
    SDL_Texture* Composed(const DrawItem& item, SDL_Texture* source, const Rect& local,
                          const std::vector<SlicePiece>& pieces, std::string key);
    SDL_Texture* MissingTexture();
    static float ScaleOf(const Affine2D& world);
    Vec2 ToSdl(Vec2 screen) const;
    Vec2 FromWindow(int x, int y) const;

    Display& display_;
    SpriteCache& sprites_;
    TextCache& texts_;
    DrawList list_;
    std::uint64_t frame_ = 0;
    Stats stats_;
    bool clipOn_ = false;
    std::unordered_map<const Graphic*, EffectSlot> effects_;
    std::unordered_map<const Graphic*, EffectSlot> composed_;
    std::unordered_map<const Text*, LayoutSlot> layouts_;
    SDL_Texture* blurTexture_ = nullptr;  // the blurred picture, small
    SDL_Texture* blurFull_ = nullptr;     // stretched to the screen once (render targets only)
    Pixels blurScreen_;                   // the screen as read back for the blur
    std::uint64_t blurKey_ = 0;
    bool blurValid_ = false;
    bool blurFullReady_ = false;
    std::uint64_t approximationsAtStart_ = 0;
    SDL_Texture* dotTexture_ = nullptr;
    SDL_Texture* missingTexture_ = nullptr;
    std::vector<const ParticleSystem*> particles_;
    std::size_t particlesDrawn_ = 0;
    struct RawSlot {
        std::weak_ptr<Texture> owner;
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const Texture*, RawSlot> rawTextures_;
};

}  // namespace qiv::sdl
