#pragma once
// The rewarded-video coins row of the shop, also the free-coins video of the hint pop-up: 10 to 29 coins
// after the strategy item's video (or the shop's own video node without one).
#include <memory>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class QivOPSItem;

class Item_Shop_WatchVideo : public qiv::Component {
    QIV_COMPONENT(Item_Shop_WatchVideo)

  public:
    std::shared_ptr<QivOPSItem> qivOPSItem;

    void InitOPSGetItem(std::shared_ptr<QivOPSItem> item) { qivOPSItem = std::move(item); }
    void OnClick_WatchVideo();
    QIV_HANDLERS(Item_Shop_WatchVideo, OnClick_WatchVideo)

  private:
    static void Grant();
};
