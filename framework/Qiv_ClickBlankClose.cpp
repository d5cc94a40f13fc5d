/*
 * Lets a tap through to the event only when it hits the blank area around the content.
 */
#include "framework/Qiv_ClickBlankClose.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"

QIV_REGISTER_COMPONENT(Qiv_ClickBlankClose)

void Qiv_ClickBlankClose::OnPointerClick(qiv::PointerEventData& e) {
    if ((e.position - e.pressPosition).Length() > 15) return;  // a drag, not a tap
    // Empty references are skipped, so they block nothing.
    for (auto& ref : m_List_BlankRTrans)
        if (qiv::GameObject* rect = ref.get(); rect && rect->transform().ContainsScreenPoint(e.position)) return;
    m_ClickedEvent_OnClick.Invoke();
}
