#pragma once
// Automatic layout. Layout groups place their children and size fitters size their own rect from the
// min, preferred and flexible sizes of the layout elements (texts, images, layout elements, nested groups).
//
// A rebuild runs on a layout root (the topmost of a chain of nested groups): inputs bottom-up for the
// width, widths top-down, then the same for the height (so wrapped text can grow with its width).
// Each frame's layout step rebuilds the roots whose controllers are dirty: marked so, or seeing a change in
// their own size or in a child's activity, order, layout values or content. Moving a child (a tween on its
// position) does not dirty a group, so animations of laid-out children play until the next real change.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qiv {

class UIBehaviour;

class LayoutUtility {
  public:
    // Axis 0 = width, 1 = height. The highest layout priority wins, ties take the largest; unset is 0
    // (flexible: 0).
    static float GetMinSize(const Transform& rt, int axis);
    static float GetPreferredSize(const Transform& rt, int axis);
    static float GetFlexibleSize(const Transform& rt, int axis);
    static void GetSizes(const Transform& rt, int axis, float& min, float& preferred, float& flexible);
    static float GetPreferredWidth(const Transform& rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(const Transform& rt) { return GetPreferredSize(rt, 1); }
};

class LayoutRebuilder {
  public:
    // Lays out the subtree at rt now, as a layout root.
    static void ForceRebuildLayoutImmediate(Transform& rt);
    // Marks the controllers at rt dirty for the next layout step.
    static void MarkLayoutForRebuild(Transform& rt);
};

class LayoutSystem {
  public:
    void Register(UIBehaviour* controller);
    void RebuildDirty();
    void Rebuild(GameObject* root);

  private:
    struct Item {
        WeakRef<UIBehaviour> controller;
        std::uint64_t signature = 0;
    };
    std::uint64_t Signature(UIBehaviour* c) const;
    void RebuildRoot(GameObject* root);
    std::vector<Item> items_;
};

}  // namespace qiv
