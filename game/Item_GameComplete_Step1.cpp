/*
 * Plays the tally line's entrance clip, or does nothing without an animator.
 */
#include "game/Item_GameComplete_Step1.h"

#include "engine/template/Registry.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_GameComplete_Step1)

void Item_GameComplete_Step1::Show() {
    if (qiv::Animator* a = m_Animator_My.get()) Tool::PlayAnimarion(this, a, kStepIn);
}
