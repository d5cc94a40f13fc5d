#pragma once
// The timed bundle offer the strategy picked (the starter bundle and the valentine bundle, one class for
// both screens): price, coins, hints and lucky cards of the offer and its time left; bought through the
// strategy item. It closes by itself once the offer has ended, but never while its purchase waits for the
// store. The coins fly once the pop-up has gone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "framework/ResInfo.h"

class QivOPSItem;

class PopUI_Sale : public qiv::Component {
    QIV_COMPONENT(PopUI_Sale)

  public:
    qiv::WeakRef<qiv::Text> priceTx;
    qiv::WeakRef<qiv::Text> gemTx;
    qiv::WeakRef<qiv::Text> luckyLetterCountTx;
    qiv::WeakRef<qiv::Text> hintCountTx;
    // Its parent holds the timer.
    qiv::WeakRef<qiv::Text> timeTx;

    std::shared_ptr<QivOPSItem> qivOPSItem;
    std::vector<ResInfo> resInfos;
    bool isBuy = false;
    bool isClose = false;

    void Awake() override;
    // [QivOPSItem].
    void ReadyInUI(qiv::ValueList& args);
    void UpdateSaleTime();
    void OnClick_Buy();
    void OnClick_Close();
    void SuccessOutUI();

    QIV_FIELDS(PopUI_Sale, priceTx, gemTx, luckyLetterCountTx, hintCountTx, timeTx)
    QIV_HANDLERS(PopUI_Sale, ReadyInUI, UpdateSaleTime, OnClick_Buy, OnClick_Close, SuccessOutUI)

  private:
    bool m_Bool_IsPaying = false;
};
