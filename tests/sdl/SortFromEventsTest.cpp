// Words Sort reached as a player reaches it: the real boot on the simulated phone host with a returning
// player's record, the title's start to the main menu (its daily prize and offers closed), the events page scrolled to
// the Words Sort card, its Play to the ladder (its chest the association chest), the ladder's start, the pause
// pop-up's chest bar, and the first level sorted by taps on the chips; the ladder then offers level 2. Headless
// screenshots: build/screenshots/minigames/sort_from_events.png, sort_quit.png.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "meta/RAMData.h"
#include "minigames/sort/SortGame.h"
#include "support/PhoneRun.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using qiv::test::OnTop;

namespace {

class SortFromEvents : public qiv::test::PhoneRun<> {
  protected:
    SortFromEvents() : PhoneRun("minigames") {}
    void SeedRecord() override { ReturningPlayer(); }
};

TEST_F(SortFromEvents, TheCardLeadsToTheLadderAndALevelIsSortedByTaps) {
    // the Words Sort card is below the fold: scrolled up until its Play takes a press
    ASSERT_NO_FATAL_FAILURE(OpenMiniGameFromEvents("WORDS SORT"));
    EXPECT_EQ(SpriteAt(Root(E_UIType::MiniGame_Main), "Content/Board/Chest"), "Chest/AssociationChest_closed");
    ASSERT_TRUE(TapWhenUsable(Root(E_UIType::MiniGame_Main), "UBtn_Start"));
    ASSERT_TRUE(Until([&] { return Top(E_UIType::SortGame); }, 10));
    ASSERT_NO_FATAL_FAILURE(PauseAndResume(E_UIType::SortGame, "Chest/AssociationChest_closed", "sort_quit"));

    // sorted by taps on the chips: each time an away chip, then an away chip of the row its word belongs to
    SortGame* game = Root(E_UIType::SortGame)->GetComponent<SortGame>();
    ASSERT_EQ(game->Rows(), 3);
    for (int moves = 0; !game->AllHome(); ++moves) {
        ASSERT_LT(moves, 20);
        Item_SortGame_Text *a = nullptr, *b = nullptr;
        for (int r = 0; r < game->Rows() && !b; ++r)
            for (int i = 0; i < SortGame::kSlots && !b; ++i) {
                a = game->Chip(r, i);
                if (a->IsHome()) continue;
                for (int s = 0; s < game->Rows() && !b; ++s)
                    for (int j = 0; j < SortGame::kSlots && !b; ++j) {
                        Item_SortGame_Text* c = game->Chip(s, j);
                        if (c->GetCurId() == a->GetSrcId() && !c->IsHome()) b = c;
                    }
            }
        ASSERT_NE(b, nullptr);
        for (Item_SortGame_Text* chip : {a, b}) {
            ASSERT_TRUE(OnTop(chip->text->gameObject())) << chip->GetText();
            ASSERT_TRUE(qiv::Input::Tap(chip->text->gameObject()));
            Frames(3);
        }
        if (moves == 3) {
            qiv::Engine::Instance().RunFor(0.8f);
            shots.Take("sort_from_events");
        }
        qiv::Engine::Instance().RunFor(0.8f);
    }
    EXPECT_EQ(RAMData::Get().MiniGameVitality, 3);
    ASSERT_TRUE(Until([&] { return Top(E_UIType::MiniGame_Main); }, 10));
    EXPECT_EQ(RAMData::Get().MiniGameProgress, 1);
    ASSERT_TRUE(Until([&] { return Button(Root(E_UIType::MiniGame_Main), "UBtn_Start") != nullptr; }, 5));
    auto* label = Root(E_UIType::MiniGame_Main)->Find("Content/StartGamePanel/UBtn_Start/UTxMP_Level");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<qiv::Text>()->text(), "Level 2");
}

}  // namespace
