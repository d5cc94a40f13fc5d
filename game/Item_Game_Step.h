#pragma once
// One row of the record box: a typed word and its result, or a hidden word found.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Text.h"
#include "game/GameCardOperationRecord.h"

class Item_Game_Step : public qiv::Component {
    QIV_COMPONENT(Item_Game_Step)

  public:
    static constexpr const char* kInClip = "Item_Game_Step_In";

    qiv::WeakRef<qiv::GameObject> m_UGObj_Jian1;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Jian2;
    qiv::WeakRef<qiv::GameObject> m_URTrans_My;  // own rectangle when unset
    qiv::WeakRef<qiv::Text> m_UTxMP_Word1;
    qiv::WeakRef<qiv::Text> m_UTxMP_Word2;
    qiv::WeakRef<qiv::Text> m_UTxMP_Word3;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Lucky;
    qiv::WeakRef<qiv::Animator> m_Animator_My;

    void Awake() override;
    void Init(const GameCardOperationRecord& record);
    void Show();

    QIV_FIELDS(Item_Game_Step, m_UGObj_Jian1, m_UGObj_Jian2, m_URTrans_My, m_UTxMP_Word1, m_UTxMP_Word2,
               m_UTxMP_Word3, m_UGObj_Lucky, m_Animator_My)
};
