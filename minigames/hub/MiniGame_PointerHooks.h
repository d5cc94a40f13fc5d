#pragma once
// The pointer hooks of a mini-game chip or answer button, bound in its template: a press, a press abandoned
// (the pointer left the object before letting go) and a tap. While the object's graphic takes no ray-casts,
// nothing arrives.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/template/Fields.h"
#include "engine/ui/EventSystem.h"

class MiniGame_PointerHooks : public qiv::Component,
                              public qiv::PointerDownHandler,
                              public qiv::PointerExitHandler,
                              public qiv::PointerClickHandler {
    QIV_COMPONENT(MiniGame_PointerHooks)

  public:
    qiv::Event<> m_OnPointerDown;
    qiv::Event<> m_OnCancel;
    qiv::Event<> m_OnClick;

    void OnPointerDown(qiv::PointerEventData& e) override;
    void OnPointerExit(qiv::PointerEventData& e) override;
    void OnPointerClick(qiv::PointerEventData& e) override;
    void OnDisable() override { pressed_ = false; }

    QIV_FIELDS(MiniGame_PointerHooks, m_OnPointerDown, m_OnCancel, m_OnClick)

  private:
    bool pressed_ = false;
};
