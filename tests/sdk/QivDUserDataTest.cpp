/*
 * Checks how the player profile is saved to and loaded from one JSON text in the preferences.
 * Tests fill the shared instance, save it, and either compare the text or reset the engine so that
 * the next access loads again. Because loading happens on first access, a stored text has to be in
 * place before GetInstance is called. The last test drives the same saving through the SDK
 * bridge's focus and pause events.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivUCallback.h"

namespace {

class QivDUserDataTest : public ::testing::Test {
  protected:
    static qiv::Prefs& prefs() { return qiv::Prefs::Instance(); }
    static std::string Stored() { return prefs().GetString(QivDUserData::STR_SAVE_KEY); }
    // A new run: the engine and with it the profile start afresh; the preferences stay.
    static QivDUserData& Restart() {
        // References obtained before this call belong to the previous run, so callers copy what
        // they want to compare and go on with the returned one.
        qiv::Engine::Reset();
        return QivDUserData::GetInstance();
    }
};

// Trailing line ends are cut because a text file usually ends with one and the stored profile does
// not. A file that cannot be opened gives an empty string, which then fails the comparison.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QIV_FIXTURES) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST_F(QivDUserDataTest, SavedProfileMatchesGoldenTextAndReloads) {
    auto& d = QivDUserData::GetInstance();
    d.PROMOTION_S_NOW = "p1";
    d.m_Int_DayGapOpen = -1;
    d.m_Int_DayN = 3;
    d.m_Int_OpenTimes = 7;
    d.USER_I_DAY_INSTALL = 20261225;
    d.USER_I_DAY_LASTOPEN = 20261227;
    d.USER_I_STATUS_REMOVEADS = 1;
    d.USER_I_TIMES_IAP = 2;
    d.USER_F_AMOUNT_IAP = 0.99f;
    d.USER_S_INSTANCE_VERSION = "1.2.3";
    d.USER_I_LV = 12;
    d.USER_I_MAX_LV = 14;
    // The largest 32-bit signed value, to show that the upper end of the range survives the round
    // trip.
    d.USER_I_GAP_NGS = 0x7FFFFFFF;
    d.USER_S_TOPIC = "main";
    d.m_Bool_FirstMigrate = false;
    // 4102444800 is above 2147483647, so the start time needs more than a signed 32-bit integer.
    d.m_List_EffectiveTime = {{"101", 4102444800, false}, {"piggyBank", 0, true}};
    // The empty tag has to come back as an entry of its own; the reload compares the whole list.
    d.m_List_TAG = {"101_ACTION_BUY", ""};
    // Insertion order, not key order.
    d.m_Dic_MissingOrder["com.qiv.coins2"] = R"({"ID":"2"})";
    d.m_Dic_MissingOrder["com.qiv.coins1"] = R"({"ID":"1"})";
    // Saving copies the order map into the parallel key and value lists, the form in which it is
    // stored.
    d.Save();

    EXPECT_EQ(Stored(), ReadFixture("sdk/QivCLocalData.golden.json"));
    // The lists keep their copies until the next load.
    EXPECT_EQ(d.m_Dic_MissingOrder_Key.size(), 2u);

    // A change after the last save is not in the stored text.
    d.USER_I_TIMES_PLAY = 9;
    // Copies, since the profile behind d is replaced by the restart below.
    const auto windows = d.m_List_EffectiveTime;
    const auto tags = d.m_List_TAG;

    auto& r = Restart();
    EXPECT_EQ(r.USER_I_TIMES_PLAY, 0);
    EXPECT_FLOAT_EQ(r.USER_F_AMOUNT_IAP, 0.99f);
    EXPECT_FALSE(r.m_Bool_FirstMigrate);
    EXPECT_EQ(r.m_List_EffectiveTime, windows);
    EXPECT_EQ(r.m_List_TAG, tags);
    ASSERT_EQ(r.m_Dic_MissingOrder.size(), 2u);
    // coins2 was inserted first although coins1 sorts before it, so a key-sorted map would fail
    // here.
    EXPECT_EQ(r.m_Dic_MissingOrder.begin()->first, "com.qiv.coins2");
    EXPECT_EQ(r.m_Dic_MissingOrder["com.qiv.coins1"], R"({"ID":"1"})");
    // Once the map is rebuilt from them, loading empties both lists.
    EXPECT_TRUE(r.m_Dic_MissingOrder_Key.empty());
    EXPECT_TRUE(r.m_Dic_MissingOrder_Value.empty());
    // Saving the reloaded profile gives the same text again.
    r.Save();
    EXPECT_EQ(Stored(), ReadFixture("sdk/QivCLocalData.golden.json"));
}

TEST_F(QivDUserDataTest, DefaultsAreWrittenWithTheirKinds) {
    auto& d = QivDUserData::GetInstance();
    EXPECT_TRUE(d.m_Bool_FirstMigrate);
    d.Save();
    std::string text = Stored();
    // The float keeps its decimal point even at zero, while integers are written bare. The
    // trailing comma in the pattern pins the whole value.
    EXPECT_NE(text.find(R"("USER_F_AMOUNT_IAP":0.0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("USER_I_LV":0,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("m_Bool_FirstMigrate":true,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("m_List_EffectiveTime":[],"m_List_TAG":[],"m_Dic_MissingOrder_Key":[],)"
                        R"("m_Dic_MissingOrder_Value":[]})"),
              std::string::npos)
        << text;
    // The closing quote belongs to the pattern: without it the search would also hit the _Key and
    // _Value names, which start the same way.
    EXPECT_EQ(text.find("m_Dic_MissingOrder\""), std::string::npos) << "the map itself is not stored";
}

TEST_F(QivDUserDataTest, LoadCases) {
    // Brackets balance here, so the text is refused for its depth and not for its syntax. A parser
    // that recursed without a limit could run out of stack on it.
    const std::string deep = R"({"USER_I_LV":)" + std::string(300000, '[') + std::string(300000, ']') + "}";
    struct Case {
        const char* name;
        const char* stored;  // null = absent
        int lv;
        bool firstMigrate;
        std::size_t orders;
        // Keys still in the list after loading: 0 once the map has been rebuilt, 2 when the lists
        // differ in length and are left as they were.
        std::size_t keysLeft;
        bool setAside;
    };
    // Text that cannot be used as an object is set aside, but a readable object with odd fields is
    // not. In the wrong-kinds row "7" is a string and 0 is not a bool, so both fields keep their
    // defaults. Unequal lists of two keys and one value build no map at all, yet USER_I_LV still
    // loads as 4.
    const Case cases[] = {
        {"absent", nullptr, 0, true, 0, 0, false},
        {"empty text", "", 0, true, 0, 0, false},
        {"unequal lists",
         R"({"USER_I_LV":4,"m_Dic_MissingOrder_Key":["a","b"],"m_Dic_MissingOrder_Value":["x"]})", 4, true, 0,
         2, false},
        {"no order lists", R"({"USER_I_LV":5,"m_Bool_FirstMigrate":false})", 5, false, 0, 0, false},
        {"unknown keys", R"({"later_field":{"a":1},"USER_I_LV":6,"m_Dic_MissingOrder":{"p":"q"}})", 6, true,
         0, 0, false},
        {"wrong kinds keep defaults", R"({"USER_I_LV":"7","m_Bool_FirstMigrate":0,"USER_I_MAX_LV":3})", 0,
         true, 0, 0, false},
        {"not JSON", R"({"USER_I_LV":3,)", 0, true, 0, 0, true},
        {"not an object", "[1,2]", 0, true, 0, 0, true},
        {"nested 300,000 levels", deep.c_str(), 0, true, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh preferences remove the text set aside by an earlier case. The log capture further
        // down has to exist before GetInstance, because the load is what logs.
        qiv::Prefs::OpenInMemory();
        qiv::Engine::Reset();
        if (c.stored) prefs().SetString(QivDUserData::STR_SAVE_KEY, c.stored);
        qiv::LogCapture log;
        auto& d = QivDUserData::GetInstance();
        EXPECT_EQ(d.USER_I_LV, c.lv);
        EXPECT_EQ(d.m_Bool_FirstMigrate, c.firstMigrate);
        EXPECT_EQ(d.m_Dic_MissingOrder.size(), c.orders);
        EXPECT_EQ(d.m_Dic_MissingOrder_Key.size(), c.keysLeft);
        EXPECT_EQ(prefs().HasKey(QivDUserData::STR_BAD_SAVE_KEY), c.setAside);
        if (c.setAside) {
            // The unreadable text is kept unchanged under the second key, so its content is not
            // lost to the next save.
            EXPECT_EQ(prefs().GetString(QivDUserData::STR_BAD_SAVE_KEY), c.stored);
            EXPECT_TRUE(log.Contains(QivDUserData::STR_BAD_SAVE_KEY));
        }
    }
}

TEST_F(QivDUserDataTest, RepeatedProductIdKeepsTheFirstValue) {
    // "a" stands at positions 0 and 2 with values "1" and "3"; the later one neither overwrites
    // the first nor adds an entry.
    prefs().SetString(QivDUserData::STR_SAVE_KEY,
                      R"({"m_Dic_MissingOrder_Key":["a","b","a"],"m_Dic_MissingOrder_Value":["1","2","3"]})");
    auto& d = QivDUserData::GetInstance();
    ASSERT_EQ(d.m_Dic_MissingOrder.size(), 2u);
    EXPECT_EQ(d.m_Dic_MissingOrder["a"], "1");
}

TEST_F(QivDUserDataTest, GetInstanceLoadsOnceAndIsShared) {
    auto& a = QivDUserData::GetInstance();
    a.USER_I_LV = 3;
    // A later change to the stored text is not read again in the same run.
    prefs().SetString(QivDUserData::STR_SAVE_KEY, R"({"USER_I_LV":8})");
    EXPECT_EQ(&QivDUserData::GetInstance(), &a);
    EXPECT_EQ(QivDUserData::GetInstance().USER_I_LV, 3);
}

TEST_F(QivDUserDataTest, GetEffectiveTimeFindsTheFirstExactId) {
    auto& d = QivDUserData::GetInstance();
    d.m_List_EffectiveTime = {{"7", 100, false}, {"piggyBank", 5, false}, {"7", 200, true}};
    ASSERT_NE(d.GetEffectiveTime("7"), nullptr);
    EXPECT_EQ(d.GetEffectiveTime("7")->startTime, 100);
    // The result points into the list itself, so it holds only until the vector reallocates or its
    // elements move.
    EXPECT_EQ(d.GetEffectiveTime("piggyBank"), &d.m_List_EffectiveTime[1]);
    // Ids are compared case-sensitively, and an unknown or empty id gives null.
    EXPECT_EQ(d.GetEffectiveTime("PiggyBank"), nullptr);
    EXPECT_EQ(d.GetEffectiveTime(""), nullptr);
    // The record is the stored one: a change through it is saved.
    d.GetEffectiveTime("piggyBank")->isFilter = true;
    d.Save();
    EXPECT_TRUE(Restart().m_List_EffectiveTime[1].isFilter);
}

TEST_F(QivDUserDataTest, BridgeWritesTheProfileOnFocusLossAndOnHome) {
    auto* bridge = qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    ASSERT_NE(bridge, nullptr);
    // Focus loss is saved by the bridge alone, but the save on pause goes through the callback
    // registry, which has to be joined to the multicast first.
    QivUCallback::Instance().Init();
    auto& engine = qiv::Engine::Instance();

    QivDUserData::GetInstance().USER_I_TIMES_PLAY = 4;
    engine.SendApplicationFocus(false);
    // The comma after the number makes the match exact, so 40 would not pass for 4.
    EXPECT_NE(Stored().find(R"("USER_I_TIMES_PLAY":4,)"), std::string::npos);

    QivDUserData::GetInstance().USER_I_TIMES_PLAY = 5;
    engine.SendApplicationPause(true);
    EXPECT_NE(Stored().find(R"("USER_I_TIMES_PLAY":5,)"), std::string::npos);
}

}  // namespace
