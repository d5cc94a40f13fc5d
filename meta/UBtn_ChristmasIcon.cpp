/*
 * Refreshes a sale icon on enabling and again on each SecondUpdate event. Dot decides whether it
 * shows at all, and its end-time string picks the look: empty text gives the badge, other text the
 * timer box and label.
 */
#include "meta/UBtn_ChristmasIcon.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_Manager_Event.h"

QIV_REGISTER_COMPONENT(UBtn_ChristmasIcon)

void UBtn_ChristmasIcon::Awake() {
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::SecondUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateTime(); });
}

// Refreshing here spares a newly shown icon from displaying stale content until the next
// SecondUpdate.
void UBtn_ChristmasIcon::OnEnable() { UpdateTime(); }

void UBtn_ChristmasIcon::UpdateTime() {
    if (!Dot::ShowChristmasUI()) {
        gameObject()->SetActive(false);
        return;
    }
    const std::string t = Dot::GetChristmasEndTime();
    if (qiv::GameObject* sale = m_UGObj_Sale.get()) sale->SetActive(t.empty());
    if (qiv::GameObject* box = m_UGObj_TimeBox.get()) box->SetActive(!t.empty());
    if (qiv::Text* label = m_UTxMP_Time.get()) {
        label->gameObject()->SetActive(!t.empty());
        label->SetText(t);
    }
}

void UBtn_ChristmasIcon::OnClick_OpenSale() {}
