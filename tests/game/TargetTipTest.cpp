// The level-start target tip from its shipped template over the real level screen: the borrowed items and
// their layout, the close after its show time, the letters' flight back one after another (Y only), and the
// picture stages given back with the first one shown.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "game/BlurUI_GameTargetTip.h"
#include "game/UI_Game.h"
#include "support/LevelScreenHarness.h"

using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::IndexOf;
using State = UI_Game::E_GameState;

namespace {

class TargetTip : public qiv::test::MenuScreenFixture {
  protected:
    void SetUp() override {
        MenuScreenFixture::SetUp();
        for (E_UIType t : {E_UIType::Main, E_UIType::LevelBagDetails, E_UIType::GameComplete}) h->Stub(t);
        ASSERT_NE(h->Mount(E_UIType::GameTargetTip), nullptr);
        tip = h->Screen<BlurUI_GameTargetTip>(E_UIType::GameTargetTip);
        ASSERT_NE(tip, nullptr);
        MountGame();
    }
    // Opens the level and runs until the tip has borrowed its items.
    void OpenUntilTip(qiv::ValueList args) {
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, std::move(args));
        for (int i = 0; i < 300 && h->Manager().GetTopInUIType() != E_UIType::GameTargetTip; ++i) h->Frames(1);
        ASSERT_EQ(h->Manager().GetTopInUIType(), E_UIType::GameTargetTip);
    }
    qiv::GameObject* Content() const { return tip->m_UTrans_WordsContent.get(); }
    // The level screen's holder of the puzzle letters.
    qiv::GameObject* WordsHolder() const { return game->m_UGObj_WordPanel->FindChild("Words"); }
    float Spacing() const { return Content()->GetComponent<qiv::HorizontalLayoutGroup>()->spacing(); }

    BlurUI_GameTargetTip* tip = nullptr;
};

TEST_F(TargetTip, WordsAreBorrowedAndFlyBackOneAfterAnother) {
    OpenUntilTip({GameEntrance::Normal, IndexOf(1, 5)});  // STOLEN
    ASSERT_EQ(game->m_List_Word.size(), 6u);
    std::vector<float> homeX, homeY;
    for (auto& w : game->m_List_Word) {
        EXPECT_EQ(w->gameObject()->parent(), Content());
        EXPECT_TRUE(w->gameObject()->activeSelf());
    }
    EXPECT_EQ(Spacing(), 10);
    EXPECT_EQ(tip->m_List_OldWorldPointY.size(), 6u);
    EXPECT_TRUE(h->Shown(E_UIType::GameTargetTip));

    // Shown, then 1.5 s: the tip closes and the letters go home.
    h->Run(0.35f + 1.5f - 0.1f);
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::GameTargetTip);
    for (int i = 0; i < 60 && game->m_List_Word[0]->gameObject()->parent() != WordsHolder(); ++i) h->Frames(1);
    ASSERT_EQ(game->m_List_Word[0]->gameObject()->parent(), WordsHolder());
    const float middle = game->m_List_Word[5]->transform().position().y;
    const float home = tip->m_List_OldWorldPointY[5];
    EXPECT_GT(std::abs(middle - home), 100) << "the letters start from the tip's middle";
    // Mid-flight the first letter is nearer home than the last, which waited 0.2 s for its turn.
    h->Run(0.2f);
    const float first = std::abs(game->m_List_Word[0]->transform().position().y - tip->m_List_OldWorldPointY[0]);
    const float last = std::abs(game->m_List_Word[5]->transform().position().y - home);
    EXPECT_LT(first, last);
    EXPECT_GT(last, 1);
    h->Run(1.0f);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(game->m_List_Word[i]->transform().position().y, tip->m_List_OldWorldPointY[i], 0.5f);
        EXPECT_NEAR(game->m_List_Word[i]->transform().lossyScale().x, WordsHolder()->transform().lossyScale().x,
                    1e-3f);
    }
    // Their X is the level screen's layout: evenly spaced, in order.
    const float step = game->m_List_Word[1]->transform().position().x - game->m_List_Word[0]->transform().position().x;
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_NEAR(game->m_List_Word[i]->transform().position().x - game->m_List_Word[i - 1]->transform().position().x,
                    step, 0.5f);
    EXPECT_FALSE(h->Shown(E_UIType::GameTargetTip));
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
    // The level screen goes on by itself into play.
    for (int i = 0; i < 600 && game->m_E_GameState != State::Normal; ++i) h->Frames(1);
    EXPECT_EQ(game->m_E_GameState, State::Normal);
}

TEST_F(TargetTip, SpacingFollowsTheWordLength) {
    OpenUntilTip({GameEntrance::Normal, IndexOf(1, 5)});
    h->Run(3.0f);
    ASSERT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
    struct Case {
        std::size_t letters;
        float spacing;
    };
    for (const Case c : {Case{7, 10}, Case{8, 0}, Case{1, 10}}) {
        SCOPED_TRACE(c.letters);
        auto items = std::make_shared<std::vector<qiv::WeakRef<qiv::GameObject>>>();
        for (std::size_t i = 0; i < c.letters; ++i) items->emplace_back(game->m_Array_Word[i]->gameObject());
        h->Manager().OpenUI(E_UIType::GameTargetTip, E_UIKinds::BlurUI, {GameModel::Words, qiv::Value(items)});
        EXPECT_EQ(Spacing(), c.spacing);
        EXPECT_EQ(Content()->childCount(), c.letters);
        h->Run(3.0f);
        EXPECT_EQ(Content()->childCount(), 0u);
        EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
    }
}

TEST_F(TargetTip, PicturesComeBackWithOnlyTheFirstStageShown) {
    OpenUntilTip({GameEntrance::LevelBag, 0, 0});  // SNOW|ICE
    ASSERT_EQ(game->m_List_Winter.size(), 2u);
    EXPECT_EQ(Spacing(), 60);
    for (auto& cell : game->m_List_Winter) {
        EXPECT_EQ(cell->gameObject()->parent(), Content());
        EXPECT_FLOAT_EQ(cell->transform().localScale().x, 0.6f);
    }
    qiv::GameObject* panel = game->m_UGObj_WordPanel.get();
    h->Run(3.0f);
    EXPECT_FALSE(h->Shown(E_UIType::GameTargetTip));
    Item_Game_WinterFun* first = game->m_List_Winter[0].get();
    Item_Game_WinterFun* second = game->m_List_Winter[1].get();
    EXPECT_EQ(first->gameObject()->parent(), panel);
    EXPECT_EQ(second->gameObject()->parent(), panel);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(first->transform().localPosition().x, 0);
    EXPECT_EQ(first->transform().localPosition().y, 50);
    EXPECT_EQ(first->transform().localScale().x, 1);
}

}  // namespace
