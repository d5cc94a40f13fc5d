#pragma once
// Fits a screen root to tall and wide screens: on a screen more than 2.15 times as tall as wide the root
// keeps 80 units from its parent's top and 50 from its bottom, and full-screen backdrops move up by 15; the
// canvas scaler matches the width or the height by the screen's proportions.
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/CanvasScaler.h"

class Qiv_Adaptation : public qiv::Component {
    QIV_COMPONENT(Qiv_Adaptation)

  public:
    // Template values: the screen root it adapts, and the scaler (may be empty).
    qiv::WeakRef<qiv::GameObject> UIRTrans;
    qiv::WeakRef<qiv::CanvasScaler> m_CanvasScaler_My;

    void Awake() override;

    // Moves a full-screen mask or backdrop to anchored position (0, 15) on a tall screen.
    void AdaptBackground(qiv::Transform* t) const;
    // Width and height of the root's rectangle in canvas units.
    float GetScreenWidth() const;
    float GetScreenHight() const;
    static bool IsIphoneX();
    static bool IsPad();
    void AdaptUI();

    // Screen height / width in pixels.
    static float Ratio();

    QIV_FIELDS(Qiv_Adaptation, UIRTrans, m_CanvasScaler_My)
};
