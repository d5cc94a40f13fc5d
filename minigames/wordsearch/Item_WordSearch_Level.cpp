/*
 * Fills one cell of the level map and starts its level when tapped. InitData stores the zero-based
 * index, writes the two texts and ends in SetState, which sets everything that depends on the
 * state, so a later change of state can call SetState alone. OnClick_Start then relies on the
 * stored index and state.
 */
#include "minigames/wordsearch/Item_WordSearch_Level.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_WordSearch_Level)

void Item_WordSearch_Level::InitData(int levelIndex, const std::string& titleStr, State state) {
    m_Int_LevelIndex = levelIndex;
    if (qiv::Text* t = levelIndexTxMP.get()) t->SetText(std::to_string(levelIndex + 1));
    if (qiv::Text* t = titleTxMP.get()) t->SetText(titleStr);
    SetState(state);
}

void Item_WordSearch_Level::SetState(State state) {
    m_State = state;
    const bool locked = state == State::Lock;
    qiv::Image* bg = m_UImg_Background.get();
    const auto i = static_cast<std::size_t>(state);
    if (bg && i < m_Array_BackgroundSp.size()) bg->SetSprite(m_Array_BackgroundSp[i]);
    if (qiv::GameObject* claim = m_UBtn_Claim.get()) claim->SetActive(state == State::InProgress);
    if (bg) {
        // Both cases are set, not just the locked one, because the map reuses cells and a pooled
        // cell may have been locked before.
        bg->SetMaterial(locked ? std::const_pointer_cast<qiv::Material>(m_Material_Gray) : nullptr);
        bg->SetRaycastTarget(!locked);
    }
    if (qiv::CanvasGroup* group = m_CanvasGroup.get()) group->SetAlpha(locked ? 0.5f : 1.0f);
    if (qiv::GameObject* lock = lockGObj.get()) lock->SetActive(locked);
    if (qiv::Text* t = titleTxMP.get()) t->gameObject()->SetActive(!locked);
}

void Item_WordSearch_Level::OnClick_Start() {
    if (m_State == State::Lock) return;
    Tool::Vibrate(1);
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::WordSearch, Qiv_Manager_UI::E_UIKinds::UI,
                                         {m_Int_LevelIndex});
}
