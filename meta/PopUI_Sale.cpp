/*
 * Shows a timed bundle, counts down its remaining time and hands out its contents once the store
 * confirms. ReadyInUI turns the item's contents into labels and a grant list, and the buy callback
 * works on its own copies of item and list. A tick each second refreshes the timer and closes an
 * ended offer. isBuy links the purchase to SuccessOutUI, which sends the coin flight after
 * closing.
 */
#include "meta/PopUI_Sale.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/PurchaseMask.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/OfferPopups.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivUtil.h"

QIV_REGISTER_COMPONENT(PopUI_Sale)

using E_EventId = Qiv_EventHelper::E_EventId;

void PopUI_Sale::Awake() {
    Qiv_Manager_Event::GetInstance().Register(E_EventId::SecondUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { UpdateSaleTime(); });
}

void PopUI_Sale::ReadyInUI(qiv::ValueList& args) {
    qivOPSItem = OfferPopups::ItemArgument(args, "PopUI_Sale");
    // The object can be opened again, so everything the last opening left behind is reset, the
    // grant list included.
    isBuy = false;
    isClose = false;
    m_Bool_IsPaying = false;
    resInfos.clear();
    OfferPopups::SetText(priceTx, OfferPopups::PriceText(qivOPSItem.get()));

    const QivUtil::StrDic items = qivOPSItem ? qivOPSItem->GetItems().value_or(QivUtil::StrDic{}) : QivUtil::StrDic{};
    // An amount "3" under "hint" shows "+3" and adds a grant of 3 hints; a missing key shows "+0"
    // and adds no grant.
    auto read = [&](const char* key, E_ResType type, const qiv::WeakRef<qiv::Text>& label, const char* prefix) {
        auto it = items.find(key);
        if (it == items.end()) {
            OfferPopups::SetText(label, std::string(prefix) + "0");
            return;
        }
        OfferPopups::SetText(label, prefix + it->second);
        resInfos.push_back({type, QivUtil::ParseInt(it->second)});
    };
    read("coin", E_ResType::Gem, gemTx, "");
    read("hint", E_ResType::Hint, hintCountTx, "+");
    read("lucky", E_ResType::LuckyCard, luckyLetterCountTx, "+");
    UpdateSaleTime();
}

void PopUI_Sale::UpdateSaleTime() {
    // Ticks can arrive before an item is set or while the pop-up is closing; both are ignored.
    if (!qivOPSItem || isClose) return;
    if (qivOPSItem->IsEnded()) {
        // Closed once the store has answered, never under a purchase in flight.
        if (!m_Bool_IsPaying) OnClick_Close();
        return;
    }
    const std::int64_t s = qivOPSItem->GetEndTime();
    qiv::Text* time = timeTx.get();
    // The timer's whole box is hidden when the item gives no positive time.
    if (qiv::GameObject* box = time ? time->gameObject()->parent() : nullptr) box->SetActive(s > 0);
    if (time && s > 0) time->SetText(Tool::GetDataByStap(s));
}

void PopUI_Sale::OnClick_Close() {
    // Set before closing, so later ticks neither close again nor redraw the timer.
    isClose = true;
    OfferPopups::CloseIfOnTop(this);
}

void PopUI_Sale::OnClick_Buy() {
    // The mask is raised last, so a tap refused by the earlier tests leaves no mask behind.
    if (!qivOPSItem || m_Bool_IsPaying || !PurchaseMask::Raise()) return;
    m_Bool_IsPaying = true;
    qiv::WeakRef<PopUI_Sale> self(this);
    // Item and grants are captured by value: a new opening clears resInfos, yet the buyer must
    // still get what was paid for.
    QivGameSDK::OPSActionClick(qivOPSItem, [self, item = qivOPSItem, grants = resInfos](bool ok) {
        PurchaseMask::Lift();
        PopUI_Sale* popup = self.get();
        // Still this opening: the pop-up reacts; otherwise (the answer outlived the mask) only the goods.
        if (popup && popup->qivOPSItem != item) popup = nullptr;
        if (popup) popup->m_Bool_IsPaying = false;
        if (!ok) {
            if (popup) popup->UpdateSaleTime();  // an offer that ended meanwhile closes now
            return;
        }
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        // Only this item ID marks the starter pack as bought; other bundles just give their goods.
        if (item->m_QivOPSItemModel && item->m_QivOPSItemModel->ID == "pro_starter") {
            data.m_Bool_IsBuyStarterPack = true;
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyStarterPackSuccess);
        }
        for (const ResInfo& info : grants) data.AddResCount(info.m_E_ResType, info.m_Int_ResCount, QivCResGetFrom::none);
        data.Save();  // paid goods are kept at once
        // Must be set before the close below, as SuccessOutUI sends no coins without it.
        if (popup) popup->isBuy = true;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
        if (popup && OfferPopups::IsOpenOnTop(popup)) {
            popup->OnClick_Close();
            return;
        }
        // Not the open top screen any more: the coins fly now.
        if (popup) popup->isBuy = false;
        // With isBuy cleared above, a later SuccessOutUI cannot send the same coins a second time.
        for (const ResInfo& info : grants)
            if (info.m_E_ResType == E_ResType::Gem)
                Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {info.m_Int_ResCount});
    });
}

void PopUI_Sale::SuccessOutUI() {
    // The goods were already added in the buy callback; this only announces the coins.
    if (!isBuy) return;
    for (const ResInfo& info : resInfos)
        if (info.m_E_ResType == E_ResType::Gem)
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {info.m_Int_ResCount});
}
