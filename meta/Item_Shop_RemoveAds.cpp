/*
 * Sells ad removal at a fixed price; a failed payment changes nothing.
 */
#include "meta/Item_Shop_RemoveAds.h"

#include "engine/template/Registry.h"
#include "framework/Dot.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"

QIV_REGISTER_COMPONENT(Item_Shop_RemoveAds)

using E_EventId = Qiv_EventHelper::E_EventId;

namespace {

constexpr float kRemoveAdsPrice = 2.99f;

}  // namespace

void Item_Shop_RemoveAds::OnClick_RemoveAds() {
    Dot::Pay(kRemoveAdsPrice, [](bool ok) {
        if (!ok) return;
        // The flag is set before either event fires, so listeners that read the record find the
        // purchase there.
        Qiv_LocalData::GetInstance().m_Bool_IsBuyRemoveAds = true;
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::BuyRemoveAdsSuccess);
        Qiv_Manager_Event::GetInstance().Fire(E_EventId::SaleUpdate);
    });
}
