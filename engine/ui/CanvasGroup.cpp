#include "engine/ui/CanvasGroup.h"

namespace qiv {

namespace {
template <class Fn>
void ForEachGroup(const GameObject* g, Fn&& fn) {
    for (; g; g = g->parent())
        for (auto& c : g->components())
            if (auto* cg = dynamic_cast<CanvasGroup*>(c.get()); cg && cg->enabled()) {
                fn(*cg);
                if (cg->ignoreParentGroups()) return;
            }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1;
    ForEachGroup(g, [&](CanvasGroup& cg) { a *= cg.alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* g) {
    bool v = true;
    ForEachGroup(g, [&](CanvasGroup& cg) { v = v && cg.interactable(); });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* g) {
    bool v = true;
    ForEachGroup(g, [&](CanvasGroup& cg) { v = v && cg.blocksRaycasts(); });
    return v;
}

}  // namespace qiv
