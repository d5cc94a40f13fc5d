/*
 * Sorts screens by pixel height over width: Awake insets the root on tall ones and, when a scaler
 * is set, picks which side it matches.
 */
#include "framework/Qiv_Adaptation.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "engine/ui/Screen.h"

QIV_REGISTER_COMPONENT(Qiv_Adaptation)

namespace {
constexpr float kTall = 2.15f;
}  // namespace

float Qiv_Adaptation::Ratio() {
    const int w = qiv::Screen::width();
    // A zero width gives 0 instead of dividing by zero, so the tall tests read it as not tall.
    return w > 0 ? static_cast<float>(qiv::Screen::height()) / static_cast<float>(w) : 0.0f;
}

void Qiv_Adaptation::Awake() {
    if (Ratio() > kTall)
        if (qiv::GameObject* root = UIRTrans.get()) {
            root->transform().SetOffsetMax({0, -80});
            root->transform().SetOffsetMin({0, 50});
        }
    if (m_CanvasScaler_My) AdaptUI();
}

void Qiv_Adaptation::AdaptBackground(qiv::Transform* t) const {
    if (t && Ratio() > kTall && UIRTrans) t->SetAnchoredPosition({0, 15});
}

float Qiv_Adaptation::GetScreenWidth() const {
    const qiv::GameObject* root = UIRTrans.get();
    return root ? root->transform().rect().width : 0.0f;
}

float Qiv_Adaptation::GetScreenHight() const {
    const qiv::GameObject* root = UIRTrans.get();
    return root ? root->transform().rect().height : 0.0f;
}

bool Qiv_Adaptation::IsIphoneX() {
    return Ratio() > kTall;
}

bool Qiv_Adaptation::IsPad() {
    return Ratio() < 1.37f;
}

void Qiv_Adaptation::AdaptUI() {
    qiv::CanvasScaler* scaler = m_CanvasScaler_My.get();
    if (!scaler || qiv::Screen::height() <= 0) return;
    const qiv::Vec2 ref = scaler->referenceResolution();
    const float screen = static_cast<float>(qiv::Screen::width()) / static_cast<float>(qiv::Screen::height());
    // Match 0 follows the width, 1 the height. With a 1080 by 1920 reference (0.5625), a 1080 by
    // 2400 screen (0.45) is narrower and matches the width, so the full reference width still
    // fits.
    scaler->SetMatchWidthOrHeight(ref.y > 0 && screen < ref.x / ref.y ? 0.0f : 1.0f);
}
