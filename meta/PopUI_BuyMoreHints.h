#pragma once
// Sells the configured pack of hints for coins when the player asks for a hint with none left, with a
// free-coins video and the sale offer the strategy picks for it. Too few coins: the pop-up closes and the
// shop opens, and leaving the shop brings the pop-up back. A purchase is announced once the pop-up has gone.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_UIHelper.h"

class QivOPSItem;

class PopUI_BuyMoreHints : public qiv::Component {
    QIV_COMPONENT(PopUI_BuyMoreHints)

  public:
    using HintGemPrice = PopUI_BuyMoreHints_HintGemPrice;

    qiv::WeakRef<qiv::Text> m_UTxMP_HintCount;
    qiv::WeakRef<qiv::Text> m_UTxMP_GemCount;
    qiv::WeakRef<qiv::GameObject> m_UGObj_WatchVideo;
    qiv::WeakRef<qiv::GameObject> removeAds;
    qiv::WeakRef<qiv::GameObject> starterBundle;
    qiv::WeakRef<qiv::GameObject> valentine;

    std::shared_ptr<QivOPSItem> qivOPSItem;
    std::shared_ptr<QivOPSItem> watchAdsGetCoinQivOPSItem;
    bool m_Bool_IsBuy = false;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();
    void SaleUpdate();
    void OnClick_BuyHint();
    void OnClick_CloseUI();
    void OnClick_RemoveAds();
    void OnClick_StarterBundle();
    void OnClick_Valentine();

    QIV_FIELDS(PopUI_BuyMoreHints, m_UTxMP_HintCount, m_UTxMP_GemCount, m_UGObj_WatchVideo, removeAds,
               starterBundle, valentine)
    QIV_HANDLERS(PopUI_BuyMoreHints, ReadyInUI, SuccessOutUI, SaleUpdate, OnClick_BuyHint, OnClick_CloseUI,
                 OnClick_RemoveAds, OnClick_StarterBundle, OnClick_Valentine)

  private:
    static HintGemPrice Price();
    void OpenOffer(Qiv_UIHelper::E_UIType type);
};
