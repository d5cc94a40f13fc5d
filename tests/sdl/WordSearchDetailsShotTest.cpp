// Headless screenshots of the Word Search level map in the shipped art: a fresh map with three levels won,
// and the advance in flight after the level in progress is won (build/screenshots/wordsearch/).
#include <gtest/gtest.h>

#include "minigames/wordsearch/UI_WordSearchDetails.h"
#include "support/Shots.h"
#include "support/WordSearchHarness.h"

using namespace qiv;

TEST(WordSearchDetails, ScreenshotsOfTheMapAndItsAdvance) {
    test::WordSearchHarness w(7, true);
    test::Shots s{"wordsearch"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    w.h->Data().m_WordSearchLevelCount = 3;
    w.h->Manager().OpenUI(Qiv_UIHelper::E_UIType::WordSearchDetails, Qiv_Manager_UI::E_UIKinds::UI);
    w.h->Run(1.0f);
    s.Take("map_fresh");
    w.h->Manager().OpenUI(Qiv_UIHelper::E_UIType::WordSearch, Qiv_Manager_UI::E_UIKinds::UI, {3});
    w.h->Run(1.0f);
    for (std::size_t k = 0; k < w.screen->answers.size(); ++k) w.DragAnswer(k);
    w.h->Run(2.0f);
    s.Take("win");
    for (int i = 0; i < 600 && !w.h->Shown(Qiv_UIHelper::E_UIType::WordSearchDetails); ++i) w.h->Frames(1);
    w.h->Run(0.8f);
    s.Take("map_advance");
    w.h->Run(2.0f);
    s.Take("map_after");
}
