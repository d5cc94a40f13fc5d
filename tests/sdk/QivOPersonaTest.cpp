/*
 * Runs the persona module as an Android player over several simulated runs of the app and checks
 * what it stores, sends and decides. Start-up takes over old plugin values once and then works out
 * day and open counters. Later, events get user fields added, and condition and calculation
 * strings are judged against the profile, resource balances, tags and per-node hit records.
 * Profile data crosses a Restart only if it was saved to the in-memory preferences, while node
 * records are lost with the run. Local time drives the day counters, and the separate tick count
 * drives gaps and cooldowns, so tests set the two independently.
 */
#include <gtest/gtest.h>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUtil.h"

namespace {

// Request codes as the scripted host sees them. The plugin storage code is asked with a key as its
// text, the version code is answered with the version string.
constexpr int kPluginData = 12288;
constexpr int kAppVersion = 775;
constexpr int kGameDebug = 792;

// An Android player with a scripted host, a fake clock 8 hours east of UTC and fresh preferences.
class QivOPersonaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Preferences are replaced before anything reads the profile, so no test starts with data
        // saved by another. TearDown opens an empty store again for the same reason.
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        host->Answer(kGameDebug, "true");  // the tagged log prints
        clock = qiv::FakeDeviceClock::Install();
        clock->SetOffsetSeconds(8 * 3600);
    }
    void TearDown() override {
        qiv::Host::Reset();
        qiv::DeviceClock::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }

    // Moves the calendar clock only. The tick count used by gaps and cooldowns is set separately
    // with SetTickCount.
    void SetLocal(int y, int mo, int d, int h, int mi = 0) {
        clock->SetLocalSeconds(qiv::DeviceClock::FromCivil({y, mo, d, h, mi, 0}));
    }
    // A new run of the app: the engine (profile, persona) starts afresh; preferences stay.
    static void Restart() { qiv::Engine::Reset(); }
    // Fetch this again after Restart. A reference taken earlier belongs to the previous run's
    // engine, which is why the start-up tests open a new block with its own d for later runs.
    static QivDUserData& profile() { return QivDUserData::GetInstance(); }
    static QivOPersona& persona() { return QivOPersona::Instance(); }
    static void StartUp() {
        // Migration goes first because it can bring over the install day, last open day and
        // version, which InitData then builds on. In the other order the counters would be worked
        // out from an empty profile.
        persona().MigrateData();
        persona().InitData();
    }

    std::shared_ptr<qiv::ScriptedHost> host;
    std::shared_ptr<qiv::FakeDeviceClock> clock;
};

// ---- start-up counters ----

TEST_F(QivOPersonaTest, DayAndOpenCountersOverThreeStarts) {
    host->Answer(kAppVersion, "2.0.1");

    // First install at 09:00.
    SetLocal(2026, 3, 10, 9);
    StartUp();
    {
        auto& d = profile();
        // Days are stored as one decimal number, year * 10000 + month * 100 + day: 2026, 3, 10
        // gives 20260310.
        EXPECT_EQ(d.USER_I_DAY_INSTALL, 20260310);
        EXPECT_EQ(d.USER_I_DAY_LASTOPEN, 20260310);
        // On the first start there is no earlier day to measure from, so both gaps read -1 rather
        // than 0, which a second start on the same day gives. The open itself already counts as 1.
        EXPECT_EQ(d.m_Int_DayGapOpen, -1);
        EXPECT_EQ(d.m_Int_DayGapInstall, -1);
        EXPECT_EQ(d.m_Int_DayN, 0);
        EXPECT_EQ(d.m_Int_OpenTimes, 1);
        EXPECT_EQ(d.USER_S_INSTANCE_VERSION, "2.0.1");
        EXPECT_EQ(host->Count(kAppVersion), 1);
        // A leftover gap stamp is saved on purpose: the next start must clear it, since ticks of
        // one run can't be compared with those of another.
        d.USER_I_GAP_NGS = 1234;
        d.Save();  // going to the background
    }

    // The next day at 15:00: the open gap is 1 and counts a day.
    Restart();
    host->ClearCalls();
    // A different answer would show up in USER_S_INSTANCE_VERSION if the version were asked for
    // again. It has to stay the one stored at install.
    host->Answer(kAppVersion, "9.9.9");
    SetLocal(2026, 3, 11, 15);
    StartUp();
    {
        auto& d = profile();
        EXPECT_FALSE(host->Called(kPluginData)) << "the migration runs once";
        EXPECT_FALSE(host->Called(kAppVersion));
        EXPECT_EQ(d.USER_I_DAY_INSTALL, 20260310);
        EXPECT_EQ(d.USER_S_INSTANCE_VERSION, "2.0.1");
        EXPECT_EQ(d.USER_I_DAY_LASTOPEN, 20260311);
        // The expected gaps fit whole days counted from noon of the stored day. Noon on the 10th
        // to 15:00 on the 11th is 27 hours, so 1.
        EXPECT_EQ(d.m_Int_DayGapOpen, 1);
        EXPECT_EQ(d.m_Int_DayGapInstall, 1);
        EXPECT_EQ(d.m_Int_DayN, 1);
        EXPECT_EQ(d.m_Int_OpenTimes, 2);
        EXPECT_EQ(d.USER_I_GAP_NGS, 0);
        d.Save();
    }

    // The same day at 18:00: gap 0, no new day.
    Restart();
    SetLocal(2026, 3, 11, 18);
    StartUp();
    {
        auto& d = profile();
        // The 15:00 start moved the last open day to the 11th, so the open gap falls to 0. The
        // install gap is still measured from the 10th and stays 1.
        EXPECT_EQ(d.m_Int_DayGapOpen, 0);
        EXPECT_EQ(d.m_Int_DayGapInstall, 1);
        EXPECT_EQ(d.m_Int_DayN, 1);
        EXPECT_EQ(d.m_Int_OpenTimes, 3);
    }

    // Not saved: a run killed without going to the background loses its counts.
    Restart();
    SetLocal(2026, 3, 11, 19);
    persona().InitData();
    // The 18:00 run reached 3 in memory, but the last saved count is the 2 of the 15:00 run, so
    // this start arrives at 3 again, not 4.
    EXPECT_EQ(profile().m_Int_OpenTimes, 3);
}

TEST_F(QivOPersonaTest, NextDayBeforeNoonDoesNotCountADay) {
    SetLocal(2026, 3, 10, 20);
    StartUp();
    profile().Save();
    Restart();
    SetLocal(2026, 3, 11, 9);
    StartUp();
    // Noon on the 10th to 09:00 on the 11th is 21 hours, less than a whole day, so the gap is 0
    // although the date has changed.
    EXPECT_EQ(profile().m_Int_DayGapOpen, 0);
    EXPECT_EQ(profile().m_Int_DayN, 0);
    profile().Save();
    Restart();
    SetLocal(2026, 3, 13, 9);  // two days later always counts
    StartUp();
    // The start on the 11th moved the last open day even though it counted nothing. From noon on
    // the 11th to 09:00 on the 13th is 45 hours, giving a gap of 1 and not 2.
    EXPECT_EQ(profile().m_Int_DayGapOpen, 1);
    EXPECT_EQ(profile().m_Int_DayN, 1);
}

// ---- migration ----

TEST_F(QivOPersonaTest, MigrationTakesOverThePluginStorageOnce) {
    // The plugin storage is asked key by key, and an empty answer means the key has no value, so
    // the field keeps what it had.
    host->AnswerWith(kPluginData, [](const std::string& key) -> std::string {
        if (key == "TEMP_OPS_TAG_LIST") return "101_ACTION_BUY|102_SHOW_BUY|";
        if (key == "USER_I_SINGLE_LEVEL") return "23";
        if (key == "USER_I_MAX_LV") return " 31 ";
        if (key == "USER_F_AMOUNT_IAP") return "4.5";
        if (key == "USER_I_STATUS_RATE") return "1";
        if (key == "USER_I_TIMES_PLAY") return "many";  // not a number: the default stays
        if (key == "USER_S_INSTANCE_VERSION") return "1.0";
        if (key == "PROMOTION_S_NOW") return "p";
        return "";
    });
    // Values set before the migration show which fields it adds to and which it overwrites: tags
    // are appended, and a number that can't be read leaves the 4 in place.
    profile().m_List_TAG = {"existing"};
    profile().USER_I_TIMES_PLAY = 4;
    qiv::LogCapture log;
    persona().MigrateData();

    const std::vector<std::string> keys = {"S_PROMOTION_SHOWTIMES",   "PROMOTION_S_NOW",
                                           "PROMOTION_I_LASTBUY",     "S_CONFIG_AILV",
                                           "TEMP_OPS_TAG_LIST",       "USER_I_DAY_INSTALL",
                                           "USER_I_DAY_LASTOPEN",     "USER_I_STATUS_SUB",
                                           "USER_I_STATUS_REMOVEADS", "USER_I_STATUS_RATE",
                                           "USER_I_STATUS_FB_FOLLOW", "USER_I_STATUS_TW_FOLLOW",
                                           "USER_I_STATUS_LOGIN",     "USER_I_TIMES_OPENDAY",
                                           "USER_I_TIMES_OPEN",       "USER_I_TIMES_SHARE",
                                           "USER_I_TIMES_PLAY",       "USER_I_TIMES_IAP",
                                           "USER_I_TIMES_VIDEO",      "USER_I_TIMES_NGS",
                                           "USER_F_AMOUNT_IAP",       "USER_I_AILV_EXE_VERSION",
                                           "USER_I_AILV_SOCRE",       "USER_I_AILV_CONFIG_TYPE",
                                           "USER_I_OFFLINE_TIME",     "USER_I_REAL_LEVEL",
                                           "USER_I_SINGLE_LEVEL",     "USER_S_INSTANCE_VERSION",
                                           "USER_I_MAX_LV",           "USER_I_GAP_NGS",
                                           "USER_I_GAP_VIDEO",        "USER_S_TOPIC",
                                           "USER_S_EVENT_ID"};
    // Compares the whole list, so a key that is missing, repeated or asked in another order fails
    // the test.
    EXPECT_EQ(host->TextsOf(kPluginData), keys);

    auto& d = profile();
    // The stored list ends with a separator, so splitting it on | gives three pieces, the last one
    // empty. That piece is kept as a tag, making four with the existing one.
    EXPECT_EQ(d.m_List_TAG, (std::vector<std::string>{"existing", "101_ACTION_BUY", "102_SHOW_BUY", ""}));
    // The level comes from the key USER_I_SINGLE_LEVEL, not from USER_I_REAL_LEVEL, which is asked
    // for as well but has no answer here.
    EXPECT_EQ(d.USER_I_LV, 23);
    // The answer was " 31 ", so blanks around a number are accepted.
    EXPECT_EQ(d.USER_I_MAX_LV, 31);
    EXPECT_FLOAT_EQ(d.USER_F_AMOUNT_IAP, 4.5f);
    EXPECT_EQ(d.USER_I_STATUS_RATE, 1);
    EXPECT_EQ(d.USER_I_TIMES_PLAY, 4);
    EXPECT_EQ(d.USER_S_INSTANCE_VERSION, "1.0");
    EXPECT_EQ(d.PROMOTION_S_NOW, "p");
    EXPECT_EQ(d.USER_I_DAY_INSTALL, 0);
    EXPECT_FALSE(d.m_Bool_FirstMigrate);
    EXPECT_TRUE(log.Contains("USER_I_TIMES_PLAY"));
    EXPECT_TRUE(log.Contains(" 迁移数据 == "));

    // Saved: a new run reads the migrated profile and does not migrate again.
    Restart();
    host->ClearCalls();
    EXPECT_EQ(profile().USER_I_LV, 23);
    persona().MigrateData();
    EXPECT_FALSE(host->Called(kPluginData));
    // A second migration would append the tag list again, so the unchanged size also proves that
    // it did not run.
    EXPECT_EQ(profile().m_List_TAG.size(), 4u);
}

TEST_F(QivOPersonaTest, MigrationWithoutAnswersKeepsDefaultsAndAddsOneEmptyTag) {
    // With no host installed, reads behave like empty answers. Splitting an empty tag list still
    // yields one piece, hence the single empty tag.
    qiv::Host::Set(nullptr);
    persona().MigrateData();
    auto& d = profile();
    EXPECT_EQ(d.m_List_TAG, std::vector<std::string>{""});
    EXPECT_EQ(d.USER_I_LV, 0);
    EXPECT_FALSE(d.m_Bool_FirstMigrate);
    // Looks into the saved text itself: the flag must reach the preferences even when nothing was
    // found, or the next run would migrate again.
    EXPECT_NE(
        qiv::Prefs::Instance().GetString(QivDUserData::STR_SAVE_KEY).find(R"("m_Bool_FirstMigrate":false)"),
        std::string::npos);
}

// ---- common user fields ----

QivHashtable Table(std::initializer_list<std::pair<const char*, const char*>> members) {
    QivHashtable t;
    for (const auto& [k, v] : members) t.Set(k, v);
    return t;
}

// A missing key gives a marker instead of empty text, because an empty text is a valid value to
// send, as text_2 is for a fresh profile.
std::string Member(const QivHashtable& t, const char* key) {
    const auto* e = t.Find(key);
    return e ? e->text : "<absent>";
}

TEST_F(QivOPersonaTest, FreshProfileFieldsInOrder) {
    auto ht = persona().InsertUserData(QivHashtable());
    // Levels are the exception among the zeros: a stored lv or maximum of 0 is sent as 1. The
    // comparison is on text, so the order in which the fields are added matters too.
    EXPECT_EQ(
        QivUtil::GetJsonByHashtable(ht),
        R"({"installDate":"0","day":"0","day_n":"0","dayGap":"0","openTimes":"0","subStatus":"0",)"
        R"("removeAdsStatus":"0","fbFollowStatus":"0","twFollowStatus":"0","loginStatus":"0",)"
        R"("shareTimes":"0","playTimes":"0","iapTimes":"0","iapAmount":"0","videoTimes":"0","ngsTimes":"0",)"
        R"("text_1":"","lv":"1","value_1":"1","text_2":""})");
}

TEST_F(QivOPersonaTest, InsertUserDataCases) {
    struct Case {
        const char* name;
        QivHashtable event;
        int maxLv, lvAfter, maxLvAfter;
        const char* topicAfter;
        const char* sentLv;
        const char* sentValue1;
        const char* sentTopic;
        const char* sentDay;
    };
    // The maximum rises only for lvStart on the main line with a higher lv. It is updated before
    // value_1 is filled in, so a start at 12 over a maximum of 5 already sends 12. A missing
    // text_2 counts as main for this rule, yet the stored topic "old" is what gets sent and kept.
    const Case cases[] = {
        {"main-line start raises the maximum",
         Table({{"event_id", "lvStart"}, {"lv", "12"}, {"text_2", "main"}}), 5, 12, 12, "main", "12", "12",
         "main", "3"},
        {"start without a topic counts as main", Table({{"event_id", "lvStart"}, {"lv", "12"}}), 5, 12, 12,
         "old", "12", "12", "old", "3"},
        {"pack start keeps the maximum", Table({{"event_id", "lvStart"}, {"lv", "12"}, {"text_2", "winter"}}),
         5, 12, 5, "winter", "12", "5", "winter", "3"},
        {"lower main start keeps the maximum",
         Table({{"event_id", "lvStart"}, {"lv", "3"}, {"text_2", "main"}}), 5, 3, 5, "main", "3", "5", "main",
         "3"},
        {"other events never raise it", Table({{"event_id", "lvComplete"}, {"lv", "40"}}), 5, 40, 5, "old",
         "40", "5", "old", "3"},
        {"no lv: the last one is sent", Table({{"event_id", "resGet"}}), 0, 7, 0, "old", "7", "1", "old",
         "3"},
        {"existing keys stay", Table({{"event_id", "x"}, {"day", "keep"}, {"value_1", "mine"}, {"lv", "2"}}),
         9, 2, 9, "old", "2", "mine", "old", "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile per case, with the fields that matter set by hand, keeps the level and
        // topic one case stores from reaching the next.
        Restart();
        auto& d = profile();
        d.USER_I_MAX_LV = c.maxLv;
        d.USER_I_LV = 7;
        d.USER_S_TOPIC = "old";
        // The field sent as day is the install gap, hence the "3" in the cases that don't bring
        // their own.
        d.m_Int_DayGapInstall = 3;
        auto ht = persona().InsertUserData(c.event);
        // An lv in the event becomes the stored level whatever the event is. Without one, the
        // stored 7 stays and is sent.
        EXPECT_EQ(d.USER_I_LV, c.lvAfter);
        EXPECT_EQ(d.USER_I_MAX_LV, c.maxLvAfter);
        EXPECT_EQ(d.USER_S_TOPIC, c.topicAfter);
        EXPECT_EQ(Member(ht, "lv"), c.sentLv);
        EXPECT_EQ(Member(ht, "value_1"), c.sentValue1);
        EXPECT_EQ(Member(ht, "text_2"), c.sentTopic);
        EXPECT_EQ(Member(ht, "day"), c.sentDay);
    }
}

TEST_F(QivOPersonaTest, IapAmountIsSentAsDecimalText) {
    profile().USER_F_AMOUNT_IAP = 0.99f;
    profile().USER_I_TIMES_IAP = 2;
    auto ht = persona().InsertUserData(QivHashtable());
    // The float nearest to 0.99 prints as 0.9900000095 when widened to double, so the text has to
    // be made with float precision.
    EXPECT_EQ(Member(ht, "iapAmount"), "0.99");
    EXPECT_EQ(Member(ht, "iapTimes"), "2");
}

// ---- tags ----

TEST_F(QivOPersonaTest, TagsAreKeptOnceInOrder) {
    persona().SetOPSTAG("7", "ACTION_BUY");
    persona().SetOPSTAG("7", "SHOW_BUY");
    persona().SetOPSTAG("7", "ACTION_BUY");
    // A tag is the id and the action joined by an underscore. Adding one that is already in the
    // list changes neither its place nor the length.
    EXPECT_EQ(profile().m_List_TAG, (std::vector<std::string>{"7_ACTION_BUY", "7_SHOW_BUY"}));
    EXPECT_TRUE(persona().IsContainsTag("7_SHOW_BUY"));
    // Lookup compares the whole tag with case, so neither another spelling nor the id alone
    // matches.
    EXPECT_FALSE(persona().IsContainsTag("7_show_buy"));
    EXPECT_FALSE(persona().IsContainsTag("7"));
}

// ---- conditions ----

TEST_F(QivOPersonaTest, ConditionTable) {
    struct Case {
        const char* condition;
        bool pass;
        const char* logged;  // fragment of the failure line, or null
    };
    auto& d = profile();
    d.USER_I_LV = 6;
    d.USER_F_AMOUNT_IAP = 4.5f;
    d.m_List_TAG = {"101_ACTION_BUY"};
    // Names that are not profile fields are looked up as resource balances, kept in the
    // preferences under res_ plus the name.
    qiv::Prefs::Instance().SetInt("res_coin", 250);
    qiv::Prefs::Instance().SetInt("res_hint", -4);

    // Terms are joined by commas and must all hold, and an empty condition holds. TAG terms test
    // membership in the tag list instead of comparing numbers. iapAmount is compared as a decimal:
    // 4.5 is above 4 and not equal to it, where cutting it to an integer would turn both results
    // round.
    const Case cases[] = {
        {"", true, nullptr},
        {"(lv>5)", true, nullptr},
        {"(lv>6)", false, "(lv > 6)， 对应值为 => 6"},
        {"(lv>=6),(maxLv<=0),(openTimes=0),(day!=5)", true, nullptr},
        {"(lv<6)", false, "(lv < 6)"},
        {"(TAG=101_ACTION_BUY)", true, nullptr},
        {"(TAG=102_ACTION_BUY)", false, "(TAG = 102_ACTION_BUY)"},
        {"(TAG!=101_ACTION_BUY)", false, "(TAG != 101_ACTION_BUY)"},
        {"(TAG!=102_ACTION_BUY)", true, nullptr},
        {"(coin>=250)", true, nullptr},
        {"(coin>250)", false, "(coin > 250)， 对应值为 => 250"},
        {"(hint=0)", true, nullptr},   // a negative balance reads as 0
        {"(lucky=0)", true, nullptr},  // nothing reported yet
        {"(iapAmount>4)", true, nullptr},
        {"(iapAmount=4)", false, "(iapAmount = 4)， 对应值为 => 4.5"},
        {"(iapAmount<5)", true, nullptr},
        {"(lv>5.5)", true, nullptr},  // the value does not read as an integer: compared with 0
        {"(lv>99),(day>99)", false, "(lv > 99)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        qiv::LogCapture log;
        EXPECT_EQ(persona().AnalyzingCondition(c.condition), c.pass);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
            // In the last case both terms are false, but one line is logged, for lv. The day term
            // is never judged.
            EXPECT_EQ(log.Count("不符合条件!"), 1) << "the first failing term ends the walk";
        } else {
            EXPECT_EQ(log.Count("不符合条件!"), 0);
        }
    }
}

TEST_F(QivOPersonaTest, ConditionsReadTheBalanceTheResourceEventsKeep) {
    // The last argument is the balance after the event and is what conditions read: 7, not the
    // amount 3.
    QivDEvent::Instance().resGet(QivCResGetFrom::daily, QivCResType::lucky, 3, 7);
    EXPECT_EQ(QivDEvent::GetResLastCount("lucky"), 7);
    EXPECT_TRUE(persona().AnalyzingCondition("(lucky=7)"));
    QivDEvent::Instance().resUse(QivCResUseTo::none, QivCResType::lucky, 9, -2);
    // The sign is dropped when the event stores the balance, so -2 is read as 2. A negative number
    // written straight into the preferences reads as 0 instead.
    EXPECT_TRUE(persona().AnalyzingCondition("(lucky=2)"));  // kept as an absolute value
}

TEST_F(QivOPersonaTest, NonIntegerConditionValueWarns) {
    qiv::LogCapture log;
    // The fresh level is 0, so this passes only because 4.99 is replaced by 0. Cut down to 4, it
    // would fail.
    EXPECT_TRUE(persona().AnalyzingCondition("(lv>=4.99)"));
    EXPECT_TRUE(log.Contains(" 转换int失败 str = 4.99"));
}

TEST_F(QivOPersonaTest, GapValuesCountWholeSecondsAcrossTheTickWrap) {
    clock->SetTickCount(45'999);
    // The stamp is still 0, so the gap is the tick count itself: 45,999 ms is cut to 45 whole
    // seconds.
    EXPECT_EQ(persona().GetUserConditionValue("gapNgs"), 45);  // nothing shown yet this run
    persona().SetGapNgs();
    persona().SetGapVideo();
    EXPECT_EQ(profile().USER_I_GAP_NGS, 45'999);
    clock->SetTickCount(45'999 + 2'500);
    // 2,500 ms have passed since the stamp, which is cut to 2.
    EXPECT_EQ(persona().GetGapNgs(), 2);
    EXPECT_EQ(persona().GetGapVideo(), 2);

    // Shown just before the 31-bit tick wraps, read 3 s later.
    clock->SetTickCount(0x7FFFFFFF - 1'000);
    persona().SetGapNgs();
    clock->SetTickCount(2'000);
    // 1,000 ms up to the wrap and 2,000 ms after it make 3 seconds. A plain subtraction of the two
    // ticks would give a large negative number.
    EXPECT_EQ(persona().GetGapNgs(), 3);
    EXPECT_TRUE(persona().AnalyzingCondition("(gapNgs>=3),(gapNgs<4)"));
}

// ---- node counters ----

TEST_F(QivOPersonaTest, CounterTable) {
    struct Case {
        const char* name;
        const char* calculation;
        int hitsBefore;       // hits counted before the check
        int secondsAfterHit;  // time from the last hit to the check
        bool pass;
        const char* logged = nullptr;  // the failure line, when it matters which
    };
    // maxTimes passes while the shows so far are below it. hitGapTimes passes when the hits divide
    // evenly by it, so 0 and 2 hits pass for 2 while 1 doesn't. initTimes is the hit count a new
    // record starts with: 1 fails, one hit makes it 2 and passes. The limits are checked in a
    // fixed order, not in the order they are written.
    const Case cases[] = {
        {"maxTimes 0 never passes", "{maxTimes=0}", 0, 0, false},
        {"maxTimes 2 after one hit", "{maxTimes=2}", 1, 0, true},
        {"maxTimes 2 after two hits", "{maxTimes=2}", 2, 0, false},
        {"hitGapTimes 0 always passes", "{hitGapTimes=0}", 1, 0, true},
        {"hitGapTimes 2 before a hit", "{hitGapTimes=2}", 0, 0, true},
        {"hitGapTimes 2 after one hit", "{hitGapTimes=2}", 1, 0, false},
        {"hitGapTimes 2 after two hits", "{hitGapTimes=2}", 2, 0, true},
        {"initTimes 1 and hitGapTimes 2 fail from the start", "{initTimes=1},{hitGapTimes=2}", 0, 0, false},
        {"initTimes 1 and hitGapTimes 2 after a hit", "{initTimes=1},{hitGapTimes=2}", 1, 0, true},
        {"cdSeconds 60, hit 30 s ago", "{cdSeconds=60}", 1, 30, false},
        {"cdSeconds 60, hit 60 s ago", "{cdSeconds=60}", 1, 60, true},
        {"cdSeconds 60 without a hit counts from tick 0", "{cdSeconds=60}", 0, 0, true},
        {"maxTimes is checked before cdSeconds", "{cdSeconds=200},{maxTimes=1}", 1, 100, false,
         "配置最大展示次数 = 1"},
        {"cdSeconds is checked before hitGapTimes", "{hitGapTimes=2},{cdSeconds=200}", 1, 100, false,
         "配置时间间隔 = 200 当前距离上一次的时间间隔 = 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        clock->SetTickCount(100'000);
        // With an open gap other than 0 the show count would restart at each check and the
        // maxTimes cases could not fail.
        profile().m_Int_DayGapOpen = 0;
        // The record is created by the first check (initTimes applies there).
        persona().AnalyzingCalculation("nd_test", c.calculation);
        for (int i = 0; i < c.hitsBefore; ++i) persona().SetHitByNode("nd_test");
        clock->SetTickCount(100'000 + c.secondsAfterHit * 1000);
        // Opened after the first check, which may fail and log too, so that the count below covers
        // the second check alone.
        qiv::LogCapture log;
        EXPECT_EQ(persona().AnalyzingCalculation("nd_test", c.calculation), c.pass);
        EXPECT_EQ(log.Count("不符合计算方式"), c.pass ? 0 : 1);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(QivOPersonaTest, CooldownOfANewNodeCountsFromTickZero) {
    clock->SetTickCount(30'000);
    // The stamp of a new record is 0, so 30 seconds have passed here. The failed check must not
    // move it, or at 60,000 only 30 seconds would have passed again.
    EXPECT_FALSE(persona().AnalyzingCalculation("nd_a", "{cdSeconds=60}"));
    clock->SetTickCount(60'000);
    EXPECT_TRUE(persona().AnalyzingCalculation("nd_a", "{cdSeconds=60}"));
}

TEST_F(QivOPersonaTest, EmptyNodeOrCalculationPassesWithoutARecord) {
    // maxTimes 0 refuses a named node outright, so passing here shows that an empty node is let
    // through before the limits are read.
    EXPECT_TRUE(persona().AnalyzingCalculation("", "{maxTimes=0}"));
    EXPECT_TRUE(persona().AnalyzingCalculation("nd_a", ""));
    EXPECT_TRUE(persona().m_QivOCalculationDic.empty());
}

TEST_F(QivOPersonaTest, ShowCountRestartsAtEveryFetchOnANewDay) {
    // Same day as the last start: one hit uses up maxTimes 1.
    persona().SetHitByNode("nd_a");
    // A hit without an earlier check creates the record, and its show already counts against the
    // limit: 1 is not below 1.
    EXPECT_FALSE(persona().AnalyzingCalculation("nd_a", "{maxTimes=1}"));

    // A run whose open-day gap is not 0: every fetch starts the count again, so hits never block.
    profile().m_Int_DayGapOpen = 1;
    EXPECT_TRUE(persona().AnalyzingCalculation("nd_a", "{maxTimes=1}"));
    persona().SetHitByNode("nd_a");
    persona().SetHitByNode("nd_a");
    EXPECT_TRUE(persona().AnalyzingCalculation("nd_a", "{maxTimes=1}"));
    // Only the show count restarts. The hit count keeps running, 1 before and 2 after, so
    // hitGapTimes is not disturbed by a new day.
    EXPECT_EQ(persona().m_QivOCalculationDic["nd_a"].hitTimes, 3);
}

TEST_F(QivOPersonaTest, HitsAreCountedUnderTheNodeAndLiveForTheRunOnly) {
    clock->SetTickCount(5'000);
    persona().SetHitByNode("nd_a");
    // This reference points into the run's dictionary and must not be used after the Restart
    // below.
    auto& m = persona().m_QivOCalculationDic.at("nd_a");
    EXPECT_EQ(m.showTimes, 1);
    EXPECT_EQ(m.hitTimes, 1);
    EXPECT_EQ(m.lastShowTime, 5'000);
    // Uses count because operator[] would add an empty record for nd_b.
    EXPECT_EQ(persona().m_QivOCalculationDic.count("nd_b"), 0u);
    Restart();
    EXPECT_TRUE(persona().m_QivOCalculationDic.empty());
}

TEST_F(QivOPersonaTest, CooldownAcrossTheTickWrap) {
    clock->SetTickCount(0x7FFFFFFF - 10'000);
    persona().SetHitByNode("nd_a");
    clock->SetTickCount(20'000);  // 30 s later, after the wrap
    // 10 seconds before the wrap and 20 after make 30, so a cooldown of 31 still blocks and one of
    // 30 has just ended.
    EXPECT_FALSE(persona().AnalyzingCalculation("nd_a", "{cdSeconds=31}"));
    EXPECT_TRUE(persona().AnalyzingCalculation("nd_a", "{cdSeconds=30}"));
}

}  // namespace
