/*
 * Shows an offer's remaining time, or its name when there is none to show. InitData and the
 * SecondUpdate event both lead to UpdateSaleTime, which does nothing until an offer is stored.
 */
#include "meta/Item_SaleButton.h"

#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"
#include "sdk/QivOPSItem.h"

QIV_REGISTER_COMPONENT(Item_SaleButton)

void Item_SaleButton::Awake() {
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::SecondUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateSaleTime(); });
}

void Item_SaleButton::InitData(std::shared_ptr<QivOPSItem> item) {
    cacheQivOPSItem = std::move(item);
    UpdateSaleTime();
}

void Item_SaleButton::UpdateSaleTime() {
    if (!cacheQivOPSItem) return;
    // The end is tested first, so a value of 0 or less further down means an offer without an end.
    if (cacheQivOPSItem->IsEnded()) {
        gameObject()->SetActive(false);
        return;
    }
    const std::int64_t s = cacheQivOPSItem->GetEndTime();
    qiv::Text* time = m_UTxMP_Time.get();
    qiv::GameObject* box = time ? time->gameObject()->parent() : nullptr;
    if (box) box->SetActive(s > 0);
    if (qiv::GameObject* name = m_UGObj_Name.get()) name->SetActive(s <= 0);
    if (time && s > 0) time->SetText(Tool::GetDataByStap(s));
}
