/*
 * Keeps pressed and hovered flags from pointer events and combines them with interactability into
 * one state, whose colour becomes the tint of the target graphic. Setters and event handlers
 * change their field first and then call ApplyState, which works the state out afresh. LateUpdate
 * polls for interactivity changes that arrive without a call to this object.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace qiv {

void Selectable::Awake() {
    if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    // ApplyState does nothing for None, so the last tint has to be cleared here.
    if (t == Transition::None && target_) target_->SetTint(Color::White());
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the tint of the current state.
    if (target_ && transition_ == Transition::ColorTint) target_->SetTint(Color::White());
    target_ = g;
    targetSet_ = true;
    ApplyState();
}

Selectable::State Selectable::currentState() const {
    // The order sets the priority: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    lastInteractable_ = IsInteractable();
    // Catches a graphic added after Awake. Once a target was set explicitly, even to null, no
    // search is made.
    if (!target_ && !targetSet_ && gameObject()) target_ = gameObject()->GetComponent<Graphic>();
    if (transition_ != Transition::ColorTint || !target_) return;
    Color c = colors_.normalColor;
    switch (currentState()) {
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
        default:
            break;
    }
    float m = colors_.colorMultiplier;
    // The multiplier scales alpha too: a disabled alpha of 0.5 with multiplier 2 becomes 1.
    target_->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without an interactability check, so a widget disabled while held does not stay
    // pressed.
    pressed_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    if (target_ && transition_ == Transition::ColorTint) target_->SetTint(Color::White());
}

void Selectable::LateUpdate() {
    // A canvas group above may have changed interactivity.
    if (IsInteractable() != lastInteractable_) ApplyState();
}

}  // namespace qiv
