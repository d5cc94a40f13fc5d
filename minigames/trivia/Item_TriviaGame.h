#pragma once
// An answer button of the Trivia question screen: its text, and its background's colour by state (normal,
// pressed, right, wrong), each change a 0.1 s tween. A tap fires AssociationGame_OnClickWord with the button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Item_TriviaGame : public qiv::Component {
    QIV_COMPONENT(Item_TriviaGame)

  public:
    static constexpr float kColorTime = 0.1f;

    // Template values.
    qiv::WeakRef<qiv::Image> backgroundImg;
    qiv::WeakRef<qiv::Text> answerTxMP;
    qiv::Color normalColor{1, 1, 1, 0.9803922f};
    qiv::Color selectColor{0.5411765f, 0.9181328f, 1, 0.9803922f};
    qiv::Color correctColor{0.6197894f, 0.9245283f, 0.3619615f, 0.9803922f};
    qiv::Color errorColor{1, 0.5370101f, 0.5330188f, 0.9803922f};

    // A press is under way.
    bool isClick = false;

    void InitData(const std::string& answerStr);
    std::string GetAnswerStr() const;
    void Select();
    void UnSelect();
    void Correct();
    void Error();
    // Whether the button takes taps.
    bool IsClickable() const;

    // Pointer hooks bound in the template.
    void OnClick_PointerDown();
    void OnClick_Cancel();
    void OnClick();

    QIV_FIELDS(Item_TriviaGame, backgroundImg, answerTxMP, normalColor, selectColor, correctColor, errorColor)
    QIV_HANDLERS(Item_TriviaGame, OnClick_PointerDown, OnClick_Cancel, OnClick)

  private:
    void TweenTo(qiv::Color color);
    void SetClickable(bool on);
};
