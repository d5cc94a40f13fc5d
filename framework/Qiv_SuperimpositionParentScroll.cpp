/*
 * Brackets the base class's drag handling: tween removal comes before its begin, the event after
 * its end.
 */
#include "framework/Qiv_SuperimpositionParentScroll.h"

#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_Event.h"

QIV_REGISTER_COMPONENT_BASE(Qiv_SuperimpositionParentScroll, qiv::ScrollRect)

void Qiv_SuperimpositionParentScroll::OnBeginDrag(qiv::PointerEventData& e) {
    // A tween left running would go on moving the content during the drag.
    if (qiv::Transform* c = content()) qiv::KillTweens(c);
    ScrollRect::OnBeginDrag(e);
}

void Qiv_SuperimpositionParentScroll::OnEndDrag(qiv::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::ScrollMoveEnd, {qiv::Value(this)});
}
