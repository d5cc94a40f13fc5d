/*
 * Trades coins for hints and shows two side offers, a coin video and one strategy-picked sale.
 * ReadyInUI fills the prices and both offers, and SaleUpdate picks the sale again whenever its
 * event fires. OnClick_BuyHint either books the trade or leads to the shop. m_Bool_IsBuy carries
 * the outcome over the closing to SuccessOutUI.
 */
#include "meta/PopUI_BuyMoreHints.h"

#include <functional>
#include <string>

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_UI.h"
#include "meta/Item_SaleButton.h"
#include "meta/Item_Shop_WatchVideo.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"

QIV_REGISTER_COMPONENT(PopUI_BuyMoreHints)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

PopUI_BuyMoreHints::HintGemPrice PopUI_BuyMoreHints::Price() {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    // Without a config the default values of HintGemPrice apply.
    return config ? config->m_Config_HintGemPrice : HintGemPrice{};
}

void PopUI_BuyMoreHints::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::SaleUpdate, gameObject(),
                                              [this](const qiv::ValueList&) { SaleUpdate(); });
}

void PopUI_BuyMoreHints::ReadyInUI(qiv::ValueList&) {
    const HintGemPrice price = Price();
    if (qiv::Text* hints = m_UTxMP_HintCount.get()) hints->SetText("x" + std::to_string(price.m_Int_HintCount));
    if (qiv::Text* coins = m_UTxMP_GemCount.get()) coins->SetText(std::to_string(price.m_Int_GemCount));
    // Cleared at opening so that an earlier purchase is not announced again when this one is
    // merely closed.
    m_Bool_IsBuy = false;
    SaleUpdate();
    watchAdsGetCoinQivOPSItem = QivGameSDK::OPSGetItem("v_getHint");
    // The item, its model and the video style are all required; otherwise the row is hidden.
    const bool video = watchAdsGetCoinQivOPSItem && watchAdsGetCoinQivOPSItem->m_QivOPSItemModel &&
                       watchAdsGetCoinQivOPSItem->m_QivOPSItemModel->STYLE == ToName(QivCOPSStyle::video);
    qiv::GameObject* row = m_UGObj_WatchVideo.get();
    if (video) {
        QivGameSDK::OPSActionShow(watchAdsGetCoinQivOPSItem);
        if (row) {
            row->SetActive(true);
            // With this item the row's click plays its video instead of the shop's own node.
            if (auto* widget = row->GetComponent<Item_Shop_WatchVideo>()) widget->InitOPSGetItem(watchAdsGetCoinQivOPSItem);
        }
    } else if (row) {
        row->SetActive(false);
    }
}

void PopUI_BuyMoreHints::SaleUpdate() {
    // k selects one offer: 1 remove ads, 2 starter bundle, 3 valentine. Another value hides all
    // three.
    const int k = Dot::GetDynamicStrategy("ps_buyHint", qivOPSItem);
    if (qiv::GameObject* g = removeAds.get()) g->SetActive(k == 1);
    if (qiv::GameObject* g = starterBundle.get()) g->SetActive(k == 2);
    if (qiv::GameObject* g = valentine.get()) g->SetActive(k == 3);
    // Only the two sale buttons are given the item; for remove ads it travels with OpenOffer.
    qiv::GameObject* sale = k == 2 ? starterBundle.get() : k == 3 ? valentine.get() : nullptr;
    if (auto* button = sale ? sale->GetComponent<Item_SaleButton>() : nullptr) button->InitData(qivOPSItem);
}

void PopUI_BuyMoreHints::OpenOffer(E_UIType type) {
    // The item goes in as the first argument, where OfferPopups::ItemArgument looks for it.
    Qiv_Manager_UI::GetInstance().OpenUI(type, E_UIKinds::SubPopUI, {qiv::Value(qivOPSItem)});
}
void PopUI_BuyMoreHints::OnClick_RemoveAds() { OpenOffer(E_UIType::RemoveAds); }
void PopUI_BuyMoreHints::OnClick_StarterBundle() { OpenOffer(E_UIType::StarterBundle); }
void PopUI_BuyMoreHints::OnClick_Valentine() { OpenOffer(E_UIType::Valentine); }

void PopUI_BuyMoreHints::OnClick_BuyHint() {
    const HintGemPrice price = Price();
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // The negative amount spends coins; on false no hints are booked and the shop route follows.
    if (data.AddResCount(E_ResType::Gem, -price.m_Int_GemCount, QivCResUseTo::hint)) {
        // Set before closing, because SuccessOutUI reads it.
        m_Bool_IsBuy = true;
        data.AddResCount(E_ResType::Hint, price.m_Int_HintCount, QivCResGetFrom::coin);
        OnClick_CloseUI();
        return;
    }
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    // Closed before the shop opens, since this call acts on whatever screen is on top.
    ui.CloseTopInUI();
    // Spelled as std::function because a Value is read back by its type, which a bare lambda would
    // not match. It captures nothing, so it does not depend on this pop-up still existing.
    std::function<void()> reopen = [] {
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::BuyMoreHints, E_UIKinds::PopUi);
    };
    ui.OpenUI(E_UIType::Shop, E_UIKinds::UI, {qiv::Value(reopen)});
}

void PopUI_BuyMoreHints::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_BuyMoreHints::SuccessOutUI() {
    if (m_Bool_IsBuy) Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::FlyHint);
}
