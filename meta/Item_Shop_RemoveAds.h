#pragma once
// The shop's remove-ads row: bought by price as the non-consumable remove-ads product.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class Item_Shop_RemoveAds : public qiv::Component {
    QIV_COMPONENT(Item_Shop_RemoveAds)

  public:
    void OnClick_RemoveAds();
    QIV_HANDLERS(Item_Shop_RemoveAds, OnClick_RemoveAds)
};
