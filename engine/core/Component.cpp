/*
 * Keeps a component's live flag in step with its OnEnable and OnDisable hooks and removes it from
 * the engine's list on destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qiv {

namespace {
ComponentClonedHook g_clonedHook = nullptr;
}  // namespace

void SetComponentClonedHook(ComponentClonedHook hook) {
    g_clonedHook = hook;
}

ComponentClonedHook GetComponentClonedHook() {
    return g_clonedHook;
}

Component::~Component() {
    if (slot_ != static_cast<std::size_t>(-1))
        if (Engine* e = Engine::Live()) e->UnregisterComponent(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroying_) return;
    if (enabled && !live_) {
        // The flag changes before the hook, so a nested SetEnabled call sees the new state and the
        // hooks stay paired.
        live_ = true;
        OnEnable();
    } else if (!enabled && live_) {
        live_ = false;
        OnDisable();
    }
}

}  // namespace qiv
