// The theme pack details screen on the real screen manager: the title laid out in letter pictures, the cells
// and the progress by pack record, the scroll clamp, the award sequence back from a won level (input held,
// the next cell lit, after the last level the chest), the taken chest's mark, the cell taps and the guards
// against table rows the screen cannot use.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/Canvas_Mask.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Tool_Load.h"
#include "game/Item_Game_WinterFun.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "meta/UI_LevelBagDetails.h"
#include "support/MenuHarness.h"

using namespace qiv;
using namespace qiv::test;
using CellState = Item_LevelBag_Level_State;

namespace {

// GoogleTest builds a new fixture per test, so each test has its own harness. The pointer s is
// borrowed from the mounted screen and must not be deleted.
struct PackDetails : ::testing::Test {
    MenuHarness h;
    UI_LevelBagDetails* s = nullptr;

    void SetUp() override {
        // The stubbed screens only leave a line in the harness log when they open, such as
        // "Game[enum 1,int 0,int 2]". The tests read that line to see where the details screen
        // led.
        h.Stub(E_UIType::Main);
        h.Stub(E_UIType::Game);
        h.Stub(E_UIType::OpenChest);
        ASSERT_NE(h.Mount(E_UIType::LevelBagDetails), nullptr);
        s = h.Screen<UI_LevelBagDetails>(E_UIType::LevelBagDetails);
        ASSERT_NE(s, nullptr);
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Run(0.5f);
    }
    // Pack 0's row with another title and level count (the table is read afresh by each engine).
    static void SetPack0(const std::string& title, int count) {
        // The reference points into the table itself, so the change stays for the rest of the
        // test. Call this before Open, because the cells and title are built from the row when the
        // screen opens.
        LevelBagsConfigData& row = LevelBagsConfig::Instance()->dataArray[0];
        row.Title = title;
        row.Count = count;
    }
    // The record is written first, since the screen builds its cells from it on opening. Taking
    // the log at the end empties it, so a later TakeLog holds only what the test itself caused.
    void Open(int pack, int index) {
        Qiv_LocalData::GetInstance().GetLevelBag(pack).m_Int_LevelIndex = index;
        h.Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI, {pack});
        h.Run(0.6f);
        h.TakeLog();
    }
    // A level played and won from the screen: the level screen on top, the record advanced, back again.
    void WinAndReturn(int pack) {
        // The last argument is 0 whatever level the record stands at, which is why the expected
        // logs read "int 0" even after a win on level index 3.
        h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, pack, 0});
        h.Run(0.6f);
        // The index moves while the details screen is covered. On the return the record is ahead
        // of what the cells last showed, and that difference starts the award.
        ++Qiv_LocalData::GetInstance().GetLevelBag(pack).m_Int_LevelIndex;
        h.Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI);
        // A single frame leaves the award at its very start, so callers can check the held input
        // and then time the steps from here.
        h.Frames(1);
    }
    // Looks at the Animation flag alone; input held for another reason does not count.
    static bool Held() {
        return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::Animation);
    }
    // The index is not checked, so i must be below the level count of the pack last opened.
    Item_LevelBag_Level* Cell(int i) { return s->m_List_Level[static_cast<std::size_t>(i)].get(); }
    std::string States() {
        std::string out;
        // The state's number picks the letter: 0 Complete is C, 1 InProgress is I, 2 Lock is L.
        // Three wins out of seven read "CCCILLL". Reordering the enum would break this.
        for (auto& c : s->m_List_Level) out += "CIL"[static_cast<int>(c->m_State)];
        return out;
    }
};

}  // namespace

TEST_F(PackDetails, TitleIsLaidOutLetterByLetterAtTheFullWidth) {
    // Eight characters but seven letters: the space gets neither a picture nor a cell, so a count
    // of 7 uses the title up exactly.
    SetPack0("SNOW DAY", 7);
    Open(0, 0);
    LevelBag_TargetWordContent* word = s->targetWordContentScript.get();
    ASSERT_NE(word, nullptr);
    std::vector<Image*> shown;
    // Empty slots and hidden pictures are passed over, so shown[k] is the k-th visible letter,
    // counted without the space.
    for (auto& img : word->wordImgs)
        if (img && img->gameObject()->activeSelf()) shown.push_back(img.get());
    ASSERT_EQ(shown.size(), 7u);
    float total = 0;
    for (Image* img : shown) total += img->transform().sizeDelta().x;
    // Letters touch each other, so the unscaled width is the sum of the pictures plus one gap for
    // the one space.
    total += LevelBag_TargetWordContent::kSpaceGap;
    // The anchored position is taken as the picture's centre, which puts its edges half a width to
    // either side.
    auto left = [](Image* i) { return i->transform().anchoredPosition().x - i->transform().sizeDelta().x / 2; };
    auto right = [](Image* i) { return i->transform().anchoredPosition().x + i->transform().sizeDelta().x / 2; };
    EXPECT_NEAR(left(shown[4]) - right(shown[3]), 89, 0.01) << "the space between W and D";
    EXPECT_NEAR(left(shown[1]) - right(shown[0]), 0, 0.01);
    EXPECT_NEAR(left(shown[0]), -total / 2, 0.01) << "centred";
    EXPECT_NEAR(right(shown[6]), total / 2, 0.01);
    // The letters are placed in unscaled units and the word as a whole is scaled to 920. A total
    // of 1150, for instance, would need a scale of 0.8.
    EXPECT_NEAR(word->transform().localScale().x * total, 920, 0.01);
    std::string cells;
    // Dropping the first five characters of the sprite name leaves the letter, so the joined
    // string shows both the order and that the space was skipped.
    for (auto& c : s->m_List_Level) cells += c->m_UImg_Letter->sprite().substr(5);
    EXPECT_EQ(cells, "SNOWDAY");
    EXPECT_EQ(Cell(0)->m_UTxMP_LevelIndex->text(), "Level 1");
    EXPECT_EQ(Cell(6)->m_UTxMP_LevelIndex->text(), "Level 7");
}

TEST_F(PackDetails, ProgressCellsAndBarFollowTheRecord) {
    struct Case {
        int count, index;
        std::string states, text;
        float fill;
    };
    // An unfinished pack fills only up to 0.93 of the bar: 3 of 7 gives 3/7 * 0.93, about 0.399,
    // and 14 of 15 gives 0.868. Only the full count jumps to 1.
    const Case cases[] = {
        {7, 0, "ILLLLLL", "0/7", 0},
        {7, 3, "CCCILLL", "3/7", 3.0f / 7 * 0.93f},
        {15, 14, "CCCCCCCCCCCCCCI", "14/15", 14.0f / 15 * 0.93f},
        {15, 15, "CCCCCCCCCCCCCCC", "15/15", 1},
    };
    // Sixteen letters, enough for the largest case of 15 cells, so one title serves all the rows.
    SetPack0("WINTER WONDERLAND", 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelBagsConfig::Instance()->dataArray[0].Count = c.count;
        Open(0, c.index);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(s->m_UTxMP_Progress->text(), c.text);
        EXPECT_FLOAT_EQ(s->m_UImg_Progress->fillAmount(), c.fill);
        for (int i = 0; i < c.count; ++i) {
            Item_LevelBag_Level* cell = Cell(i);
            const bool lock = cell->m_State == CellState::Lock;
            EXPECT_EQ(cell->m_UBtn_Claim->activeSelf(), cell->m_State == CellState::InProgress) << i;
            EXPECT_FLOAT_EQ(cell->m_CanvasGroup->alpha(), lock ? 0.5f : 1.0f) << i;
            EXPECT_EQ(cell->m_UImg_Background->sprite(), cell->m_Array_BackgroundSp[static_cast<int>(cell->m_State)]);
            // A material on the letter is its grey look and null means full colour. The current
            // cell is therefore still grey, like the locked ones, until its level is won.
            EXPECT_EQ(cell->m_UImg_Letter->material() != nullptr, cell->m_State != CellState::Complete) << i;
        }
        // title letters won so far in colour, the rest grey
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(s->targetWordContentScript->wordImgs[static_cast<std::size_t>(i)]->material() != nullptr,
                      i >= c.index)
                << i;
        // The screen is closed between cases so that the next Open builds the cells again from the
        // new count and index.
        h.Manager().CloseTopInUI();
        h.Run(0.6f);
    }
    // The case before this one had 15 cells. Showing 3 should hand back the other 12 rather than
    // destroy them.
    LevelBagsConfig::Instance()->dataArray[0].Count = 3;
    Open(0, 0);
    EXPECT_EQ(Qiv_Manager_Pool::GetInstance().Count(UI_LevelBagDetails::kPoolKey), 12u) << "cells wait in the pool";
}

TEST_F(PackDetails, ScrollToACellIsClampedToTheContent) {
    SetPack0("WINTER WONDERLAND", 3);  // one row: shorter than the view
    Open(0, 0);
    Transform& content = s->m_UGObj_Content->transform();
    const float hView = content.parent()->rect().height, hContent = content.rect().height;
    ASSERT_LT(hContent, hView);
    // Index 99 is far past the three cells, so this also checks that an index without a cell is
    // tolerated.
    s->SetMapContentYByLevel(99);
    // Content shorter than the view has a negative limit: heights of 400 and 1000 would give -600.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, hContent - hView);

    h.Manager().CloseTopInUI();
    h.Run(0.6f);
    SetPack0("WINTER WONDERLAND", 15);  // five rows: taller than the view
    Open(0, 0);
    const float hView2 = content.parent()->rect().height, hContent2 = content.rect().height;
    ASSERT_GT(hContent2, hView2);
    s->SetMapContentYByLevel(0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0) << "the top cell: not above the top";
    s->SetMapContentYByLevel(14);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, hContent2 - hView2) << "the last cell: not past the end";
    s->SetMapContentYByLevel(7);
    const float y0 = Cell(7)->transform().anchoredPosition().y;
    // A cell's y is negative below the top, so -y0 is its depth and taking off half the view
    // centres it. With y0 = -900, a view of 1000 and content of 1500, the result is 400, inside 0
    // to 500. The upper limit is applied last, which is how short content ends up at a negative
    // offset.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, std::min(std::max(-y0 - hView2 / 2, 0.0f), hContent2 - hView2));
}

TEST_F(PackDetails, AWinBackHereAwardsTheLetterAndLightsTheNextCell) {
    SetPack0("SNOW DAY", 7);
    Open(0, 3);
    WinAndReturn(0);
    EXPECT_TRUE(Held());
    EXPECT_TRUE(s->IsAwarding());
    // This check and the one 0.2 s later bracket the end of the award: still held after about 2.0
    // s, released by about 2.2 s.
    h.Run(2.0f);
    EXPECT_TRUE(Held()) << "input held for the whole award";
    EXPECT_EQ(s->m_UTxMP_Progress->text(), "4/7");
    h.Run(0.2f);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(s->IsAwarding());
    EXPECT_EQ(States(), "CCCCILL");
    EXPECT_FLOAT_EQ(s->m_UImg_Progress->fillAmount(), 4.0f / 7 * 0.93f);
    EXPECT_EQ(s->targetWordContentScript->wordImgs[3]->material(), nullptr) << "W has its colour";
    EXPECT_NE(s->targetWordContentScript->wordImgs[4]->material(), nullptr);
    // The log also fixes the order of the steps. Its first entry is the stubbed level screen
    // opened by WinAndReturn, and the last sound belongs to the next cell.
    EXPECT_EQ(h.TakeLog(), "Game[enum 1,int 0,int 0] sound:chestfull sound:KeyIn sound:LevelBtn");
    EXPECT_EQ(s->gameObject()->FindChild("Effect_Tuowei(Clone)"), nullptr) << "the effects are gone";

    // a second return without progress does nothing
    h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, 0, 4});
    h.Run(0.6f);
    h.Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI);
    h.Frames(1);
    // The record still stands at 4, which the cells already show, so there is nothing to award.
    EXPECT_FALSE(Held());
}

TEST_F(PackDetails, TheLastWinFillsTheBarAndOpensTheChest) {
    SetPack0("SNOW DAY", 7);
    Open(0, 6);
    WinAndReturn(0);
    h.Run(1.2f);  // the letter lands
    EXPECT_TRUE(Held());
    h.Run(0.3f);  // 0.2 s wait, 0.3 s fill
    EXPECT_FLOAT_EQ(s->m_UImg_Progress->fillAmount(), 1);
    EXPECT_EQ(s->m_UTxMP_Progress->text(), "7/7");
    h.Run(0.9f);
    EXPECT_TRUE(Held()) << "held until the chest opens";
    // No cell is left to light, so chestfull_s follows here where the ordinary award plays
    // LevelBtn. Taking the log now leaves only the chest's opening for the next check.
    EXPECT_EQ(h.TakeLog(), "Game[enum 1,int 0,int 0] sound:chestfull sound:KeyIn sound:chestfull_s");
    h.Run(0.2f);
    EXPECT_FALSE(Held());
    EXPECT_EQ(h.TakeLog(), "OpenChest[enum 2,int 0]");
    EXPECT_EQ(States(), "CCCCCCC");
}

TEST_F(PackDetails, AnAwardCutShortLeavesNoHeldInputAndTheRecordShown) {
    SetPack0("SNOW DAY", 7);
    Open(0, 3);
    WinAndReturn(0);
    // Well inside the award, which lasts over two seconds, so the letter's effects and the held
    // input are still in play when the screen is covered.
    h.Run(0.7f);
    ASSERT_TRUE(Held());
    h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, 0, 4});  // hidden mid-award
    h.Run(0.6f);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(s->IsAwarding());
    // The same end state as an award that ran to its end: the record had already advanced, so
    // hiding the screen only skips the animation.
    EXPECT_EQ(States(), "CCCCILL");
    EXPECT_EQ(s->m_UTxMP_Progress->text(), "4/7");
    EXPECT_EQ(s->gameObject()->FindChild("Effect_Tuowei(Clone)"), nullptr);
}

TEST_F(PackDetails, AChestTakenWhileShownPlaysTheMarkOnce) {
    SetPack0("SNOW DAY", 7);
    // All seven levels are won but the chest is not yet taken, so the mark has to start hidden.
    Open(0, 7);
    SkeletonAnimation* ok = s->m_SkeletonGraphic_Ok.get();
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->gameObject()->activeSelf());
    int starts = 0;
    // Counting clip starts catches a replay, which the active flag alone would miss because the
    // mark stays visible.
    ok->onStart = [&starts](TrackEntry&) { ++starts; };
    // Only the data changes here and the screen is not reopened, so it has to pick up the change
    // while shown.
    Qiv_LocalData::GetInstance().AddLevelBagChestId(0);
    h.Run(1.0f);
    EXPECT_TRUE(ok->gameObject()->activeSelf());
    EXPECT_EQ(starts, 1);
    Qiv_LocalData::GetInstance().AddLevelBagChestId(1);  // another pack's chest
    h.Run(1.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(PackDetails, CellsOpenTheirLevelUnlessLocked) {
    SetPack0("SNOW DAY", 7);
    Open(0, 2);
    // The result of the tap is left unchecked; what matters is that the log stays empty.
    Input::Tap(Cell(5)->gameObject());
    h.Frames(2);
    EXPECT_EQ(h.TakeLog(), "") << "a locked cell takes no tap";
    ASSERT_TRUE(Input::Tap(Cell(2)->gameObject()));
    h.Run(0.6f);
    // The arguments are the entrance, the pack and the cell's own index, so tapping the third cell
    // passes 2.
    EXPECT_EQ(h.TakeLog(), "Game[enum 1,int 0,int 2] sound:LevelBtn");
    h.Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI);
    h.Run(0.6f);
    ASSERT_TRUE(Input::Tap(Cell(0)->gameObject())) << "won levels can be replayed";
    h.Run(0.6f);
    EXPECT_EQ(h.TakeLog(), "Game[enum 1,int 0,int 0] sound:LevelBtn");
}

TEST_F(PackDetails, RowsTheScreenCannotUseAreRefusedWithoutReadingOutOfRange) {
    SetPack0("SNOW DAY", 7);
    Open(0, 2);
    const std::string before = States();
    // Three ways to name no usable pack: no argument, text where a number is expected, and an id
    // with no row in the table.
    for (ValueList args : {ValueList{}, ValueList{"zero"}, ValueList{99}}) {
        // A new capture per round, so the count of exactly one message is not carried over from
        // the round before.
        LogCapture log;
        h.Manager().RetryOpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI, args);
        h.Run(0.6f);
        EXPECT_EQ(log.Count("UI_LevelBagDetails"), 1) << args.size();
        EXPECT_EQ(States(), before);
        EXPECT_EQ(s->m_Int_LevelId, 0);
    }
    h.Manager().CloseTopInUI();
    h.Run(0.6f);
    // Four letters for six levels: the cell count follows the row, and cells 4 and 5 simply show
    // no letter.
    SetPack0("SNOW", 6);
    LogCapture log;
    Open(0, 0);
    EXPECT_TRUE(log.Contains("only 4 letters"));
    ASSERT_EQ(s->m_List_Level.size(), 6u);
    EXPECT_TRUE(Cell(3)->m_UImg_Letter->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(4)->m_UImg_Letter->gameObject()->activeSelf());
    EXPECT_FALSE(Cell(5)->m_UImg_Letter->gameObject()->activeSelf());
}

// Every level a shipped pack's details screen opens exists, and a picture level has a picture per stage.
TEST(PackTable, EveryShippedOrdinaryPackHasALetterARecordAndPicturesPerLevel) {
    MenuHarness h;
    for (const LevelBagsConfigData& row : LevelBagsConfig::Instance()->dataArray) {
        // A row with a GameModel is not an ordinary pack and is left out of these checks.
        if (!row.GameModel.empty()) continue;
        int letters = 0;
        // The comparison adds 1 for a letter and 0 for a space, so "SNOW DAY" counts 7.
        for (char c : row.Title) letters += c != ' ';
        EXPECT_GE(letters, row.Count) << "pack " << row.id << " " << row.Title;
        for (int i = 0; i < row.Count; ++i) {
            auto level = Tool_Load::GetLevelBagData(row.id, i);
            ASSERT_TRUE(level) << "pack " << row.id << " level " << i;
            if (level->m_GameModel != GameModel::Picture) continue;
            // Stages are separated by bars, so there is one more stage than bars: "A|B|C" has two
            // bars and three stages.
            int stages = 1;
            for (char c : level->m_Str_Word) stages += c == '|';
            for (int k = 0; k < stages; ++k) {
                const std::string picture = Item_Game_WinterFun::PicturePath(row.id, i, k, false);
                EXPECT_TRUE(Assets::ResolveSprite(picture)) << "pack " << row.id << " level " << i << ": " << picture;
            }
        }
    }
}

// Every shipped pack's unlock level is a level index the main line reaches (the last index is its end).
TEST(PackTable, EveryShippedPackUnlocksWithinTheMainLine) {
    MenuHarness h;
    Qiv_Config* config = Qiv_Config::GetInstance();
    ASSERT_NE(config, nullptr);
    const int levels = config->GetLevelCount();
    ASSERT_GT(levels, 0);
    for (const LevelBagsConfigData& row : LevelBagsConfig::Instance()->dataArray) {
        const SubUI_Main_PersonalData_ThemeInfo info(row);
        // A pack without an unlock condition has no level to compare.
        if (info.unlockCondition) {
            EXPECT_LT(info.unlockCondition->count, levels) << "pack " << row.id << " " << row.Title;
        }
    }
}
