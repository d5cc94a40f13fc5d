/*
 * Turns picture files into textures ready to draw, keeping one Sprite per lookup key and, for
 * SVGs, one Raster per pixel size. A lookup loads the sprite on first use, RasterAt picks or makes
 * the raster for a scale, and PixelsOf and Grey derive further copies from that raster on demand.
 * The frame counter ties this together: RasterAt stamps what it hands out, and EndFrame resets the
 * rasterisation allowance and evicts older rasters when memory runs over. Textures belong to the
 * renderer, so the cache must be cleared or destroyed before the renderer is.
 */
#include "engine/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace qiv::sdl {

namespace {

bool ToPixels(SDL_Surface* surface, Pixels& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out = Pixels(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: a picture 3 pixels wide has 12 bytes of data
    // per row, but the pitch can be larger.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// A format without an alpha mask needs no scan. Otherwise one alpha byte below 255 settles it and
// ends both loops. A failed conversion answers false, so the picture counts as see-through.
bool Opaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

std::optional<std::string> ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The comma counts as a space because SVG lists may use either, as in "0,0 24 12".
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Numbers separated by spaces or commas; false on anything else.
bool Numbers(std::string_view text, std::vector<float>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSpace(text[i])) {
            ++i;
            continue;
        }
        float v = 0;
        auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
        // from_chars also accepts "inf" and "nan", hence the finite check. It stops at the first
        // character that is not part of the number, so "12px" yields 12 and then fails on the "p".
        // Empty text succeeds with no numbers, which leaves the count for the caller to check.
        if (r.ec != std::errc() || !std::isfinite(v)) return false;
        out.push_back(v);
        i = static_cast<std::size_t>(r.ptr - text.data());
    }
    return true;
}

// A length attribute in pixels (CSS units at 96 per inch); 0 for a percentage or anything unreadable.
float Length(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || !std::isfinite(v) || v <= 0) return 0;
    // What follows the number is the unit: "12pt" gives 16 pixels and "2in" gives 192, while "50%"
    // and "2em" match no unit below and give 0.
    std::string_view unit(r.ptr, static_cast<std::size_t>(text.data() + text.size() - r.ptr));
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 96 / 72;
    if (unit == "pc") return v * 16;
    if (unit == "in") return v * 96;
    if (unit == "cm") return v * 96 / 2.54f;
    if (unit == "mm") return v * 96 / 25.4f;
    return 0;
}

// Width fills the high 32 bits and height the low ones, so a map ordered by this key runs from
// narrow to wide.
std::uint64_t SizeKey(int w, int h) {
    return (static_cast<std::uint64_t>(w) << 32) | static_cast<std::uint32_t>(h);
}

// Four bytes per pixel of the main texture. RasterAt adds this figure and EndFrame subtracts it,
// so a raster's width and height must not change once it is counted.
std::size_t Bytes(const Raster& r) {
    return static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4;
}

}  // namespace

bool ReadSvgHeader(std::string_view text, SvgHeader& out) {
    out = {};
    std::size_t at = 0;
    // The first <svg element outside comments and declarations.
    while (true) {
        at = text.find('<', at);
        if (at == std::string_view::npos) return false;
        if (text.compare(at, 4, "<!--") == 0) {
            at = text.find("-->", at);
            if (at == std::string_view::npos) return false;
            continue;
        }
        // The character after the name has to end it, so a longer element name that merely begins
        // with "<svg" is passed over.
        if (text.compare(at, 4, "<svg") == 0 && at + 4 < text.size() &&
            (IsSpace(text[at + 4]) || text[at + 4] == '>' || text[at + 4] == '/'))
            break;
        ++at;
    }
    std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) return false;
    std::string_view tag = text.substr(at + 4, end - at - 4);
    auto attribute = [&tag](std::string_view name) -> std::optional<std::string_view> {
        std::size_t i = 0;
        while ((i = tag.find(name, i)) != std::string_view::npos) {
            // The name has to follow a space and lead to an equals sign, so looking for "width"
            // does not stop at "stroke-width". The value returned is a view into the caller's
            // text, not a copy.
            bool starts = i > 0 && IsSpace(tag[i - 1]);
            std::size_t j = i + name.size();
            while (j < tag.size() && IsSpace(tag[j])) ++j;
            if (starts && j < tag.size() && tag[j] == '=') {
                ++j;
                while (j < tag.size() && IsSpace(tag[j])) ++j;
                if (j < tag.size() && (tag[j] == '"' || tag[j] == '\'')) {
                    std::size_t close = tag.find(tag[j], j + 1);
                    if (close == std::string_view::npos) return std::nullopt;
                    return tag.substr(j + 1, close - j - 1);
                }
            }
            i = j;
        }
        return std::nullopt;
    };
    if (auto w = attribute("width")) out.width = Length(*w);
    if (auto h = attribute("height")) out.height = Length(*h);
    if (auto vb = attribute("viewBox")) {
        std::vector<float> v;
        // The viewBox counts only when it has exactly four numbers and a positive size; its origin
        // is ignored. "0 0 24 12" gives 24 by 12, and both fields are set together or not at all.
        if (Numbers(*vb, v) && v.size() == 4 && v[2] > 0 && v[3] > 0) {
            out.viewWidth = v[2];
            out.viewHeight = v[3];
        }
    }
    if (auto b = attribute("data-border")) {
        out.border = ParseBorder(*b);
        if (!out.border) LogWarning("sprite: unreadable data-border \"" + std::string(*b) + "\"");
    }
    return true;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Pixels& p, bool streaming, std::uint32_t format) {
    if (!renderer || p.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, format ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32),
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       p.width, p.height);
    if (!t) return nullptr;
    // The bytes are uploaded without conversion, so the pixels must already be laid out in the
    // texture's format, at four bytes each.
    SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Takes over the texture passed in: when size or format differ it is destroyed and a new one made,
// so the caller must go on with the returned pointer, which can be null. A null texture simply
// gets created.
SDL_Texture* UpdateTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Pixels& p, std::uint32_t format) {
    if (texture) {
        int w = 0, h = 0;
        Uint32 has = 0;
        SDL_QueryTexture(texture, &has, nullptr, &w, &h);
        if (w == p.width && h == p.height && has == (format ? format : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32))) {
            SDL_UpdateTexture(texture, nullptr, p.rgba.data(), p.width * 4);
            return texture;
        }
        SDL_DestroyTexture(texture);
    }
    return MakeTexture(renderer, p, true, format);
}

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Drop(Raster& r) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    if (r.grey) SDL_DestroyTexture(r.grey);
    r.texture = r.grey = nullptr;
    r.pixels.reset();
}

// Ends the life of each Sprite and Raster pointer handed out so far. Lookups afterwards load from
// disk again, including paths remembered as missing.
void SpriteCache::Clear() {
    for (auto& [key, s] : sprites_) {
        if (!s) continue;
        Drop(s->image);
        for (auto& [size, r] : s->rasters) Drop(*r);
    }
    sprites_.clear();
    rasterBytes_ = 0;
}

// The surface stays the caller's to free. Without a renderer only size and opacity are filled in
// and the call still succeeds; if the format conversion fails, the texture is made from the
// surface as it came.
bool SpriteCache::MakeRaster(SDL_Surface* surface, Raster& r) {
    r.width = surface->w;
    r.height = surface->h;
    r.opaque = Opaque(surface);
    if (renderer_) {
        // In the screen's own format, so that drawing is a straight blend (or copy) with no conversion.
        SDL_Surface* own = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        r.texture = SDL_CreateTextureFromSurface(renderer_, own ? own : surface);
        if (own) SDL_FreeSurface(own);
        if (!r.texture) return false;
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    }
    return true;
}

std::unique_ptr<Sprite> SpriteCache::LoadSvg(const std::string& file) {
    auto text = ReadWhole(file);
    SvgHeader header;
    if (!text || !ReadSvgHeader(*text, header)) {
        LogWarning("sprite: cannot read " + file + ": not an SVG");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->file = file;
    s->svg = true;
    s->svgText = std::move(*text);
    s->width = header.width > 0 ? header.width : header.viewWidth;
    s->height = header.height > 0 ? header.height : header.viewHeight;
    if (s->width > 0 && s->height <= 0 && header.viewWidth > 0)
        s->height = s->width * header.viewHeight / header.viewWidth;
    if (s->height > 0 && s->width <= 0 && header.viewHeight > 0)
        s->width = s->height * header.viewWidth / header.viewHeight;
    if (s->width <= 0 || s->height <= 0) {
        // No size said: whatever the rasteriser makes of it at its own size.
        SDL_Surface* surface = Rasterise(*s, 0, 0);
        if (!surface) {
            LogWarning("sprite: cannot read " + file + ": " + IMG_GetError());
            return nullptr;
        }
        // The trial surface only supplies the native size. It is not kept as a raster, since
        // RasterAt makes those at the size drawn.
        s->width = static_cast<float>(surface->w);
        s->height = static_cast<float>(surface->h);
        SDL_FreeSurface(surface);
    }
    // With a viewBox 24 wide and a native width of 48, kx is 2 and a left border of 4 becomes 8.
    // Without a viewBox the factors are 1.
    if (header.border) {
        // viewBox units to native units.
        float kx = header.viewWidth > 0 ? s->width / header.viewWidth : 1;
        float ky = header.viewHeight > 0 ? s->height / header.viewHeight : 1;
        s->border = {header.border->left * kx, header.border->top * ky, header.border->right * kx,
                     header.border->bottom * ky};
    }
    return s;
}

std::unique_ptr<Sprite> SpriteCache::Load(const std::string& file) {
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) return LoadSvg(file);
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        LogWarning("sprite: cannot read " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->file = file;
    s->width = static_cast<float>(surface->w);
    s->height = static_cast<float>(surface->h);
    // The result is not checked: if the texture fails, the sprite still has its size and border,
    // and RasterAt returns null for it.
    MakeRaster(surface, s->image);
    s->opaque = s->image.opaque;
    SDL_FreeSurface(surface);
    if (auto sidecar = ReadWhole(file + ".border")) {
        if (auto b = ParseBorder(*sidecar))
            s->border = *b;
        else
            LogWarning("sprite: unreadable border in " + file + ".border (drawn without one)");
    }
    return s;
}

// A size of 0 by 0 asks for the picture's own size. The stream reads svgText in place, so the text
// must stay alive and unchanged until the stream is closed; the surface returned is the caller's
// to free.
SDL_Surface* SpriteCache::Rasterise(const Sprite& s, int width, int height) const {
    SDL_RWops* rw = SDL_RWFromConstMem(s.svgText.data(), static_cast<int>(s.svgText.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

Sprite* SpriteCache::Get(const std::string& assetPath) {
    auto it = sprites_.find(assetPath);
    if (it != sprites_.end()) return it->second.get();
    std::unique_ptr<Sprite> s;
    if (auto file = Assets::ResolveSprite(assetPath)) {
        s = Load(*file);
    } else {
        LogWarning("sprite: missing \"" + assetPath + "\" (drawn as a placeholder)");
    }
    Sprite* raw = s.get();
    // Null is stored as well, which is what keeps a missing sprite from being searched for and
    // logged on each request. The pointer returned stays valid as the map grows, because the map
    // holds the sprite by unique_ptr.
    sprites_.emplace(assetPath, std::move(s));
    return raw;
}

Sprite* SpriteCache::GetFile(const std::string& filePath) {
    // The prefix keeps file paths apart from asset paths in the shared map, so the same string can
    // name one of each.
    std::string key = "file:" + filePath;
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second.get();
    auto s = Load(filePath);
    Sprite* raw = s.get();
    sprites_.emplace(key, std::move(s));
    return raw;
}

Sprite* SpriteCache::GetTexture(const std::string& path) {
    std::string key = "texture:" + path;
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();
    std::unique_ptr<Sprite> s;
    // A path that IsSafePath rejects, or that resolves to no asset, goes to Load as a file path
    // unchanged.
    auto asset = Assets::IsSafePath(path) ? Assets::ResolveSprite(path) : std::nullopt;
    s = Load(asset ? *asset : path);
    Sprite* raw = s.get();
    sprites_.emplace(key, std::move(s));
    return raw;
}

bool SpriteCache::Size(const std::string& assetPath, Vec2& out) {
    Sprite* s = Get(assetPath);
    if (!s) return false;
    out = {s->width, s->height};
    return true;
}

Raster* SpriteCache::RasterAt(Sprite& s, float scale) {
    // A PNG has one raster whatever the scale. Its texture may be missing only when there is no
    // renderer.
    if (!s.svg) {
        s.image.used = frame_;
        return s.image.texture || !renderer_ ? &s.image : nullptr;
    }
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    // Rounding to whole pixels lets close scales share a raster: a native 24 at 1.5 and at 1.51
    // both give 36. The lower bound of 1 keeps a tiny sprite from reaching Rasterise with 0, which
    // would mean its own size.
    auto side = [scale](float native) {
        return std::clamp(static_cast<int>(std::lround(native * scale)), 1, kMaxRasterSide);
    };
    int w = side(s.width), h = side(s.height);
    std::uint64_t key = SizeKey(w, h);
    auto it = s.rasters.find(key);
    if (it != s.rasters.end()) {
        it->second->used = frame_;
        return it->second.get();
    }
    // A sprite with no raster yet is made even when the allowance is spent, since nothing could
    // stand in for it; a frame can therefore exceed the 12.
    if (madeThisFrame_ >= kRasterisationsPerFrame && !s.rasters.empty()) {
        // Spent for this frame (a size in motion): the nearest size made so far.
        Raster* best = nullptr;
        int bestGap = 0;
        for (auto& [k, r] : s.rasters) {
            // Only widths are compared. On a tie the narrower raster wins, as the map visits it
            // first: for 100 wanted, 90 beats 110.
            int gap = std::abs(r->width - w);
            if (!best || gap < bestGap) best = r.get(), bestGap = gap;
        }
        best->used = frame_;
        ++approximations_;
        return best;
    }
    SDL_Surface* surface = Rasterise(s, w, h);
    // Counted before the check, so failed attempts use up the allowance too.
    ++madeThisFrame_;
    ++rasterisations_;
    if (!surface) {
        LogWarning("sprite: cannot rasterise " + s.file + ": " + IMG_GetError());
        return nullptr;
    }
    auto r = std::make_unique<Raster>();
    bool ok = MakeRaster(surface, *r);
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
    r->used = frame_;
    // Taken from the first raster, and taken afresh if EndFrame has since evicted them all.
    if (s.rasters.empty()) s.opaque = r->opaque;
    rasterBytes_ += Bytes(*r);
    Raster* raw = r.get();
    s.rasters.emplace(key, std::move(r));
    return raw;
}

// Raster pointers should not be kept across this call, as any raster not used in the frame just
// drawn may go. PNG rasters are never counted or evicted. The budget is 96 MiB, or 24 rasters of
// 1024 by 1024, and can stay exceeded when the current frame needs more.
void SpriteCache::EndFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    if (rasterBytes_ <= kRasterBudgetBytes) return;
    struct Old {
        std::uint64_t used;
        Sprite* sprite;
        std::uint64_t key;
    };
    // The counter has already moved on: after frame 7 it reads 8, so a raster used in 7 is spared
    // (7 + 1 is not below 8) and one used in 6 is listed.
    std::vector<Old> all;
    for (auto& [path, s] : sprites_)
        if (s)
            for (auto& [key, r] : s->rasters)
                if (r->used + 1 < frame_) all.push_back({r->used, s.get(), key});
    std::sort(all.begin(), all.end(), [](const Old& a, const Old& b) { return a.used < b.used; });
    for (const Old& o : all) {
        if (rasterBytes_ <= kRasterBudgetBytes) break;
        // The key was collected just above and each is erased once, so the lookup finds it.
        auto it = o.sprite->rasters.find(o.key);
        rasterBytes_ -= Bytes(*it->second);
        Drop(*it->second);
        o.sprite->rasters.erase(it);
    }
}

const Pixels* SpriteCache::PixelsOf(Sprite& s, Raster& r) {
    if (r.pixels) return r.pixels.get();
    // The surface behind the texture was freed after upload, so the picture is decoded or
    // rasterised again at the raster's size. The copy then belongs to the raster and goes with it.
    SDL_Surface* surface = s.svg ? Rasterise(s, r.width, r.height) : IMG_Load(s.file.c_str());
    if (!surface) return nullptr;
    auto p = std::make_unique<Pixels>();
    bool ok = ToPixels(surface, *p);
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
    r.pixels = std::move(p);
    return r.pixels.get();
}

SDL_Texture* SpriteCache::Grey(Sprite& s, Raster& r) {
    if (r.grey) return r.grey;
    const Pixels* p = PixelsOf(s, r);
    if (!p) return r.texture;
    // Desaturate works in place, so it gets a copy; the cached pixels have to keep their colours
    // for other users of PixelsOf. When no grey texture can be made, the coloured one is returned
    // instead.
    Pixels g = *p;
    Desaturate(g);
    r.grey = MakeTexture(renderer_, g);
    return r.grey ? r.grey : r.texture;
}

}  // namespace qiv::sdl
