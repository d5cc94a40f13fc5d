#pragma once
// The tutorial's target-words tip: a card whose "Got it" button can be pressed only after a three-second
// countdown; it raises the Guide mask reason while it counts.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

class Guide_TargetWords : public qiv::Component {
    QIV_COMPONENT(Guide_TargetWords)

  public:
    qiv::WeakRef<qiv::Text> countDownTx;
    qiv::WeakRef<qiv::Image> btnBackground;
    std::shared_ptr<qiv::Material> grayMaterial;
    std::function<void()> gotItFunc;

    void OnEnable() override;
    void SetGotItFunc(std::function<void()> action) { gotItFunc = std::move(action); }
    void OnClick_GotIt();
    void SetCountDownTx(int seconds);

    QIV_FIELDS(Guide_TargetWords, countDownTx, btnBackground, grayMaterial)
    QIV_HANDLERS(Guide_TargetWords, OnClick_GotIt)

  private:
    // The image on the button's parent: the part that takes the taps.
    qiv::Image* TapImage() const;
};
