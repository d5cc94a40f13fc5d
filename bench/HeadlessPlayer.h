#pragma once
// The SDL player started headless without audio on a fresh engine, for the drawing benchmarks.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/sdl/Player.h"

namespace qiv::bench {

inline std::unique_ptr<sdl::Player> StartHeadless() {
    Engine::Reset();
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    auto p = std::make_unique<sdl::Player>(o);
    if (!p->Start()) return nullptr;
    return p;
}

}  // namespace qiv::bench
