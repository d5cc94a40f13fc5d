/*
 * Keeps, in a cache slot on each transform, the object's UI components with their kind bits, so
 * that a repeated lookup costs little more than comparing an epoch.
 */
#include "engine/ui/UIBehaviour.h"

namespace qiv {

const UINode& UINodeOf(const GameObject* g) {
    auto& slot = g->transform().uiCache();
    auto* node = static_cast<UINode*>(slot.get());
    std::uint64_t epoch = UIBehaviour::structureEpoch();
    if (node && node->epoch == epoch) return *node;
    const auto& comps = g->components();
    // The epoch is global, so a UI component made on some other object also makes this node stale.
    // If its own component list is unchanged, the node only takes the new epoch and skips the
    // casts below.
    if (node && node->components.size() == comps.size()) {
        bool same = true;
        for (std::size_t i = 0; i < comps.size() && same; ++i)
            same = node->components[i].get() == comps[i].get();
        if (same) {
            node->epoch = epoch;
            return *node;
        }
    }
    if (!node) {
        auto fresh = std::make_shared<UINode>();
        node = fresh.get();
        slot = std::move(fresh);
    }
    node->components.clear();
    node->ui.clear();
    node->kinds.clear();
    node->allKinds = 0;
    node->epoch = epoch;
    for (auto& c : comps) {
        node->components.emplace_back(c.get());
        if (auto* u = dynamic_cast<UIBehaviour*>(c.get())) {
            unsigned k = u->uiKind();
            node->ui.push_back(u);
            node->kinds.push_back(k);
            node->allKinds |= k;
        }
    }
    return *node;
}

}  // namespace qiv
