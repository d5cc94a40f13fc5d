/*
 * Turns requests for a node into answers against a scripted host and a fake clock, and checks
 * which item is chosen, what is logged and how recorded display windows move. The fixture loads
 * one document into the QivOPStrategy singleton; tests then vary the host's answers, the profile
 * and the time, and ask through GetOPSItem or call SetffectiveTime directly for the window
 * arithmetic. The document, the profile and the clock are shared between the cases of a table, so
 * each table loop restores what it depends on before its next case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/platform/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivOPSNode.h"

namespace {

// The three instants lie in one week: kWed1100 is 7200 seconds after kWed0900, and kMon1000 is 47
// hours before it. Wednesday 09:00 is therefore the last full hour of a span from Monday 10:00 to
// Wednesday 10:00.
constexpr std::int64_t kWed0900 = 1798016400;  // Wednesday 2026-12-23 09:00 UTC
constexpr std::int64_t kWed1100 = 1798023600;
constexpr std::int64_t kMon1000 = 1797847200;  // Monday 2026-12-21 10:00 UTC

class StrategyDecision : public ::testing::Test {
  public:
    // The clock has to be installed before SetNow, which writes through it. The platform is fixed
    // to Android.
    void SetUp() override {
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        clock = qiv::FakeDeviceClock::Install();
        SetNow(kWed0900);
        host = qiv::ScriptedHost::Install();
        // With this answer the tagged log prints, which the tests that look for log fragments
        // depend on.
        host->Answer(792, "true");
        // These callbacks read the fixture's fields when the host is asked, not when they are
        // registered. A test can therefore change utc, ngsReady or videoReady after SetUp and the
        // next request sees the new value.
        host->AnswerWith(790, [this](const std::string&) { return std::to_string(utc); });
        host->AnswerWith(1281, [this](const std::string&) { return ngsReady ? "true" : ""; });
        host->AnswerWith(1283, [this](const std::string&) { return videoReady ? "true" : ""; });
        qiv::Assets::SetRoot(QIV_FIXTURES);
        auto text = qiv::Assets::LoadText("strategy/decision");
        ASSERT_TRUE(text);
        ASSERT_TRUE(QivOPStrategy::Instance().Load(*text));
    }

    // Moves the host's time and the device clock together. Zero or a negative value reaches the
    // host's answer unchanged but leaves the device clock at kWed0900, so SetNow(0) plays a
    // missing network time on a device that still has a sensible date.
    void SetNow(std::int64_t seconds) {
        utc = seconds;
        clock->SetUtcSeconds(seconds > 0 ? seconds : kWed0900);
    }
    QivDUserData& Profile() { return QivDUserData::GetInstance(); }
    // Appends a record and replaces nothing, so a test that reuses an id clears the list first.
    void Window(const std::string& id, std::int64_t start, bool filtered = false) {
        Profile().m_List_EffectiveTime.push_back({id, start, filtered});
    }
    // The chosen item's id, or "-" for nothing.
    std::string Ask(const std::string& node, const std::string& style = "") {
        // Each request builds a new QivOPSNode, so whatever carries over from one request to the
        // next lives in the shared profile and document. The two checks below also hold when a
        // sub-node made the choice: the answer and its row must name the node that was asked for.
        auto item = QivOPSNode().GetOPSItem(node, style);
        if (!item) return "-";
        EXPECT_EQ(item->m_Node, node);
        EXPECT_EQ(item->m_QivOPSItemModel->NODE, node);
        return item->m_QivOPSItemModel->ID;
    }
    // Every answer of many requests.
    std::set<std::string> AskMany(const std::string& node, int times = 60) {
        std::set<std::string> seen;
        for (int i = 0; i < times; ++i) seen.insert(Ask(node));
        return seen;
    }

    std::shared_ptr<qiv::FakeDeviceClock> clock;
    std::shared_ptr<qiv::ScriptedHost> host;
    // The host's answer to request 790. A test may assign it directly, without SetNow, to make the
    // host and the device clock disagree.
    std::int64_t utc = 0;
    bool ngsReady = true;
    bool videoReady = true;
};

TEST_F(StrategyDecision, DecisionTable) {
    struct Case {
        const char* what;
        std::function<void(StrategyDecision&)> setup;
        const char* node;
        const char* style;
        std::set<std::string> answers;  // every answer seen over repeated requests
        const char* logged;             // a fragment of the log, or ""
    };
    auto none = [](StrategyDecision&) {};
    // Times are relative to kWed0900. A start 10 seconds ago puts promo_a inside its window; a
    // piggyBank record 100 seconds ahead is still a cooldown, while one at exactly kWed0900 is
    // already over.
    const Case cases[] = {
        {"jump only", none, "n_jump", "", {"-"}, " 特殊字段 jump=跳空 "},
        {"jump with an item never shown", none, "n_jump_item", "", {"-"}, ""},
        {"jump with an item in its window",
         [](StrategyDecision& t) { t.Window("promo_a", kWed0900 - 10); },
         "n_jump_item",
         "",
         {"-", "promo_a"},
         ""},
        {"two items in their windows: the first written wins",
         [](StrategyDecision& t) {
             // promo_b is recorded first, yet promo_a is the expected answer: the order of the
             // records must not decide, only the order in which the rule writes the items.
             t.Window("promo_b", kWed0900 - 10);
             t.Window("promo_a", kWed0900 - 10);
         },
         "n_two",
         "",
         {"promo_a"},
         ""},
        {"weight -1 removes, weight 0 is never drawn", none, "n_weights", "", {"vid"}, ""},
        {"only zero weights and no defaultFill", none, "n_zero", "", {"-"}, ""},
        {"only zero weights fall back to defaultFill", none, "n_zero_fill", "", {"vid"}, ""},
        {"no network time drops promotions and piggy banks",
         [](StrategyDecision& t) { t.SetNow(0); },
         "n_net",
         "",
         {"vid"},
         " 没网络，去除促销～ "},
        {"an interstitial", none, "n_ngs", "ngs", {"ngs_a"}, ""},
        {"a remove-ads player gets no interstitial",
         [](StrategyDecision& t) { t.Profile().USER_I_STATUS_REMOVEADS = 1; },
         "n_ngs",
         "ngs",
         {"-"},
         " 用户去广告状态 ID = ngs_a"},
        {"no interstitial ready", [](StrategyDecision& t) { t.ngsReady = false; }, "n_ngs", "", {"-"}, ""},
        {"no video ready", [](StrategyDecision& t) { t.videoReady = false; }, "n_weights", "", {"-"}, ""},
        {"a style mismatch does not try the next rule",
         none,
         "n_style",
         "video",
         {"-"},
         " 没有相同STYLE = video"},
        {"the style asked for", none, "n_style", "promotion", {"promo_plain"}, ""},
        {"a failing condition lets the next rule decide", none, "n_cond", "", {"vid_b"}, ""},
        {"a passing condition decides",
         [](StrategyDecision& t) { t.Profile().USER_I_LV = 5; },
         "n_cond",
         "",
         {"vid"},
         ""},
        {"glPart whose sub-node fails aborts", none, "n_gl_abort", "", {"-"}, "glPart 有ID在CD时间 中断交易"},
        {"glPart whose sub-node has no candidate continues", none, "n_gl_continue", "", {"vid"}, ""},
        {"glPart whose sub-node chooses answers its id", none, "n_gl_id", "", {"vid_b"}, "glPart 返回ID"},
        {"glPart naming its own node", none, "n_gl_loop", "", {"vid"}, "循环引用 NODE = n_gl_loop"},
        {"glPart naming no node", none, "n_gl_nowhere", "", {"vid"}, "找不到 NODE = nowhere"},
        {"a missing item id", none, "n_ghost", "", {"-"}, " OPSITEMLIST配置表 找不到 ID = ghost"},
        {"a node without rules", none, "no_such_node", "", {"-"}, ""},
        {"the piggy cooldown answers nothing for the whole request",
         [](StrategyDecision& t) { t.Window("piggyBank", kWed0900 + 100); },
         "n_piggy",
         "",
         {"-"},
         " 存钱罐在CD时间内 "},
        {"after the piggy cooldown",
         [](StrategyDecision& t) { t.Window("piggyBank", kWed0900); },
         "n_piggy",
         "",
         {"vid", "piggy"},
         ""},
        {"Weekly before its start hour", none, "n_weekly", "", {"-"}, ""},
        {"Weekly after its start hour",
         [](StrategyDecision& t) { t.SetNow(kWed1100); },
         "n_weekly",
         "",
         {"weekly"},
         ""},
        {"Weekly without a start hour stays",
         none,
         "n_weekly_bad",
         "",
         {"weekly_bad"},
         " 配置表异常 - 来自 OPSITEMLIST - ID = weekly_bad"},
        {"LimitStart outside its dates", none, "n_limited", "", {"-"}, ""},
        {"LimitStart inside its window but outside its dates",
         [](StrategyDecision& t) { t.Window("limited", kWed0900 - 10); },
         "n_limited",
         "",
         {"limited"},
         ""},
        {"LimitStart inside its dates", none, "n_limited_now", "", {"limited_now"}, ""},
        {"weights that are not whole numbers are never drawn", none, "n_bad_weight", "", {"ngs_a"}, ""},
        {"an item used up",
         [](StrategyDecision& t) { t.Window("promo_a", kWed0900 - 10, true); },
         "n_normal",
         "",
         {"-"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run on one fixture object, so the document, the time and the readiness flags
        // are restored here. The case's own setup has to come after that, or its changes would be
        // overwritten.
        qiv::Engine::Reset();
        auto text = qiv::Assets::LoadText("strategy/decision");
        ASSERT_TRUE(QivOPStrategy::Instance().Load(*text));
        SetNow(kWed0900);
        ngsReady = videoReady = true;
        c.setup(*this);
        // Opened after the setup, so only lines logged by the requests count.
        qiv::LogCapture log;
        std::set<std::string> seen;
        // A request may draw at random, so it is repeated and the whole set of answers is
        // compared. A case that expects both vid and piggy fails if either never appears or if a
        // third answer does. Were the two equally likely, 40 requests would miss one of them with
        // a chance of 2 in 2^40.
        for (int i = 0; i < 40; ++i) {
            auto item = QivOPSNode().GetOPSItem(c.node, c.style);
            seen.insert(item ? item->m_QivOPSItemModel->ID : "-");
            if (item) {
                EXPECT_EQ(item->m_QivOPSItemModel->NODE, c.node);
            }
        }
        EXPECT_EQ(seen, c.answers);
        // An empty fragment makes no claim about the log; it does not demand silence.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(StrategyDecision, AdAvailabilityIsAskedForTheRequestedNode) {
    EXPECT_EQ(Ask("n_gl_id"), "vid_b");
    // The whole list is compared, so the request must ask for video readiness exactly once, and
    // with the outer node's name although the sub-node supplies vid_b.
    EXPECT_EQ(host->TextsOf(1283), std::vector<std::string>{"n_gl_id"});  // asked while the sub-node ran
}

TEST_F(StrategyDecision, NoNetworkLineOncePerStrategyEvaluated) {
    SetNow(0);
    qiv::LogCapture log;
    EXPECT_EQ(Ask("n_gl_continue"), "vid");  // sub_empty has no strategy: one evaluation
    EXPECT_EQ(log.Count("没网络"), 1);
    // Without clearing, the second count would include the first request's line and come to 2.
    log.Clear();
    EXPECT_EQ(Ask("n_gl_id"), "vid_b");  // the sub-node's strategy only
    EXPECT_EQ(log.Count("没网络"), 1);
}

TEST_F(StrategyDecision, WithoutNodesWarns) {
    // An empty object is a valid document, so Load succeeds, but it holds no rules. The request
    // then has to answer nothing and warn.
    ASSERT_TRUE(QivOPStrategy::Instance().Load("{}"));
    qiv::LogCapture log;
    EXPECT_EQ(Ask("n_jump"), "-");
    EXPECT_TRUE(log.Contains(" OPSNODE配置表 没找到"));
}

TEST_F(StrategyDecision, ANormalItemPastItsWindowWaitsForItsCooldown) {
    // Shown two hours ago: its start moves a day on, and every request reaching it answers nothing until
    // then.
    Window("promo_a", kWed0900 - 7200);
    qiv::LogCapture log;
    EXPECT_EQ(Ask("n_normal"), "-");
    EXPECT_TRUE(log.Contains("promo_a在CD时间内"));
    // The request itself rewrites the record: Wednesday 07:00 plus 86400 seconds is Thursday
    // 07:00.
    EXPECT_EQ(Profile().GetEffectiveTime("promo_a")->startTime, kWed0900 - 7200 + 86400);
    EXPECT_EQ(Ask("n_two"), "-");  // its walk reaches promo_a first

    // At exactly the moved start the item is available again, so the cooldown excludes its own
    // end.
    SetNow(kWed0900 - 7200 + 86400);
    EXPECT_EQ(Ask("n_normal"), "promo_a");
}

// One absurd host time must not move a window: the cooldown holds for the sane times after it.
TEST_F(StrategyDecision, AnAbsurdHostTimeKeepsTheCooldown) {
    // This is Thursday 07:00, 22 hours after kWed0900. The sane times in the loop reach only two
    // hours past kWed0900, so all of them fall inside the cooldown.
    const std::int64_t cooldownEnd = kWed0900 - 7200 + 86400;
    Window("promo_a", cooldownEnd);
    // The extremes are placed before sane times on purpose: a sane request that still finds
    // cooldownEnd shows that the absurd one before it left nothing behind.
    for (std::int64_t t : {std::numeric_limits<std::int64_t>::min(), kWed0900, kWed0900 + 3600,
                           std::numeric_limits<std::int64_t>::max(), kWed0900 + 7200}) {
        utc = t;  // the host's answer; the device clock stays sane
        qiv::LogCapture log;
        EXPECT_EQ(Ask("n_normal"), "-") << t;
        EXPECT_EQ(Profile().GetEffectiveTime("promo_a")->startTime, cooldownEnd) << t;
    }
    SetNow(cooldownEnd);
    EXPECT_EQ(Ask("n_normal"), "promo_a");
}

TEST_F(StrategyDecision, TheChosenRowCarriesTheLastNode) {
    auto first = QivOPSNode().GetOPSItem("n_zero_fill");
    ASSERT_NE(first, nullptr);
    auto second = QivOPSNode().GetOPSItem("sub_vid");
    ASSERT_NE(second, nullptr);
    // Both requests end at the same document row, and each writes its node into that row. The row
    // therefore names the latest request only, while m_Node belongs to the single answer. Code
    // that keeps an older answer has to read m_Node to learn which node it was for.
    EXPECT_EQ(first->m_Node, "n_zero_fill");
    EXPECT_EQ(first->m_QivOPSItemModel, second->m_QivOPSItemModel);
    EXPECT_EQ(first->m_QivOPSItemModel->NODE, "sub_vid");
}

// An online document may chain sub-nodes without end in sight: past a depth no real document reaches, the
// rest of the chain is logged and counts as no candidate (the node's own strategy still runs), and the stack
// is never at risk.
TEST_F(StrategyDecision, LongSubNodeChainsStopAtADepthLimit) {
    struct Case {
        const char* key;
        int length;
        // The strategy of c0 alone; the nodes between c0 and the last one always get an empty
        // strategy.
        const char* topStrategy;
        const char* expected;
        bool logged;
    };
    // Five links have to be followed to the end, where vid is found. With 20000 links the end is
    // out of reach, so the answer is "-" unless c0 has a strategy of its own, as in the last case.
    // Both keys that can name another node are covered.
    const Case cases[] = {
        {"glPart", 5, "", "vid", false},        {"defaultFill", 5, "", "vid", false},
        {"glPart", 20000, "", "-", true},       {"defaultFill", 20000, "", "-", true},
        {"glPart", 20000, "{vid=1}", "vid", true},
    };
    for (const auto& c : cases) {
        // c0 -> c1 -> ... -> c<length>, whose strategy alone names the video.
        std::string doc = R"({"OPSITEMLIST":[{"ID":"vid","STYLE":"video"}],"OPSNODE":[)";
        // Writes length + 1 nodes. For length 5 with glPart, c0 carries {glPart=c1}, c4 carries
        // {glPart=c5}, and c5 has an empty calculation and the strategy {vid=1}.
        for (int i = 0; i <= c.length; ++i) {
            const bool last = i == c.length;
            doc += std::string(i ? "," : "") + R"({"NODE":"c)" + std::to_string(i) + R"(","CALCULATION":")" +
                   (last ? "" : "{" + std::string(c.key) + "=c" + std::to_string(i + 1) + "}") +
                   R"(","STRATEGY":")" + (last ? "{vid=1}" : i == 0 ? c.topStrategy : "") + "\"}";
        }
        doc += "]}";
        ASSERT_TRUE(QivOPStrategy::Instance().Load(doc));
        qiv::LogCapture log;
        EXPECT_EQ(Ask("c0"), c.expected) << c.key << " " << c.length;
        EXPECT_EQ(log.Contains("嵌套过深"), c.logged) << c.key << " " << c.length;
    }
}

// SetffectiveTime, one table per loop type. The window starts at s0; T = 3600, L as given.
TEST_F(StrategyDecision, WindowUpdateByLoopType) {
    constexpr std::int64_t s0 = kWed0900;
    constexpr std::int64_t T = 3600;
    struct Case {
        const char* what;
        QivOPSItemModel item;
        std::int64_t elapsed;
        // A record already marked as used up has to stay as it is, however much time has passed.
        bool filteredBefore;
        std::int64_t start;  // expected start afterwards
        bool filtered;       // expected filter afterwards
        std::vector<std::string> tags;
    };
    // The fields are filled by position, so a change to the member order of QivOPSItemModel would
    // put these texts into other fields. Here "it" is the id, "Normal" the loop type, "3600" the
    // TIME and "86400" the TIME_LOOP.
    const QivOPSItemModel normal{"",       "it",   "",      "", "promotion", "", "",
                                 "Normal", "3600", "86400", "", "",          ""};
    QivOPSItemModel normalOnce = normal;
    // An empty TIME_LOOP counts as L = 0: there is no next round, so the end of the window marks
    // the record as filtered.
    normalOnce.TIME_LOOP = "";
    QivOPSItemModel normalTagged = normalOnce;
    // Each key becomes one tag, made of the item's id, an underscore and the key. Tags are added
    // only when an update finds the window over; at exactly T there are none yet.
    normalTagged.TAG = "{ACTION_SHOWOVER=1},{SHOW_BUY=1}";
    QivOPSItemModel normalShowOver = normal;
    normalShowOver.TAG = "{ACTION_SHOWOVER=1}";
    QivOPSItemModel normalNoTime = normal;
    normalNoTime.TIME = "";
    QivOPSItemModel limited = normal;
    limited.LOOP_TYPE = "LimitStart_noLoop";
    // LimitStart counts its pause from now and not from the old start: 3601 seconds after s0, the
    // new start is s0 + 3601 + 600 = s0 + 4201.
    limited.TIME_LOOP = "600";
    QivOPSItemModel limitedOnce = limited;
    // With no pause, LimitStart sets the filter but keeps the old start, whereas Normal with L = 0
    // also moves the start to now.
    limitedOnce.TIME_LOOP = "0";
    QivOPSItemModel noCd = normal;
    noCd.LOOP_TYPE = "NoCD";
    // TIME and TIME_LOOP stay filled in, so the unmoved window is due to the loop type alone.
    QivOPSItemModel noLoop = normal;
    noLoop.LOOP_TYPE = "";
    const std::int64_t L = 86400;
    // For Normal, T itself is still inside the window. At T + 1 the start moves on by L to s0 +
    // 86400. At T + L = 90000 that start is 3600 seconds old, so its window still covers now and
    // it is kept. One second later even that window is over, and the start becomes now, s0 +
    // 90001.
    const Case cases[] = {
        {"Normal at T", normal, T, false, s0, false, {}},
        {"Normal just past T", normal, T + 1, false, s0 + L, false, {}},
        {"Normal at T+L", normal, T + L, false, s0 + L, false, {}},
        {"Normal past T+L", normal, T + L + 1, false, s0 + T + L + 1, false, {}},
        {"Normal with L = 0 past T", normalOnce, T + 1, false, s0 + T + 1, true, {}},
        {"Normal tags at its end",
         normalTagged,
         T + 1,
         false,
         s0 + T + 1,
         true,
         {"it_ACTION_SHOWOVER", "it_SHOW_BUY"}},
        {"Normal tags, one key", normalShowOver, T + 1, false, s0 + L, false, {"it_ACTION_SHOWOVER"}},
        {"Normal no tags inside its window", normalTagged, T, false, s0, false, {}},
        {"Normal already used up", normal, T + L + 1, true, s0, true, {}},
        {"Normal without TIME", normalNoTime, T + L + 1, false, s0, false, {}},
        {"LimitStart at T", limited, T, false, s0, false, {}},
        {"LimitStart past T", limited, T + 1, false, s0 + T + 1 + 600, false, {}},
        {"LimitStart with L = 0 past T", limitedOnce, T + 1, false, s0, true, {}},
        {"NoCD", noCd, T + L + 1, false, s0, false, {}},
        {"no loop type", noLoop, T + L + 1, false, s0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are emptied because tags pile up across cases and a leftover "it" record
        // could be found in place of the new one.
        Profile().m_List_EffectiveTime.clear();
        Profile().m_List_TAG.clear();
        Window("it", s0, c.filteredBefore);
        SetNow(s0 + c.elapsed);
        QivOPSNode().SetffectiveTime(&c.item);
        const QivOPSLoopModel* w = Profile().GetEffectiveTime("it");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->startTime, c.start);
        EXPECT_EQ(w->isFilter, c.filtered);
        EXPECT_EQ(Profile().m_List_TAG, c.tags);
    }
}

TEST_F(StrategyDecision, WeeklyWindowMovesToThisWeeksStart) {
    // Monday 10:00 to Wednesday 10:00: a span of two days.
    const QivOPSItemModel weekly{"", "wk", "", "", "promotion", "", "", "Weekly", "", "", "1-10", "3-10", ""};
    struct Case {
        const char* what;
        std::int64_t start;
        std::int64_t now;
        std::int64_t expected;
    };
    const std::int64_t week = 7 * 86400;
    // The end of the span, Wednesday 10:00, still belongs to it. The Sunday case runs 22 hours
    // before kMon1000, at Sunday 12:00, and already moves to the Monday that follows, so a week
    // starts on Sunday here. The last case runs on Monday at 09:00 and gets 10:00 of that day: a
    // new start may lie in the future.
    const Case cases[] = {
        {"at the span", kMon1000, kMon1000 + 2 * 86400, kMon1000},
        {"a week later", kMon1000 - week, kWed0900, kMon1000},
        {"on Sunday, before this week's start", kMon1000 - week, kMon1000 - 22 * 3600, kMon1000},
        {"inside this week's span", kMon1000, kMon1000 + 86400, kMon1000},
        {"next week, before its start hour", kMon1000, kMon1000 + week - 3600, kMon1000 + week},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile().m_List_EffectiveTime.clear();
        Window("wk", c.start);
        SetNow(c.now);
        QivOPSNode().SetffectiveTime(&weekly);
        EXPECT_EQ(Profile().GetEffectiveTime("wk")->startTime, c.expected);
    }

    // Without the hour part the window cannot be placed: it stays, with a warning.
    QivOPSItemModel bad = weekly;
    bad.TIME_END = "3";
    Profile().m_List_EffectiveTime.clear();
    // The clock still stands where the last case left it, an hour short of two weeks after this
    // start. A span that could be placed would have moved the record, so the unchanged start shows
    // that the update gave up.
    Window("wk", kMon1000 - week);
    qiv::LogCapture log;
    QivOPSNode().SetffectiveTime(&bad);
    EXPECT_EQ(Profile().GetEffectiveTime("wk")->startTime, kMon1000 - week);
    EXPECT_TRUE(log.Contains("配置表异常 - 来自 OPSITEMLIST - ID = wk"));
}

TEST_F(StrategyDecision, WindowUpdateWithoutRecordOrRow) {
    QivOPSNode node;
    node.SetffectiveTime(nullptr);
    const QivOPSItemModel normal{"", "it", "", "", "promotion", "", "", "Normal", "3600", "0", "", "", ""};
    node.SetffectiveTime(&normal);
    // Neither a null item nor an item without a record may create one.
    EXPECT_TRUE(Profile().m_List_EffectiveTime.empty());
    // A record with no item in the configuration, such as the piggy cooldown, is left alone by every request.
    Window("piggyBank", 5);
    Window("promo_a", kWed0900 - 3601);
    // The node asked for has nothing to do with promo_a, yet promo_a's window moves: a request
    // also brings the recorded windows of other items up to date.
    EXPECT_EQ(Ask("n_jump"), "-");
    EXPECT_EQ(Profile().GetEffectiveTime("piggyBank")->startTime, 5);
    EXPECT_EQ(Profile().GetEffectiveTime("promo_a")->startTime, kWed0900 - 3601 + 86400);
}

}  // namespace
