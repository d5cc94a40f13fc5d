/*
 * Draws the engine's UI list and particle systems through an SDL renderer once per frame, and
 * turns SDL mouse and key events into engine input. The engine's render step reaches Draw through
 * a small hook system; Draw builds the list, merges particles into it by sorting order, optionally
 * puts a blurred copy of the lower layers underneath, and sends the items through clipping to the
 * image, raw image or text path. Those paths choose a texture and end in a pixel-aligned copy or a
 * triangle list. Engine coordinates have y up and SDL's have y down, so positions are flipped on
 * the way. The frame counter, clip flag and particle cursor are shared by these steps and depend
 * on the order Draw runs them in.
 */
#include "engine/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/motion/Particles.h"
#include "engine/ui/ScreenBlur.h"
#include "engine/sdl/Display.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PixelEffects.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"

namespace qiv::sdl {

namespace {

// The engine's Render step calls the attached renderer.
class RenderHook : public EngineSystem {
  public:
    // Borrowed, not owned. Attach sets it and Detach clears it; while it is null the render step
    // draws nothing.
    Renderer* renderer = nullptr;
    void Render() override {
        if (renderer) renderer->Draw();
    }
};

// Clamping comes before the conversion, so values outside 0..1 saturate instead of wrapping around
// in eight bits. Rounding is to the nearest step: 0.5 gives 127.5 and becomes 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdlColor(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The three weights add up to 1, so white stays white and brightness is kept; pure red becomes
// 0.299 in each channel. Alpha passes through unchanged.
Color Grey(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// Shared tolerance for matrix terms, angles, tile counts and pixel edges, and the lower bound for
// divisors that could be zero.
constexpr float kEps = 1e-4f;

// Triangles through an index list: SDL draws an unindexed pair of triangles that forms a rectangle on screen
// as a plain copy, which turns the picture wrongly when it is rotated by a quarter turn.
void RenderTriangles(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& v) {
    // Entry i holds i, so a shorter draw can use the front part of a longer list. The list only
    // grows, and only the new tail is filled in. It is shared by every call without a lock, so
    // drawing has to stay on one thread.
    static std::vector<int> index;
    if (index.size() < v.size()) {
        const std::size_t from = index.size();
        index.resize(v.size());
        for (std::size_t i = from; i < index.size(); ++i) index[i] = static_cast<int>(i);
    }
    SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), index.data(), static_cast<int>(v.size()));
}

// True only for an upright matrix with positive scale on both axes. Mirrored, turned or collapsed
// matrices fail and take the triangle path, because a plain rectangle copy cannot express them.
bool AxisAligned(const Affine2D& m) {
    return std::fabs(m.b) < kEps && std::fabs(m.c) < kEps && m.a > 0 && m.d > 0;
}

// Where a ray from c at angle a (radians) leaves the unit square.
Vec2 RayToSquare(Vec2 c, float a) {
    // Takes the shortest distance to the edges the ray is heading for; a direction component
    // within kEps of zero is ignored as parallel. From (0.5, 0.5) at angle 0 only the right edge
    // counts, t is 0.5 and the result is (1, 0.5). A centre already on the edge it points at gives
    // t = 0. The final clamp absorbs rounding errors.
    float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > kEps) t = std::min(t, (1 - c.x) / dx);
    if (dx < -kEps) t = std::min(t, -c.x / dx);
    if (dy > kEps) t = std::min(t, (1 - c.y) / dy);
    if (dy < -kEps) t = std::min(t, -c.y / dy);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + t * dx, 0.0f, 1.0f), std::clamp(c.y + t * dy, 0.0f, 1.0f)};
}

// A fan over the unit square from c, starting at angle a0 (degrees) and sweeping `sweep` degrees, clockwise
// (decreasing angle, y up) or not.
std::vector<Vec2> Fan(Vec2 c, float a0, float sweep, bool clockwise) {
    // The rim is the start ray's exit point, the square's corners inside the sweep in the order
    // they are met, and the end ray's exit point; each neighbouring pair forms a triangle with c.
    // From (0.5, 0.5), starting at 90 degrees and sweeping 90 clockwise, the rim is (0.5, 1), (1,
    // 1), (1, 0.5): two triangles covering the top-right quarter.
    std::vector<Vec2> rim;
    auto rad = [](float d) { return d * kDeg2Rad; };
    rim.push_back(RayToSquare(c, rad(a0)));
    struct Corner {
        float delta;
        Vec2 p;
    };
    std::vector<Corner> corners;
    const Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 q : square) {
        Vec2 d = q - c;
        // The corner the fan is centred on, as in a Radial90 fill, has no direction and needs no
        // rim point.
        if (d.Length() < kEps) continue;
        float ang = std::atan2(d.y, d.x) * kRad2Deg;
        float delta = clockwise ? a0 - ang : ang - a0;
        // Folds the difference into 0..360 whatever its sign. Going clockwise from 90, a corner at
        // 135 gives -45, which becomes 315: it is met near the end of a full turn, not at the
        // start.
        delta = std::fmod(std::fmod(delta, 360.0f) + 360.0f, 360.0f);
        // Corners right at either end are left out, since the two ray points already stand there
        // and would make triangles without area.
        if (delta > kEps && delta < sweep - kEps) corners.push_back({delta, q});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& x, const Corner& y) { return x.delta < y.delta; });
    for (const Corner& k : corners) rim.push_back(k.p);
    rim.push_back(RayToSquare(c, rad(clockwise ? a0 - sweep : a0 + sweep)));
    std::vector<Vec2> tris;
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        tris.push_back(c);
        tris.push_back(rim[i]);
        tris.push_back(rim[i + 1]);
    }
    return tris;
}

// Two triangles sharing the diagonal from mn to mx, as six points in the same y-up unit space that
// Fan uses, so DrawTriangles can take either.
std::vector<Vec2> Quad(Vec2 mn, Vec2 mx) {
    return {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

MaterialKind ClassifyMaterial(const Material* m) {
    // Only the part after the last slash counts, in lower case, so "UI/GrayCard" is matched as
    // "graycard". The tests run in order and the first hit wins: a name holding both "gray" and
    // "bright" is Grey. A null material or an unmatched name means plain drawing.
    if (!m) return MaterialKind::None;
    std::string n = Lower(m->name());
    if (auto slash = n.rfind('/'); slash != std::string::npos) n = n.substr(slash + 1);
    if (n.find("gray") != std::string::npos || n.find("grey") != std::string::npos) return MaterialKind::Grey;
    if (n.find("dissolve") != std::string::npos) return MaterialKind::Dissolve;
    if (n.find("wipeslight") != std::string::npos || n.find("lightsweep") != std::string::npos)
        return MaterialKind::LightSweep;
    if (n.find("bright") != std::string::npos || n.find("brigt") != std::string::npos)
        return MaterialKind::Brightness;
    return MaterialKind::None;
}

std::vector<Vec2> FillTriangles(const Image& image) {
    // The result lies in the unit square with y up and is later stretched over the image's rect.
    // An empty result means nothing is visible, and DrawImage stops on it. Types other than Filled
    // ignore the fill amount and cover the whole square.
    if (image.type() != Image::Type::Filled) return Quad({0, 0}, {1, 1});
    float a = image.fillAmount();
    if (a <= 0) return {};
    if (a >= 1) return Quad({0, 0}, {1, 1});
    int o = image.fillOrigin();
    bool cw = image.fillClockwise();
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            // Origin 1 fills from the far edge: an amount of 0.25 covers x from 0.75 to 1, while
            // any other origin covers 0 to 0.25.
            return o == 1 ? Quad({1 - a, 0}, {1, 1}) : Quad({0, 0}, {a, 1});
        case Image::FillMethod::Vertical:
            return o == 1 ? Quad({0, 1 - a}, {1, 1}) : Quad({0, 0}, {1, a});
        case Image::FillMethod::Radial90: {
            // Origins: bottom-left, top-left, top-right, bottom-right; the clockwise start of each quadrant.
            const Vec2 centre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float start[4] = {90, 0, -90, 180};
            int k = std::clamp(o, 0, 3);
            // Counterclockwise fills begin at the other edge of the same quadrant. With the
            // bottom-left centre, clockwise goes from 90 down towards 0 and counterclockwise from
            // 0 up towards 90; an amount of 0.5 sweeps 45 degrees either way.
            return Fan(centre[k], cw ? start[k] : start[k] - 90, 90 * a, cw);
        }
        case Image::FillMethod::Radial180: {
            // Origins: bottom, left, top, right.
            const Vec2 centre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float start[4] = {180, 90, 0, -90};
            int k = std::clamp(o, 0, 3);
            return Fan(centre[k], cw ? start[k] : start[k] - 180, 180 * a, cw);
        }
        case Image::FillMethod::Radial360: {
            // Origins: bottom, right, top, left.
            const float start[4] = {-90, 0, 90, 180};
            int k = std::clamp(o, 0, 3);
            // A full circle has no second edge, so both directions share one start angle. Origin 0
            // at 0.25 clockwise sweeps from -90 to -180 and fills the bottom-left quarter.
            return Fan({0.5f, 0.5f}, start[k], 360 * a, cw);
        }
    }
    return Quad({0, 0}, {1, 1});
}

Renderer::Renderer(Display& display, SpriteCache& sprites, TextCache& texts)
    : display_(display), sprites_(sprites), texts_(texts) {}

Renderer::~Renderer() {
    // Detaching comes first so that the engine's hook cannot call a renderer that is going away.
    // The textures freed below belong to this object; those of the sprite and text caches do not.
    // This has to run while the SDL renderer still exists, because destroying that frees its
    // textures as well.
    Detach();
    for (auto& [g, slot] : effects_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (auto& [t, slot] : rawTextures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    for (auto& [g, slot] : composed_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    if (blurFull_) SDL_DestroyTexture(blurFull_);
    if (dotTexture_) SDL_DestroyTexture(dotTexture_);
    if (missingTexture_) SDL_DestroyTexture(missingTexture_);
}

// There is one hook per engine and it holds one pointer, so the renderer attached last is the one
// that draws.
void Renderer::Attach() {
    Engine::Instance().System<RenderHook>().renderer = this;
}

void Renderer::Detach() {
    // The engine may already be gone, hence the null check. The hook is cleared only while it
    // still points here, so a renderer attached later keeps drawing.
    if (Engine* e = Engine::Live())
        if (auto* hook = e->FindSystem<RenderHook>(); hook && hook->renderer == this)
            hook->renderer = nullptr;
}

Vec2 Renderer::ToSdl(Vec2 screen) const {
    // The flip is its own inverse: with a height of 960, y = 0 becomes 960 and 960 becomes 0.
    return {screen.x, static_cast<float>(display_.height()) - screen.y};
}

Vec2 Renderer::FromWindow(int x, int y) const {
    // Mouse positions come in window units, which can differ from the drawing size. A 270-wide
    // window showing a 540-wide display has sx = 2, so x = 100 becomes 200. Without a window, or
    // with one of zero size, the factors stay 1. The y flip follows the scaling because it is made
    // in display pixels.
    float sx = 1, sy = 1;
    if (SDL_Window* w = display_.window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(display_.width()) / ww;
            sy = static_cast<float>(display_.height()) / wh;
        }
    }
    return {x * sx, static_cast<float>(display_.height()) - y * sy};
}

void Renderer::InjectTap(float x, float y) {
    // The position is already in display pixels from the top-left, so it is flipped but not scaled
    // as in FromWindow. The move goes first to put the pointer in place before the press, and
    // press and release follow with no frame between them.
    Vec2 p{x, static_cast<float>(display_.height()) - y};
    Input::PointerMove(p);
    Input::PointerDown(p);
    Input::PointerUp(p);
}

void Renderer::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            Input::PointerMove(FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerDown(FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::PointerUp(FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            Input::Scroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            break;
        case SDL_KEYDOWN:
            // SDL reports these keys as key presses and not as text input, so they are passed on
            // as control characters through the same call as typed text.
            if (e.key.keysym.sym == SDLK_BACKSPACE) Input::TypeText("\b");
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Input::TypeText("\n");
            break;
        default:
            break;
    }
}

bool Renderer::ApplyClip(const DrawItem& item) {
    // Returns false when the clip leaves no pixels, and DrawOne then skips the item. clipOn_
    // mirrors whether SDL has a clip set, which saves a call for each run of unclipped items; code
    // that changes SDL's clip elsewhere has to update the flag too.
    SDL_Renderer* r = display_.renderer();
    if (!item.clipped) {
        if (clipOn_) SDL_RenderSetClipRect(r, nullptr);
        clipOn_ = false;
        return true;
    }
    // Edges round outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to
    // 21. kEps keeps a tiny float error on a whole number from adding a pixel. Because of the
    // flip, the clip's yMax gives the top row.
    int x0 = static_cast<int>(std::floor(item.clip.xMin() + kEps));
    int x1 = static_cast<int>(std::ceil(item.clip.xMax() - kEps));
    int top = static_cast<int>(std::floor(display_.height() - item.clip.yMax() + kEps));
    int bottom = static_cast<int>(std::ceil(display_.height() - item.clip.yMin() - kEps));
    if (x1 <= x0 || bottom <= top) return false;
    SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    SDL_RenderSetClipRect(r, &rect);
    clipOn_ = true;
    return true;
}

void Renderer::DrawTriangles(SDL_Texture* texture, const Affine2D& world, const Rect& local, const Rect& uv,
                             const std::vector<Vec2>& tris, Color color) {
    if (tris.empty()) return;
    SDL_Color c = ToSdlColor(color);
    std::vector<SDL_Vertex> v(tris.size());
    for (std::size_t i = 0; i < tris.size(); ++i) {
        // n is a point of the unit square with y up. It picks a position in the local rect and,
        // with y turned over, a texture coordinate, so n.y = 1 reads the top row of the uv rect.
        // Positions are not rounded here, unlike in DrawQuad.
        Vec2 n = tris[i];
        Vec2 s = ToSdl(world.Apply({local.x + n.x * local.width, local.y + n.y * local.height}));
        v[i].position = {s.x, s.y};
        v[i].color = c;
        v[i].tex_coord = {uv.x + n.x * uv.width, uv.y + (1 - n.y) * uv.height};
    }
    // Untextured geometry takes its blend mode from the renderer, while textured geometry takes it
    // from the texture, so only the untextured case sets it here.
    if (!texture)
        SDL_SetRenderDrawBlendMode(display_.renderer(),
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    RenderTriangles(display_.renderer(), texture, v);
}

void Renderer::DrawQuad(SDL_Texture* texture, const Affine2D& world, const Rect& local, const Rect& uv,
                        Color color) {
    // Upright rects get a pixel-aligned fill or copy; all others become two triangles. Callers can
    // therefore pass any matrix and need not choose the path themselves.
    SDL_Renderer* r = display_.renderer();
    if (!AxisAligned(world)) {
        DrawTriangles(texture, world, local, uv, Quad({0, 0}, {1, 1}), color);
        return;
    }
    Vec2 tl = ToSdl(world.Apply({local.xMin(), local.yMax()}));
    Vec2 br = ToSdl(world.Apply({local.xMax(), local.yMin()}));
    // Edges on whole pixels, each rounded once, so that rects sharing an edge meet without a gap.
    float x0 = std::round(tl.x), y0 = std::round(tl.y), x1 = std::round(br.x), y1 = std::round(br.y);
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // A rect whose edges round to the same pixel disappears: 10.1 to 10.4 becomes 10 to 10.
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Color c = ToSdlColor(color);
    if (!texture) {
        // Opaque fills skip blending (the software renderer's cost is per pixel).
        SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Both source edges are rounded and the size is their difference, so pieces that share a uv
    // edge also share the texel edge. A uv of 0.25 in a 64-pixel texture starts at texel 16.
    int u0 = static_cast<int>(std::lround(uv.x * tw)), v0 = static_cast<int>(std::lround(uv.y * th));
    SDL_Rect src{u0, v0, static_cast<int>(std::lround((uv.x + uv.width) * tw)) - u0,
                 static_cast<int>(std::lround((uv.y + uv.height) * th)) - v0};
    if (src.w <= 0 || src.h <= 0) return;
    // Textures are cached and shared between items and keep their last modulation, so it is set
    // before each copy.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(r, texture, &src, &dst);
}

SDL_Texture* Renderer::EffectTexture(const DrawItem& item, Sprite* sprite, Raster* raster, MaterialKind kind,
                                     const Material& m, bool& drawPlain) {
    // There are three outcomes. A texture is the finished effect; null with drawPlain set tells
    // the caller to draw its ordinary picture; null without it means the texture could not be
    // made, and the caller draws nothing.
    drawPlain = false;
    float amount = 0;
    LightSweep sweep;
    if (kind == MaterialKind::Dissolve) {
        amount = m.GetFloat("_DissolveAmount", 0);
        if (amount <= -kDissolveEdge) {
            drawPlain = true;
            return nullptr;
        }
        // The amount is rounded to steps of 1/256 so that tiny changes in an animation reuse the
        // cached texture: 0.5003 becomes 0.5. The light sweep's offset is rounded to 1/200 below
        // for the same reason, so 0.123 becomes 0.125.
        amount = std::round(amount * 256) / 256;
    } else {
        sweep.offsetX = std::round(m.GetFloat("_OffsetX", 3.14f) * 200) / 200;
        sweep.width = static_cast<int>(m.GetFloat("_Width", 5));
        sweep.brightness = m.GetFloat("_Brightness", 0.5f);
        sweep.angle = m.GetFloat("_Angle", 0);
        sweep.color = m.GetColor("_ChangeColor", Color::White());
        float c, hw, ca, sa;
        if (!LightSweepBand(sweep, c, hw, ca, sa)) {
            drawPlain = true;
            return nullptr;
        }
    }
    // The source: the sprite's pixels, or a card the size the rect shows (at most 128 on a side), tinted by
    // the colour first so that the band and the glowing edge are added on top of it.
    Pixels base;
    // The key gathers what shapes the pixels: source, size, tint and effect values. Alpha is left
    // out because it is applied when drawing, so a fade does not rebuild the texture.
    std::string key;
    Color c = item.color;
    if (sprite && raster) {
        const Pixels* p = sprites_.PixelsOf(*sprite, *raster);
        if (!p) {
            drawPlain = true;
            return nullptr;
        }
        base = *p;
        key = sprite->file + "@" + std::to_string(raster->width) + "x" + std::to_string(raster->height);
    } else {
        // The lengths of the matrix's two axis vectors are the screen scales, and rotation does
        // not change them. A 200 by 50 card at scale 2 asks for 400 by 100 and gets 128 by 100;
        // the quad stretches it back to full size.
        float sx = std::sqrt(item.world.a * item.world.a + item.world.b * item.world.b);
        float sy = std::sqrt(item.world.c * item.world.c + item.world.d * item.world.d);
        int w = std::clamp(static_cast<int>(item.rect.width * sx), 1, 128);
        int h = std::clamp(static_cast<int>(item.rect.height * sy), 1, 128);
        base = Pixels(w, h);
        std::fill(base.rgba.begin(), base.rgba.end(), 255);
        key = "card" + std::to_string(w) + "x" + std::to_string(h);
    }
    const std::uint8_t tint[3] = {Byte(c.r), Byte(c.g), Byte(c.b)};
    key += "|" + std::to_string(tint[0]) + "," + std::to_string(tint[1]) + "," + std::to_string(tint[2]);
    if (kind == MaterialKind::Dissolve) {
        key += "|d" + std::to_string(amount);
    } else {
        key += "|s" + std::to_string(sweep.offsetX) + "," + std::to_string(sweep.width) + "," +
               std::to_string(sweep.brightness) + "," + std::to_string(sweep.angle) + "," +
               std::to_string(sweep.color.r) + std::to_string(sweep.color.g) + std::to_string(sweep.color.b);
    }
    // Each graphic holds one slot, so a new key replaces its old picture. Stamping the frame even
    // on a cache hit keeps Draw from dropping a texture still in use.
    EffectSlot& slot = effects_[item.graphic];
    slot.frame = frame_;
    if (slot.texture && slot.key == key) return slot.texture;
    // base is a copy, so the sprite's own pixels stay untouched. White is skipped because it would
    // change nothing; otherwise integer division rounds down, so 200 with a tint of 128 gives 100.
    if (tint[0] != 255 || tint[1] != 255 || tint[2] != 255) {
        for (std::size_t i = 0; i + 3 < base.rgba.size(); i += 4)
            for (int ch = 0; ch < 3; ++ch)
                base.rgba[i + ch] = static_cast<std::uint8_t>(base.rgba[i + ch] * tint[ch] / 255);
    }
    if (kind == MaterialKind::Dissolve)
        Dissolve(base, amount);
    else
        ApplyLightSweep(base, sweep);
    // The old texture is handed over and the result stored in its place. If that is null the slot
    // is tried again next time, because a hit needs a texture as well as the key.
    slot.texture = UpdateTexture(display_.renderer(), slot.texture, base);
    slot.key = key;
    ++stats_.effects;
    return slot.texture;
}

float Renderer::ScaleOf(const Affine2D& w) {
    // The larger axis scale is used so that a raster has enough pixels in both directions; scales
    // of 2 and 1 give 2.
    return std::max(std::sqrt(w.a * w.a + w.b * w.b), std::sqrt(w.c * w.c + w.d * w.d));
}

void Renderer::DrawPieces(SDL_Texture* texture, const Affine2D& world, const std::vector<SlicePiece>& pieces,
                          Color color) {
    if (pieces.empty()) return;
    if (AxisAligned(world)) {
        for (const SlicePiece& p : pieces) DrawQuad(texture, world, p.local, p.uv, color);
        return;
    }
    // Turned: one triangle list, so the pieces share their edges exactly.
    SDL_Color c = ToSdlColor(color);
    // Positions stay unrounded here, so neighbouring pieces compute the same coordinates for a
    // shared edge. Each piece adds two triangles, hence six vertices.
    std::vector<SDL_Vertex> v;
    v.reserve(pieces.size() * 6);
    for (const SlicePiece& p : pieces) {
        const Vec2 corners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (Vec2 n : corners) {
            Vec2 s = ToSdl(world.Apply({p.local.x + n.x * p.local.width, p.local.y + n.y * p.local.height}));
            SDL_Vertex vx;
            vx.position = {s.x, s.y};
            vx.color = c;
            vx.tex_coord = {p.uv.x + n.x * p.uv.width, p.uv.y + (1 - n.y) * p.uv.height};
            v.push_back(vx);
        }
    }
    RenderTriangles(display_.renderer(), texture, v);
}

std::vector<SlicePiece> SlicePieces(const Rect& local, Vec2 native, const SpriteBorder& b, bool tiled) {
    // Splits the rect into a three by three grid whose outer cells keep the border size. A sprite
    // 100 wide with borders of 30 in a rect 240 wide is cut at 0, 30, 210 and 240, reading texture
    // positions 0, 0.3, 0.7 and 1. Empty sizes give no pieces.
    std::vector<SlicePiece> out;
    if (native.x <= 0 || native.y <= 0 || local.width <= 0 || local.height <= 0) return out;
    // Borders wider than the rect shrink to fit it, as a whole.
    float k = 1;
    // One factor serves both axes, so corners keep their proportions. Borders of 30 and 30 in a
    // width of 40 give k = 2/3: each becomes 20 and the middle column has no width left. The
    // texture cuts do not change.
    if (b.left + b.right > local.width) k = std::min(k, local.width / (b.left + b.right));
    if (b.top + b.bottom > local.height) k = std::min(k, local.height / (b.top + b.bottom));
    const float xs[4] = {local.xMin(), local.xMin() + b.left * k, local.xMax() - b.right * k, local.xMax()};
    const float ys[4] = {local.yMin(), local.yMin() + b.bottom * k, local.yMax() - b.top * k, local.yMax()};
    // Texture coordinates from the top-left; rows of ys run from the bottom.
    const float us[4] = {0, b.left / native.x, 1 - b.right / native.x, 1};
    // These values fall as ys rises, because texture rows count down from the top. The upper entry
    // vs[j + 1] is therefore where a cell's uv begins.
    const float vs[4] = {1, 1 - b.bottom / native.y, b.top / native.y, 0};
    constexpr int kMaxTiles = 4096;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (cell.width <= kEps || cell.height <= kEps || uv.width <= 0 || uv.height <= 0) continue;
            // Tiled: the stretching parts repeat at the sprite's own size instead.
            float tw = uv.width * native.x, th = uv.height * native.y;
            bool tileX = tiled && i == 1 && tw > kEps, tileY = tiled && j == 1 && th > kEps;
            // In the example above the middle is 180 wide and a tile 40, so 4.5 rounds up to 5
            // tiles. The last is 20 wide and reads half of the tile's uv. Subtracting kEps keeps
            // an exact fit from gaining an empty extra tile.
            int nx = tileX ? static_cast<int>(std::ceil(cell.width / tw - kEps)) : 1;
            int ny = tileY ? static_cast<int>(std::ceil(cell.height / th - kEps)) : 1;
            // Above this limit the cell is stretched as one piece, which bounds the work for a
            // tiny tile in a large rect. The product is taken in long long so that the test itself
            // cannot overflow.
            if (static_cast<long long>(nx) * ny > kMaxTiles) nx = ny = 1, tileX = tileY = false;
            for (int ty = 0; ty < ny; ++ty) {
                for (int tx = 0; tx < nx; ++tx) {
                    Rect part = cell;
                    Rect puv = uv;
                    if (tileX) {
                        part.x = cell.x + tx * tw;
                        part.width = std::min(tw, cell.xMax() - part.x);
                        puv.width = uv.width * part.width / tw;
                    }
                    if (tileY) {
                        // From the bottom up; the last tile is cut at its top.
                        part.y = cell.y + ty * th;
                        part.height = std::min(th, cell.yMax() - part.y);
                        float shown = uv.height * part.height / th;
                        // Texture v grows downwards, so keeping the lower part of the tile means
                        // moving the start down by the part cut off.
                        puv.y = uv.y + uv.height - shown;
                        puv.height = shown;
                    }
                    out.push_back({part, puv});
                }
            }
        }
    }
    return out;
}

// Built on first use and kept until the renderer is destroyed. The bands follow x + y in steps of
// four: sums 0 to 3 are magenta, 4 to 7 dark, and so on.
SDL_Texture* Renderer::MissingTexture() {
    if (!missingTexture_) {
        // Diagonal magenta and dark stripes: plainly not art.
        Pixels p(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                std::uint8_t* q = p.at(x, y);
                bool stripe = ((x + y) / 4) % 2 == 0;
                q[0] = stripe ? 255 : 40;
                q[1] = stripe ? 0 : 40;
                q[2] = stripe ? 200 : 40;
                q[3] = 255;
            }
        missingTexture_ = MakeTexture(display_.renderer(), p);
    }
    return missingTexture_;
}

void Renderer::DrawMissing(const DrawItem& item) {
    // Only the item's alpha is kept, so the placeholder fades with its group but is not tinted.
    Color a{1, 1, 1, item.color.a};
    DrawQuad(MissingTexture(), item.world, item.rect, {0, 0, 1, 1}, a);
    // A white outline two screen pixels wide.
    const Affine2D& w = item.world;
    float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
    if (sx < kEps || sy < kEps) return;
    const Rect& r = item.rect;
    // Dividing by the scale turns two screen pixels into local units: 0.5 at scale 4. The cap at
    // half the rect keeps opposite sides from crossing, so a rect 3 wide at scale 1 gets sides of
    // 1.5.
    float ex = std::min(2 / sx, r.width / 2), ey = std::min(2 / sy, r.height / 2);
    const Rect sides[4] = {{r.x, r.y, r.width, ey},
                           {r.x, r.yMax() - ey, r.width, ey},
                           {r.x, r.y, ex, r.height},
                           {r.xMax() - ex, r.y, ex, r.height}};
    for (const Rect& side : sides) DrawQuad(nullptr, w, side, {0, 0, 1, 1}, {1, 1, 1, item.color.a});
}

SDL_Texture* Renderer::Composed(const DrawItem& item, SDL_Texture* source, const Rect& local,
                                const std::vector<SlicePiece>& pieces, std::string key) {
    SDL_Renderer* r = display_.renderer();
    // Null tells DrawImage to draw the pieces one by one instead. That happens without render
    // target support, for an empty or very large size, or when the target cannot be created or
    // selected.
    if (!SDL_RenderTargetSupported(r)) return nullptr;
    // Rounds corners in screen space just as DrawQuad does. The texture then has exactly the size
    // DrawQuad will cover, and its copy is pixel for pixel.
    auto corner = [&](float x, float y) {
        Vec2 p = ToSdl(item.world.Apply({x, y}));
        return SDL_Point{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    };
    SDL_Point o = corner(local.xMin(), local.yMax()), e = corner(local.xMax(), local.yMin());
    const int w = e.x - o.x, h = e.y - o.y;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // The size on screen and the pieces relative to the rect are in the key, but not the position,
    // so a picture that moves without changing its rounded size reuses its texture.
    key += "|" + std::to_string(w) + "x" + std::to_string(h);
    for (const SlicePiece& p : pieces)
        for (float f : {p.local.x - local.x, p.local.y - local.y, p.local.width, p.local.height})
            key += "," + std::to_string(f);
    EffectSlot& slot = composed_[item.graphic];
    slot.frame = frame_;
    if (slot.texture && slot.key == key) return slot.texture;
    int tw = 0, th = 0;
    if (slot.texture) SDL_QueryTexture(slot.texture, nullptr, nullptr, &tw, &th);
    // A texture of the same size is drawn over again; only a change of size needs a new one.
    if (slot.texture && (tw != w || th != h)) {
        SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
    }
    if (!slot.texture) {
        slot.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!slot.texture) return nullptr;
    }
    int sw = 0, sh = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &sw, &sh);
    if (SDL_SetRenderTarget(r, slot.texture) != 0) return nullptr;
    // The pieces are copied as they are, alpha and all.
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // With blending off, translucent pixels are written with their own alpha. Blending them onto
    // the cleared background here and again on screen would apply the alpha twice. The source is
    // shared with other items, so its blend mode is put back once the pieces are copied.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    for (const SlicePiece& p : pieces) {
        SDL_Point a = corner(p.local.xMin(), p.local.yMax()), b = corner(p.local.xMax(), p.local.yMin());
        SDL_Rect dst{a.x - o.x, a.y - o.y, b.x - a.x, b.y - a.y};
        int u0 = static_cast<int>(std::lround(p.uv.x * sw)), v0 = static_cast<int>(std::lround(p.uv.y * sh));
        SDL_Rect src{u0, v0, static_cast<int>(std::lround((p.uv.x + p.uv.width) * sw)) - u0,
                     static_cast<int>(std::lround((p.uv.y + p.uv.height) * sh)) - v0};
        if (dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0) SDL_RenderCopy(r, source, &src, &dst);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    slot.key = std::move(key);
    // Drawing into the texture changed the target, so flag and SDL clip are brought to a known
    // state and the item's clip is set again. The caller draws this same item straight afterwards
    // and relies on it.
    clipOn_ = false;
    SDL_RenderSetClipRect(r, nullptr);
    ApplyClip(item);
    return slot.texture;
}

void Renderer::DrawImage(const DrawItem& item) {
    const Image& img = *item.image;
    ++stats_.images;
    // A null sprite means one of two things: the image has none and is a plain colour card, or it
    // names one that could not be found, which draws the placeholder and stops.
    Sprite* sprite = img.hasSprite() ? sprites_.Get(img.sprite()) : nullptr;
    if (img.hasSprite() && !sprite) {
        DrawMissing(item);
        return;
    }
    Rect local = item.rect;
    // Fits the picture into the rect and centres it on the loose axis. A square sprite in a 200 by
    // 100 rect gets a width of 100 and starts 50 further right. Sliced and tiled images keep the
    // full rect.
    if (sprite && img.preserveAspect() && sprite->width > 0 && sprite->height > 0 && local.height > 0 &&
        (img.type() == Image::Type::Simple || img.type() == Image::Type::Filled)) {
        float aspect = sprite->width / sprite->height;
        if (local.width / local.height > aspect) {
            float w = local.height * aspect;
            local = {local.x + (local.width - w) / 2, local.y, w, local.height};
        } else {
            float h = local.width / aspect;
            local = {local.x, local.y + (local.height - h) / 2, local.width, h};
        }
    }
    std::vector<Vec2> tris = FillTriangles(img);
    if (tris.empty()) return;
    // True when the whole rect is covered, so the pixel-aligned DrawQuad can be used; a partial
    // fill needs the triangle list.
    bool simple = img.type() != Image::Type::Filled || img.fillAmount() >= 1;
    const Rect full{0, 0, 1, 1};
    // Sliced and tiled sprites are drawn in pieces; a sliced one without a border stretches.
    std::vector<SlicePiece> pieces;
    bool inPieces = false;
    float scale = ScaleOf(item.world);
    if (sprite && (img.type() == Image::Type::Sliced || img.type() == Image::Type::Tiled)) {
        // A border set on the image replaces the sprite's own as a whole.
        SpriteBorder b = img.border() ? *img.border() : sprite->border;
        if (img.type() == Image::Type::Tiled || b.any()) {
            inPieces = true;
            Vec2 native{sprite->width, sprite->height};
            pieces = SlicePieces(local, native, b, img.type() == Image::Type::Tiled);
            if (pieces.empty()) return;
            // Corners at their own size: the raster's scale is the screen's, unless they shrank to fit.
            float k = 1;
            // This repeats the shrink factor of SlicePieces and has to stay in step with it.
            // Sliced corners shrink by it, so a smaller raster is enough; tiled images keep their
            // scale because their tiles still repeat at native size.
            if (b.left + b.right > local.width) k = std::min(k, local.width / (b.left + b.right));
            if (b.top + b.bottom > local.height) k = std::min(k, local.height / (b.top + b.bottom));
            if (img.type() == Image::Type::Sliced) scale *= k;
        }
    }
    if (sprite && !inPieces) {
        const Affine2D& w = item.world;
        float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
        // Picks the axis that needs more pixels: a 100 by 100 sprite shown at 200 by 50 asks for
        // scale 2, not 0.5.
        scale = std::max(local.width * sx / std::max(sprite->width, kEps),
                         local.height * sy / std::max(sprite->height, kEps));
    }
    Raster* raster = sprite ? sprites_.RasterAt(*sprite, scale) : nullptr;
    if (sprite && !raster) return;
    SDL_Texture* tex = raster ? raster->texture : nullptr;
    Color color = item.color;
    const Material* m = item.graphic->material().get();
    MaterialKind kind = ClassifyMaterial(m);
    switch (kind) {
        case MaterialKind::Grey:
            // Picture and tint both lose their colour, since a coloured tint over a grey picture
            // would bring a hue back.
            if (raster) tex = sprites_.Grey(*sprite, *raster);
            color = Grey(color);
            break;
        case MaterialKind::Dissolve:
        case MaterialKind::LightSweep: {
            bool plain = false;
            SDL_Texture* fx = EffectTexture(item, sprite, raster, kind, *m, plain);
            if (!plain) {
                if (!fx) return;
                tex = fx;
                color = {1, 1, 1, item.color.a};  // the colour is in the pixels
            }
            break;
        }
        default:
            break;
    }
    // A sliced picture upright is put together once at its size and then drawn as one picture.
    if (inPieces && raster && (tex == raster->texture || tex == raster->grey) && AxisAligned(item.world)) {
        // Names the source picture, its raster size, whether it is grey and whether it is tiled;
        // Composed appends the geometry. Effect textures do not come here and stay in pieces.
        std::string key = sprite->file + "|" + std::to_string(raster->width) + "x" + std::to_string(raster->height) +
                          (tex == raster->grey ? "g" : "") + (img.type() == Image::Type::Tiled ? "t" : "s");
        if (SDL_Texture* whole = Composed(item, tex, local, pieces, key)) {
            tex = whole;
            inPieces = false;
            simple = true;
        }
    }
    // An opaque picture drawn without a fade is copied, not blended.
    if (raster && raster->opaque && (tex == raster->texture || tex == raster->grey))
        SDL_SetTextureBlendMode(tex, Byte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // One choice of geometry for both passes, so the brightness overlay lands on exactly the
    // pixels of the first draw.
    auto draw = [&](SDL_Texture* t, Color c) {
        if (inPieces)
            DrawPieces(t, item.world, pieces, c);
        else if (simple)
            DrawQuad(t, item.world, local, full, c);
        else
            DrawTriangles(t, item.world, local, full, tris, c);
    };
    draw(tex, color);
    if (kind == MaterialKind::Brightness) {
        // Pressed look: the same picture added on top, scaled by the amount.
        float amount = Clamp01(m->GetFloat("_Brightness", 0.25f));
        if (tex) {
            // Additive blending with the amount as colour adds that share of the picture to
            // itself: 0.25 lifts it by a quarter. Its transparent pixels add nothing. The mode is
            // set back because the texture is cached and used by later draws.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
            draw(tex, {amount, amount, amount, color.a});
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        } else {
            // A card without a texture is filled again with a colour moved towards white: a
            // channel of 0.6 with an amount of 0.25 becomes 0.7.
            draw(nullptr, {color.r + (1 - color.r) * amount, color.g + (1 - color.g) * amount,
                           color.b + (1 - color.b) * amount, color.a});
        }
    }
}

void Renderer::DrawRawImage(const DrawItem& item) {
    const RawImage& raw = *item.rawImage;
    const std::shared_ptr<Texture>& t = raw.texture();
    // Pixels in memory win when their count matches the size; otherwise the texture's path is
    // loaded as a sprite. If neither gives a texture, tex stays null and DrawQuad fills the rect
    // with the colour.
    SDL_Texture* tex = nullptr;
    if (t && !t->rgba.empty() &&
        t->rgba.size() == static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4) {
        RawSlot& slot = rawTextures_[t.get()];
        slot.frame = frame_;
        // The slot is keyed by address, and a new texture can get the address of a freed one. The
        // weak owner detects that, and the version detects pixels changed in place.
        if (!slot.texture || slot.version != t->version || slot.owner.lock() != t) {
            Pixels p(t->width, t->height);
            p.rgba = t->rgba;
            slot.opaque = true;
            // Stops at the first pixel that is not fully opaque. CoversScreen uses the result to
            // decide whether the clear can be left out.
            for (std::size_t i = 3; i < p.rgba.size() && slot.opaque; i += 4) slot.opaque = p.rgba[i] == 255;
            slot.texture = UpdateTexture(display_.renderer(), slot.texture, p);
            slot.version = t->version;
            slot.owner = t;
        }
        tex = slot.texture;
    } else if (t && !t->path.empty()) {
        Sprite* s = sprites_.GetTexture(t->path);
        if (!s) {
            DrawMissing(item);
            return;
        }
        float scale = ScaleOf(item.world) * std::max(item.rect.width / std::max(s->width, kEps),
                                                     item.rect.height / std::max(s->height, kEps));
        if (Raster* r = sprites_.RasterAt(*s, scale)) tex = r->texture;
    }
    // Turning the rect over needs its height too: the top quarter, y = 0.75 with height 0.25,
    // starts at 0 from the top.
    Rect uv = raw.uvRect();
    // uvRect runs from the bottom; textures from the top.
    Rect src{uv.x, 1 - uv.y - uv.height, uv.width, uv.height};
    Color color = item.color;
    if (ClassifyMaterial(item.graphic->material().get()) == MaterialKind::Grey) color = Grey(color);
    DrawQuad(tex, item.world, item.rect, src, color);
}

void Renderer::DrawText(const DrawItem& item) {
    const Text& text = *item.text;
    ++stats_.texts;
    LayoutSlot& slot = layouts_[&text];
    Rect r = item.rect;
    std::uint64_t metrics = UISystem::Get().metricsVersion();
    // Layout is repeated only when something it depends on has changed: text version, font
    // metrics, rect size or the string itself. A frame of 0 marks a slot just created. Position
    // and scale are not tested, because the layout is in local units.
    if (slot.frame == 0 || slot.version != text.version() || slot.metrics != metrics ||
        slot.width != r.width || slot.height != r.height || slot.text != text.text()) {
        slot.layout = text.Layout();
        slot.version = text.version();
        slot.metrics = metrics;
        slot.width = r.width;
        slot.height = r.height;
        slot.text = text.text();
    }
    slot.frame = frame_;
    const Affine2D& w = item.world;
    float sx = std::sqrt(w.a * w.a + w.b * w.b), sy = std::sqrt(w.c * w.c + w.d * w.d);
    // Text scaled down to nothing is skipped, which also protects the divisions by sx and sy
    // below.
    if (sx < kEps || sy < kEps) return;
    Color tint = text.tint();
    bool grey = ClassifyMaterial(item.graphic->material().get()) == MaterialKind::Grey;
    for (const TextLayoutLine& line : slot.layout.lines) {
        for (const TextLayoutRun& run : line.runs) {
            if (run.text.empty()) continue;
            // Glyphs are rendered at the whole pixel size nearest to the one on screen: size 20 at
            // a scale of 1.33 is 26.6 and becomes 27.
            int px = static_cast<int>(std::lround(run.style.size * sy));
            Color c = run.color;
            // Runs can have their own colours, so tint and group alpha are multiplied in for each
            // run instead of taking item.color.
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * item.groupAlpha};
            if (grey) c = Grey(c);
            std::uint8_t alpha = Byte(c.a);
            // Tested before the cache lookup, so invisible text does not cause a texture to be
            // rendered.
            if (alpha == 0) continue;
            // Rendered in its own colour: drawing is a plain blended copy, modulated only by a fade.
            const TextCache::Entry* e = texts_.Get(run.text, px, FamilyOf(run.style.font), run.style.bold,
                                                   run.style.italic, {Byte(c.r), Byte(c.g), Byte(c.b)});
            if (!e) continue;
            float baseline = r.yMax() - line.baseline;
            if (AxisAligned(w)) {
                // At the texture's own pixels, its baseline on the layout's.
                Vec2 at = ToSdl(w.Apply({r.x + run.x, baseline}));
                // The copy is not scaled, which keeps the glyphs sharp. The ascent is taken off
                // because SDL's y grows downwards and the texture's top lies that far above the
                // baseline.
                SDL_Rect dst{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)) - e->ascent,
                             e->width, e->height};
                SDL_SetTextureColorMod(e->texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(e->texture, alpha);
                SDL_RenderCopy(display_.renderer(), e->texture, nullptr, &dst);
                continue;
            }
            // Turned: scaled to the exact size the layout asked for.
            float k = run.style.size * sy / static_cast<float>(px);
            // k undoes the rounding of px, about 0.985 when 26.6 became 27. Dividing by the scales
            // brings texture pixels back to local units, because DrawQuad applies the world matrix
            // again.
            float width = e->width * k / sx, height = e->height * k / sy, ascent = e->ascent * k / sy;
            float top = baseline + ascent;
            Rect quad{r.x + run.x, top - height, width, height};
            DrawQuad(e->texture, w, quad, {0, 0, 1, 1}, {1, 1, 1, c.a});
        }
    }
}

namespace {

// Running hash in which the order of the values matters; the shift mixes high bits back into low
// ones. Floats go in by bit pattern, so 0 and -0 count as different, which costs at most one
// needless new blur.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v) { h = (h ^ v) * 1099511628211ull + (h >> 29); }
    void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void Add(const Rect& r) {
        Add(r.x), Add(r.y), Add(r.width), Add(r.height);
    }
};

}  // namespace

std::uint64_t Renderer::BlurSignature(const ScreenBlur& blur) const {
    // Two frames with the same value are taken to look the same below the blur, so whatever can
    // change those pixels has to go in here. The draw list and the particle list must be built
    // first.
    Hasher h;
    h.Add(static_cast<std::uint64_t>(display_.width()) << 32 | static_cast<std::uint32_t>(display_.height()));
    h.Add(static_cast<std::uint64_t>(blur.downsample) << 32 | static_cast<std::uint32_t>(blur.blurIterations));
    h.Add(blur.blurSize);
    h.Add(UISystem::Get().metricsVersion());
    for (const DrawItem& item : list_) {
        // Stopping at the first item above the blur relies on the list being in rising sorting
        // order, as the loop in Draw does. Changes above the blur leave the value alone.
        if (item.sortingOrder >= blur.sharpFromSortingOrder) break;
        h.Add(static_cast<std::uint64_t>(item.kind));
        h.Add(item.graphic);
        h.Add(item.graphic->version());
        const Affine2D& w = item.world;
        for (float f : {w.a, w.b, w.c, w.d, w.tx, w.ty}) h.Add(f);
        h.Add(item.rect);
        for (float f : {item.color.r, item.color.g, item.color.b, item.color.a, item.groupAlpha}) h.Add(f);
        h.Add(static_cast<std::uint64_t>(item.clipped));
        if (item.clipped) h.Add(item.clip);
        // Effect values live in the material and can change without the graphic changing, so both
        // its identity and its version count.
        if (const Material* m = item.graphic->material().get()) {
            h.Add(m);
            h.Add(static_cast<std::uint64_t>(m->version()));
        }
        if (item.rawImage)
            if (const Texture* t = item.rawImage->texture().get()) {
                h.Add(t);
                h.Add(t->version);
            }
    }
    // Live particles below the blur move every frame.
    for (const ParticleSystem* ps : particles_)
        if (ps->sortingOrder < blur.sharpFromSortingOrder) h.Add(frame_);
    return h.h;
}

bool Renderer::CoversScreen(const DrawItem& item) {
    // Answers true only when sure, because the two mistakes differ in cost: a wrong false means
    // one extra clear, a wrong true leaves the last frame's pixels showing. Clipped, turned,
    // faded, partly filled or pixel-effect items are therefore turned down.
    const float w = static_cast<float>(display_.width()), hgt = static_cast<float>(display_.height());
    if (item.clipped && (item.clip.xMin() > 0 || item.clip.yMin() > 0 || item.clip.xMax() < w ||
                         item.clip.yMax() < hgt))
        return false;
    if (!AxisAligned(item.world) || Byte(item.color.a) != 255) return false;
    const MaterialKind kind = ClassifyMaterial(item.graphic->material().get());
    if (kind == MaterialKind::Dissolve || kind == MaterialKind::LightSweep) return false;
    bool opaque = false;
    if (item.kind == DrawItem::Kind::Image) {
        const Image& img = *item.image;
        if (img.type() == Image::Type::Filled && img.fillAmount() < 1) return false;
        if (!img.hasSprite()) {
            opaque = true;
        } else if (Sprite* s = sprites_.Get(img.sprite())) {
            // Keeping the aspect can leave bars at the sides. Sliced and tiled sprites are not
            // counted as covering, even when the sprite is opaque.
            opaque = s->opaque && !img.preserveAspect() &&
                     (img.type() == Image::Type::Simple || img.type() == Image::Type::Filled);
        } else {
            opaque = true;  // the placeholder
        }
    } else if (item.kind == DrawItem::Kind::RawImage) {
        const std::shared_ptr<Texture>& t = item.rawImage->texture();
        if (!t) return false;
        // Uses what DrawRawImage noted on an earlier frame. A texture not uploaded yet, or changed
        // since, counts as not opaque, and the screen is cleared.
        if (auto it = rawTextures_.find(t.get()); it != rawTextures_.end() && it->second.texture)
            opaque = it->second.opaque && it->second.version == t->version;
        else if (!t->path.empty() && t->rgba.empty())
            if (Sprite* s = sprites_.GetTexture(t->path)) opaque = s->opaque;
    }
    if (!opaque) return false;
    Vec2 tl = ToSdl(item.world.Apply({item.rect.xMin(), item.rect.yMax()}));
    Vec2 br = ToSdl(item.world.Apply({item.rect.xMax(), item.rect.yMin()}));
    // Rounds as DrawQuad does, so an edge at 0.4 still counts as covering pixel 0.
    return std::round(tl.x) <= 0 && std::round(tl.y) <= 0 && std::round(br.x) >= w && std::round(br.y) >= hgt;
}

void Renderer::DrawBlurredBackdrop(bool reuse) {
    // The fresh path reads the screen back, so what belongs under the blur must be drawn already
    // and nothing above it yet. Both paths cover the full target, which is why the clip is removed
    // first.
    SDL_Renderer* r = display_.renderer();
    SDL_RenderSetClipRect(r, nullptr);
    clipOn_ = false;
    const int w = display_.width(), h = display_.height();
    if (!reuse) {
        const ScreenBlur& blur = ScreenBlur::Get();
        // Read in the screen's own order (the blur treats the four channels alike).
        if (!display_.ReadPixelsAs(blurScreen_, SDL_PIXELFORMAT_ARGB8888)) return;
        // The blurred picture is a reduced one; linear filtering stretches it smoothly over the
        // screen. A negative iteration count is treated as 0.
        Pixels small = Blur(blurScreen_, blur.downsample, blur.blurSize, std::max(0, blur.blurIterations));
        blurTexture_ = UpdateTexture(r, blurTexture_, small, SDL_PIXELFORMAT_ARGB8888);
        if (!blurTexture_) return;
        SDL_SetTextureScaleMode(blurTexture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, blurTexture_, nullptr, nullptr);
        // The screen-sized copy shows the previous blur from here on, so it has to be made again
        // before its next use.
        blurFullReady_ = false;
        // If the sprite cache's approximation counter moved during this frame, the picture is
        // shown once but not kept, and the next frame draws and blurs the lower layers again.
        blurValid_ = sprites_.approximations() == approximationsAtStart_;
        stats_.blurred = true;
        return;
    }
    // Reused: stretched once into a screen-sized texture, then copied as it is.
    if (blurFull_) {
        int fw = 0, fh = 0;
        SDL_QueryTexture(blurFull_, nullptr, nullptr, &fw, &fh);
        if (fw != w || fh != h) {
            SDL_DestroyTexture(blurFull_);
            blurFull_ = nullptr;
            blurFullReady_ = false;
        }
    }
    if (!blurFull_ && SDL_RenderTargetSupported(r)) {
        blurFull_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (blurFull_) SDL_SetTextureBlendMode(blurFull_, SDL_BLENDMODE_NONE);
    }
    // The screen-sized copy is made on the first reuse and not with every new blur, so a blur that
    // changes each frame does not pay for it. If the target cannot be used, the small picture is
    // stretched each time.
    if (blurFull_ && !blurFullReady_ && SDL_SetRenderTarget(r, blurFull_) == 0) {
        SDL_RenderCopy(r, blurTexture_, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        blurFullReady_ = true;
    }
    SDL_RenderCopy(r, blurFullReady_ ? blurFull_ : blurTexture_, nullptr, nullptr);
    stats_.blurred = true;
    stats_.blurReused = true;
}

void Renderer::CollectParticles() {
    particles_.clear();
    particlesDrawn_ = 0;
    // Walks the scene depth first with its own stack. Roots and children are pushed in reverse so
    // that they are popped in their own order. An inactive object drops its whole subtree, and
    // systems without live particles are left out.
    std::vector<const GameObject*> stack;
    const auto& roots = Engine::Instance().roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy()) continue;
        for (const auto& c : g->components())
            if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get());
                ps && ps->isActiveAndEnabled() && ps->particleCount() > 0)
                particles_.push_back(ps);
        // Counts down without letting the unsigned index go below zero: three children give 2, 1,
        // 0, and none gives no step.
        for (std::size_t i = g->childCount(); i-- > 0;) stack.push_back(g->GetChild(i));
    }
    // A stable sort keeps scene order among systems with equal sorting order. DrawParticlesBelow
    // needs the rising order.
    std::stable_sort(
        particles_.begin(), particles_.end(),
        [](const ParticleSystem* a, const ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
}

void Renderer::DrawParticlesBelow(long long order) {
    // The cursor only moves forward, so a system is drawn once per frame as long as callers pass
    // rising orders. The test is strict: with systems at 0 and 5 and items at 0 and 5, system 0 is
    // drawn just before item 5, and system 5 after the list.
    while (particlesDrawn_ < particles_.size() && particles_[particlesDrawn_]->sortingOrder < order) {
        DrawParticles(*particles_[particlesDrawn_]);
        ++particlesDrawn_;
    }
}

void Renderer::DrawParticles(const ParticleSystem& ps) {
    // Particles are not clipped. Clearing the flag as well makes the next clipped item set its
    // rect again.
    if (clipOn_) SDL_RenderSetClipRect(display_.renderer(), nullptr);
    clipOn_ = false;
    SDL_Texture* tex = nullptr;
    const Affine2D world = ps.transform().WorldMatrix();
    if (!ps.sprite.empty())
        if (Sprite* s = sprites_.Get(ps.sprite)) {
            // Rasterised once, at the largest size a particle starts at.
            float size = std::max(ps.startSize, kEps);
            // Scales the sprite's longer side to the start size: a 64 by 32 sprite at size 16
            // needs 0.25 times the world scale.
            if (Raster* r = sprites_.RasterAt(*s, ScaleOf(world) * size / std::max({s->width, s->height, kEps})))
                tex = r->texture;
        }
    if (!tex) {
        // A soft round dot.
        if (!dotTexture_) {
            Pixels dot(32, 32);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
                    std::uint8_t* q = dot.at(x, y);
                    q[0] = q[1] = q[2] = 255;
                    // The factor 1.2 gives a solid core with a soft edge: the centre is clamped to
                    // 1, half way out it is 0.9, and at the rim 0.
                    q[3] = Byte(Clamp01(1.2f - d * d * 1.2f));
                }
            dotTexture_ = MakeTexture(display_.renderer(), dot);
        }
        tex = dotTexture_;
    }
    for (const Particle& p : ps.particles()) {
        float h = p.size / 2;
        // Turns the particle about its own centre and then moves it to its position; the quad
        // reaches from -h to h for that reason. Without rotation the matrix is upright and
        // DrawQuad can take its faster path.
        Affine2D local;
        float rad = p.rotation * kDeg2Rad;
        local.a = std::cos(rad);
        local.b = std::sin(rad);
        local.c = -local.b;
        local.d = local.a;
        local.tx = p.position.x;
        local.ty = p.position.y;
        DrawQuad(tex, world * local, {-h, -h, 2 * h, 2 * h}, {0, 0, 1, 1}, p.color);
        ++stats_.particles;
    }
}

void Renderer::DrawOne(const DrawItem& item) {
    // An item clipped away completely is left out of the statistics as well.
    if (!ApplyClip(item)) return;
    ++stats_.items;
    switch (item.kind) {
        case DrawItem::Kind::Image:
            DrawImage(item);
            break;
        case DrawItem::Kind::RawImage:
            DrawRawImage(item);
            break;
        case DrawItem::Kind::Text:
            DrawText(item);
            break;
        case DrawItem::Kind::Other:
            break;
    }
}

void Renderer::Draw() {
    SDL_Renderer* r = display_.renderer();
    if (!r) return;
    // Advanced before any drawing, since cache slots are stamped with this number and the clean-up
    // at the end compares against it.
    ++frame_;
    stats_ = {};
    SDL_RenderSetClipRect(r, nullptr);
    clipOn_ = false;
    approximationsAtStart_ = sprites_.approximations();
    UISystem::Get().BuildDrawList(list_);
    CollectParticles();
    const ScreenBlur* blur = Engine::Instance().FindSystem<ScreenBlur>();
    bool blurOn = blur && blur->enabled;
    // While nothing below the blur changes, its picture of the last frame stands for all of it.
    bool reuse = false;
    // Needs both lists from above. A reused picture must be valid, must exist and must have the
    // same signature; the new signature is stored only when a fresh blur will follow.
    if (blurOn) {
        std::uint64_t key = BlurSignature(*blur);
        reuse = blurValid_ && blurTexture_ && key == blurKey_;
        if (!reuse) blurKey_ = key;
    } else {
        // Turning the blur off drops its picture, so turning it on again starts from a fresh
        // capture.
        blurValid_ = false;
    }
    // No clear under what paints the whole screen anyway.
    bool first = !list_.empty() && (particles_.empty() || particles_.front()->sortingOrder >= list_.front().sortingOrder);
    // A reused blur picture covers the screen by itself. Otherwise the clear is left out only if
    // the first item covers everything and no particle system is drawn before it.
    if (!reuse && !(first && CoversScreen(list_.front()))) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        stats_.cleared = true;
    }
    bool blurred = false;
    // These systems are already part of the reused picture. Moving the cursor past them keeps
    // DrawParticlesBelow from drawing them again on top of it.
    if (reuse)
        while (particlesDrawn_ < particles_.size() &&
               particles_[particlesDrawn_]->sortingOrder < blur->sharpFromSortingOrder)
            ++particlesDrawn_;
    // Particle systems draw over the canvases of their sorting order and below those above it.
    for (const DrawItem& item : list_) {
        // The first item at or above the limit triggers the blur, once. Particles under the limit
        // are drawn just before it so that they are blurred too.
        if (blurOn && !blurred && item.sortingOrder >= blur->sharpFromSortingOrder) {
            DrawParticlesBelow(blur->sharpFromSortingOrder);
            DrawBlurredBackdrop(reuse);
            blurred = true;
        }
        if (reuse && !blurred) continue;  // under the blur's picture
        DrawParticlesBelow(item.sortingOrder);
        DrawOne(item);
    }
    // No item reached the limit, so the whole list lies under the blur and it is applied now.
    // Particles at or above the limit are still drawn sharp afterwards.
    if (blurOn && !blurred) {
        DrawParticlesBelow(blur->sharpFromSortingOrder);
        DrawBlurredBackdrop(reuse);
    }
    DrawParticlesBelow(std::numeric_limits<long long>::max());
    SDL_RenderSetClipRect(r, nullptr);
    clipOn_ = false;
    // The frame is complete in the target from here on (end-of-frame capture reads it).
    SDL_RenderFlush(r);
    // Drop what was not drawn for a second.
    auto stale = [this](std::uint64_t f) { return f + 60 < frame_; };
    // A slot last used in frame 10 goes in frame 71, the first for which 10 + 60 is smaller.
    // Adding to the old frame avoids an unsigned underflow in the first frames. The graphic in the
    // key is not dereferenced, so it may be gone by now.
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (stale(it->second.frame)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = composed_.begin(); it != composed_.end();) {
        if (stale(it->second.frame)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = composed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = rawTextures_.begin(); it != rawTextures_.end();) {
        if (stale(it->second.frame)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = rawTextures_.erase(it);
        } else {
            ++it;
        }
    }
    sprites_.EndFrame();
    // Layouts hold no textures and go much sooner: one last used in frame 10 is erased in frame
    // 13.
    for (auto it = layouts_.begin(); it != layouts_.end();)
        it = it->second.frame + 2 < frame_ ? layouts_.erase(it) : std::next(it);
}

}  // namespace qiv::sdl
