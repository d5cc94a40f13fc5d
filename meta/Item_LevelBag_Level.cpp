/*
 * Fills one level cell and dresses it by state. InitData keeps the two ids for the tap, sets
 * number and letter, and ends in SetState, which also works alone to change the look later. Until
 * one of them opens the cell, the default state Lock makes OnClick_Play return.
 */
#include "meta/Item_LevelBag_Level.h"

#include <cctype>

#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Data.h"

QIV_REGISTER_COMPONENT(Item_LevelBag_Level)

void Item_LevelBag_Level::InitData(int levelId, int levelIndex, char letter, State state) {
    m_Int_LevelId = levelId;
    m_Int_LevelIndex = levelIndex;
    if (qiv::Text* t = m_UTxMP_LevelIndex.get()) t->SetText("Level " + std::to_string(levelIndex + 1));
    if (qiv::Image* l = m_UImg_Letter.get()) {
        if (letter == 0) {
            l->gameObject()->SetActive(false);
        } else {
            l->gameObject()->SetActive(true);
            // The cast keeps toupper defined for a negative char; 'a' gives "WORD/A".
            l->SetSprite(std::string("WORD/") + static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
            l->SetNativeSize();
        }
    }
    SetState(state);
}

void Item_LevelBag_Level::SetState(State state) {
    m_State = state;
    // The state's number is the sprite index; a shorter list leaves the old background.
    const auto i = static_cast<std::size_t>(state);
    qiv::Image* bg = m_UImg_Background.get();
    if (bg && i < m_Array_BackgroundSp.size()) bg->SetSprite(m_Array_BackgroundSp[i]);
    const bool locked = state == State::Lock;
    if (qiv::GameObject* mark = m_UBtn_Claim.get()) mark->SetActive(state == State::InProgress);
    // The letter stays grey until the level is won, the background only while locked.
    if (qiv::Image* l = m_UImg_Letter.get()) l->SetMaterial(state == State::Complete ? nullptr : m_Material_Gray);
    if (bg) bg->SetMaterial(locked ? m_Material_Gray : nullptr);
    if (qiv::CanvasGroup* g = m_CanvasGroup.get()) {
        g->SetAlpha(locked ? 0.5f : 1.0f);
        g->SetBlocksRaycasts(!locked);
    }
}

void Item_LevelBag_Level::OnClick_Play() {
    if (m_State == State::Lock) return;
    Tool::Vibrate(1);
    Qiv_Manager_UI::GetInstance().OpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI,
                                         {GameEntrance::LevelBag, m_Int_LevelId, m_Int_LevelIndex});
}
