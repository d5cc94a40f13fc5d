// Headless screenshots of Words Sort drawn with the shipped art: build/screenshots/minigames/sort_level_N.png
// (each level's board as dealt, with one exchange made and a chip selected) and sort_won.png (level 3 sorted,
// its celebration playing).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Input.h"
#include "minigames/sort/SortGame.h"
#include "support/MiniGameHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

// Plays the board through three levels by tapping chips, photographing each one and then the
// solved last one. Each pass seeds the random generator and writes the level into the shared state
// before it opens the screen; the row count asserted next shows that the intended level was dealt.
// The first two passes go back to the ladder screen, while the third stays open, so the solving
// loop carries on from the same board. The log capture spans the whole run, and an error line from
// any step fails the test at the end.
TEST(MiniGameShot, SortBoardsOfTheThreeLevels) {
    MiniGameHarness m;
    Shots s{"minigames"};
    LogCapture log;
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    m.h.Mount(E_UIType::SortGame);
    m.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {SubUI_Main_PersonalData_GameModel::Sort, false, 0});
    m.h.Run(0.3f);
    auto* game = m.Screen<SortGame>(E_UIType::SortGame);
    auto tap = [&](Item_SortGame_Text* c) {
        ASSERT_TRUE(Input::Tap(c->text->gameObject()));
        m.h.Frames(2);
    };
    for (int level = 0; level < 3; ++level) {
        // Seeds 3, 4 and 5 for the three levels, so that a deal can be repeated from run to run.
        Random::Seed(3 + static_cast<std::uint32_t>(level));
        m.State().MiniGameProgress = level;
        m.h.Manager().OpenUI(E_UIType::SortGame, E_UIKinds::UI);
        m.h.Run(0.5f);
        ASSERT_EQ(game->Rows(), level == 2 ? 4 : 3);
        // one exchange that brings a word home, then a chip selected
        bool swapped = false;
        // A misplaced chip's source id serves as the index of its own row: one lying in row 0 with
        // source id 2 is exchanged with the first misplaced chip of row 2. Taking a chip that is
        // already home would undo a finished place.
        for (int r = 0; r < game->Rows() && !swapped; ++r)
            for (int i = 0; i < SortGame::kSlots && !swapped; ++i) {
                Item_SortGame_Text* a = game->Chip(r, i);
                if (a->IsHome()) continue;
                for (int j = 0; j < SortGame::kSlots; ++j) {
                    Item_SortGame_Text* b = game->Chip(a->GetSrcId(), j);
                    if (b->IsHome()) continue;
                    tap(a);
                    tap(b);
                    swapped = true;
                    break;
                }
            }
        m.h.Run(1.0f);
        // Chips that no longer take raycasts are passed over; if the last row has no other, the
        // picture shows no selection.
        for (int i = 0; i < SortGame::kSlots; ++i)
            if (Item_SortGame_Text* c = game->Chip(game->Rows() - 1, i); c->text->raycastTarget()) {
                tap(c);
                break;
            }
        m.h.Run(0.3f);
        s.Take("sort_level_" + std::to_string(level + 1));
        if (level < 2) {
            m.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI);
            m.h.Run(0.5f);
        }
    }
    // level 3 sorted to its end: the celebration over the sorted rows
    if (Item_SortGame_Text* s = game->selectTextItem.get()) tap(s);
    // The cap of 30 ends the loop if exchanges stop making progress; the AllHome assertion below
    // then fails.
    for (int moves = 0; !game->AllHome() && moves < 30; ++moves) {
        Item_SortGame_Text *a = nullptr, *b = nullptr;
        for (int r = 0; r < game->Rows() && !b; ++r)
            for (int i = 0; i < SortGame::kSlots && !b; ++i) {
                // Assigned before the home check, so a is meaningful only once b is found, which
                // stops all four loops.
                a = game->Chip(r, i);
                if (a->IsHome()) continue;
                for (int t = 0; t < game->Rows() && !b; ++t)
                    for (int j = 0; j < SortGame::kSlots && !b; ++j)
                        if (Item_SortGame_Text* c = game->Chip(t, j); c->GetCurId() == a->GetSrcId() && !c->IsHome())
                            b = c;
            }
        ASSERT_NE(b, nullptr);
        tap(a);
        tap(b);
        m.h.Run(0.7f);
    }
    ASSERT_TRUE(game->AllHome());
    m.h.Run(1.2f);
    s.Take("sort_won");
    for (auto& [lvl, line] : log.lines()) EXPECT_NE(lvl, LogLevel::Error) << line;
}
