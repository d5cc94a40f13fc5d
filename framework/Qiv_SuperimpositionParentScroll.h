#pragma once
// The outer view of a pair of nested scroll views: a drag stops any snap of its content first, and every
// drag end fires ScrollMoveEnd with this view, whose listeners snap the content to a page.
#include "engine/template/Fields.h"
#include "engine/ui/ScrollRect.h"

class Qiv_SuperimpositionParentScroll : public qiv::ScrollRect {
    QIV_COMPONENT(Qiv_SuperimpositionParentScroll)

  public:
    void OnBeginDrag(qiv::PointerEventData& e) override;
    void OnEndDrag(qiv::PointerEventData& e) override;
};
