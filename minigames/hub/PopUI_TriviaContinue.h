#pragma once
// The Trivia hub's half-way pop-up at five won levels: play on towards the gold chest, or take the bronze
// chest and end the run.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class PopUI_TriviaContinue : public qiv::Component {
    QIV_COMPONENT(PopUI_TriviaContinue)

  public:
    void OnClick_Continue();
    void OnClick_Quit();

    QIV_HANDLERS(PopUI_TriviaContinue, OnClick_Continue, OnClick_Quit)
};
