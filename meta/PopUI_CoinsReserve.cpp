/*
 * Draws the saved reserve against the strategy item's coin_min and coin_max and sells it in one
 * purchase. ReadyInUI fixes the payable amount, and OnClick_Buy passes it to the SDK answer, which
 * books the coins. The answer then closes the pop-up and leaves the flight to SuccessOutUI, or
 * flies the coins itself; getCoinCount keeps the two routes apart.
 */
#include "meta/PopUI_CoinsReserve.h"

#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/template/Registry.h"
#include "framework/PurchaseMask.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/OfferPopups.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivUtil.h"

QIV_REGISTER_COMPONENT(PopUI_CoinsReserve)

using E_EventId = Qiv_EventHelper::E_EventId;

namespace {

int InfoInt(const QivOPSItem* item, const char* key) {
    // A missing item, info table or key reads as 0.
    if (!item) return 0;
    const QivUtil::StrDic infos = item->GetInfos().value_or(QivUtil::StrDic{});
    auto it = infos.find(key);
    return it == infos.end() ? 0 : QivUtil::ParseInt(it->second);
}

// The clamp keeps a marker on the bar even when the minimum exceeds the maximum.
float Lerp(float a, float b, float f) { return a + (b - a) * std::clamp(f, 0.0f, 1.0f); }

void Place(const qiv::WeakRef<qiv::GameObject>& object, qiv::Vec2 at) {
    if (qiv::GameObject* g = object.get()) g->transform().SetAnchoredPosition(at);
}

}  // namespace

void PopUI_CoinsReserve::ReadyInUI(qiv::ValueList& args) {
    // Zeroed so that closing without a purchase flies nothing.
    getCoinCount = 0;
    qivOPSItem = OfferPopups::ItemArgument(args, "PopUI_CoinsReserve");
    const int max = InfoInt(qivOPSItem.get(), "coin_max");
    const int min = InfoInt(qivOPSItem.get(), "coin_min");
    // With 500 of 1000, f is 0.5, which puts the minimum marker at x = -11.5 and the arrow at 0. A
    // maximum of 0 sends both to the right end instead of dividing by zero.
    const float f = max > 0 ? static_cast<float>(min) / static_cast<float>(max) : 1.0f;
    Place(minCoinRTrans, {Lerp(-269, 246, f), -175});
    Place(jiantouRTrans, {Lerp(-246, 246, f), 22.5f});
    OfferPopups::SetText(desTxMP, "Collect <color=#FFEA00>" + std::to_string(min) + "</color> coins to the contents");
    if (progressCounts.size() > 1) OfferPopups::SetText(progressCounts[1], std::to_string(min));
    if (progressCounts.size() > 2) OfferPopups::SetText(progressCounts[2], std::to_string(max));

    const int reserve = Qiv_LocalData::GetInstance().coinsReserveCount;
    // Without an item min is 0 and any reserve would reach it, so the item is tested as well.
    const bool buyable = qivOPSItem && reserve >= min;
    if (qiv::Image* img = buyButtonImg.get()) {
        img->SetMaterial(buyable ? nullptr : grayMaterial);
        if (qiv::GameObject* parent = img->gameObject()->parent())
            if (auto* tap = parent->GetComponent<qiv::Image>()) tap->SetRaycastTarget(buyable);
    }
    if (qiv::Image* bar = progress.get())
        bar->SetFillAmount(max > 0 ? std::min(1.0f, static_cast<float>(reserve) / static_cast<float>(max)) : 0.0f);
    // A reserve of 1200 with a maximum of 1000 pays 1000, one of 700 pays 700. The label and the
    // purchase share this figure.
    m_Int_PayOut = std::max(0, std::min(reserve, max));
    OfferPopups::SetText(curCoinCount, std::to_string(m_Int_PayOut));
    OfferPopups::SetText(priceTxMP, OfferPopups::PriceText(qivOPSItem.get()));
}

void PopUI_CoinsReserve::OnClick_Buy() {
    // The item is tested first, so the mask is not raised for a click that has no answer to lift
    // it.
    if (!qivOPSItem || !PurchaseMask::Raise()) return;
    // The answer may arrive after the pop-up is gone, hence the weak reference. Item and amount
    // are captured by value, so reopening cannot change what is paid.
    qiv::WeakRef<PopUI_CoinsReserve> self(this);
    QivGameSDK::OPSActionClick(qivOPSItem, [self, item = qivOPSItem, payOut = m_Int_PayOut](bool ok) {
        // Lifted before the result check, so a failed purchase releases the screen too.
        PurchaseMask::Lift();
        if (!ok) return;
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        data.AddResCount(E_ResType::Gem, payOut, QivCResGetFrom::piggy);
        data.coinsReserveCount = 0;
        data.Save();  // paid goods are kept at once
        PopUI_CoinsReserve* popup = self.get();
        // Set before closing, as SuccessOutUI reads it; the item comparison leaves out a pop-up
        // since reopened with another item.
        if (popup && popup->qivOPSItem == item) popup->getCoinCount = payOut;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
        if (popup && popup->qivOPSItem == item && OfferPopups::IsOpenOnTop(popup)) {
            popup->OnClick_CloseUI();
            return;
        }
        // Not the open top screen any more: the coins fly now.
        if (popup && popup->qivOPSItem == item) popup->getCoinCount = 0;
        // The amount can be 0 when the minimum is 0; then there is nothing to fly.
        if (payOut > 0) Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {payOut});
    });
}

void PopUI_CoinsReserve::OnClick_CloseUI() { OfferPopups::CloseIfOnTop(this); }

void PopUI_CoinsReserve::SuccessOutUI() {
    if (getCoinCount > 0) Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {getCoinCount});
}
