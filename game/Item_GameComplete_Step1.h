/*
 * Pairs a text with an entrance clip; the class never writes m_UTxMP_Des itself, so the wording
 * has to be set through the public field.
 */
#pragma once
// The hidden-word tally line of the level-complete screen.
#include "engine/core/Component.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"

class Item_GameComplete_Step1 : public qiv::Component {
    QIV_COMPONENT(Item_GameComplete_Step1)

  public:
    static constexpr const char* kStepIn = "Item_GameComplete_stepIn";
    qiv::WeakRef<qiv::Text> m_UTxMP_Des;
    qiv::WeakRef<qiv::Animator> m_Animator_My;

    void Show();

    QIV_FIELDS(Item_GameComplete_Step1, m_UTxMP_Des, m_Animator_My)
};
