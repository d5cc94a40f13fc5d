#pragma once
// Purchase bookkeeping: what a completed store purchase of an operations item means for the player and the
// strategy (remove-ads and subscription statuses, purchase count and amount, purchase tags, the bought
// item's next window), for purchases answered at once and for those the host reports later as missing
// orders; also the host's subscription reports. The game's own grant of goods is not part of it.
#include <string>

#include "engine/core/Engine.h"
#include "sdk/QivOPStrategy.h"

class QivUIAP : public qiv::EngineSystem {
  public:
    // The bookkeeping of the running engine, created on first use.
    static QivUIAP& Instance();

    // Listens for missing orders (275) and subscription reports (276); once, later calls do nothing.
    void Init();
    // Books one completed purchase; strategyMsg is the JSON of the item row that was bought. Saves the
    // profile.
    void IapDone(const std::string& strategyMsg);
    // Moves the bought item's window on (and the piggy-bank cooldown for a piggy bank).
    void UpdatePromotionByStatus(const QivOPSItemModel* itemModel);
    // Purchase count and amount.
    void UpdateIapTimes(const std::string& price);

    // The listeners: a missing order names a store product id, a subscription report an item id.
    void MissingOrder(const std::string& productId);
    void Subscription(const std::string& id);

  private:
    bool joined_ = false;
};
