#pragma once
// Alpha, interactivity and ray-cast blocking for a subtree. Alpha multiplies down the tree; a group that
// ignores its parent groups starts afresh.
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class CanvasGroup : public UIBehaviour {
    QIV_COMPONENT(CanvasGroup)
  public:
    unsigned uiKind() const override { return kCanvasGroup; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Product of the enabled groups from this object up (until one ignores its parents).
    static float EffectiveAlpha(const GameObject* g);
    static bool EffectiveInteractable(const GameObject* g);
    static bool EffectiveBlocksRaycasts(const GameObject* g);

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace qiv
