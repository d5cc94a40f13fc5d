/*
 * Declares a line with two layouts, chosen by Init from the record, and an entrance started
 * separately by Show. The parts are weak references tested before use, so a missing one is
 * skipped.
 */
#pragma once
// One move line of the level-complete screen: a card move (typed word, card, result) or a hidden word.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameCardOperationRecord.h"

class Item_GameComplete_Step : public qiv::Component {
    QIV_COMPONENT(Item_GameComplete_Step)

  public:
    // Item_GameComplete_Step1 uses the same clip name.
    static constexpr const char* kStepIn = "Item_GameComplete_stepIn";
    qiv::WeakRef<qiv::Text> m_UTxMP_Word1;
    qiv::WeakRef<qiv::Text> m_UTxMP_Word2;
    // Shown in place of the PropStep child for a hidden word.
    qiv::WeakRef<qiv::Text> m_UTxMP_HiddenWord3;
    qiv::WeakRef<qiv::Text> m_UTxMP_PropName;
    qiv::WeakRef<qiv::Image> m_UImg_PropIcon;
    // Hidden for a lucky-letter move.
    qiv::WeakRef<qiv::GameObject> m_UGObj_LeftArrow;
    qiv::WeakRef<qiv::Animator> m_Animator_My;

    void Init(const GameCardOperationRecord& record);
    void Show();

    QIV_FIELDS(Item_GameComplete_Step, m_UTxMP_Word1, m_UTxMP_Word2, m_UTxMP_HiddenWord3, m_UTxMP_PropName,
               m_UImg_PropIcon, m_UGObj_LeftArrow, m_Animator_My)
};
