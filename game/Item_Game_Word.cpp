#include "game/Item_Game_Word.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_Game_Word)

void Item_Game_Word::Init(char letter) {
    if (qiv::Text* text = m_UTxMP_Word.get()) {
        text->SetText(std::string(1, letter));
        text->SetColor(kLetterColor);
    }
    if (qiv::Image* mask = m_UImg_YellowMask.get()) {
        mask->gameObject()->SetActive(false);
        mask->SetColor({1, 1, 1, 0});
    }
    SetEffectActive(E_EffectState::Tiliang1, false);
}

qiv::GameObject* Item_Game_Word::GetEffectGObj(E_EffectState effect) {
    qiv::WeakRef<qiv::GameObject>* instance = nullptr;
    qiv::WeakRef<qiv::GameObject>* prefab = nullptr;
    switch (effect) {
        case E_EffectState::Echo:
            instance = &m_UGObj_EffectWordFaguang;
            prefab = &m_Prefab_EffectWordFaguang;
            break;
        case E_EffectState::Highlight:
            instance = &m_UGObj_EffectWordFaguang1;
            prefab = &m_Prefab_EffectWordFaguang1;
            break;
        case E_EffectState::Tiliang1:
            instance = &m_UGObj_EffectTiliang1;
            prefab = &m_Prefab_EffectTiliang1;
            break;
        default:
            return nullptr;
    }
    if (!instance->get() && prefab->get()) {
        qiv::Image* background = m_UImg_Background.get();
        qiv::GameObject* parent = background ? background->gameObject() : gameObject();
        *instance = qiv::WeakRef<qiv::GameObject>(qiv::GameObject::Instantiate(prefab->get(), parent));
    }
    return instance->get();
}

void Item_Game_Word::SetEffectActive(E_EffectState effect, bool on) {
    qiv::GameObject* existing = nullptr;
    switch (effect) {
        case E_EffectState::Echo:
            existing = m_UGObj_EffectWordFaguang.get();
            break;
        case E_EffectState::Highlight:
            existing = m_UGObj_EffectWordFaguang1.get();
            break;
        case E_EffectState::Tiliang1:
            existing = m_UGObj_EffectTiliang1.get();
            break;
        default:
            return;
    }
    if (!existing && !on) return;
    if (qiv::GameObject* g = existing ? existing : GetEffectGObj(effect)) g->SetActive(on);
}

std::string Item_Game_Word::ClipName(E_AnimationState state) {
    switch (state) {
        case E_AnimationState::In:
            return "Item_Game_Word_In";
        case E_AnimationState::Out:
            return "Item_Game_Word_Out";
        case E_AnimationState::Shake:
            return "Item_Game_Word_Shake";
        case E_AnimationState::Get:
            return "Item_Game_Word_Get";
        default:
            return "";
    }
}

float Item_Game_Word::PlayAnimation(E_AnimationState state) {
    qiv::Animator* animator = m_Animator_My.get();
    const std::string clip = ClipName(state);
    if (animator) {
        animator->SetEnabled(true);
        animator->Play(clip);
    }
    if (state == E_AnimationState::Get) {
        if (qiv::Image* mask = m_UImg_YellowMask.get()) mask->gameObject()->SetActive(true);
        SetEffectActive(E_EffectState::Tiliang1, true);
    }
    const float length = Tool::GetLengthByName(animator, clip);
    Tool::IE_DelayTimeFunc(this, length, [this, state] {
        if (state == E_AnimationState::Get) SetEffectActive(E_EffectState::Tiliang1, false);
        if (qiv::Animator* a = m_Animator_My.get()) a->SetEnabled(false);
    });
    return length;
}
