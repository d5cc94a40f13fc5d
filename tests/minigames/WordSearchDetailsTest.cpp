// The Word Search level map from its shipped template: the scroll target, cell states, the chest box, cells
// bounded while scrolling a long table, and the advance after the level in progress is won, with the real
// Word Search screen and pause pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Event.h"
#include "minigames/wordsearch/UI_WordSearchDetails.h"
#include "minigames/wordsearch/WordSearchConfigManager.h"
#include "support/WordSearchHarness.h"

using qiv::test::WordSearchHarness;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using State = Item_WordSearch_Level::State;

namespace {

// Titles run from "Set 1" for index 0, so a cell's text reveals which level it was filled with.
// The three short answers fit a 6*6 grid.
std::vector<WordSearchConfigManager::LevelInfo> Table(int n) {
    std::vector<WordSearchConfigManager::LevelInfo> out;
    for (int i = 0; i < n; ++i) out.push_back({6, 6, "Set " + std::to_string(i + 1), {"CAT", "DOG", "OWL"}});
    return out;
}

// True while the layer animation block is set, which is how the tests see that the map is holding
// input during an advance.
bool LayerMask() {
    return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::LayerAnimation);
}

// Holds one harness and a pointer to its map screen. Tests usually set the saved counts or the
// table first and then call OpenMap, since the map takes its state from them when it opens. The
// same map pointer is used again after the screen has been closed and reopened.
class WordSearchDetails : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* ui = w.h->Manager().GetComponentUI(E_UIType::WordSearchDetails);
        ASSERT_NE(ui, nullptr);
        map = ui->gameObject()->GetComponent<UI_WordSearchDetails>();
        ASSERT_NE(map, nullptr);
    }
    // Replaces the manager's levels directly. Call it before OpenMap, or follow it with
    // ReloadItemPoints when the map is already open, because the cell positions depend on the
    // number of levels.
    void UseTable(int n) { WordSearchConfigManager::GetInstance().levelInfos = Table(n); }
    void OpenMap() {
        w.h->Manager().OpenUI(E_UIType::WordSearchDetails, E_UIKinds::UI);
        // Lets the opening finish and then drops its log, so later log checks start from a map at
        // rest.
        w.h->Run(1.0f);
        w.h->TakeLog();
    }
    qiv::Transform& Content() { return *map->scrollRect->content(); }
    float Viewport() { return map->scrollRect->viewRect().rect().height; }
    // Null when the level has no cell at the moment, which is normal for levels scrolled out of
    // view.
    Item_WordSearch_Level* CellOf(int level) {
        auto it = map->indexHash.find(level);
        return it == map->indexHash.end() || !it->second ? nullptr
                                                         : it->second->GetComponent<Item_WordSearch_Level>();
    }
    std::string BoxText() { return map->progressBox->progressTxMP->text(); }
    // Every cell object under the content, shown or idle.
    int CellObjects() {
        std::vector<Item_WordSearch_Level*> all;
        Content().gameObject()->GetComponentsInChildren<Item_WordSearch_Level>(all, true);
        return static_cast<int>(all.size());
    }
    // Plays the level from its cell on the map to the win, as a player does.
    void PlayFromMap(int level) {
        Item_WordSearch_Level* cell = CellOf(level);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(qiv::Input::Tap(cell->gameObject()));
        w.h->Run(1.0f);
        ASSERT_EQ(w.h->Manager().GetTopInUIType(), E_UIType::WordSearch);
        ASSERT_EQ(w.screen->curLevel, level);
        for (std::size_t k = 0; k < w.screen->answers.size(); ++k) w.DragAnswer(k);
        ASSERT_TRUE(w.screen->IsComplete());
        // Steps one frame at a time and stops as soon as the map is shown, so callers get control
        // at the very start of the advance and can time it from there. The limit of 600 frames
        // keeps a missing return from looping forever.
        for (int i = 0; i < 600 && !w.h->Shown(E_UIType::WordSearchDetails); ++i) w.h->Frames(1);
        ASSERT_TRUE(w.h->Shown(E_UIType::WordSearchDetails));
    }

    WordSearchHarness w{7, true};
    UI_WordSearchDetails* map = nullptr;
};

}  // namespace

TEST_F(WordSearchDetails, ContentYByLevel) {
    OpenMap();
    const int n = WordSearchConfigManager::GetInstance().GetLevelCount();
    const float vh = Viewport();
    const float height = Content().rect().height;
    // Cells repeat every 306 units below a top margin of 40, so the height is 40 + 306n.
    ASSERT_FLOAT_EQ(height, 40.0f + static_cast<float>(n) * 306);
    struct Case {
        const char* name;
        int level;
        float y;
    };
    // Level 20 has its top at 40 + 20 * 306 = 6160. Adding 133, half the 266 cell height, and
    // another 20 gives 6313, which is placed in the middle of the viewport. The first level is
    // held at 0, and the last or any later index at the bottom limit, height - vh.
    for (const Case& c : {Case{"first", 0, 0}, Case{"middle", 20, 40 + 20 * 306 + 133 + 20 - vh / 2},
                          Case{"last", n - 1, height - vh}, Case{"past the end", n + 10, height - vh}})
        EXPECT_FLOAT_EQ(map->GetMapContentYByLevel(c.level), c.y) << c.name;
    // Two levels make a content height of only 652, shorter than the viewport, so the bottom limit
    // goes negative and is returned as it is. The reload is needed because the table changed after
    // the map opened.
    UseTable(2);
    map->ReloadItemPoints();
    EXPECT_FLOAT_EQ(map->GetMapContentYByLevel(1), 40 + 2 * 306 - vh);
    EXPECT_LT(map->GetMapContentYByLevel(1), 0);
    // Cells sit at (0, -top) with their level and title.
    map->SetMapContentYByLevel(0);
    // Called directly because no frame runs between setting the position and reading the cells.
    map->UpdateScrollUI();
    ASSERT_NE(CellOf(1), nullptr);
    EXPECT_EQ(CellOf(1)->transform().anchoredPosition(), (qiv::Vec2{0, -(40 + 306)}));
    EXPECT_EQ(CellOf(1)->titleTxMP->text(), "Set 2");
    EXPECT_EQ(CellOf(1)->levelIndexTxMP->text(), "2");
}

TEST_F(WordSearchDetails, CellStatesAndTheChestBox) {
    struct Case {
        int done;
    };
    // 0 has no completed level, while 14 puts all three states around the current one and leaves
    // the box one short of its chest.
    for (const Case& c : {Case{0}, Case{14}}) {
        SCOPED_TRACE(c.done);
        w.h->Data().m_WordSearchLevelCount = c.done;
        OpenMap();
        EXPECT_EQ(map->curLevel, c.done);
        EXPECT_EQ(BoxText(), std::to_string(c.done) + "/15");
        EXPECT_FALSE(map->progressBox->m_SkeletonGraphic_Ok->gameObject()->activeSelf());
        ASSERT_FALSE(map->indexList.empty());
        if (c.done == 0) {
            EXPECT_FLOAT_EQ(Content().anchoredPosition().y, 0);
        }
        for (int level : map->indexList) {
            Item_WordSearch_Level* cell = CellOf(level);
            ASSERT_NE(cell, nullptr);
            // With 14 done, index 13 is complete, 14 is in progress and 15 is locked, since the
            // count of done levels is also the index of the next one.
            const State want = level < c.done ? State::Complete : level == c.done ? State::InProgress : State::Lock;
            EXPECT_EQ(cell->m_State, want) << level;
            EXPECT_EQ(cell->m_UBtn_Claim->activeSelf(), want == State::InProgress);
            EXPECT_EQ(cell->lockGObj->activeSelf(), want == State::Lock);
            EXPECT_EQ(cell->titleTxMP->gameObject()->activeSelf(), want != State::Lock);
            EXPECT_FLOAT_EQ(cell->m_CanvasGroup->alpha(), want == State::Lock ? 0.5f : 1.0f);
            EXPECT_EQ(cell->m_UImg_Background->raycastTarget(), want != State::Lock);
            EXPECT_EQ(cell->m_UImg_Background->material() != nullptr, want == State::Lock);
            // The sprite array is indexed by the state's numeric value, so its order has to follow
            // the enum.
            EXPECT_EQ(cell->m_UImg_Background->sprite(), cell->m_Array_BackgroundSp[static_cast<int>(want)]);
        }
        EXPECT_TRUE(std::find(map->indexList.begin(), map->indexList.end(), c.done) != map->indexList.end());
        EXPECT_EQ(w.h->TakeLog().find("OpenChest"), std::string::npos);
        // The map must be closed so that the next row opens it afresh with its own count.
        w.h->Manager().CloseTopInUI();
        w.h->Run(1.0f);
    }
    // A locked cell does nothing when tapped.
    w.h->Data().m_WordSearchLevelCount = 0;
    OpenMap();
    // With nothing done, index 0 is in progress, so index 2 is locked.
    ASSERT_NE(CellOf(2), nullptr);
    ASSERT_TRUE(qiv::Input::Tap(CellOf(2)->gameObject()));
    w.h->Run(0.5f);
    EXPECT_EQ(w.h->Manager().GetTopInUIType(), E_UIType::WordSearchDetails);
}

TEST_F(WordSearchDetails, ADueChestOpensAtOnceAndTheClaimEmptiesTheBox) {
    w.h->Data().m_WordSearchLevelCount = 15;
    OpenMap();
    EXPECT_EQ(BoxText(), "15/15");
    EXPECT_TRUE(map->progressBox->m_SkeletonGraphic_Ok->gameObject()->activeSelf());
    EXPECT_EQ(w.h->Chain(), "OpenChest<WordSearchDetails");
    // A claimed chest takes 15 levels off the box, so 15 done reads 15/15 before the claim and
    // 0/15 after it. The count is raised before the event fires, and no frame runs before the text
    // is read, so the event itself must refresh the box.
    w.h->Data().m_WordSearchChestCount = 1;
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::ReceiveWordSearchChest);
    EXPECT_EQ(BoxText(), "0/15");
}

// Scrolling a long column both ways in small steps and by flings keeps the cells bounded, each with its level.
TEST_F(WordSearchDetails, CellsStayBoundedOnALongTable) {
    UseTable(500);
    OpenMap();
    // The largest scroll offset, where the bottom of the content meets the bottom of the viewport.
    const float end = Content().rect().height - Viewport();
    std::size_t most = 0;
    // Moves the content, lets one frame update the cells, then checks the shown ones. Cell
    // objects, idle ones included, may exceed the largest number shown so far by two at most, so
    // cells have to be reused rather than piling up.
    auto check = [&](float y) {
        Content().SetAnchoredPosition({0, y});
        w.h->Frames(1);
        most = std::max(most, map->indexList.size());
        ASSERT_FALSE(map->indexList.empty()) << y;
        ASSERT_LE(CellObjects(), static_cast<int>(most) + 2) << y;
        for (std::size_t k = 0; k < map->indexList.size(); ++k) {
            const int level = map->indexList[k];
            // The two lists run in parallel: entry k of one is the level shown by entry k of the
            // other.
            auto* cell = map->scroItemList[k]->GetComponent<Item_WordSearch_Level>();
            ASSERT_EQ(cell->m_Int_LevelIndex, level);
            ASSERT_EQ(cell->titleTxMP->text(), "Set " + std::to_string(level + 1));
            ASSERT_FLOAT_EQ(cell->transform().anchoredPosition().y, -(40.0f + 306.0f * static_cast<float>(level)));
            const float top = 40.0f + 306.0f * static_cast<float>(level);
            // A cell spans top to top + 266 and must touch the viewport. Level 3 has its top at
            // 958, so it may be shown only while y is at most 1224.
            ASSERT_TRUE((top + 266 >= y && top <= y + Viewport() + 1)) << level << " at " << y;
        }
    };
    // Steps of 97 and 131 are shorter than the 306 spacing, so cells enter and leave gradually and
    // at varying offsets.
    for (float y = 0; y <= end; y += 97) check(y);
    for (float y = end; y >= 0; y -= 131) check(y);
    // Flings far enough to leave no cell shown: every level is tested again.
    for (float y : {end, 0.0f, end / 2, 40.0f, end - 10}) check(y);
    EXPECT_LE(most, 7u);
}

// Times the advance from the return to the map: the trail is visible by 0.55 s, KeyIn sounds
// between 0.95 and 1.05 s, the box and the next cell have changed by 1.6 s, and the block lifts
// between 2.0 and 2.15 s.
TEST_F(WordSearchDetails, WinningTheLevelInProgressAdvances) {
    OpenMap();
    qiv::LogCapture log;
    PlayFromMap(0);
    // Back on the map: input held, the burst's sound.
    EXPECT_TRUE(LayerMask());
    EXPECT_EQ(w.h->Data().m_WordSearchLevelCount, 1);
    EXPECT_NE(w.h->TakeLog().find("sound:chestfull"), std::string::npos);
    EXPECT_EQ(CellOf(0)->m_State, State::Complete);
    const float y0 = Content().anchoredPosition().y;
    // Searches the map's children again on each call, because the trail object is gone once the
    // advance ends and a kept pointer would dangle.
    auto trail = [&] {
        for (std::size_t i = 0; i < map->gameObject()->childCount(); ++i)
            if (map->gameObject()->GetChild(i)->name().starts_with("WordSearch_TuoWei"))
                return map->gameObject()->GetChild(i);
        return static_cast<qiv::GameObject*>(nullptr);
    };
    ASSERT_NE(trail(), nullptr);
    EXPECT_FALSE(trail()->activeSelf());
    w.h->Run(0.55f);
    EXPECT_TRUE(trail()->activeSelf());
    w.h->Run(0.4f);
    // TakeLog also empties the log, so each of these checks covers just the interval since the
    // previous one.
    EXPECT_EQ(w.h->TakeLog().find("sound:KeyIn"), std::string::npos);
    w.h->Run(0.1f);
    EXPECT_NE(w.h->TakeLog().find("sound:KeyIn"), std::string::npos);
    w.h->Run(0.55f);
    EXPECT_EQ(BoxText(), "1/15");
    // The list moves up by one cell spacing, but no further than the target position of level 1.
    EXPECT_FLOAT_EQ(Content().anchoredPosition().y,
                    std::min(y0 + 306, map->GetMapContentYByLevel(1)));
    EXPECT_NE(w.h->TakeLog().find("sound:LevelBtn"), std::string::npos);
    EXPECT_EQ(CellOf(1)->m_State, State::InProgress);
    EXPECT_TRUE(LayerMask());
    w.h->Run(0.4f);
    EXPECT_TRUE(LayerMask());
    EXPECT_EQ(log.Count("placement on_eventMid"), 0);
    w.h->Run(0.15f);
    EXPECT_FALSE(LayerMask());
    // The placement is logged once, in the same interval in which the block lifts, and not while
    // input is still held.
    EXPECT_EQ(log.Count("placement on_eventMid"), 1);
    EXPECT_EQ(trail(), nullptr);
    EXPECT_EQ(map->curLevel, 1);
    // Level 2 is open to play.
    PlayFromMap(1);
    EXPECT_EQ(w.h->Data().m_WordSearchLevelCount, 2);
}

TEST_F(WordSearchDetails, TheFifteenthWinOpensTheChest) {
    w.h->Data().m_WordSearchLevelCount = 14;
    OpenMap();
    qiv::LogCapture log;
    PlayFromMap(14);
    // Just past the 2.15 s by which an ordinary advance has ended. Here the chest opens on top,
    // and the placement expected after an ordinary win is absent.
    w.h->Run(2.2f);
    EXPECT_FALSE(LayerMask());
    EXPECT_EQ(BoxText(), "15/15");
    EXPECT_EQ(w.h->Chain(), "OpenChest<WordSearchDetails");
    EXPECT_EQ(log.Count("placement on_eventMid"), 0);
}

TEST_F(WordSearchDetails, TheLastLevelAndReplaysAndQuitsPlayNothing) {
    UseTable(3);
    w.h->Data().m_WordSearchLevelCount = 2;
    OpenMap();
    qiv::LogCapture log;
    PlayFromMap(2);
    // The win of the table's last level still raises the block, although no next cell can open. It
    // ends without a placement, and the current level becomes 3, one past the last index.
    EXPECT_TRUE(LayerMask());
    w.h->Run(2.2f);
    EXPECT_FALSE(LayerMask());
    EXPECT_EQ(log.Count("placement on_eventMid"), 0);
    EXPECT_EQ(map->curLevel, 3);
    // Drops the sounds of the last level's win, so the missing chestfull below speaks for the
    // replay alone.
    w.h->TakeLog();
    // A replayed old level, won again: no count, no advance.
    PlayFromMap(0);
    EXPECT_EQ(w.h->Data().m_WordSearchLevelCount, 3);
    EXPECT_FALSE(LayerMask());
    EXPECT_EQ(w.h->TakeLog().find("chestfull"), std::string::npos);
    // A quit through the pause pop-up: back on the map, nothing plays.
    ASSERT_TRUE(qiv::Input::Tap(CellOf(1)->gameObject()));
    w.h->Run(1.0f);
    ASSERT_TRUE(w.h->Tap("Canvas_WordSearch(Clone)/Content/TopBar/UBtn_Pause"));
    w.h->Run(1.0f);
    ASSERT_EQ(w.h->Manager().GetTopInUIType(), E_UIType::Pause);
    ASSERT_TRUE(w.h->Tap("Canvas_Pause(Clone)/Panel/UBtn_Quit"));
    w.h->Run(1.0f);
    EXPECT_EQ(w.h->Chain(), "WordSearchDetails");
    EXPECT_FALSE(LayerMask());
    EXPECT_EQ(w.h->TakeLog().find("chestfull"), std::string::npos);
    EXPECT_EQ(w.Events("lvQuit").size(), 1u);
}

// Hidden in the middle of the advance, the map lifts the block it raised.
TEST_F(WordSearchDetails, HiddenMidAdvanceLiftsTheBlock) {
    OpenMap();
    PlayFromMap(0);
    ASSERT_TRUE(LayerMask());
    // At 0.7 s the trail is already visible but KeyIn has not sounded, so the advance is well
    // under way.
    w.h->Run(0.7f);
    w.h->Manager().OpenUI(E_UIType::WordSearch, E_UIKinds::UI, {0});
    // Two frames are far too short for the advance to end by itself at about 2.1 s, so the block
    // can only have been lifted by hiding the map.
    w.h->Frames(2);
    EXPECT_FALSE(w.h->Shown(E_UIType::WordSearchDetails));
    EXPECT_FALSE(LayerMask());
}
