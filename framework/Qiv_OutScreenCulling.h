#pragma once
// Fades out a canvas group whose rectangle has left the screen, and back in when it returns. "On the
// screen" means holding one of four points 100 pixels in from the top and bottom screen edges at its two
// sides; templates bind OutScreenCulling to an event of their own (a list's scroll change, say).
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/CanvasGroup.h"

class Qiv_OutScreenCulling : public qiv::Component {
    QIV_COMPONENT(Qiv_OutScreenCulling)

  public:
    // Template values; the rectangle is the component's own when not set.
    qiv::WeakRef<qiv::CanvasGroup> m_CanvasGroup;
    qiv::WeakRef<qiv::GameObject> m_URTrans;
    // Fixed when created from the screen size W x H.
    qiv::Vec2 m_Vec2_StartPoint, m_Vec2_RightPoint, m_Vec2_LeftUpPoint, m_Vec2_RightUpPoint;

    void Awake() override;
    void OutScreenCulling();

    QIV_FIELDS(Qiv_OutScreenCulling, m_CanvasGroup, m_URTrans)
    QIV_HANDLERS(Qiv_OutScreenCulling, OutScreenCulling)
};
