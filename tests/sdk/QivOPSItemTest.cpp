/*
 * Checks what a single strategy item does once it is shown or clicked: host requests, profile
 * counters, reported events, purchase bookkeeping and time windows. A test builds an item from a
 * node and a row, calls ActionShow or ActionClick, then feeds the host's answers by code and reads
 * the results from the profile and its stored copy. The longest path is a purchase: the click
 * stores a pending entry, the answer books or drops it, and after a restart a missing-order report
 * books what was left.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "sdk/QivOPSItem.h"
#include "tests/sdk/StrategyItemFixture.h"

using namespace strategy_items;

namespace {

constexpr int kNgsHas = QivInternalCode::AD_N_HAS;
constexpr int kNgsShow = QivInternalCode::AD_N_SHOW;
constexpr int kSplash = QivInternalCode::AD_SPLASH_SHOW;
constexpr int kVideo = QivInternalCode::AD_V_SHOW;
constexpr int kBuy = QivInternalCode::IAP_BUY;

using QivOPSItemTest = StrategyItemTest;

// ---- interstitials and splashes

TEST_F(QivOPSItemTest, InterstitialCountsItsShowWhenTheHostAnswersShow) {
    // The item asks for fill first and then requests the show, yet neither step counts; the
    // counters and the event wait for the host's show message.
    auto item = Item("on_lvCompleted", "ngs_a");
    item->ActionShow();
    EXPECT_EQ(host->TextsOf(kNgsHas), (std::vector<std::string>{"on_lvCompleted"}));
    EXPECT_EQ(host->TextsOf(kNgsShow), (std::vector<std::string>{"on_lvCompleted"}));
    EXPECT_TRUE(Events("OPS_SHOW").empty());  // reported on "show", not at the request
    EXPECT_EQ(Profile().USER_I_TIMES_NGS, 0);

    // Changed between request and answer, so the 4242 expected below proves that the tick is read
    // when show arrives.
    clock->SetTickCount(4242);
    for (const char* msg : {"show", "click", "success"}) Answer(kNgsShow, msg);
    EXPECT_EQ(Profile().USER_I_TIMES_NGS, 1);
    EXPECT_EQ(Hits("on_lvCompleted"), 1);
    EXPECT_EQ(Profile().USER_I_GAP_NGS, 4242);
    auto shows = Events("OPS_SHOW");
    ASSERT_EQ(shows.size(), 1u);
    // The middle part, the row id, stays empty for interstitials; videos and promotions fill it
    // in.
    EXPECT_EQ(Ops(shows[0]), "NGS||on_lvCompleted");
    EXPECT_FALSE(QivUCallback::Instance().HasListeners(kNgsShow));

    Answer(kNgsShow, "show");  // a late answer reaches nobody
    EXPECT_EQ(Profile().USER_I_TIMES_NGS, 1);
}

TEST_F(QivOPSItemTest, InterstitialWithoutFillRequestsAndCountsNothing) {
    ngsReady = false;
    Item("on_lvCompleted", "ngs_a")->ActionShow();
    EXPECT_EQ(host->Count(kNgsShow), 0);
    // A listener left behind here would count the next interstitial shown for some other item.
    EXPECT_FALSE(QivUCallback::Instance().HasListeners(kNgsShow));
    EXPECT_EQ(Hits("on_lvCompleted"), 0);
}

TEST_F(QivOPSItemTest, SplashAtResumeListensOn1285AndSuccessDropsEveryListener) {
    // The closing answer clears the whole listener list of the code, not just the item's own
    // entry. This foreign listener makes that visible: two before, none after cancel.
    QivUCallback::Instance().AddListener(kSplash, [](const std::string&) {});  // someone else's
    auto item = Item("nd_resume", "ngs_a");
    item->ActionShow();
    EXPECT_EQ(host->TextsOf(kSplash), (std::vector<std::string>{"nd_resume"}));
    EXPECT_EQ(host->Count(kNgsHas), 0);  // a splash does not ask for fill
    EXPECT_EQ(QivUCallback::Instance().ListenerCount(kSplash), 2u);
    EXPECT_EQ(Hits("nd_resume"), 0);

    Answer(kSplash, "show");
    EXPECT_EQ(Hits("nd_resume"), 1);
    EXPECT_EQ(Profile().USER_I_TIMES_NGS, 1);
    Answer(kSplash, "cancel");
    EXPECT_FALSE(QivUCallback::Instance().HasListeners(kSplash));
}

TEST_F(QivOPSItemTest, EditorInterstitialIsCountedBeforeTheRequestReturns) {
    qiv::Platform::Set(qiv::RuntimePlatform::WindowsEditor);
    // No answer is fed in: in the editor the show is counted and the listener gone by the time
    // ActionShow returns.
    Item("on_lvCompleted", "ngs_a")->ActionShow();
    EXPECT_EQ(Profile().USER_I_TIMES_NGS, 1);
    EXPECT_EQ(Hits("on_lvCompleted"), 1);
    EXPECT_FALSE(QivUCallback::Instance().HasListeners(kNgsShow));
    EXPECT_TRUE(host->calls().empty());
}

// ---- rewarded videos

TEST_F(QivOPSItemTest, RewardedVideoCompletesOnceWithTheAnswer) {
    struct Case {
        std::vector<const char*> answers;
        std::vector<bool> completions;
        int counted;  // hits and video count
    };
    // success and cancel close the video, while show, click and an empty answer do not. In the
    // second case the repeated success finds no listener, so the completion runs once and the
    // counters stay at 1.
    const Case cases[] = {
        {{"show", "cancel"}, {false}, 0},
        {{"show", "click", "success", "success"}, {true}, 1},
        {{"", "show"}, {}, 0},
    };
    for (const auto& c : cases) {
        Fresh();
        host->ClearCalls();
        Completions done;
        Item("v_shop", "v_a")->ActionClick(done.Callback());
        EXPECT_EQ(host->TextsOf(kVideo), (std::vector<std::string>{"v_shop"}));
        ASSERT_EQ(Events("OPS_CLICK").size(), 1u);
        EXPECT_EQ(Ops(Events("OPS_CLICK")[0]), "VIDEO|v_a|v_shop");

        for (const char* msg : c.answers) Answer(kVideo, msg);
        EXPECT_EQ(done.got, c.completions) << c.answers.back();
        EXPECT_EQ(Hits("v_shop"), c.counted);
        EXPECT_EQ(Profile().USER_I_TIMES_VIDEO, c.counted);
        EXPECT_EQ(Events("OPS_CLICK_SUC").size(), static_cast<std::size_t>(c.counted));
    }
}

TEST_F(QivOPSItemTest, TwoVideosInFlightShareTheFirstAnswer) {
    // Listeners belong to the code, not to one video: the first success completes both clicks, and
    // the second reaches nobody.
    Completions first, second;
    Item("v_shop", "v_a")->ActionClick(first.Callback());
    Item("v_shop", "v_a")->ActionClick(second.Callback());
    Answer(kVideo, "success");
    Answer(kVideo, "success");
    EXPECT_EQ(first.got, (std::vector<bool>{true}));
    EXPECT_EQ(second.got, (std::vector<bool>{true}));
}

// ---- purchases

TEST_F(QivOPSItemTest, PromotionPurchaseIsPendingUntilAnsweredThenBooked) {
    auto item = Item("ps_map", "pro_a");
    item->ActionShow();  // starts the Normal window
    ASSERT_EQ(Events("OPS_SHOW").size(), 1u);
    EXPECT_EQ(Ops(Events("OPS_SHOW")[0]), "GUIDE|pro_a|ps_map");

    Completions done;
    item->ActionClick(done.Callback());
    EXPECT_EQ(host->TextsOf(kBuy), (std::vector<std::string>{"com.qiv.pro499"}));
    EXPECT_EQ(Ops(Events("OPS_CLICK").at(0)), "GUIDE|pro_a|ps_map");
    // A purchase counts its hit at the click, before the host has answered; a video counts it at
    // success.
    EXPECT_EQ(Hits("ps_map"), 1);
    EXPECT_TRUE(done.got.empty());
    // The pending entry is the whole row, node included, and already stored.
    auto stored = Stored();
    // Pending entries are keyed by product id and hold the row as JSON. The node is kept with it
    // because a booking after a restart reports its event from this entry.
    ASSERT_EQ(stored.m_Dic_MissingOrder.count("com.qiv.pro499"), 1u);
    QivOPSItemModel row;
    ASSERT_TRUE(qiv::FromJsonText(stored.m_Dic_MissingOrder["com.qiv.pro499"], row));
    EXPECT_EQ(row.ID, "pro_a");
    EXPECT_EQ(row.NODE, "ps_map");
    EXPECT_EQ(row.TIME_LOOP, "86400");

    // Moves the clock so that show time and purchase time differ. The booking sets the window
    // start to purchase time plus TIME_LOOP, which is 100 + 86400 seconds after kWed0900,
    // replacing the start made by the show.
    SetNow(kWed0900 + 100);
    Answer(kBuy, "true");
    EXPECT_EQ(done.got, (std::vector<bool>{true}));
    EXPECT_FALSE(QivUCallback::Instance().HasListeners(kBuy));
    auto& d = Profile();
    EXPECT_TRUE(d.m_Dic_MissingOrder.empty());
    EXPECT_EQ(d.USER_I_STATUS_REMOVEADS, 1);
    EXPECT_EQ(d.USER_I_STATUS_SUB, 0);  // only the first marker counts
    EXPECT_EQ(d.USER_I_TIMES_IAP, 1);
    EXPECT_FLOAT_EQ(d.USER_F_AMOUNT_IAP, 4.99f);
    EXPECT_EQ(d.m_List_TAG, (std::vector<std::string>{"pro_a_ACTION_BUY", "pro_a_SHOW_BUY"}));
    ASSERT_NE(d.GetEffectiveTime("pro_a"), nullptr);
    EXPECT_EQ(d.GetEffectiveTime("pro_a")->startTime, kWed0900 + 100 + 86400);
    ASSERT_EQ(Events("OPS_CLICK_SUC").size(), 1u);
    EXPECT_EQ(Ops(Events("OPS_CLICK_SUC")[0]), "GUIDE|pro_a|ps_map");
    // Written at once.
    EXPECT_EQ(Stored().USER_I_STATUS_REMOVEADS, 1);
    EXPECT_TRUE(Stored().m_Dic_MissingOrder.empty());
}

TEST_F(QivOPSItemTest, RefusedPurchaseCompletesFalseAndBooksNothing) {
    Completions done;
    Item("ps_map", "pro_a")->ActionClick(done.Callback());
    // A refusal also clears the pending entry, in memory and in the store; if it stayed, a later
    // missing-order report could book a purchase that never happened.
    Answer(kBuy, "false");
    EXPECT_EQ(done.got, (std::vector<bool>{false}));
    EXPECT_TRUE(Profile().m_Dic_MissingOrder.empty());
    EXPECT_TRUE(Stored().m_Dic_MissingOrder.empty());
    EXPECT_EQ(Profile().USER_I_TIMES_IAP, 0);
    EXPECT_TRUE(Events("OPS_CLICK_SUC").empty());
}

TEST_F(QivOPSItemTest, EditorPurchaseCompletesInsideTheRequestAndLeavesNoPendingEntry) {
    // In the editor the answer arrives inside the request, so the pending entry has to be written
    // before the request is made. Written afterwards, it would outlive its own booking.
    qiv::Platform::Set(qiv::RuntimePlatform::OSXEditor);
    Completions done;
    Item("ps_map", "pro_a")->ActionClick(done.Callback());
    EXPECT_EQ(done.got, (std::vector<bool>{true}));
    EXPECT_TRUE(Profile().m_Dic_MissingOrder.empty());
    EXPECT_TRUE(Stored().m_Dic_MissingOrder.empty());
    EXPECT_EQ(Profile().USER_I_TIMES_IAP, 1);
    EXPECT_EQ(Hits("ps_map"), 1);
}

TEST_F(QivOPSItemTest, ClicksWithNothingToBuyOrPlayCompleteFalseAtOnce) {
    struct Case {
        const char* id;
        bool warns;
    };
    // The promotion without a product id is a configuration error and gets logged; an interstitial
    // has nothing to click and stays quiet. Both complete with false, and no click is reported.
    const Case cases[] = {{"pro_noid", true}, {"ngs_a", false}};
    for (const auto& c : cases) {
        qiv::LogCapture log;
        Completions done;
        Item("ps_map", c.id)->ActionClick(done.Callback());
        EXPECT_EQ(done.got, (std::vector<bool>{false})) << c.id;
        EXPECT_EQ(log.Contains("内购失败，商品ID为空 - 检查配置表"), c.warns) << c.id;
        EXPECT_EQ(host->Count(kBuy), 0);
        EXPECT_TRUE(Events("OPS_CLICK").empty());
    }
    Completions none;
    QivOPSItem("ps_map", nullptr).ActionClick(none.Callback());
    EXPECT_EQ(none.got, (std::vector<bool>{false}));
    QivOPSItem("ps_map", nullptr).ActionClick(nullptr);  // an absent completion is skipped
}

TEST_F(QivOPSItemTest, PendingPurchaseSurvivesARestartAndIsBookedByOneMissingOrder) {
    Item("ps_map", "pro_a")->ActionClick(nullptr);  // the answer is lost with the app
    Restart();
    ASSERT_EQ(Profile().m_Dic_MissingOrder.count("com.qiv.pro499"), 1u);
    host->ClearCalls();

    // The report brings just a product id. Price, remove-ads marker and node come from the row
    // kept in the pending entry, and booking removes that entry.
    Answer(QivInternalCode::EV_CATCH_MISSING_ORDER, "com.qiv.pro499");
    auto& d = Profile();
    EXPECT_EQ(d.USER_I_TIMES_IAP, 1);
    EXPECT_FLOAT_EQ(d.USER_F_AMOUNT_IAP, 4.99f);
    EXPECT_EQ(d.USER_I_STATUS_REMOVEADS, 1);
    ASSERT_EQ(Events("OPS_CLICK_SUC").size(), 1u);
    EXPECT_EQ(Ops(Events("OPS_CLICK_SUC")[0]), "GUIDE|pro_a|ps_map");  // the stored node
    EXPECT_TRUE(d.m_Dic_MissingOrder.empty());
    EXPECT_TRUE(Stored().m_Dic_MissingOrder.empty());

    // The repeated id no longer has an entry, and the empty and unknown ids never had one, so the
    // purchase count stays at 1.
    for (const char* product : {"com.qiv.pro499", "", "com.qiv.unknown"})
        Answer(QivInternalCode::EV_CATCH_MISSING_ORDER, product);
    EXPECT_EQ(d.USER_I_TIMES_IAP, 1);
    EXPECT_EQ(Events("OPS_CLICK_SUC").size(), 1u);
}

// ---- items' parameters and windows

TEST_F(QivOPSItemTest, ItemsAndInfosReadTheRowsPairs) {
    auto item = Item("ps_map", "pro_a");
    auto items = item->GetItems();
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)["coin"], "500");
    EXPECT_EQ(item->GetInfos()->at("coin_max"), "900");
    // A row without pairs gives an empty map, while an item without a row gives no map at all;
    // callers must tell the two apart.
    EXPECT_TRUE(Item("ps_map", "ngs_a")->GetInfos()->empty());
    EXPECT_FALSE(QivOPSItem("ps_map", nullptr).GetItems());
    EXPECT_FALSE(QivOPSItem("ps_map", nullptr).GetInfos());
}

TEST_F(QivOPSItemTest, WindowsStartOncePerItem) {
    auto row = [](const char* loop, const char* start, const char* end) {
        auto m = std::make_shared<QivOPSItemModel>();
        m->ID = std::string("w_") + loop;
        m->STYLE = "promotion";
        m->LOOP_TYPE = loop;
        m->TIME_START = start;
        m->TIME_END = end;
        return m;
    };
    struct Case {
        std::shared_ptr<QivOPSItemModel> model;
        std::optional<std::int64_t> start;  // nothing: no record
    };
    // Normal and LimitStart_noLoop record the time of the first show. Weekly records the start of
    // its slot instead: 1-10 is Monday 10:00, earlier in the week than the Wednesday on which the
    // item is shown. NoCD and an empty type keep no record.
    const Case cases[] = {
        {row("Normal", "", ""), kWed0900},
        {row("Weekly", "1-10", "5-12"), kMon1000},
        {row("LimitStart_noLoop", "20261220", "20261231"), kWed0900},
        {row("NoCD", "", ""), std::nullopt},
        {row("", "", ""), std::nullopt},
    };
    for (const auto& c : cases) {
        QivOPSItem item("ps_map", c.model);
        item.ActionShow();
        // If the second show rewrote the record, its start would move on by 50 seconds.
        SetNow(kWed0900 + 50);
        item.ActionShow();  // the second show finds the record
        SetNow(kWed0900);
        int records = 0;
        for (const auto& w : Profile().m_List_EffectiveTime) records += w.id == c.model->ID;
        EXPECT_EQ(records, c.start ? 1 : 0) << c.model->LOOP_TYPE;
        if (c.start) {
            EXPECT_EQ(Profile().GetEffectiveTime(c.model->ID)->startTime, *c.start);
        }
    }

    qiv::LogCapture log;
    QivOPSItem early("ps_map", row("LimitStart_noLoop", "20270101", "20270131"));
    // Needs an id of its own, as the loop above has already left a record under
    // w_LimitStart_noLoop.
    early.m_QivOPSItemModel->ID = "w_early";
    early.InitOPSEffectiveTime();
    EXPECT_TRUE(log.Contains("LimitStart_noLoop还没到激活时间"));
    EXPECT_EQ(Profile().GetEffectiveTime(early.m_QivOPSItemModel->ID), nullptr);
}

TEST_F(QivOPSItemTest, EndTimePerLoopType) {
    struct Case {
        const char* loop;
        const char* time;
        const char* timeEnd;
        std::int64_t recordStart;  // -1: no record
        bool filtered;
        std::int64_t expected;
        bool ended;
    };
    // Normal and LimitStart_noLoop give start + TIME - now: started 600 seconds ago with 3600
    // leaves 3000, started 4000 seconds ago gives -400. Weekly counts to this week's end slot:
    // from Wednesday 09:00, 5-12 is Friday 12:00, two days and three hours ahead, and 3-8 was an
    // hour ago. -1 also stands for no window: no record, a filtered one, a TIME_END without an
    // hour, or a type without windows. IsEnded is true when a window exists and has zero or less
    // left.
    const Case cases[] = {
        {"Normal", "3600", "", kWed0900 - 600, false, 3000, false},
        {"Normal", "3600", "", kWed0900 - 4000, false, -400, true},  // over until the next decision
        {"Normal", "3600", "", kWed0900 - 3600, false, 0, true},     // ends this second
        {"LimitStart_noLoop", "7200", "", kWed0900, false, 7200, false},
        {"Weekly", "", "5-12", kMon1000, false, 2 * 86400 + 3 * 3600, false},
        {"Weekly", "", "3-8", kMon1000, false, -3600, true},  // this week's end hour has passed
        {"Weekly", "", "5", kMon1000, false, -1, false},       // no hour part: no window
        {"NoCD", "3600", "", kWed0900, false, -1, false},
        {"", "3600", "", kWed0900, false, -1, false},
        {"Normal", "3600", "", -1, false, -1, false},
        {"Normal", "3600", "", kWed0900, true, -1, false},
        // A window one second past its end reads -1 like "no window", yet it has ended.
        {"Normal", "3600", "", kWed0900 - 3601, false, -1, true},
        // A damaged stored start far in the future: still far ahead, never wrapped round to the past.
        {"Normal", "3600", "", std::numeric_limits<std::int64_t>::max(), false,
         std::numeric_limits<std::int64_t>::max() - kWed0900, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto m = std::make_shared<QivOPSItemModel>();
        m->ID = "end_" + std::to_string(n++);
        m->LOOP_TYPE = c.loop;
        m->TIME = c.time;
        m->TIME_END = c.timeEnd;
        // Written straight into the profile, so that any start can be tried. With the largest
        // 64-bit value, start + 3600 would overflow; the end is expected to stop at that largest
        // value, which leaves max - now.
        if (c.recordStart >= 0) Profile().m_List_EffectiveTime.push_back({m->ID, c.recordStart, c.filtered});
        const QivOPSItem item("ps_map", m);
        EXPECT_EQ(item.GetEndTime(), c.expected) << c.loop << " " << c.timeEnd << " " << c.recordStart;
        EXPECT_EQ(item.IsEnded(), c.ended) << c.loop << " " << c.timeEnd << " " << c.recordStart;
    }
}

}  // namespace
