#include "engine/sdl/Renderer.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/sdl/Display.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

namespace qiv::sdl {

namespace {

// The engine's Render step calls the attached renderer.
class RenderHook : public EngineSystem {
  public:
    Renderer* renderer = nullptr;
    void Render() override {
        if (renderer) renderer->Draw();
    }
};

}  // namespace

Renderer::Renderer(Display& display, SpriteCache& sprites, TextCache& texts)
    : display_(display), sprites_(sprites), texts_(texts) {}

Renderer::~Renderer() {
    Detach();
}

void Renderer::Attach() {
    Engine::Instance().System<RenderHook>().renderer = this;
}

void Renderer::Detach() {
    if (Engine* e = Engine::Live())
        if (auto* hook = e->FindSystem<RenderHook>(); hook && hook->renderer == this)
            hook->renderer = nullptr;
}

void Renderer::Draw() {
    SDL_Renderer* r = display_.renderer();
    if (!r) return;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

void Renderer::HandleEvent(const SDL_Event&) {}

void Renderer::InjectTap(float, float) {}

}  // namespace qiv::sdl
