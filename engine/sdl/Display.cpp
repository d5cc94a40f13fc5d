/*
 * Opens either a software renderer on a memory surface or a window with the best renderer SDL will
 * give, and then serves its size, its pixels and its presentation. Open first closes whatever was
 * open, and a failure midway releases what was made so far and leaves the reason in error_.
 * RefreshSize keeps the size that the pixel reads rely on, so it has to run again after a resize.
 */
#include "engine/sdl/Display.h"

#include <SDL.h>

#include <algorithm>

namespace qiv::sdl {

Display::~Display() {
    Close();
}

std::string Display::NoDisplayMessage(const std::string& reason) {
    return "qivwords: no display available (" + reason +
           "); run headless with --headless [--frames N] [--screenshot out.png] [--tap X,Y@FRAME]";
}

bool Display::Open(const DisplayOptions& o) {
    Close();
    error_.clear();
    headless_ = o.headless;
    // Sizes of zero or less are raised to one pixel.
    int w = std::max(1, o.width), h = std::max(1, o.height);
    if (headless_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            error_ = std::string("cannot create the offscreen surface: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            error_ = std::string("cannot create the software renderer: ") + SDL_GetError();
            Close();
            return false;
        }
    } else {
        // A driver named in the environment counts as a deliberate choice:
        // SDL_VIDEODRIVER=offscreen passes here without any display, while an empty value counts
        // as unset.
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        bool explicitDriver = chosen && *chosen;
        if (!explicitDriver && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            error_ = "DISPLAY and WAYLAND_DISPLAY are not set";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            if (error_.empty()) error_ = "video initialisation failed";
            return false;
        }
        // Noted right after the init succeeds, so that each later failure path gives the subsystem
        // back through Close.
        videoInit_ = true;
        // SDL falls back to its offscreen driver when no display answers; that is only wanted when asked.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!explicitDriver && (driver == "offscreen" || driver == "dummy")) {
            error_ = "no display answered";
            Close();
            return false;
        }
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            // The text is copied before Close, whose own SDL calls could replace the last error;
            // Close leaves error_ alone.
            error_ = std::string("cannot open a window: ") + SDL_GetError();
            Close();
            return false;
        }
        Uint32 flags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        // Without a display (the offscreen driver) there is nothing to accelerate: draw in software.
        if (driver == "offscreen" || driver == "dummy") {
            // Not even the window's own surface goes through a GL context.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        // Each attempt runs only if the ones before it failed: accelerated, then whatever driver
        // accepts the vsync flag, then plain software without vsync.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error_ = std::string("cannot create a renderer: ") + SDL_GetError();
            Close();
            return false;
        }
        SDL_StartTextInput();
    }
    // This mode covers fills and lines only; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshSize();
    return true;
}

// The renderer goes before the window or surface it draws on, and the video subsystem last.
// Cleared pointers let this run on a half-opened display or twice in a row.
void Display::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
    width_ = height_ = 0;
}

bool Display::RefreshSize() {
    if (!renderer_) return false;
    int w = 0, h = 0;
    // A failed query or an empty size keeps the last good one and reports no change.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    return changed;
}

bool Display::ReadPixels(Pixels& out) const {
    return ReadPixelsAs(out, SDL_PIXELFORMAT_RGBA32);
}

// The bytes in out.rgba follow the requested format, whatever the field's name says. The row
// length of width * 4 holds for 32-bit formats only.
bool Display::ReadPixelsAs(Pixels& out, std::uint32_t format) const {
    if (!renderer_ || width_ <= 0 || height_ <= 0) return false;
    // The buffer is kept when it has the size already (the blur reads every frame it changes).
    if (out.width != width_ || out.height != height_) out = Pixels(width_, height_);
    return SDL_RenderReadPixels(renderer_, nullptr, format, out.rgba.data(), width_ * 4) == 0;
}

void Display::Present() {
    // Headless this flushes the queued drawing into the surface, which keeps the frame.
    if (renderer_) SDL_RenderPresent(renderer_);
}

}  // namespace qiv::sdl
