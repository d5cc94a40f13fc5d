/*
 * Forwards the click handler to the UI manager and keeps no state.
 */
#include "framework/Qiv_CloseButton.h"

#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_UI.h"

QIV_REGISTER_COMPONENT(Qiv_CloseButton)

void Qiv_CloseButton::OnClick_Close() {
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}
