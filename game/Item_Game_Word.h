#pragma once
// One letter cell of the puzzle word. It shows a letter, its collected overlay and its effects, and plays
// its clips; which letters are collected is the level screen's record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Item_Game_Word : public qiv::Component {
    QIV_COMPONENT(Item_Game_Word)

  public:
    enum class E_State : std::int32_t { NoComplete = 0, Complete = 1, Selected = 2 };
    enum class E_AnimationState : std::int32_t { In = 0, Out = 1, Shake = 2, Get = 3 };
    enum class E_EffectState : std::int32_t { Echo = 0, Highlight = 1, Tiliang1 = 2 };

    static constexpr qiv::Color kLetterColor{239 / 255.0f, 216 / 255.0f, 167 / 255.0f, 1};

    qiv::WeakRef<qiv::Text> m_UTxMP_Word;
    qiv::WeakRef<qiv::Image> m_UImg_Background;
    qiv::WeakRef<qiv::Image> m_UImg_YellowMask;
    qiv::WeakRef<qiv::Animator> m_Animator_My;
    std::vector<std::string> m_Array_StateBackground;
    qiv::WeakRef<qiv::GameObject> m_Prefab_EffectTiliang1;
    qiv::WeakRef<qiv::GameObject> m_Prefab_EffectWordFaguang;
    qiv::WeakRef<qiv::GameObject> m_Prefab_EffectWordFaguang1;
    qiv::WeakRef<qiv::GameObject> m_UGObj_EffectTiliang1;
    qiv::WeakRef<qiv::GameObject> m_UGObj_EffectWordFaguang;
    qiv::WeakRef<qiv::GameObject> m_UGObj_EffectWordFaguang1;

    void Init(char letter);
    void SetState(E_State) {}
    void SetEffectActive(E_EffectState effect, bool on);
    qiv::GameObject* GetEffectGObj(E_EffectState effect);
    // Plays the state's clip; returns its length in seconds.
    float PlayAnimation(E_AnimationState state);

    static std::string ClipName(E_AnimationState state);

    QIV_FIELDS(Item_Game_Word, m_UTxMP_Word, m_UImg_Background, m_UImg_YellowMask, m_Animator_My,
               m_Array_StateBackground, m_Prefab_EffectTiliang1, m_Prefab_EffectWordFaguang,
               m_Prefab_EffectWordFaguang1, m_UGObj_EffectTiliang1, m_UGObj_EffectWordFaguang,
               m_UGObj_EffectWordFaguang1)
};

QIV_ENUM_NAMES(Item_Game_Word::E_State, NoComplete, Complete, Selected)
QIV_ENUM_NAMES(Item_Game_Word::E_AnimationState, In, Out, Shake, Get)
QIV_ENUM_NAMES(Item_Game_Word::E_EffectState, Echo, Highlight, Tiliang1)
