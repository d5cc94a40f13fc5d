/*
 * Brings a remove-ads purchase known to the SDK back into the local record, and reports the
 * outcome to the shop.
 */
#include "meta/Item_Shop_Restore.h"

#include "engine/template/Registry.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(Item_Shop_Restore)

using E_EventId = Qiv_EventHelper::E_EventId;

bool Item_Shop_Restore::Restore() {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // A second restore returns false, since the first one has set the flag.
    if (!QivGameSDK::UserHasRemoveAds() || data.m_Bool_IsBuyRemoveAds) return false;
    data.m_Bool_IsBuyRemoveAds = true;
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyRemoveAdsSuccess);
    return true;
}

void Item_Shop_Restore::OnClickRestore() {
    const bool ok = Restore();
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::ShopRestore, {ok});
}
