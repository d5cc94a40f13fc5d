#pragma once
// A tap outside a pop-up's content closes it: a click that moved at most 15 pixels from its press and lands
// outside every content rectangle runs the action.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/template/Fields.h"
#include "engine/ui/EventSystem.h"

class Qiv_ClickBlankClose : public qiv::Component, public qiv::PointerClickHandler {
    QIV_COMPONENT(Qiv_ClickBlankClose)

  public:
    // Template values: the rectangles that count as content, and the action (normally the pop-up's close).
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_BlankRTrans;
    qiv::Event<> m_ClickedEvent_OnClick;

    void OnPointerClick(qiv::PointerEventData& e) override;

    QIV_FIELDS(Qiv_ClickBlankClose, m_List_BlankRTrans, m_ClickedEvent_OnClick)
};
