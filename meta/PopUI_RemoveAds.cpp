/*
 * Shows the price of the offer it is opened with and buys that offer through the SDK. The store's
 * answer arrives in a callback, which books the purchase before it touches the pop-up.
 */
#include "meta/PopUI_RemoveAds.h"

#include "engine/template/Registry.h"
#include "framework/PurchaseMask.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/OfferPopups.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"

QIV_REGISTER_COMPONENT(PopUI_RemoveAds)

using E_EventId = Qiv_EventHelper::E_EventId;

void PopUI_RemoveAds::ReadyInUI(qiv::ValueList& args) {
    qivOPSItem = OfferPopups::ItemArgument(args, "PopUI_RemoveAds");
    OfferPopups::SetText(priceTx, OfferPopups::PriceText(qivOPSItem.get()));
}

void PopUI_RemoveAds::OnClick_Close() { OfferPopups::CloseIfOnTop(this); }

void PopUI_RemoveAds::OnClick_Buy() {
    // The item is tested before the mask goes up, since only the store callback takes it down
    // again.
    if (!qivOPSItem || !PurchaseMask::Raise()) return;
    // Weak, because the pop-up may be gone when the store answers; the purchase is booked all the
    // same.
    qiv::WeakRef<PopUI_RemoveAds> self(this);
    QivGameSDK::OPSActionClick(qivOPSItem, [self](bool ok) {
        if (ok) {
            Qiv_LocalData& data = Qiv_LocalData::GetInstance();
            data.m_Bool_IsBuyRemoveAds = true;
            data.Save();  // paid goods are kept at once
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyRemoveAdsSuccess);
            if (PopUI_RemoveAds* popup = self.get()) popup->OnClick_Close();
            Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
        }
        PurchaseMask::Lift();
    });
}
