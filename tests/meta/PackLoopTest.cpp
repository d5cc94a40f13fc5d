// A theme pack played end to end on the real screens: its card on the events page, the details screen, every
// level played by its recorded solution through the level screen, the level-complete screen's Continue, the
// award after each win, the pack chest claimed after the last, and the card back on the events page.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ScriptedHost.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool_Load.h"
#include "game/Item_Game_WordButton.h"
#include "game/UI_Game.h"
#include "game/UI_GameComplete.h"
#include "meta/SubUI_Main_PersonalData.h"
#include "meta/UI_LevelBagDetails.h"
#include "meta/UI_Main.h"
#include "meta/UI_OpenChest.h"
#include "support/MenuHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

constexpr int kPack = 4;  // SPRING: six levels

bool Held() {
    const Canvas_Mask* mask = Qiv_FrameManager::GetInstance()->m_Script_Mask.get();
    return mask->AnySet();
}

// Plays the level on the screen by its recorded steps: each step's word typed on the board's buttons, the
// letters given back by Respell before the next.
void PlayByItsSteps(MenuHarness& h, UI_Game* game, const LevelData& level) {
    for (const GetWordStep& step : level.m_Array_GetWordStep) {
        if (game->IsGameComplete()) return;
        for (int f = 0; f < 600 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++f) h.Frames(1);
        if (!game->m_Str_InputWords.empty()) {  // Respell: the letters of the last word go back to the board
            game->OnClick_ResetInputStr();
            h.Run(1.0f);
        }
        for (char letter : step.m_Str_Words) {
            Item_Game_WordButton* button = nullptr;
            for (auto& b : game->m_List_WordButton)
                if (b && b->GetLetter() == letter && b->GetState() == Item_Game_WordButton::E_State::Normal &&
                    b->gameObject()->activeInHierarchy() && !button)
                    button = b.get();
            ASSERT_TRUE(button) << "no button for " << letter;
            ASSERT_TRUE(Input::Tap(button->gameObject()));
            h.Frames(2);
        }
        for (int i = 0; i < 120 && !game->m_Bool_IsSubmit; ++i) h.Frames(1);
        h.Run(1.0f);
    }
}

}  // namespace

TEST(PackLoop, APackIsPlayedFromItsCardToItsChest) {
    auto host = ScriptedHost::Install();
    Qiv_LocalData record = MenuHarness::NewRecord();
    record.m_Int_CurLevel = 30;  // every pack unlocked
    record.m_List_ResCount[0] = 1000;
    MenuHarness h(RuntimePlatform::Android, record);
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    for (E_UIType t : {E_UIType::Main, E_UIType::LevelBagDetails, E_UIType::Game, E_UIType::GameComplete,
                       E_UIType::OpenChest, E_UIType::GameTargetTip})
        ASSERT_NE(h.Mount(t), nullptr) << Qiv_UIHelper::GetName(t);
    h.Stub(E_UIType::DailyReward);
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, {true});
    h.Run(1.0f);
    auto* page = h.Screen<SubUI_Main_PersonalData>(E_UIType::Main);
    auto* details = h.Screen<UI_LevelBagDetails>(E_UIType::LevelBagDetails);
    auto* game = h.Screen<UI_Game>(E_UIType::Game);
    auto* complete = h.Screen<UI_GameComplete>(E_UIType::GameComplete);
    ASSERT_TRUE(page && details && game && complete);

    // the card on the events page, bought with coins
    ASSERT_TRUE(h.Tap("Canvas_Main(Clone)/UI_Main/Navigation/UBtn_Events"));
    h.Run(1.5f);
    ASSERT_TRUE(Input::Tap(page->kindBtns[1].get()));
    h.Run(0.5f);
    Item_Event_WinterTime* card = nullptr;
    for (auto& c : page->challengeWinterTimes)
        if (c->themeInfo->id == kPack) card = c.get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->m_UTxMP_BtnDes->text(), "200");
    page->kindContent[1]->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);  // scrolled down to it
    h.Frames(2);
    ASSERT_TRUE(Input::Tap(card->playBtnBackground->gameObject()));
    h.Run(1.0f);
    EXPECT_EQ(h.Data().GetResCount(E_ResType::Gem), 800);
    ASSERT_EQ(h.Chain(), "LevelBagDetails<Main");
    const int count = LevelBagsConfig::Instance()->GetDataByID(kPack)->Count;
    ASSERT_EQ(static_cast<int>(details->m_List_Level.size()), count);

    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        auto level = Tool_Load::GetLevelBagData(kPack, i);
        ASSERT_TRUE(level);
        // the current cell opens the level screen on the pack level
        ASSERT_TRUE(Input::Tap(details->m_List_Level[static_cast<std::size_t>(i)]->gameObject()));
        for (int f = 0; f < 600 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++f) {
            if (h.Manager().GetTopInUIType() == E_UIType::GameTargetTip) h.Manager().CloseTopInUI();
            h.Frames(1);
        }
        ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::Normal);
        h.Run(1.0f);
        EXPECT_EQ(game->GetLevelBagId(), kPack);
        EXPECT_EQ(game->GetLevelBagIndex(), i);
        PlayByItsSteps(h, game, *level);
        ASSERT_TRUE(game->IsGameComplete());
        for (int f = 0; f < 900 && h.Manager().GetTopInUIType() != E_UIType::GameComplete; ++f) h.Frames(1);
        ASSERT_EQ(h.Manager().GetTopInUIType(), E_UIType::GameComplete);
        EXPECT_EQ(h.Data().GetLevelBag(kPack).m_Int_LevelIndex, i + 1);
        h.Run(3.0f);
        // Continue leads back to the details screen, which awards the letter
        complete->OnClick_Continue();
        h.Frames(30);
        ASSERT_EQ(h.Manager().GetTopInUIType(), E_UIType::LevelBagDetails);
        EXPECT_TRUE(details->IsAwarding());
        if (i + 1 < count) {
            h.Run(2.5f);
            EXPECT_FALSE(details->IsAwarding());
            EXPECT_FALSE(Held());
            EXPECT_EQ(details->m_UTxMP_Progress->text(), std::to_string(i + 1) + "/" + std::to_string(count));
            EXPECT_EQ(details->m_List_Level[static_cast<std::size_t>(i + 1)]->m_State,
                      Item_LevelBag_Level_State::InProgress);
        }
    }

    // after the last level the chest opens over the details screen; its claim records it taken
    h.Run(2.6f);
    ASSERT_EQ(h.Chain(), "OpenChest<LevelBagDetails<Main");
    EXPECT_FALSE(details->IsAwarding());
    h.Run(2.2f);  // the chest's opening clip
    const int coins = h.Data().GetResCount(E_ResType::Gem);
    ASSERT_TRUE(h.Tap("Canvas_OpenChest(Clone)/Panel/UBtn_Claim"));
    h.Run(1.5f);
    EXPECT_TRUE(h.Data().IsHaveLevelBagChestId(kPack));
    EXPECT_GT(h.Data().GetResCount(E_ResType::Gem), coins);
    EXPECT_TRUE(details->m_SkeletonGraphic_Ok->gameObject()->activeSelf());
    EXPECT_EQ(h.Data().GetLevelBag(kPack).m_Int_LevelIndex, count);

    // back on the events page: the card plays again and shows the taken chest
    details->OnClick_Back();
    h.Run(1.0f);
    EXPECT_EQ(h.Chain(), "Main");
    EXPECT_EQ(card->m_UTxMP_BtnDes->text(), "Play");
    EXPECT_EQ(card->state, Item_Event_WinterTime::State::Free);
    EXPECT_TRUE(card->m_SkeletonGraphic_Ok->gameObject()->activeSelf());
    EXPECT_EQ(card->m_UTxMP_Progress->text(), std::to_string(count) + "/" + std::to_string(count));
}
