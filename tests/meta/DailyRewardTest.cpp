// The daily reward on the start scene with its shipped template, at a fixed local date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "framework/Dot.h"
#include "meta/UI_DailyReward.h"
#include "support/RewardHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using State = Item_DailyPrize::E_State;
using MaskType = Canvas_Mask::E_MaskType;
constexpr const char* kRoot = "Canvas_DailyReward(Clone)/";
// 2026-03-14 10:00 local.
constexpr std::int64_t kNow = 1773482400;

// The record goes to the base constructor, so it is in place before a screen opens. The clock
// member is built after that base but before the constructor body, which fixes the date before
// opening the pop-up.
struct Daily : RewardHarness {
    std::shared_ptr<FakeDeviceClock> clock = FakeDeviceClock::Install();
    // The last claim is held as year, month, day. The default of zeros matches no real date, so
    // today counts as unclaimed.
    explicit Daily(int index, std::vector<int> last = {0, 0, 0}) : RewardHarness(Record(index, std::move(last))) {
        clock->SetLocalSeconds(kNow);
        h.Mount(E_UIType::DailyReward);
        h.Stub(E_UIType::Main);
        h.Manager().OpenRootUI(E_UIType::Main);
        h.Run(0.5f);
        h.Manager().OpenUI(E_UIType::DailyReward, E_UIKinds::PopUi);
        h.Run(0.6f);
        h.TakeLog();
        TakeGrants();
    }
    // Puts the device clock back, so the fixed date does not outlive the case that set it.
    ~Daily() { DeviceClock::Reset(); }
    static Qiv_LocalData Record(int index, std::vector<int> last) {
        Qiv_LocalData r = MenuHarness::NewRecord();
        r.m_Int_CurLevel = 9;
        r.m_Int_DailyPrizeIndex = index;
        r.m_DailyPrizeLastTime = std::move(last);
        return r;
    }
    UI_DailyReward* screen() { return h.Screen<UI_DailyReward>(E_UIType::DailyReward); }
    // One letter per cell: R received, T tomorrow, N ahead, D today.
    std::string Cells() {
        std::string out;
        // The enum's value picks the letter, so "RTND" must keep the order of E_State: 0 gives R,
        // 1 T, 2 N and 3 D. A reordered enum would silently change the meaning of the expected
        // strings.
        for (auto& cell : screen()->m_Array_DailyPrize) out += "RTND"[static_cast<int>(cell->m_E_State)];
        return out;
    }
    bool DoubleShown() { return screen()->m_URTrans_DoubleBtn->activeSelf(); }
    // A failed ASSERT_TRUE leaves just this helper, and the calling test goes on. The three frames
    // let the button's handler run before the caller checks its effects.
    void Tap(const char* button) {
        ASSERT_TRUE(h.Tap(std::string(kRoot) + button));
        h.Frames(3);
    }
};

}  // namespace

TEST(DailyReward, TodayMarksTheCellsAndTheDaySevenBlock) {
    struct Case {
        // The day of the cycle, from 1 to 7. Days 1 to 6 have a cell each, and day 7 has a block
        // of its own, which is why the strings hold six letters.
        int index;
        const char* cells;
        bool day7Tomorrow;
        const char* day7Sprite;
        const char* day3Sprite;
        bool doubled;  // the video double is offered
        // The claim button stands at x 0 when it is alone and moves to -256 when the double button
        // is shown beside it. Its height stays the same.
        Vec2 claim;
    };
    // On day 4 the first three cells are received, the fourth is today and the fifth tomorrow. On
    // day 6 tomorrow falls on the day 7 block, so its mark is lit instead of a cell's. The third
    // cell has its special background while it is still ahead and the common one once received.
    const Case cases[] = {
        {1, "DTNNNN", false, "Reward/day7", "Reward/day_cell_day3", true, {-256, -698}},
        {2, "RDTNNN", false, "Reward/day7", "Reward/day_cell_day3", false, {0, -698}},
        {4, "RRRDTN", false, "Reward/day7", "Reward/day_cell", false, {0, -698}},
        {6, "RRRRRD", true, "Reward/day7", "Reward/day_cell", false, {0, -698}},
        {7, "RRRRRR", false, "Reward/day7_today", "Reward/day_cell", true, {-256, -698}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Daily d(c.index);
        EXPECT_EQ(d.Cells(), c.cells);
        for (std::size_t k = 0; k < 6; ++k) {
            Item_DailyPrize* cell = d.screen()->m_Array_DailyPrize[k].get();
            const bool received = c.cells[k] == 'R';
            EXPECT_EQ(cell->m_USkeGra_Dui->gameObject()->activeSelf(), received) << k;
            EXPECT_FLOAT_EQ(cell->m_UImg_Mask->color().a, received ? 0.6f : 0.f) << k;
            EXPECT_EQ(cell->m_UGObj_ComeTomorrwBackground->activeSelf(), c.cells[k] == 'T') << k;
        }
        EXPECT_EQ(d.screen()->m_UGObj_ComeTomorrwBackgroundDay7->activeSelf(), c.day7Tomorrow);
        EXPECT_EQ(d.screen()->m_UImg_BackgroundInDay7->sprite(), c.day7Sprite);
        EXPECT_EQ(d.screen()->m_Array_DailyPrize[2]->m_UImg_Background->sprite(), c.day3Sprite);
        EXPECT_EQ(d.DoubleShown(), c.doubled);
        EXPECT_EQ(d.screen()->m_URTrans_ReceiveBtn->transform().anchoredPosition().x, c.claim.x);
        EXPECT_EQ(d.screen()->m_URTrans_ReceiveBtn->transform().anchoredPosition().y, c.claim.y);
        // the cell of today shows its reward; day 7 its three counts and the player's lucky card
        EXPECT_EQ(RewardHarness::TextAt(d.screen()->m_Array_DailyPrize[0]->gameObject(), "Count"), "+20");
        // Matches the 100 coins that the day 7 claim in the next test grants.
        EXPECT_EQ(d.screen()->m_UTxMP_PropBCountInDay7->text(), "x100");
        EXPECT_EQ(d.screen()->m_UImg_Day7LuckyLetter->sprite(), "LuckyLetterIcon/Lucky-Letter_A");
    }
}

TEST(DailyReward, AClaimGrantsTodayMovesTheCycleOnAndStoresTheDate) {
    struct Case {
        int index;
        std::vector<int> last;
        const char* grants;
        // A day without coins sends no FlyCoin, so the lucky card of day 4 expects an empty list.
        const char* events;
        int next;
    };
    // The index moves on by one whatever the gap since the last claim, and 7 wraps round to 1.
    const Case cases[] = {
        {1, {0, 0, 0}, "resGet daily coin 20", "FlyCoin int 20", 2},
        {3, {2026, 3, 11}, "resGet daily coin 40", "FlyCoin int 40", 4},  // three days away: the next day
        {4, {2026, 3, 13}, "resGet daily lucky 1", "", 5},
        {7, {2026, 3, 13}, "resGet daily coin 100, resGet daily hint 3, resGet daily lucky 2", "FlyCoin int 100", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Daily d(c.index, c.last);
        d.Tap("UBtn_Claim");
        EXPECT_EQ(d.TakeGrants(), c.grants);
        // The grant, the index and the date are all in the record straight after the tap, before
        // the pop-up closes.
        EXPECT_EQ(d.h.Data().m_Int_DailyPrizeIndex, c.next);
        EXPECT_EQ(d.h.Data().m_DailyPrizeLastTime, (std::vector<int>{2026, 3, 14}));
        EXPECT_TRUE(RewardHarness::Mask(MaskType::Animation));  // until the pop-up has gone
        d.h.Run(1.0f);
        // The pop-up is still up one second after the claim and gone after two. Input stays
        // blocked for that whole wait, so a second tap cannot claim again.
        EXPECT_EQ(d.h.Chain(), "DailyReward<Main");
        d.h.Run(1.0f);
        EXPECT_EQ(d.h.Chain(), "Main");
        EXPECT_FALSE(RewardHarness::Mask(MaskType::Animation));
        EXPECT_EQ(d.TakeEvents(), c.events);
        // The search is for one phrase, so the two sounds must be next to each other and in this
        // order.
        EXPECT_EQ(d.h.TakeLog().find("sound:BoxClaim sound:correct") != std::string::npos, true);
    }
}

// A root screen opened while the claim waits to close hides the pop-up first: input comes back and the
// late close never closes that screen.
TEST(DailyReward, HiddenBeforeItsCloseTheClaimReleasesInput) {
    for (int index : {1, 7}) {
        SCOPED_TRACE(index);
        Daily d(index);
        d.h.Stub(E_UIType::Shop);
        d.Tap("UBtn_Claim");
        EXPECT_TRUE(RewardHarness::Mask(MaskType::Animation));
        // 0.3 seconds falls inside the wait before the close, as the claim test still finds the
        // pop-up after a full second.
        d.h.Run(0.3f);
        d.h.Manager().OpenRootUI(E_UIType::Shop);
        d.h.Frames(2);
        EXPECT_FALSE(RewardHarness::Mask(MaskType::Animation));
        // Runs past the moment when the claim would have closed its pop-up, so a leftover close
        // would show up as a missing Shop.
        d.h.Run(2.0f);
        EXPECT_EQ(d.h.Chain(), "Shop");
        EXPECT_FALSE(RewardHarness::Mask(MaskType::Animation));
    }
}

TEST(DailyReward, ADaySevenVideoDoublesAllThree) {
    Daily d(7);
    d.Tap("UBtn_Double");
    d.h.Run(0.6f);  // the wait before the video
    EXPECT_TRUE(RewardHarness::Mask(MaskType::SDK));
    d.AnswerVideo("success");
    // Twice the plain day 7 grants of 100, 3 and 2, under the source "dailyVideo" instead of
    // "daily".
    EXPECT_EQ(d.TakeGrants(), "resGet dailyVideo coin 200, resGet dailyVideo hint 6, resGet dailyVideo lucky 4");
    d.h.Run(2.0f);
    EXPECT_EQ(d.TakeEvents(), "FlyCoin int 200");
    EXPECT_EQ(d.h.Chain(), "Main");
    // The video replaces the plain claim: it moves the cycle on from 7 to 1 as well.
    EXPECT_EQ(d.h.Data().m_Int_DailyPrizeIndex, 1);
}

TEST(DailyReward, WithoutAVideoTheTapEndsAfterHalfASecondWithNothing) {
    Daily d(1);
    // The answer is set before the tap, because the tap is what leads to the question.
    d.host->Answer(QivInternalCode::AD_V_HAS, "");
    d.Tap("UBtn_Double");
    EXPECT_TRUE(RewardHarness::Mask(MaskType::SDK));
    d.h.Run(0.6f);
    EXPECT_FALSE(RewardHarness::Mask(MaskType::SDK));
    EXPECT_EQ(d.TakeGrants(), "");
    // The index has not moved, so the day is not used up by the failed attempt.
    EXPECT_EQ(d.h.Data().m_Int_DailyPrizeIndex, 1);
    EXPECT_EQ(d.h.Chain(), "DailyReward<Main");
    d.Tap("UBtn_Claim");  // still claimable plainly
    EXPECT_EQ(d.TakeGrants(), "resGet daily coin 20");
}

TEST(DailyReward, TheMenuQueuesItPastLevelSevenOncePerDay) {
    Daily d(2, {2026, 3, 13});
    // Closes the pop-up that the fixture opened. Shown() would otherwise be true before the first
    // case.
    d.h.Manager().CloseTopInUI();
    d.h.Run(0.5f);
    struct Case {
        int level;
        std::vector<int> last;
        bool opens;
    };
    // Level 7 fails on the level, level 8 with today's date fails on the date, and level 8 with
    // yesterday's date opens. The opening case must stay last, because nothing closes the pop-up
    // between cases.
    for (const Case& c : {Case{7, {2026, 3, 13}, false}, Case{8, {2026, 3, 14}, false}, Case{8, {2026, 3, 13}, true}}) {
        SCOPED_TRACE(c.level);
        d.h.Data().m_Int_CurLevel = c.level;
        d.h.Data().m_DailyPrizeLastTime = c.last;
        Dot::OpenDailyPrize();
        d.h.Run(0.6f);
        EXPECT_EQ(d.h.Shown(E_UIType::DailyReward), c.opens);
    }
}
