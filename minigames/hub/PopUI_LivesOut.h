#pragma once
// The revive pop-up of Trivia when the run's hearts are gone: a heart for coins or a video, and on closing
// the failure confirmation for Trivia.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"

class PopUI_LivesOut : public qiv::Component {
    QIV_COMPONENT(PopUI_LivesOut)

  public:
    // The price label; the template's, filled from the configuration.
    qiv::WeakRef<qiv::Text> m_UTxMP_CoinCount;

    // Set by the close button: the failure confirmation follows once the pop-up has gone.
    bool isOpenQuitAndFailUI = false;

    void Awake() override;
    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();
    void OnClick_Close();
    void OnClick_Buy();
    void OnClick_WatchAds();
    void ContinueGame();

    QIV_FIELDS(PopUI_LivesOut, m_UTxMP_CoinCount)
    QIV_HANDLERS(PopUI_LivesOut, ReadyInUI, SuccessOutUI, OnClick_Close, OnClick_Buy, OnClick_WatchAds)
};
