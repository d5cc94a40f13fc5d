#pragma once
// Sells the coin reserve: the bar from 0 to the strategy's maximum with the minimum marked; once the reserve
// has reached the minimum one purchase pays it out (at most the maximum) and empties it. Below the minimum
// the buy button is grey and takes no taps. The coins fly once the pop-up has gone.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

class QivOPSItem;

class PopUI_CoinsReserve : public qiv::Component {
    QIV_COMPONENT(PopUI_CoinsReserve)

  public:
    qiv::WeakRef<qiv::Text> curCoinCount;
    qiv::WeakRef<qiv::Image> progress;
    qiv::WeakRef<qiv::GameObject> minCoinRTrans;
    qiv::WeakRef<qiv::GameObject> jiantouRTrans;
    // The image of its parent takes the taps.
    qiv::WeakRef<qiv::Image> buyButtonImg;
    qiv::WeakRef<qiv::Text> priceTxMP;
    qiv::WeakRef<qiv::Text> desTxMP;
    std::shared_ptr<qiv::Material> grayMaterial;
    // 1: the minimum, 2: the maximum (0 keeps its template text).
    std::vector<qiv::WeakRef<qiv::Text>> progressCounts;

    std::shared_ptr<QivOPSItem> qivOPSItem;
    int getCoinCount = 0;

    // [QivOPSItem].
    void ReadyInUI(qiv::ValueList& args);
    void OnClick_Buy();
    void OnClick_CloseUI();
    void SuccessOutUI();

    QIV_FIELDS(PopUI_CoinsReserve, curCoinCount, progress, minCoinRTrans, jiantouRTrans, buyButtonImg, priceTxMP,
               desTxMP, grayMaterial, progressCounts)
    QIV_HANDLERS(PopUI_CoinsReserve, ReadyInUI, OnClick_Buy, OnClick_CloseUI, SuccessOutUI)

  private:
    int m_Int_PayOut = 0;
};
