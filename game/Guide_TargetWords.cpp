/*
 * Keeps the tip's button shut for three seconds each time the component is enabled. OnEnable
 * withdraws the Guide click permission and nests one-second delays that pass 3, 2, 1 and 0 to
 * SetCountDownTx. Only the zero step gives back the permission, the plain face and the taps.
 */
#include "game/Guide_TargetWords.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Canvas_Mask.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Guide_TargetWords)

void Guide_TargetWords::OnEnable() {
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Guide, false);
    SetCountDownTx(3);
    Delay(1.0f, [this] {
        SetCountDownTx(2);
        Delay(1.0f, [this] {
            SetCountDownTx(1);
            Delay(1.0f, [this] { SetCountDownTx(0); });
        });
    });
}

// Null when the background, its parent or the parent's Image is absent, so callers test the
// result.
qiv::Image* Guide_TargetWords::TapImage() const {
    qiv::Image* face = btnBackground.get();
    qiv::GameObject* parent = face ? face->gameObject()->parent() : nullptr;
    return parent ? parent->GetComponent<qiv::Image>() : nullptr;
}

void Guide_TargetWords::SetCountDownTx(int seconds) {
    qiv::Image* tap = TapImage();
    if (seconds > 0) {
        if (qiv::Text* t = countDownTx.get())
            t->SetText("Got it <font=\"LiberationSans SDF\"><size=38><b><voffset=7>(" + std::to_string(seconds) +
                       ")</b></font>");
        if (qiv::Image* face = btnBackground.get()) face->SetMaterial(grayMaterial);
        if (tap) tap->SetRaycastTarget(false);
        return;
    }
    Tool::SetCanClick(Canvas_Mask::E_MaskType::Guide, true);
    if (qiv::Text* t = countDownTx.get()) t->SetText("Got it");
    if (qiv::Image* face = btnBackground.get()) face->SetMaterial(nullptr);
    if (tap) tap->SetRaycastTarget(true);
}

void Guide_TargetWords::OnClick_GotIt() {
    if (gotItFunc) gotItFunc();
    // With raycasts off, another tap cannot land here until a countdown reaches zero again.
    if (qiv::Image* tap = TapImage()) tap->SetRaycastTarget(false);
}
