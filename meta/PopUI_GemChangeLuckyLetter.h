#pragma once
// Sells 3 lucky cards for 20 coins when the player plays the lucky-letter card with none left. Too few
// coins: the pop-up closes and the shop opens. A purchase is announced once the pop-up has gone.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"

class PopUI_GemChangeLuckyLetter : public qiv::Component {
    QIV_COMPONENT(PopUI_GemChangeLuckyLetter)

  public:
    static constexpr int kPrice = 20;
    static constexpr int kCards = 3;

    qiv::WeakRef<qiv::Image> m_UImg_LuckyLetterIcon;
    bool m_Bool_IsBuy = false;

    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();
    void OnClick_Buy();
    void OnClick_Close();

    QIV_FIELDS(PopUI_GemChangeLuckyLetter, m_UImg_LuckyLetterIcon)
    QIV_HANDLERS(PopUI_GemChangeLuckyLetter, ReadyInUI, SuccessOutUI, OnClick_Buy, OnClick_Close)
};
