#pragma once
// A word chip of the word mini-games: its word (capital first letter), a background shown while it is
// selected and flashed green on a right pair or red on a wrong one; a found chip takes no more taps and
// fades. A tap fires AssociationGame_OnClickWord with the chip. Words Collect uses it as it is, Words Sort
// extends it.
//
//   chip->InitData("HAPPY");        // shows "Happy"
//   if (chip->GetText() == "HAPPY") chip->Correct();
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Item_AssociationGame_Text : public qiv::Component {
    QIV_COMPONENT(Item_AssociationGame_Text)

  public:
    static constexpr float kPadding = 40;
    static constexpr float kHeight = 90;
    static constexpr float kFadeTime = 0.1f;
    static constexpr float kFlashTime = 0.2f;
    static constexpr float kFoundAlpha = 0.3f;

    // Template values.
    qiv::WeakRef<qiv::Image> background;
    // The word; also the chip's hit area.
    qiv::WeakRef<qiv::Text> text;
    qiv::Color selectColor{0.9764706f, 0.6901961f, 0.1294118f, 1};
    qiv::Color correctColor{0.5764706f, 0.8509805f, 0.2627451f, 1};
    qiv::Color errorColor{0.8274511f, 0.2862745f, 0.2862745f, 1};

    // A press is under way.
    bool isClick = false;

    void InitData(const std::string& str);
    void SetRaycastTarget(bool on);
    // The word in capitals.
    std::string GetText() const;
    void Select();
    void UnSelect();
    void Correct();
    void Error();
    bool IsBackgroundShown() const;

    // Pointer hooks bound in the template.
    void OnClick_PointerDown();
    void OnClick_Cancel();
    void OnClick();

    QIV_FIELDS(Item_AssociationGame_Text, background, text, selectColor, correctColor, errorColor)
    QIV_HANDLERS(Item_AssociationGame_Text, OnClick_PointerDown, OnClick_Cancel, OnClick)

  protected:
    // Flashes the background in the colour, then hides it; then runs after (may be empty).
    void Flash(qiv::Color color, std::function<void()> after);
};
