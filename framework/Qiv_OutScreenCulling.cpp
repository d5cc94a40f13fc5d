/*
 * Decides whether to show or hide by hit-testing four fixed screen points against the rectangle,
 * then switches alpha, interaction and raycast blocking together. Awake must run first, since it
 * sets the points that OutScreenCulling tests.
 */
#include "framework/Qiv_OutScreenCulling.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "engine/ui/Screen.h"

QIV_REGISTER_COMPONENT(Qiv_OutScreenCulling)

void Qiv_OutScreenCulling::Awake() {
    if (!m_URTrans) m_URTrans = gameObject();
    const float w = static_cast<float>(qiv::Screen::width());
    const float h = static_cast<float>(qiv::Screen::height());
    // On a 1080 x 1920 screen the points are (0, 100), (1080, 100), (0, 1820) and (1080, 1820).
    m_Vec2_StartPoint = {0, 100};
    m_Vec2_RightPoint = {w, 100};
    m_Vec2_LeftUpPoint = {0, h - 100};
    m_Vec2_RightUpPoint = {w, h - 100};
}

void Qiv_OutScreenCulling::OutScreenCulling() {
    qiv::CanvasGroup* group = m_CanvasGroup.get();
    qiv::GameObject* rect = m_URTrans.get();
    if (!group || !rect) return;
    const qiv::Transform& t = rect->transform();
    bool onScreen = false;
    for (qiv::Vec2 p : {m_Vec2_StartPoint, m_Vec2_RightPoint, m_Vec2_LeftUpPoint, m_Vec2_RightUpPoint})
        onScreen = onScreen || t.ContainsScreenPoint(p);
    if (!onScreen) {
        // The group's alpha serves as the state, so a repeated call with the same result sets
        // nothing.
        if (group->alpha() > 0.1f) {
            group->SetAlpha(0);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
    } else if (group->alpha() < 0.9f) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}
