// Headless screenshots of the Word Search screen in the shipped art: a fresh level, a drag in progress, an
// answer found with its chip flying in, and a hint (build/screenshots/wordsearch/).
#include <gtest/gtest.h>

#include "support/Shots.h"
#include "support/WordSearchHarness.h"

using namespace qiv;

TEST(WordSearchScreen, ScreenshotsOfALevelBeingPlayed) {
    test::WordSearchHarness w;
    test::Shots s{"wordsearch"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    ASSERT_NE(w.screen, nullptr);
    w.h->Data().m_List_ResCount[static_cast<int>(E_ResType::Hint)] = 3;
    w.Open(8);
    s.Take("fresh");
    auto cells = w.AnswerCells(1);
    ASSERT_FALSE(cells.empty());
    w.Press(w.PointOf(cells.front()));
    w.MoveTo(w.PointOf(cells[cells.size() / 2]));
    w.MoveTo(w.PointOf(cells.back()));
    w.h->Run(0.3f);
    s.Take("mid_drag");
    w.Release(w.PointOf(cells.back()));
    w.DragAnswer(0);
    w.h->Frames(10);
    s.Take("found");
    w.screen->OnClick_Hint();
    w.h->Run(0.6f);
    s.Take("hint");
}
