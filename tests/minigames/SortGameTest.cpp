// Words Sort through the real ladder with the shipped template (SortGame, Item_SortGame_Text): the boards of
// the three levels, judging taps, the exchange, the revive, the win, and a player solving each level by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Input.h"
#include "framework/Background.h"
#include "minigames/sort/SortGame.h"
#include "support/MiniGameHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// The real screen over the real ladder, started from the ladder's start button.
struct Board : MiniGameHarness {
    SortGame* game = nullptr;
    explicit Board(std::uint32_t seed = 5) {
        Random::Seed(seed);
        h.Mount(E_UIType::SortGame);
        game = Screen<SortGame>(E_UIType::SortGame);
        h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {Model::Sort, false, 0});
        h.Run(0.3f);
        Start();
    }
    void Start() {
        ASSERT_TRUE(h.Tap("Canvas_MiniGame_Main(Clone)/Content/StartGamePanel/UBtn_Start"));
        h.Frames(2);
        h.Run(0.2f);
    }
    // The level set up afresh until the test's condition holds.
    template <class Pred>
    bool Redraw(Pred ok) {
        for (std::uint32_t seed = 1; seed < 400; ++seed) {
            Random::Seed(seed);
            ValueList none;
            game->ReadyInUI(none);
            if (ok()) return true;
        }
        return false;
    }
    std::vector<Item_SortGame_Text*> Chips() {
        std::vector<Item_SortGame_Text*> out;
        for (int r = 0; r < game->Rows(); ++r)
            for (int i = 0; i < SortGame::kSlots; ++i) out.push_back(game->Chip(r, i));
        return out;
    }
    // An away chip now in row `cur` whose word belongs to row `src` (-1: any).
    Item_SortGame_Text* Away(int cur, int src = -1) {
        for (auto* c : Chips())
            if (c->GetCurId() == cur && !c->IsHome() && (src < 0 || c->GetSrcId() == src) && Tappable(c)) return c;
        return nullptr;
    }
    void Tap(Item_SortGame_Text* chip) {
        ASSERT_NE(chip, nullptr);
        ASSERT_TRUE(Input::Tap(chip->text->gameObject()));
        h.Frames(2);
    }
    static bool Tappable(Item_SortGame_Text* c) { return c->text->raycastTarget(); }
    static Color Bg(Item_SortGame_Text* c) { return c->background->color(); }
    // The box a chip is drawn in now.
    int BoxOf(Item_SortGame_Text* c) {
        for (int r = 0; r < SortGame::kBoxes; ++r)
            if (c->gameObject()->parent() == game->boxs[static_cast<std::size_t>(r)].get()) return r;
        return -1;
    }
    // Taps an allowed exchange (both home when there is one); false when every word is home.
    bool PlayOne() {
        Item_SortGame_Text* best[2] = {nullptr, nullptr};
        for (auto* a : Chips()) {
            if (a->IsHome() || !Tappable(a)) continue;
            for (auto* b : Chips()) {
                if (b->IsHome() || !Tappable(b) || b->GetCurId() != a->GetSrcId()) continue;
                if (!best[0] || b->GetSrcId() == a->GetCurId()) best[0] = a, best[1] = b;
                if (b->GetSrcId() == a->GetCurId()) break;
            }
        }
        if (!best[0]) return false;
        Tap(best[0]);
        Tap(best[1]);
        return true;
    }
};

}  // namespace

TEST(SortGame, EachLevelDealsItsRowsWithTheHomeWordsMarked) {
    Board b;
    struct Case {
        int rows;
        std::vector<int> homeSlots;
        bool fourthBox;
        float titleY;
    };
    const Case cases[] = {{3, {0, 3}, false, 532}, {3, {0}, false, 532}, {4, {0}, true, 691}};
    for (int level = 0; level < 3; ++level) {
        const Case& c = cases[level];
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const std::string log = b.h.TakeLog();
        EXPECT_EQ(b.TakeLevelEvents(), "lvStart " + std::to_string(level + 1) + " wordSort");
        EXPECT_EQ(b.game->Rows(), c.rows);
        EXPECT_EQ(b.game->boxs[3]->parent()->activeSelf(), c.fourthBox);
        EXPECT_FLOAT_EQ(b.game->titleBox->transform().anchoredPosition().y, c.titleY);
        EXPECT_EQ(b.TextAt(b.Root(E_UIType::SortGame), "Content/MiniGameTemplate/Top/LevelPlate/UTxMP_Level"),
                  "Level " + std::to_string(level + 1));
        // the background, its effect and the music of the table's row for the level
        const int background = 2 * (level + 1);
        EXPECT_EQ(Background::GetInstance()->m_BackgroundId, background);
        ASSERT_NE(b.game->backgroundEffect.get(), nullptr);
        EXPECT_EQ(b.game->backgroundEffect->name(), "effect_beij_" + std::to_string(background) + "(Clone)");
        EXPECT_NE(log.find("sound:BGM_Game" + std::to_string(level + 1)), std::string::npos) << log;
        for (int r = 0; r < c.rows; ++r)
            for (int i = 0; i < SortGame::kSlots; ++i) {
                Item_SortGame_Text* chip = b.game->Chip(r, i);
                const bool home = std::find(c.homeSlots.begin(), c.homeSlots.end(), i) != c.homeSlots.end();
                SCOPED_TRACE(chip->GetText());
                EXPECT_EQ(chip->GetCurId(), r);
                EXPECT_EQ(chip->IsHome(), home);
                EXPECT_EQ(chip->IsMarked(), home);
                EXPECT_EQ(b.Tappable(chip), !home);
                EXPECT_EQ(chip->IsBackgroundShown(), home);
                if (home) {
                    EXPECT_TRUE(Near(b.Bg(chip), chip->correctColor));
                }
                // shown capitalised; the home mark on the background's corner
                const std::string shown = chip->text->text();
                EXPECT_TRUE(shown.size() > 1 && std::isupper(static_cast<unsigned char>(shown[0])) &&
                            std::islower(static_cast<unsigned char>(shown[1])))
                    << shown;
                const float width = chip->background->gameObject()->transform().sizeDelta().x;
                EXPECT_FLOAT_EQ(chip->okIcon->gameObject()->transform().anchoredPosition().x, width / 2 - 10);
                EXPECT_FLOAT_EQ(chip->okIcon->gameObject()->transform().anchoredPosition().y, -33.3f);
            }
        // the shown boxes are centred: the column is as far above the title as the box height allows
        const float top = b.game->boxs[0]->transform().position().y;
        const float bottom = b.game->boxs[static_cast<std::size_t>(c.rows - 1)]->transform().position().y;
        EXPECT_NEAR(top + bottom, 2 * b.game->boxs[0]->parent()->transform().position().y, 1.0f);
        if (level == 2) break;
        b.State().MiniGameProgress += 1;
        b.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI);
        b.h.Run(2.0f);
        b.Start();
    }
}

TEST(SortGame, JudgingTaps) {
    Board b;
    b.State().MiniGameProgress = 1;  // three rows, one word home each
    // X in row 1 belongs to row 2; Y in row 2 belongs to row 3; Z is another away chip of row 1
    Item_SortGame_Text *x = nullptr, *y = nullptr, *z = nullptr;
    ASSERT_TRUE(b.Redraw([&] {
        x = b.Away(0, 1);
        y = b.Away(1, 2);
        z = nullptr;
        for (auto* c : b.Chips())
            if (c->GetCurId() == 0 && c != x && !c->IsHome()) z = c;
        return x && y && z;
    }));
    b.h.Run(0.3f);

    // same row: the selection moves at no cost
    b.Tap(z);
    EXPECT_EQ(b.game->selectTextItem.get(), z);
    b.Tap(x);
    EXPECT_EQ(b.game->selectTextItem.get(), x);
    b.h.Run(0.2f);
    EXPECT_FALSE(z->IsBackgroundShown());
    EXPECT_TRUE(x->IsBackgroundShown());
    EXPECT_EQ(b.State().MiniGameVitality, 3);

    // X to row 2, Y to row 1: allowed, X goes home
    b.h.TakeLog();
    b.Tap(y);
    EXPECT_EQ(b.game->selectTextItem.get(), nullptr);
    EXPECT_EQ(x->GetCurId(), 1);
    EXPECT_EQ(y->GetCurId(), 0);
    EXPECT_FALSE(b.Tappable(x));
    EXPECT_FALSE(b.Tappable(y));
    b.h.Run(0.55f);  // landed, not marked yet
    EXPECT_EQ(b.BoxOf(x), 1);
    EXPECT_EQ(b.BoxOf(y), 0);
    EXPECT_FALSE(x->IsMarked());
    EXPECT_FALSE(b.Tappable(x));  // a chip that came home takes no tap before its mark
    EXPECT_TRUE(b.Tappable(y));
    b.h.Run(0.1f);
    EXPECT_TRUE(x->IsMarked());
    EXPECT_FALSE(y->IsMarked());
    EXPECT_NE(b.h.TakeLog().find("sound:PairRight"), std::string::npos);
    b.h.Run(0.3f);
    EXPECT_TRUE(Near(b.Bg(x), x->correctColor));
    EXPECT_FALSE(y->IsBackgroundShown());
    EXPECT_EQ(b.State().MiniGameVitality, 3);

    // neither goes home: a heart, both flash red, no selection, both still tappable
    Item_SortGame_Text *p = nullptr, *q = nullptr;
    for (auto* a : b.Chips())
        for (auto* c : b.Chips())
            if (!p && !a->IsHome() && !c->IsHome() && b.Tappable(a) && b.Tappable(c) &&
                a->GetCurId() != c->GetCurId() && a->GetSrcId() != c->GetCurId() && c->GetSrcId() != a->GetCurId())
                p = a, q = c;
    ASSERT_NE(p, nullptr);
    b.Tap(p);
    b.Tap(q);
    EXPECT_EQ(b.State().MiniGameVitality, 2);
    EXPECT_EQ(b.game->selectTextItem.get(), nullptr);
    EXPECT_NE(b.h.TakeLog().find("sound:PairError"), std::string::npos);
    b.h.Run(0.15f);
    EXPECT_TRUE(Near(b.Bg(p), p->errorColor));
    EXPECT_TRUE(Near(b.Bg(q), q->errorColor));
    b.h.Run(0.4f);
    EXPECT_FALSE(p->IsBackgroundShown());
    EXPECT_TRUE(b.Tappable(p));
    EXPECT_TRUE(b.Tappable(q));
    EXPECT_EQ(p->GetCurId() == q->GetCurId(), false);

    // the same chip twice: deselected at no cost
    b.Tap(p);
    b.Tap(p);
    b.h.Run(0.2f);
    EXPECT_FALSE(p->IsBackgroundShown());
    EXPECT_EQ(b.State().MiniGameVitality, 2);
}

TEST(SortGame, AnExchangeSendingBothHomeMarksBoth) {
    Board b;
    Item_SortGame_Text *x = nullptr, *y = nullptr;
    ASSERT_TRUE(b.Redraw([&] {
        x = b.Away(0, 1);
        y = b.Away(1, 0);
        return x && y;
    }));
    b.h.Run(0.3f);
    b.Tap(x);
    b.Tap(y);
    b.h.Run(0.7f);
    EXPECT_TRUE(x->IsMarked() && x->IsHome());
    EXPECT_TRUE(y->IsMarked() && y->IsHome());
    EXPECT_FALSE(b.Tappable(x) || b.Tappable(y));
    EXPECT_EQ(b.State().MiniGameVitality, 3);
}

TEST(SortGame, TheThirdWrongExchangeOffersTheRevive) {
    Board b;
    for (int i = 0; i < 3; ++i) {
        Item_SortGame_Text *p = nullptr, *q = nullptr;
        for (auto* a : b.Chips())
            for (auto* c : b.Chips())
                if (!p && !a->IsHome() && !c->IsHome() && a->GetCurId() != c->GetCurId() &&
                    a->GetSrcId() != c->GetCurId() && c->GetSrcId() != a->GetCurId())
                    p = a, q = c;
        ASSERT_NE(p, nullptr);
        b.Tap(p);
        b.Tap(q);
        b.h.Run(0.5f);
    }
    EXPECT_EQ(b.State().MiniGameVitality, 0);
    EXPECT_TRUE(MiniGameHarness::Blocked());
    b.h.Run(0.9f);  // 1.4 s after the third
    EXPECT_FALSE(b.h.Shown(E_UIType::Continue));
    b.h.Run(0.2f);
    EXPECT_EQ(b.h.Chain(), "Continue<SortGame<MiniGame_Main<Main");
    b.h.Run(0.5f);
    b.h.Data().m_List_ResCount[0] = 100;
    ASSERT_TRUE(b.h.Tap("Canvas_Continue(Clone)/Panel/UBtn_Buy"));
    b.h.Run(0.5f);
    EXPECT_EQ(b.State().MiniGameVitality, 1);
    EXPECT_EQ(b.h.Chain(), "SortGame<MiniGame_Main<Main");
    EXPECT_FALSE(MiniGameHarness::Blocked());
    // the board kept its state and plays on
    EXPECT_TRUE(b.PlayOne());
    EXPECT_EQ(b.State().MiniGameVitality, 1);
}

// A player picking an allowed exchange each time sorts the three levels with no heart lost; the exchange that
// brings the last word home starts the win at once, and 3.55 s later the ladder has stepped on.
TEST(SortGame, APlayerSortsEveryLevelByTaps) {
    Board b(11);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(b.h.Shown(E_UIType::SortGame));
        b.TakeLevelEvents();
        int exchanges = 0;
        while (!b.game->AllHome()) {
            ASSERT_TRUE(b.PlayOne());
            ASSERT_LT(++exchanges, 30);
            if (b.game->AllHome()) break;
            EXPECT_FALSE(MiniGameHarness::Blocked());
            b.h.Run(0.7f);
        }
        EXPECT_TRUE(MiniGameHarness::Blocked());  // the win starts at once
        EXPECT_EQ(b.State().MiniGameVitality, 3);
        b.h.Run(1.0f);
        for (auto* c : b.Chips()) EXPECT_TRUE(c->IsMarked()) << c->GetText();  // moves and marks are done
        b.h.Run(2.5f);
        EXPECT_EQ(b.State().MiniGameProgress, level - 1);
        b.h.Run(0.1f);
        EXPECT_EQ(b.State().MiniGameProgress, level);
        EXPECT_EQ(b.TakeLevelEvents(), "lvComplete " + std::to_string(level) + " wordSort");
        EXPECT_NE(b.h.Chain().find("MiniGame_Main<Main"), std::string::npos) << b.h.Chain();
        EXPECT_FALSE(b.h.Shown(E_UIType::SortGame));
        if (level == 3) break;
        b.h.Run(1.8f);
        EXPECT_EQ(b.TextAt(b.Root(E_UIType::MiniGame_Main), "Content/StartGamePanel/UBtn_Start/UTxMP_Level"),
                  "Level " + std::to_string(level + 1));
        EXPECT_FALSE(MiniGameHarness::Blocked());
        b.Start();
    }
}

// A folder that gives no board: the error is logged, the boxes stay empty, and pause still leaves.
TEST(SortGame, GroupsThatGiveNoBoardShowNone) {
    Board b;
    {
        LogCapture log;
        b.game->sortAlgorithm->Load("NoSuchFolder");
        ValueList none;
        b.game->ReadyInUI(none);
        EXPECT_GE(log.Count("NoSuchFolder"), 1);
    }
    EXPECT_EQ(b.game->Rows(), 0);
    for (int r = 0; r < SortGame::kBoxes; ++r)
        for (int i = 0; i < SortGame::kSlots; ++i) EXPECT_FALSE(b.game->Chip(r, i)->gameObject()->activeSelf());
    EXPECT_FALSE(b.game->AllHome());
    ASSERT_TRUE(b.h.Tap("Canvas_SortGame(Clone)/Content/UBtn_Pause"));
    b.h.Run(0.5f);
    EXPECT_EQ(b.h.Chain(), "QuitAndFail<SortGame<MiniGame_Main<Main");
}
