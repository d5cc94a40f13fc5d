#pragma once
// The count-down on an offer button: the offer's time left ("2 Day", "05:04"), its name for an offer
// without an end, and the button hides itself once the offer has ended. Refreshed every second while it
// shows and on every InitData.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class QivOPSItem;

class Item_SaleButton : public qiv::Component {
    QIV_COMPONENT(Item_SaleButton)

  public:
    // The time label; its parent is the timer box.
    qiv::WeakRef<qiv::Text> m_UTxMP_Time;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Name;
    std::shared_ptr<QivOPSItem> cacheQivOPSItem;

    void Awake() override;
    void InitData(std::shared_ptr<QivOPSItem> item);
    void UpdateSaleTime();

    QIV_FIELDS(Item_SaleButton, m_UTxMP_Time, m_UGObj_Name)
    QIV_HANDLERS(Item_SaleButton, UpdateSaleTime)
};
