#pragma once
// The remove-ads offer the strategy picked: its price and a buy button; bought through the strategy item,
// which also gives the SDK profile its remove-ads status.
#include <memory>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"

class QivOPSItem;

class PopUI_RemoveAds : public qiv::Component {
    QIV_COMPONENT(PopUI_RemoveAds)

  public:
    qiv::WeakRef<qiv::Text> priceTx;
    std::shared_ptr<QivOPSItem> qivOPSItem;

    // [QivOPSItem].
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_Buy();
    void OnClick_Close();

    QIV_FIELDS(PopUI_RemoveAds, priceTx)
    QIV_HANDLERS(PopUI_RemoveAds, ReadyInUI, OnClick_Buy, OnClick_Close)
};
