#pragma once
// The inner view of a pair of nested scroll views: once a drag has gone 15 pixels it goes to this view when
// it runs along this view's axis, else to the enclosing view (a move with |dy| = |dx| counts as horizontal).
#include <cstdint>

#include "engine/template/Fields.h"
#include "engine/ui/ScrollRect.h"

class Qiv_SuperimpositionScroll : public qiv::ScrollRect {
    QIV_COMPONENT(Qiv_SuperimpositionScroll)

  public:
    // The nearest enclosing scroll view, found when created; none without one.
    qiv::WeakRef<qiv::ScrollRect> parentScroll;
    // 0 undecided, 1 this view drags, 2 the parent drags.
    std::int32_t m_State = 0;
    qiv::Vec2 m_Vec2_StartTouchPoint;

    void Awake() override;
    void OnBeginDrag(qiv::PointerEventData& e) override;
    void OnDrag(qiv::PointerEventData& e) override;
    void OnEndDrag(qiv::PointerEventData& e) override;
};
