/*
 * A pointer click and a submit both raise onClick, and both are dropped while the button is
 * disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace qiv {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace qiv
