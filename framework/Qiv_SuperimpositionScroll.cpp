/*
 * Both views receive the begin and end of a drag, but only one gets its moves. OnDrag picks that
 * one from the distance to the start point, and m_State keeps the choice until OnEndDrag clears
 * it.
 */
#include "framework/Qiv_SuperimpositionScroll.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT_BASE(Qiv_SuperimpositionScroll, qiv::ScrollRect)

void Qiv_SuperimpositionScroll::Awake() {
    parentScroll.reset();
    for (qiv::GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* scroll = g->GetComponent<qiv::ScrollRect>()) {
            parentScroll = scroll;
            break;
        }
}

void Qiv_SuperimpositionScroll::OnBeginDrag(qiv::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    if (qiv::ScrollRect* parent = parentScroll.get()) {
        if (qiv::Transform* c = parent->content()) qiv::KillTweens(c);
        parent->OnBeginDrag(e);
    }
    m_Vec2_StartTouchPoint = e.position;
}

void Qiv_SuperimpositionScroll::OnDrag(qiv::PointerEventData& e) {
    qiv::ScrollRect* parent = parentScroll.get();
    // Without an enclosing view there is no choice to make, so the 15-pixel threshold is skipped
    // too.
    if (!parent) return ScrollRect::OnDrag(e);
    if (m_State == 0) {
        if ((e.position - m_Vec2_StartTouchPoint).Length() <= 15) return;
        qiv::Vec2 d = m_Vec2_StartTouchPoint - e.position;
        const bool mostlyVertical = std::fabs(d.y) > std::fabs(d.x);
        // A move of 20 across and 5 up is not mostly vertical: a horizontal view takes it (1), a
        // vertical one passes it on (2).
        m_State = mostlyVertical == vertical() ? 1 : 2;
    }
    if (m_State == 1)
        ScrollRect::OnDrag(e);
    else
        parent->OnDrag(e);
}

void Qiv_SuperimpositionScroll::OnEndDrag(qiv::PointerEventData& e) {
    m_State = 0;
    ScrollRect::OnEndDrag(e);
    if (qiv::ScrollRect* parent = parentScroll.get()) parent->OnEndDrag(e);
}
