/*
 * Combines the settings of the canvas groups that apply to an object, walking from it towards the
 * root. One shared walk feeds three folds: a product for alpha and a logical AND for the two
 * flags. With no enabled group the results are 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

namespace qiv {

namespace {
template <class Fn>
void ForEachGroup(const GameObject* g, Fn&& fn) {
    for (; g; g = g->parent()) {
        const UINode& n = UINodeOf(g);
        // The node's combined kind mask lets objects without a group be skipped without scanning
        // their components.
        if (!(n.allKinds & UIBehaviour::kCanvasGroup)) continue;
        for (std::size_t i = 0; i < n.ui.size(); ++i) {
            if (!(n.kinds[i] & UIBehaviour::kCanvasGroup) || !n.ui[i]->enabled()) continue;
            auto& cg = *static_cast<CanvasGroup*>(n.ui[i]);
            fn(cg);
            // Tested after fn, so the group that cuts off its parents still counts itself.
            if (cg.ignoreParentGroups()) return;
        }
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
