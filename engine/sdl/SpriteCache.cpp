#include "engine/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"

namespace qiv::sdl {

namespace {

bool ToPixels(SDL_Surface* surface, Pixels& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out = Pixels(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Pixels& p, bool streaming) {
    if (!renderer || p.empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       p.width, p.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, p.rgba.data(), p.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Texture* UpdateTexture(SDL_Renderer* renderer, SDL_Texture* texture, const Pixels& p) {
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (w == p.width && h == p.height) {
            SDL_UpdateTexture(texture, nullptr, p.rgba.data(), p.width * 4);
            return texture;
        }
        SDL_DestroyTexture(texture);
    }
    return MakeTexture(renderer, p, true);
}

SpriteCache::~SpriteCache() {
    Clear();
}

void SpriteCache::Clear() {
    for (auto& [key, s] : sprites_) {
        if (!s) continue;
        if (s->texture) SDL_DestroyTexture(s->texture);
        if (s->grey) SDL_DestroyTexture(s->grey);
    }
    sprites_.clear();
}

std::unique_ptr<Sprite> SpriteCache::Load(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        LogWarning("sprite: cannot read " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->file = file;
    s->width = surface->w;
    s->height = surface->h;
    if (renderer_) {
        s->texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (s->texture) SDL_SetTextureBlendMode(s->texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    return s;
}

Sprite* SpriteCache::Get(const std::string& assetPath) {
    auto it = sprites_.find(assetPath);
    if (it != sprites_.end()) return it->second.get();
    std::unique_ptr<Sprite> s;
    if (auto file = Assets::ResolveSprite(assetPath)) {
        s = Load(*file);
    } else {
        LogWarning("sprite: missing \"" + assetPath + "\" (drawn as its colour)");
    }
    Sprite* raw = s.get();
    sprites_.emplace(assetPath, std::move(s));
    return raw;
}

Sprite* SpriteCache::GetFile(const std::string& filePath) {
    std::string key = "file:" + filePath;
    auto it = sprites_.find(key);
    if (it != sprites_.end()) return it->second.get();
    auto s = Load(filePath);
    Sprite* raw = s.get();
    sprites_.emplace(key, std::move(s));
    return raw;
}

bool SpriteCache::Size(const std::string& assetPath, Vec2& out) {
    Sprite* s = Get(assetPath);
    if (!s) return false;
    out = {static_cast<float>(s->width), static_cast<float>(s->height)};
    return true;
}

const Pixels* SpriteCache::PixelsOf(Sprite& s) {
    if (s.pixels) return s.pixels.get();
    SDL_Surface* surface = IMG_Load(s.file.c_str());
    if (!surface) return nullptr;
    auto p = std::make_unique<Pixels>();
    bool ok = ToPixels(surface, *p);
    SDL_FreeSurface(surface);
    if (!ok) return nullptr;
    s.pixels = std::move(p);
    return s.pixels.get();
}

SDL_Texture* SpriteCache::Grey(Sprite& s) {
    if (s.grey) return s.grey;
    const Pixels* p = PixelsOf(s);
    if (!p) return s.texture;
    Pixels g = *p;
    Desaturate(g);
    s.grey = MakeTexture(renderer_, g);
    return s.grey ? s.grey : s.texture;
}

}  // namespace qiv::sdl
