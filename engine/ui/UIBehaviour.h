#pragma once
// Base of the UI components. The UI passes (drawing order, ray casts, layout) recognise a node's parts by
// one cast to this class and its kind bits.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace qiv {

class UIBehaviour : public Component {
  public:
    UIBehaviour() { ++structureEpoch_; }
    UIBehaviour(const UIBehaviour& o) : Component(o) { ++structureEpoch_; }
    ~UIBehaviour() override { ++structureEpoch_; }
    // Changes whenever a UI component is made or destroyed anywhere (cached lookups compare it).
    static std::uint64_t structureEpoch() { return structureEpoch_; }

    enum Kind : unsigned {
        kCanvas = 1u << 0,
        kCanvasGroup = 1u << 1,
        kGraphic = 1u << 2,
        kMask = 1u << 3,
        kRectMask = 1u << 4,
        kLayoutGroup = 1u << 5,
        kSizeFitter = 1u << 6,
        kLayoutElement = 1u << 7,   // supplies min, preferred or flexible sizes
        kLayoutOverride = 1u << 8,  // the LayoutElement component
        kText = 1u << 9,
        kImage = 1u << 10,
    };
    virtual unsigned uiKind() const { return 0; }
    RectTransform& rectTransform() const { return transform(); }

  private:
    static inline std::uint64_t structureEpoch_ = 0;
};

// The UI components of an object, found once by type and kept until its component list changes.
struct UINode {
    std::uint64_t epoch = ~0ull;
    std::vector<WeakRef<Component>> components;  // to notice changes
    std::vector<UIBehaviour*> ui;            // the UI components, in order
    std::vector<unsigned> kinds;             // their kind bits
    unsigned allKinds = 0;
};
const UINode& UINodeOf(const GameObject* g);

// The first enabled UI component of g with all the given kind bits.
template <class T>
T* FindUI(const GameObject* g, unsigned kind) {
    const UINode& n = UINodeOf(g);
    if (!(n.allKinds & kind)) return nullptr;
    for (std::size_t i = 0; i < n.ui.size(); ++i)
        if ((n.kinds[i] & kind) == kind && n.ui[i]->isActiveAndEnabled()) return static_cast<T*>(n.ui[i]);
    return nullptr;
}

}  // namespace qiv
