#pragma once
// Draws the engine's UI each frame (as the engine's Render step) and feeds it the pointer.
union SDL_Event;

namespace qiv::sdl {

class Display;
class SpriteCache;
class TextCache;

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
    // Mouse, wheel and text events.
    void HandleEvent(const SDL_Event& e);
    // A press and a release at a point in screen pixels from the top-left.
    void InjectTap(float x, float y);

  private:
    Display& display_;
    SpriteCache& sprites_;
    TextCache& texts_;
};

}  // namespace qiv::sdl
