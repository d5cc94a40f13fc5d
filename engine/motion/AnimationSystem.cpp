/*
 * Steps the registered objects once a frame with the frame's delta time, in the order they joined.
 * Join goes through the engine instance, while Leave does nothing when the engine or this system
 * is absent. An object removed during the step leaves a null slot, swept after the loop.
 */
#include "engine/motion/AnimationSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace qiv {

void AnimationSystem::AfterRoutines() {
    const float dt = Time::deltaTime();
    stepping_ = true;
    const std::size_t n = items_.size();  // joined meanwhile: from the next frame on
    for (std::size_t i = 0; i < n; ++i)
        if (Animated* a = items_[i]) a->StepAnimation(dt);
    stepping_ = false;
    if (holes_) {
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
        holes_ = false;
    }
}

void AnimationSystem::Add(Animated* a) {
    if (a && std::find(items_.begin(), items_.end(), a) == items_.end()) items_.push_back(a);
}

void AnimationSystem::Remove(Animated* a) {
    auto it = std::find(items_.begin(), items_.end(), a);
    if (it == items_.end()) return;
    // Erasing here would shift later items under the running index and shrink the list below the
    // count the loop was started with.
    if (stepping_) {
        *it = nullptr;
        holes_ = true;
    } else {
        items_.erase(it);
    }
}

std::size_t AnimationSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](Animated* a) { return a; }));
}

void AnimationSystem::Join(Animated* a) {
    Engine::Instance().System<AnimationSystem>().Add(a);
}

void AnimationSystem::Leave(Animated* a) {
    if (Engine* e = Engine::Live())
        if (auto* s = e->FindSystem<AnimationSystem>()) s->Remove(a);
}

}  // namespace qiv
