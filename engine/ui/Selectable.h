/*
 * Declares the shared state of pointer-driven widgets and the colours for it. Subclasses read or
 * change the protected flags, and the tint follows only when ApplyState runs.
 */
#pragma once
// Base of the interactive widgets: interactable (also off when a parent canvas group is not), an optional
// colour tint of a target graphic by state (normal, highlighted, pressed, disabled).
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace qiv {

// One colour per state. Each is scaled by colorMultiplier when applied, so the stored values stay
// unscaled.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public UIBehaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    State currentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // Empty, so a widget overrides these only if it cares about selection. Being selected has no
    // state or colour of its own.
    void OnSelect() override {}
    void OnDeselect() override {}

    void Awake() override;
    // OnDisable resets the tint to white, so it has to be set again here.
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override { target_ = map.Remap(target_); }

  protected:
    void ApplyState();
    // Code that changes these flags directly must call ApplyState afterwards, because LateUpdate
    // watches only interactability.
    bool pressed_ = false;
    bool hovered_ = false;

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    WeakRef<Graphic> target_;
    // Set once SetTargetGraphic was called. It tells a deliberately empty target from one not
    // found yet.
    bool targetSet_ = false;
    // The value seen by the last ApplyState, which LateUpdate compares with the current one.
    bool lastInteractable_ = true;
};

}  // namespace qiv
