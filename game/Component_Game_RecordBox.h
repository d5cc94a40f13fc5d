/*
 * Holds the rows in the order the moves were made and derives their heights from that order and
 * the row count. AddStep and Clear change the list, while the click handlers only switch the clip,
 * the button and the scrolling.
 */
#pragma once
// The record box: the fold-out list of the moves of the level, newest on top.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameCardOperationRecord.h"

class Item_Game_Step;

class Component_Game_RecordBox : public qiv::Component {
    QIV_COMPONENT(Component_Game_RecordBox)

  public:
    // Clear stores rows under this key and AddStep asks for them by it, so both must use the same
    // one.
    static constexpr const char* STR_POOL_GAME_STEP_KEY = "game_step";
    static constexpr const char* kOpenClip = "GameTittleWord";
    static constexpr const char* kCloseClip = "GameTittleWordBack";
    static constexpr const char* kSound = "StepUnfold";

    qiv::WeakRef<qiv::GameObject> m_URTrans_RecordBox;
    qiv::WeakRef<qiv::GameObject> m_UGObj_ShowButton;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Step;
    qiv::WeakRef<qiv::ScrollRect> m_UScrRect_Record;
    qiv::WeakRef<qiv::GameObject> m_URTrans_Content;
    qiv::WeakRef<qiv::Animator> m_Animator_Game;
    // Oldest first, the reverse of the sibling order, as AddStep appends here but makes the row
    // the first sibling.
    std::vector<qiv::WeakRef<qiv::GameObject>> m_List_Step;

    void Clear();
    void AddStep(const GameCardOperationRecord& record);
    void UpdateContentSize();
    float GetStepPointY(int index) const;
    // Whether the box is open (its list scrolls).
    bool IsOpen() const;

    void OnClick_Show();
    void OnClick_Hide();

    QIV_FIELDS(Component_Game_RecordBox, m_URTrans_RecordBox, m_UGObj_ShowButton, m_Prefab_Step,
               m_UScrRect_Record, m_URTrans_Content, m_Animator_Game)
    QIV_HANDLERS(Component_Game_RecordBox, OnClick_Show, OnClick_Hide)
};
