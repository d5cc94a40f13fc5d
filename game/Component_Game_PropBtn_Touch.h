#pragma once
// The card button's touch detector: turns one press into a tap, a hold (once, past the click time) and a
// drag start (once, past the move distance; a release far enough away counts as a drag).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/template/Fields.h"
#include "engine/ui/EventSystem.h"
#include "game/Game_PropBtn_MoveEvent.h"

class Component_Game_PropBtn_Touch : public qiv::Component,
                                     public qiv::PointerDownHandler,
                                     public qiv::PointerUpHandler,
                                     public qiv::PointerClickHandler,
                                     public qiv::PointerEnterHandler,
                                     public qiv::PointerExitHandler {
    QIV_COMPONENT(Component_Game_PropBtn_Touch)

  public:
    float m_Float_ClickTime = 0.1f;
    float m_Float_MoveMaxDistance = 10;
    qiv::Event<> m_ClickedEvent_OnClick;
    qiv::Event<> m_ClickedEvent_OnOpen;
    Game_PropBtn_MoveEvent m_ClickedEvent_OnMove;
    qiv::Vec2 m_Vec2_StartPoint;
    bool m_Bool_IsClick = false;
    float m_Float_Time = 0;
    qiv::WeakRef<qiv::GameObject> m_Trans_My;

    void OnPointerDown(qiv::PointerEventData& e) override;
    void OnPointerClick(qiv::PointerEventData& e) override;
    void OnPointerUp(qiv::PointerEventData&) override {}
    void OnPointerEnter(qiv::PointerEventData&) override {}
    void OnPointerExit(qiv::PointerEventData&) override {}
    void Update() override;

    QIV_FIELDS(Component_Game_PropBtn_Touch, m_Float_ClickTime, m_Float_MoveMaxDistance,
               m_ClickedEvent_OnClick, m_ClickedEvent_OnOpen, m_ClickedEvent_OnMove, m_Trans_My)

  private:
    void OnTouchMove(qiv::Vec2 point);
};
