#include "game/Component_Game_PropBtn_Touch.h"

#include "engine/core/Time.h"
#include "engine/template/Registry.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Component_Game_PropBtn_Touch)

void Component_Game_PropBtn_Touch::OnPointerDown(qiv::PointerEventData& e) {
    m_Bool_IsClick = true;
    m_Float_Time = 0;
    m_Vec2_StartPoint = e.position;
}

void Component_Game_PropBtn_Touch::OnPointerClick(qiv::PointerEventData&) {
    if (!m_Bool_IsClick) return;
    m_Bool_IsClick = false;
    m_ClickedEvent_OnClick.Invoke();
}

void Component_Game_PropBtn_Touch::Update() {
    if (m_Bool_IsClick) {
        // Once, in the frame the time passes the click time. The time before this frame is kept rather than
        // recomputed, so a press whose frames land exactly on the click time still holds.
        const float before = m_Float_Time;
        m_Float_Time += qiv::Time::deltaTime();
        if (m_Float_Time > m_Float_ClickTime && before <= m_Float_ClickTime) m_ClickedEvent_OnOpen.Invoke();
    }
    Tool::InputHandle(
        {}, [this](qiv::Vec2 p) { OnTouchMove(p); }, {}, 0);
}

void Component_Game_PropBtn_Touch::OnTouchMove(qiv::Vec2 point) {
    if (!m_Bool_IsClick) return;
    if ((point - m_Vec2_StartPoint).Length() <= m_Float_MoveMaxDistance) return;
    m_Bool_IsClick = false;
    m_ClickedEvent_OnMove.Invoke(point);
}
