/*
 * Registers five pop-up components, of which only the invite one has behaviour here: it fills its
 * reward label from the config.
 */
#include "meta/PopUI_GetFreeGems.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_Manager_UI.h"

QIV_REGISTER_COMPONENT(PopUI_GetFreeGems)
QIV_REGISTER_COMPONENT(PopUI_WatchAdsChangeLuckyLetter)
QIV_REGISTER_COMPONENT(PopUI_InviteRewards)
QIV_REGISTER_COMPONENT(PopUI_Sent)
QIV_REGISTER_COMPONENT(UI_SpecailWindows)

void PopUI_GetFreeGems::OnEnable() {
    // The label is written once per object, so a reward count that changes after the first
    // activation is not shown.
    if (shown_) return;
    shown_ = true;
    const Qiv_Config* config = Qiv_Config::GetInstance();
    // Without a config the label reads "x0".
    if (qiv::Text* text = m_UTxMP_GemCount.get())
        text->SetText("x" + std::to_string(config ? config->m_Int_InviteFriendGemCount : 0));
}

void PopUI_GetFreeGems::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }
