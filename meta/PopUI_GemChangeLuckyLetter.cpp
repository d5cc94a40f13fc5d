/*
 * Trades kPrice coins for kCards lucky cards, or leads to the shop when the coins cannot be spent.
 * OnClick_Buy records success in m_Bool_IsBuy before closing, and SuccessOutUI reads it to start
 * the letter flight.
 */
#include "meta/PopUI_GemChangeLuckyLetter.h"

#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(PopUI_GemChangeLuckyLetter)

void PopUI_GemChangeLuckyLetter::ReadyInUI(qiv::ValueList&) {
    if (qiv::Image* icon = m_UImg_LuckyLetterIcon.get()) {
        icon->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(Qiv_LocalData::GetInstance().m_Char_LuckyLetter));
        // Follows SetSprite because the native size comes from the sprite.
        icon->SetNativeSize();
    }
    // Keeps an earlier purchase from being announced again.
    m_Bool_IsBuy = false;
}

void PopUI_GemChangeLuckyLetter::OnClick_Buy() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    if (data.AddResCount(E_ResType::Gem, -kPrice, QivCResUseTo::lucky)) {
        m_Bool_IsBuy = true;
        data.AddResCount(E_ResType::LuckyCard, kCards, QivCResGetFrom::coin);
        OnClick_Close();
    } else {
        // Closes this pop-up while it is still on top, before the shop opens.
        ui.CloseTopInUI();
        ui.OpenUI(Qiv_UIHelper::E_UIType::Shop, Qiv_Manager_UI::E_UIKinds::UI);
    }
}

void PopUI_GemChangeLuckyLetter::OnClick_Close() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_GemChangeLuckyLetter::SuccessOutUI() {
    if (m_Bool_IsBuy) Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::FlyLuckyLetter);
}
