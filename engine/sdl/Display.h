#pragma once
// Where the player draws: a resizable window with a renderer (vsync where available), or, headless, SDL's
// software renderer on an offscreen surface, which needs no display at all.
#include <cstdint>
#include <string>

#include "engine/sdl/PixelEffects.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace qiv::sdl {

struct DisplayOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    bool vsync = true;
    std::string title = "qivwords";
};

class Display {
  public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // False, with error() saying why, when no window can be opened (no display) or SDL fails.
    bool Open(const DisplayOptions& options);
    void Close();
    bool isOpen() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    bool headless() const { return headless_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // Drawing size in pixels (the window's drawable size, or the surface's).
    int width() const { return width_; }
    int height() const { return height_; }
    // Picks up a changed window size; true when it changed.
    bool RefreshSize();

    // Reads what has been drawn so far this frame (call before Present).
    bool ReadPixels(Pixels& out) const;
    // The same in another 32-bit SDL pixel format (the screen's own, ARGB8888 headless, is the cheapest).
    bool ReadPixelsAs(Pixels& out, std::uint32_t format) const;

    void Present();

    // The message shown when the windowed player finds no display.
    static std::string NoDisplayMessage(const std::string& reason);

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool headless_ = false;
    bool videoInit_ = false;
    int width_ = 0, height_ = 0;
    std::string error_;
};

}  // namespace qiv::sdl
