/*
 * Turns pointer callbacks into press, cancel and tap events; pressed_ keeps a pointer that leaves
 * without having pressed from raising a cancel.
 */
#include "minigames/hub/MiniGame_PointerHooks.h"

#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(MiniGame_PointerHooks)

void MiniGame_PointerHooks::OnPointerDown(qiv::PointerEventData&) {
    pressed_ = true;
    m_OnPointerDown.Invoke();
}

void MiniGame_PointerHooks::OnPointerExit(qiv::PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    m_OnCancel.Invoke();
}

void MiniGame_PointerHooks::OnPointerClick(qiv::PointerEventData&) {
    pressed_ = false;
    m_OnClick.Invoke();
}
