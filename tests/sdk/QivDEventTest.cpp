/*
 * Drives the analytics events end to end: a test sets the profile and the fake clock, sends an
 * event, then reads back the JSON text that the scripted host recorded. The expected event is the
 * set of common fields with the event's own members laid over it. The level timer, the stored
 * resource balances and the attribution tokens are checked the same way. Profile, preferences and
 * strategy are shared singletons, so the order of set-up, restart and loading decides what an
 * event carries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivCCanvasType.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivCResType.h"
#include "sdk/QivCResUseTo.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivOPStrategy.h"

// Parsed events compare as member sets, whatever the members' order.
using Json = nlohmann::json;

namespace {

constexpr int kGaEvent = QivInternalCode::GA_EVENT;
constexpr int kAdjust = QivInternalCode::GA_ADJUST_EVENT;

// An Android player with a scripted host, a fake clock, fresh preferences and the bridge object.
class QivDEventTest : public ::testing::Test {
  protected:
    // The bridge is added last, when the test's own preferences, platform, host and clock are in
    // place. The empty store keeps balances and sent-token marks of other tests out.
    void SetUp() override {
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        clock = qiv::FakeDeviceClock::Install();
        CreateBridge();
    }
    void TearDown() override {
        qiv::Host::Reset();
        qiv::DeviceClock::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }

    static void CreateBridge() { qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>(); }
    // A new run of the app: engine, profile, strategy and bridge start afresh; preferences stay.
    static void Restart() {
        // The reset comes first, then the bridge is added to the new engine. The host is not
        // replaced here, so a test that counts calls after a restart clears its record.
        qiv::Engine::Reset();
        CreateBridge();
    }
    static QivDEvent& events() { return QivDEvent::Instance(); }

    // A profile with a distinct value in every common field.
    static void FillProfile() {
        auto& d = QivDUserData::GetInstance();
        d.USER_I_DAY_INSTALL = 20260310;
        d.m_Int_DayGapInstall = 4;
        d.m_Int_DayN = 3;
        d.m_Int_DayGapOpen = 1;
        d.m_Int_OpenTimes = 7;
        d.USER_I_STATUS_SUB = 2;
        d.USER_I_STATUS_REMOVEADS = 1;
        d.USER_I_STATUS_FB_FOLLOW = 0;
        d.USER_I_STATUS_TW_FOLLOW = 1;
        d.USER_I_STATUS_LOGIN = 1;
        d.USER_I_TIMES_SHARE = 8;
        d.USER_I_TIMES_PLAY = 9;
        d.USER_I_TIMES_IAP = 11;
        d.USER_F_AMOUNT_IAP = 4.5f;
        d.USER_I_TIMES_VIDEO = 5;
        d.USER_I_TIMES_NGS = 6;
        d.USER_S_INSTANCE_VERSION = "1.2.0";
        d.USER_I_LV = 17;
        d.USER_I_MAX_LV = 20;
        d.USER_S_TOPIC = "main";
    }
    // The common fields of FillProfile's profile.
    static Json Common() {
        // Numbers travel as strings, so 4 and "4" would not compare equal. A float holds 4.5
        // exactly, which keeps its text short.
        return Json{{"installDate", "20260310"},
                    {"day", "4"},
                    {"day_n", "3"},
                    {"dayGap", "1"},
                    {"openTimes", "7"},
                    {"subStatus", "2"},
                    {"removeAdsStatus", "1"},
                    {"fbFollowStatus", "0"},
                    {"twFollowStatus", "1"},
                    {"loginStatus", "1"},
                    {"shareTimes", "8"},
                    {"playTimes", "9"},
                    {"iapTimes", "11"},
                    {"iapAmount", "4.5"},
                    {"videoTimes", "5"},
                    {"ngsTimes", "6"},
                    {"text_1", "1.2.0"},
                    {"lv", "17"},
                    {"value_1", "20"},
                    {"text_2", "main"}};
    }
    // Works on a copy of base. A member already there is replaced and a new one is added: {"lv",
    // "21"} over Common() turns "17" into "21" and leaves the rest.
    static Json With(Json base, const Json& members) {
        for (auto it = members.begin(); it != members.end(); ++it) base[it.key()] = it.value();
        return base;
    }

    // Every event sent so far, parsed.
    std::vector<Json> Sent() const {
        std::vector<Json> out;
        for (const auto& text : host->TextsOf(kGaEvent)) {
            // With exceptions off, bad text parses to a discarded value that is not an object, so
            // the test fails with the text shown instead of throwing.
            Json parsed = Json::parse(text, nullptr, false);
            EXPECT_TRUE(parsed.is_object()) << text;
            out.push_back(parsed);
        }
        return out;
    }
    Json LastSent() const {
        auto all = Sent();
        return all.empty() ? Json() : all.back();
    }
    // Needs a string member: get<std::string>() throws on a number. A missing member, or no event
    // at all (LastSent then gives null), reads as "<absent>".
    std::string Field(const char* key) const {
        Json last = LastSent();
        return last.contains(key) ? last[key].get<std::string>() : std::string("<absent>");
    }

    std::shared_ptr<qiv::ScriptedHost> host;
    std::shared_ptr<qiv::FakeDeviceClock> clock;
};

// ---- what each event carries

TEST_F(QivDEventTest, EveryEventCarriesItsMembersAndAllCommonFields) {
    FillProfile();
    QivHashtable topic;
    // The topic the profile already holds, so text_2 stays as in Common() and lvRestart needs no
    // extra expected member.
    topic.Set("text_2", "main");
    struct Case {
        const char* name;
        std::function<void()> send;
        Json members;
    };
    const std::vector<Case> cases = {
        {"lvRestart", [&] { events().lvRestart(17, topic); }, {{"event_id", "lvRestart"}}},
        {"lvQuit", [] { events().lvQuit(17); }, {{"event_id", "lvQuit"}}},
        {"lvFailed", [] { events().lvFailed(17); }, {{"event_id", "lvFailed"}}},
        {"lvRevive", [] { events().lvRevive(17); }, {{"event_id", "lvRevive"}}},
        {"processOn",
         [] { events().processOn("findHiddenWord", "MOON"); },
         {{"event_id", "findHiddenWord"}, {"node", "MOON"}}},
        {"resGet",
         [] { events().resGet(QivCResGetFrom::chestLevelVideo, QivCResType::coin, 50, 320); },
         {{"event_id", "resGet"},
          {"node", "chestLevelVideo"},
          {"type", "coin"},
          {"value", "50"},
          {"lvplant", "320"}}},
        {"resUse",
         [] { events().resUse(QivCResUseTo::unlockPack, QivCResType::lucky, 1, 0); },
         {{"event_id", "resUse"},
          {"node", "unlockPack"},
          {"type", "lucky"},
          {"value", "1"},
          {"lvplant", "0"}}},
        {"OPSShow",
         [] { events().OPSShow("GUIDE", "pro_starter", "ps_map"); },
         {{"event_id", "OPS_SHOW"}, {"ops_type", "GUIDE"}, {"ops_id", "pro_starter"}, {"node", "ps_map"}}},
        {"OPSClick",
         [] { events().OPSClick("VIDEO", "v_coin", "v_store"); },
         {{"event_id", "OPS_CLICK"}, {"ops_type", "VIDEO"}, {"ops_id", "v_coin"}, {"node", "v_store"}}},
        {"OPSClickSuc",
         [] { events().OPSClickSuc("NGS", "", "on_lvCompleted"); },
         {{"event_id", "OPS_CLICK_SUC"}, {"ops_type", "NGS"}, {"ops_id", ""}, {"node", "on_lvCompleted"}}},
        {"canvasShow",
         [] { events().canvasShow(QivCCanvasType::n_gamePause); },
         {{"event_id", "canvasShow"}, {"CanvasType", "n_gamePause"}}},
    };
    for (const auto& c : cases) {
        // Restarts the count, so one call must send exactly one event. Whole objects are compared
        // below, so a surplus member fails just as a missing one does.
        host->ClearCalls();
        c.send();
        ASSERT_EQ(host->Count(kGaEvent), 1) << c.name;
        EXPECT_EQ(LastSent(), With(Common(), c.members)) << c.name;
    }
}

TEST_F(QivDEventTest, ExtrasJoinTheEventButNeverReplaceItsOwnMembers) {
    FillProfile();
    QivHashtable extras;
    // text_2 is a common field and gets replaced, word is new and gets added, event_id is the
    // event's own and is kept, with a log line.
    extras.Set("text_2", "winter");
    extras.Set("word", "MOON");
    extras.Set("event_id", "spoofed");
    qiv::LogCapture log;
    events().processOn("likeLevel", "1", extras);
    EXPECT_EQ(
        LastSent(),
        With(Common(), {{"event_id", "likeLevel"}, {"node", "1"}, {"word", "MOON"}, {"text_2", "winter"}}));
    EXPECT_TRUE(log.Contains("\"event_id\" is already set"));
    EXPECT_EQ(QivDUserData::GetInstance().USER_S_TOPIC, "winter");  // the topic is kept for later events
}

TEST_F(QivDEventTest, LevelStartAndCompleteCountAPlayAfterSending) {
    FillProfile();
    clock->SetTickCount(1000);
    // Level 21 is above the profile's maximum of 20, so value_1 rises together with lv, already in
    // this event.
    events().lvStart(21);
    EXPECT_EQ(LastSent(), With(Common(), {{"event_id", "lvStart"}, {"lv", "21"}, {"value_1", "21"}}));

    clock->SetTickCount(13'999);
    // 13'999 - 1'000 = 12'999 ms, cut to 12 whole seconds, not rounded to 13. playTimes is still 9
    // here: lvStart left it alone, and it goes up once this event is sent.
    events().lvComplete(21);
    EXPECT_EQ(
        LastSent(),
        With(Common(), {{"event_id", "lvComplete"}, {"lv", "21"}, {"value_1", "21"}, {"cost_time", "12"}}));
    EXPECT_EQ(QivDUserData::GetInstance().USER_I_TIMES_PLAY, 10);  // the event carried 9
}

// ---- level timer

TEST_F(QivDEventTest, CostTimeIsNetOfBackgroundAndRewardedVideo) {
    auto& engine = qiv::Engine::Instance();
    clock->SetTickCount(10'000);
    events().lvStart(3);

    clock->SetTickCount(20'000);
    engine.SendApplicationPause(true);  // the bridge raises 256
    clock->SetTickCount(50'000);
    engine.SendApplicationPause(false);  // and 257
    EXPECT_EQ(events().m_GapTime, 30'000);

    clock->SetTickCount(60'000);
    host->Post(QivCode::EV_VIDEO_START, "");
    // Gives the posted code a frame to be handled in while the clock still reads 60'000; moving
    // the clock first could stamp the video start too late.
    engine.RunFrames(1);
    clock->SetTickCount(90'000);
    host->Post(QivCode::EV_VIDEO_COMPLTE, "");
    engine.RunFrames(1);
    EXPECT_EQ(events().m_GapTime, 60'000);

    // 90'500 ms since the start, less 60'000 ms of gap, leaves 30'500 ms, sent as 30.
    clock->SetTickCount(100'500);
    events().lvComplete(3);
    EXPECT_EQ(Field("cost_time"), "30");
}

TEST_F(QivDEventTest, AwayStampsPairUpAndALevelStartClearsThem) {
    // Called directly, so a code takes effect at the clock's current reading without running a
    // frame.
    auto& bridge = QivGameSDK::CallBack;
    clock->SetTickCount(1'000);
    events().lvStart(3);
    clock->SetTickCount(5'000);
    bridge(QivCode::EV_KEY_HOME_RESUME, "4");  // no pending 256: nothing added
    bridge(QivCode::EV_VIDEO_COMPLTE, "");     // no pending 273: nothing added
    EXPECT_EQ(events().m_GapTime, 0);

    clock->SetTickCount(10'000);
    bridge(QivCode::EV_KEY_HOME, "");
    clock->SetTickCount(30'000);
    bridge(QivCode::EV_KEY_HOME, "");  // the later stamp wins
    clock->SetTickCount(40'000);
    // 40'000 less the later stamp of 30'000 gives 10'000. The "30" passed in plays no part: the
    // gap comes from the clock. Zero in m_HomeTime means that no stamp is pending.
    bridge(QivCode::EV_KEY_HOME_RESUME, "30");
    bridge(QivCode::EV_KEY_HOME_RESUME, "30");  // the stamp is used up
    EXPECT_EQ(events().m_GapTime, 10'000);
    EXPECT_EQ(events().m_HomeTime, 0);

    clock->SetTickCount(61'000);
    events().lvComplete(3);
    EXPECT_EQ(Field("cost_time"), "50");

    // Stamps and gaps left from the last level do not reach the next one.
    bridge(QivCode::EV_KEY_HOME, "");
    bridge(QivCode::EV_VIDEO_START, "");
    // Starts at 61'000 with both stamps pending and an old gap of 10'000. Had the stamps stayed,
    // the two calls at 71'000 would each add 10'000; had the gap stayed, it alone would bring the
    // time to 0.
    events().lvStart(4);
    clock->SetTickCount(71'000);
    bridge(QivCode::EV_KEY_HOME_RESUME, "10");
    bridge(QivCode::EV_VIDEO_COMPLTE, "");
    events().lvComplete(4);
    EXPECT_EQ(Field("cost_time"), "10");
}

TEST_F(QivDEventTest, CostTimeSurvivesTheTickWrapping) {
    struct Case {
        std::int32_t start;
        std::int64_t elapsedMs;
        const char* expected;
    };
    const Case cases[] = {
        {2'147'480'000, 10'000, "10"},  // across the sign change of the 32-bit counter
        {-5'000, 7'999, "7"},           // negative ticks, through zero
        {-2'147'483'000, 1'000'000, "1000"},
    };
    for (const auto& c : cases) {
        clock->SetTickCount(c.start);
        events().lvStart(1);
        // Added as unsigned, which wraps by definition where signed addition would overflow.
        // 2'147'480'000 + 10'000 passes the int32 limit and reads as -2'147'477'296, yet the
        // difference modulo 2^32 is still 10'000 ms.
        clock->SetTickCount(static_cast<std::int32_t>(static_cast<std::uint32_t>(c.start) +
                                                      static_cast<std::uint32_t>(c.elapsedMs)));
        events().lvComplete(1);
        EXPECT_EQ(Field("cost_time"), c.expected) << c.start;
    }
}

// ---- resources

TEST_F(QivDEventTest, ResourceEventsSendAbsoluteValuesAndKeepTheBalance) {
    // Both signs are dropped, and the balance is stored as 3, not -3. The default of -1 tells a
    // missing key from a stored value.
    events().resGet(QivCResGetFrom::daily, QivCResType::coin, -5, -3);
    EXPECT_EQ(Field("value"), "5");
    EXPECT_EQ(Field("lvplant"), "3");
    EXPECT_EQ(qiv::Prefs::Instance().GetInt("res_coin", -1), 3);

    events().resUse(QivCResUseTo::hint, QivCResType::hint, 1, 4);
    EXPECT_EQ(Field("node"), "hint");
    EXPECT_EQ(qiv::Prefs::Instance().GetInt("res_hint", -1), 4);
    EXPECT_EQ(QivDEvent::GetResLastCount("hint"), 4);
    EXPECT_EQ(QivDEvent::GetResLastCount("lucky"), 0);  // nothing kept yet

    QivDEvent::SaveResLastCount("lucky", 2);
    EXPECT_EQ(qiv::Prefs::Instance().GetInt("res_lucky", -1), 2);
}

TEST_F(QivDEventTest, ResourceReportSendsOneEventPerFrameStartingNextFrame) {
    auto& engine = qiv::Engine::Instance();
    FillProfile();
    QivDEvent::SaveResLastCount("coin", 250);
    QivDEvent::SaveResLastCount("hint", 3);

    events().resReport("");
    engine.RunFrames(3);
    EXPECT_EQ(host->Count(kGaEvent), 0);

    // The list is worked through in order, one type a frame. lucky has no saved balance and so
    // reports "0".
    events().resReport("coin,hint,lucky");
    EXPECT_EQ(host->Count(kGaEvent), 0);
    const char* types[] = {"coin", "hint", "lucky"};
    const char* balances[] = {"250", "3", "0"};
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrames(1);
        ASSERT_EQ(host->Count(kGaEvent), frame + 1) << "frame " << frame + 1;
        EXPECT_EQ(LastSent(),
                  With(Common(),
                       {{"event_id", "resReport"}, {"type", types[frame]}, {"lvplant", balances[frame]}}));
    }
    engine.RunFrames(3);
    EXPECT_EQ(host->Count(kGaEvent), 3);
}

TEST_F(QivDEventTest, NameTablesSpellTheSentTexts) {
    // The first parameter is there for its type alone, so that E can be deduced. Values run from 0
    // to count - 1, so a reordered enum changes the joined text. A space follows each name, hence
    // the one that ends the expected strings.
    auto joined = []<class E>(E, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += std::string(ToName(static_cast<E>(i))) + " ";
        return out;
    };
    EXPECT_EQ(
        joined(QivCResGetFrom{}, 15),
        "none init iap video invite coin chestLevel chestLevelVideo chestHidden chestHiddenVideo chestPack "
        "chestPackVideo daily dailyVideo piggy ");
    EXPECT_EQ(joined(QivCResUseTo{}, 7), "none levels chooseLucky hint lucky unlockPack packRevie ");
    EXPECT_EQ(joined(QivCResType{}, 8), "none video removeAdsStatus coin multiple hint lucky autoWord ");
    EXPECT_EQ(joined(QivCCanvasType{}, 25),
              "none d_login d_setting d_buyHint d_buyLuckyLetter d_openChest d_homeHidden d_gameHidden "
              "d_gameGuide d_levelChest d_fbGroup d_sale d_autoWord n_home n_homeMap n_homeStatistic "
              "n_homeStore n_game n_gameStore n_gamePause n_completed n_chooseLucky n_event n_choosePack "
              "n_packGame ");
    // The eight names cover 0 to 7, so 8 is the first value past them and gives an empty text.
    EXPECT_EQ(ToName(static_cast<QivCResType>(8)), "");
}

// ---- attribution

constexpr const char* kAdjustDocument = R"json({"ADJUSTLIST":[
    {"CONDITION":"(lv>=5)","TOKEN":"tok_once","ONCE":"YES"},
    {"CONDITION":"(lv>=5)","TOKEN":"tok_each","ONCE":"NO"},
    {"CONDITION":"","TOKEN":"tok_blank_condition","ONCE":"NO"},
    {"CONDITION":"(lv>=1)","TOKEN":"","ONCE":"NO"}
]})json";

TEST_F(QivDEventTest, OnceOnlyTokensAreSentOncePerInstallOthersWhileTheConditionHolds) {
    ASSERT_TRUE(QivOPStrategy::Instance().Load(kAdjustDocument));

    // Level 3 fails (lv>=5) but meets (lv>=1), whose empty TOKEN sends nothing. A blank CONDITION
    // sends nothing either: it does not count as true.
    events().lvStart(3);
    EXPECT_TRUE(host->TextsOf(kAdjust).empty());

    events().lvStart(5);  // the condition holds from this event on
    EXPECT_EQ(host->TextsOf(kAdjust), (std::vector<std::string>{"tok_once", "tok_each"}));
    // processOn is given no level; lv is still 5 from the last lvStart, so the condition holds.
    // tok_once is held back by the 1 stored in the preferences under the token's own name.
    events().processOn("guideSynonym", "1");
    EXPECT_EQ(host->TextsOf(kAdjust), (std::vector<std::string>{"tok_once", "tok_each", "tok_each"}));
    EXPECT_EQ(qiv::Prefs::Instance().GetInt("tok_once"), 1);

    Restart();
    host->ClearCalls();
    // The restart dropped the strategy but not that stored mark, so the document has to be loaded
    // again.
    ASSERT_TRUE(QivOPStrategy::Instance().Load(kAdjustDocument));
    events().lvStart(6);
    EXPECT_EQ(host->TextsOf(kAdjust), (std::vector<std::string>{"tok_each"}));
}

TEST_F(QivDEventTest, EventsBeforeTheStrategyLoadsSendNoToken) {
    events().lvStart(9);
    EXPECT_EQ(host->Count(kGaEvent), 1);
    EXPECT_EQ(host->Count(kAdjust), 0);
}

TEST_F(QivDEventTest, EditorsSendNothingToTheHostAndRunNoAttribution) {
    for (auto platform : {qiv::RuntimePlatform::WindowsEditor, qiv::RuntimePlatform::OSXEditor}) {
        Restart();
        qiv::Platform::Set(platform);
        host->ClearCalls();
        ASSERT_TRUE(QivOPStrategy::Instance().Load(kAdjustDocument));
        // Level 7 meets (lv>=5), which sends both tokens on Android. Here not even the mark for
        // tok_once may be stored.
        events().lvStart(7);
        events().resGet(QivCResGetFrom::iap, QivCResType::coin, 100, 400);
        events().resReport("coin");
        // resReport sends from the next frame on, so frames must run before an empty record proves
        // anything.
        qiv::Engine::Instance().RunFrames(2);
        EXPECT_TRUE(host->calls().empty());
        EXPECT_FALSE(qiv::Prefs::Instance().HasKey("tok_once"));
        EXPECT_EQ(QivDEvent::GetResLastCount("coin"), 400);  // the balance is still kept
    }
}

}  // namespace
