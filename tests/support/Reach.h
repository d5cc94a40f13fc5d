#pragma once
// Whether a player could touch an object: shown, and the first thing a press at its centre reaches.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"

namespace qiv::test {

inline bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }

// Whether a press at the object's centre reaches it (nothing drawn over it takes the ray).
inline bool OnTop(const GameObject* g) {
    std::vector<RaycastResult> hits;
    UISystem::Get().RaycastAll(Input::CenterOf(g), hits);
    for (const GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o; o = o->parent())
        if (o == g) return true;
    return false;
}

}  // namespace qiv::test
