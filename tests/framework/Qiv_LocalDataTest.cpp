/*
 * Tests the player's save record through its whole life: loading, reading and mending its JSON,
 * saving, and changing balances, packs, chests and word lists. The record is a singleton loaded by
 * the first GetInstance, so host answers, preferences and platform must be in place before that
 * call. Effects are checked in the record's fields, in bus events gathered by Listen, and in
 * analytics events read back from the scripted host. Engine::Reset drops the record, which lets
 * one test load several times or imitate a restart.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Host.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/LocalDataAccess.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "support/TempDir.h"

using Id = Qiv_EventHelper::E_EventId;
using qiv::Json;

namespace {

// Binary mode keeps the bytes as they are on disk, because some tests compare the stored text
// exactly. A missing file marks the test as failed but does not stop it; the caller then gets an
// empty string.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QIV_FIXTURES) + "/save/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Member order counts: ordered JSON compares member by member.
Json Parsed(const std::string& text) {
    return Json::parse(text);
}

// A small replacement for the game configuration: 300 levels make 299 the last index, and 20 words
// fill a chest. The record is handed its address, so a test takes it out again with
// SetConfigSource(nullptr) before the local object goes out of scope.
struct Config : Qiv_LocalData::ConfigSource {
    int levels = 300;
    int maxWords = 20;
    int GetLevelCount() const override { return levels; }
    int GetMaxWordsChest() const override { return maxWords; }
};

// One bus event as it was fired: id and its arguments in short form.
struct Fired {
    Id id;
    std::string args;
    bool operator==(const Fired&) const = default;
};

// Lets a failed comparison of event lists print the id number and the arguments instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Fired& f) {
    return os << static_cast<int>(f.id) << "[" << f.args << "]";
}

// An Android player with a scripted host, fake clock, fresh preferences and the bridge object.
class LocalDataTest : public ::testing::Test {
  protected:
    // The record is deliberately not loaded here, so each test can still choose the host's answer
    // and the stored text.
    void SetUp() override {
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        clock = qiv::FakeDeviceClock::Install();
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    }
    // These replacements are shared by the whole process, so they are put back for tests that run
    // later.
    void TearDown() override {
        qiv::Host::Reset();
        qiv::DeviceClock::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }

    // Records the record's bus events from now on.
    void Listen() {
        listener = qiv::GameObject::Create("Listener");
        for (Id id : {Id::GemChange, Id::HintChange, Id::LuckyLetterChange, Id::ReceiveLevelChest,
                      Id::ReceiveWordLevel, Id::ReceiveLevelBagRewards}) {
            // The id is captured by value because the loop variable changes. Arguments are joined
            // with commas, a bool as true or false and others as an int, so an event without
            // arguments is recorded as an empty string.
            Qiv_Manager_Event::GetInstance().Register(id, listener, [this, id](const qiv::ValueList& args) {
                std::string shown;
                for (const auto& a : args) {
                    if (!shown.empty()) shown += ",";
                    shown += a.Is<bool>() ? (a.AsBool() ? "true" : "false") : std::to_string(a.Get<int>());
                }
                fired.push_back({id, shown});
            });
        }
    }

    // Analytics events sent so far with that id.
    std::vector<Json> Sent(const std::string& eventId) const {
        std::vector<Json> out;
        // Parsing runs without exceptions: a malformed text becomes a discarded value, fails
        // is_object and is skipped. The order of sending is kept.
        for (const auto& text : host->TextsOf(QivInternalCode::GA_EVENT)) {
            Json j = Json::parse(text, nullptr, false);
            if (j.is_object() && j.value("event_id", "") == eventId) out.push_back(j);
        }
        return out;
    }
    // node/type/value/lvplant of a resource event.
    static std::string Res(const Json& e) {
        // The last part is the balance after the change: gaining 2 lucky cards on top of 3 from a
        // video gives "video/lucky/2/5".
        return e.value("node", "") + "/" + e.value("type", "") + "/" + e.value("value", "") + "/" +
               e.value("lvplant", "");
    }
    std::vector<std::string> ResEvents() const {
        // Gains are collected before uses, so the result does not show how the two kinds were
        // interleaved.
        std::vector<std::string> out;
        for (const char* id : {"resGet", "resUse"})
            for (const auto& e : Sent(id)) out.push_back(std::string(id) + ":" + Res(e));
        return out;
    }

    // A loaded record with the init reports and host calls cleared.
    Qiv_LocalData& Loaded() {
        // The host's "no record" answer sends loading on to the preferences, where the fixture
        // waits with 57 levels done and 600 coins. Both must be set before GetInstance, which
        // loads just once.
        host->Answer(QivCode::ACCOUNT_GET_DATA, Qiv_LocalData::STR_HOST_NO_DATA);
        qiv::Prefs::Instance().SetString("a0", Fixture("host_record.json"));
        Qiv_LocalData& d = Qiv_LocalData::GetInstance();
        host->ClearCalls();
        return d;
    }

    // Tests that reset the engine install a new host and assign it here, so that Sent and
    // ResEvents read the calls of the host in use.
    std::shared_ptr<qiv::ScriptedHost> host;
    std::shared_ptr<qiv::FakeDeviceClock> clock;
    qiv::GameObject* listener = nullptr;
    std::vector<Fired> fired;
};

}  // namespace

TEST_F(LocalDataTest, LoadsFromHostThenPreferencesThenNewRecord) {
    struct Case {
        const char* what;
        std::optional<std::string> hostAnswer;  // nullopt: the host answers nothing
        std::optional<std::string> pref;        // stored "a0"; nullopt: absent
        int level;
        int coins;
        int version;
        std::vector<std::string> reports;
        std::optional<std::string> bad;  // expected "a0_bad"
        const char* warning = nullptr;
    };
    const std::string hostRec = Fixture("host_record.json");
    const std::string v79 = Fixture("version0_level79.json");
    const std::string v78 = Fixture("version0_level78.json");
    const std::string truncated = Fixture("truncated_record.txt");
    const std::string errorPage = Fixture("host_error_page.txt");
    // Valid JSON nested far deeper than any record (600 KB): refused, never followed down the stack.
    const std::string deep = R"({"m_Int_CurLevel":)" + std::string(300000, '[') + std::string(300000, ']') + "}";
    // These reports go out when there was no stored text or it was empty: a new record announces 0
    // coins, 0 hints and 3 lucky cards. A record that was read, and a new one that replaces
    // unreadable text, announce nothing.
    const std::vector<std::string> initReports = {"resGet:init/coin/0/0", "resGet:init/hint/0/0",
                                                  "resGet:init/lucky/3/3"};
    // The level moves only for version 0 at exactly the tested value: 79 becomes 80, while 78
    // stays, and so does 79 in a version 1 record. The version itself remains 0 after the move. An
    // unusable host answer is treated as no answer, so the preferences are tried next.
    const std::vector<Case> cases = {
        {"new player, host has no record", "#DEFAULT#", std::nullopt, 0, 0, 1, initReports, std::nullopt},
        {"new player, host answers nothing", std::nullopt, std::nullopt, 0, 0, 1, initReports, std::nullopt},
        {"new player, empty stored text", "#DEFAULT#", "", 0, 0, 1, initReports, std::nullopt},
        {"host record wins over preferences", hostRec, v78, 57, 600, 1, {}, std::nullopt},
        {"#DEFAULT# falls back to preferences", "#DEFAULT#", hostRec, 57, 600, 1, {}, std::nullopt},
        {"version 0 at level 79 moves to 80", "#DEFAULT#", v79, 80, 80, 0, {}, std::nullopt},
        {"version 0 at level 78 stays", "#DEFAULT#", v78, 78, 80, 0, {}, std::nullopt},
        {"version 0 from the host is fixed too", v79, std::nullopt, 80, 80, 0, {}, std::nullopt},
        {"version 1 at level 79 stays",
         "#DEFAULT#",
         R"({"m_Int_CurLevel":79,"m_Int_VersionNumber":1})",
         79,
         0,
         1,
         {},
         std::nullopt},
        {"malformed host answer reads as #DEFAULT#",
         errorPage,
         hostRec,
         57,
         600,
         1,
         {},
         std::nullopt,
         "host's account data is not a record"},
        {"host answer that is JSON but no record",
         "[1,2]",
         hostRec,
         57,
         600,
         1,
         {},
         std::nullopt,
         "host's account data is not a record"},
        {"host answer nested 300,000 levels reads as #DEFAULT#",
         deep,
         hostRec,
         57,
         600,
         1,
         {},
         std::nullopt,
         "host's account data is not a record"},
        {"stored record nested 300,000 levels is kept aside",
         "#DEFAULT#",
         deep,
         0,
         0,
         1,
         {},
         deep,
         "stored record is unreadable"},
        {"unreadable stored record is kept aside",
         "#DEFAULT#",
         truncated,
         0,
         0,
         1,
         {},
         truncated,
         "stored record is unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing: the reset drops the previous record, then preferences,
        // host and bridge are set up anew. The log capture opens before GetInstance because the
        // warnings are written during loading.
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        host = qiv::ScriptedHost::Install();
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
        if (c.hostAnswer) host->Answer(QivCode::ACCOUNT_GET_DATA, *c.hostAnswer);
        if (c.pref) qiv::Prefs::Instance().SetString("a0", *c.pref);
        qiv::LogCapture log;

        Qiv_LocalData& d = Qiv_LocalData::GetInstance();

        // The host is asked for "a0" in every case, also when the preferences end up supplying the
        // record.
        EXPECT_EQ(host->TextsOf(QivCode::ACCOUNT_GET_DATA), std::vector<std::string>{"a0"});
        EXPECT_EQ(d.m_Int_CurLevel, c.level);
        EXPECT_EQ(d.GetResCount(E_ResType::Gem), c.coins);
        EXPECT_EQ(d.m_Int_VersionNumber, c.version);
        EXPECT_EQ(ResEvents(), c.reports);
        // Unreadable text is copied to "a0_bad", so a later save over "a0" does not destroy the
        // last copy of the player's data.
        if (c.bad)
            EXPECT_EQ(qiv::Prefs::Instance().GetString("a0_bad", "<none>"), *c.bad);
        else
            EXPECT_FALSE(qiv::Prefs::Instance().HasKey("a0_bad"));
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        // Loading writes no record: the stored text is what it was.
        EXPECT_EQ(qiv::Prefs::Instance().HasKey("a0"), c.pref.has_value());
        // A second call is the same record, not a second load.
        EXPECT_EQ(&Qiv_LocalData::GetInstance(), &d);
        EXPECT_EQ(host->Count(QivCode::ACCOUNT_GET_DATA), 1);
    }
}

TEST_F(LocalDataTest, NewRecordHoldsEveryFieldWithItsStartingValue) {
    Qiv_LocalData& d = Qiv_LocalData::GetInstance();
    const Json written = Parsed(d.ToJson());
    EXPECT_EQ(written, Parsed(Fixture("new_record.json")));
    // A field added to the record changes this count and the fixture with it, as well as the count
    // in the test that fills gaps.
    EXPECT_EQ(written.size(), 41u);
    EXPECT_EQ(d.m_Char_LuckyLetter, u'A');
    EXPECT_EQ(d.GetResCount(E_ResType::LuckyCard), 3);
}

TEST_F(LocalDataTest, JsonRoundTripKeepsEveryKeyAndValue) {
    const std::string text = Fixture("full_record.json");
    std::optional<Qiv_LocalData> d = Qiv_LocalData::ReadJson(text);
    ASSERT_TRUE(d);
    EXPECT_EQ(Parsed(d->ToJson()), Parsed(text));
    EXPECT_EQ(d->m_Char_LuckyLetter, u'U');
    EXPECT_EQ(d->m_List_PackLevel.at(0).freeEnterTimeByEveryDay, 1798700000);
    // -1001 is the key of the first level of pack 0, as GetLevelBagHideWordsLevel(0, 0) computes
    // it. Theme pack words share the storage of ordinary levels.
    EXPECT_EQ(d->GetLevelHideWords(-1001), std::vector<std::string>{"STAR"});
}

TEST_F(LocalDataTest, ReaderRefusesNonRecordsAndFillsGaps) {
    // The texts cover blank input, broken JSON, and valid JSON whose top value is not an object.
    // Each gives an empty optional, not a record of defaults.
    for (const char* text : {"", "   ", "{", "[]", "null", "42", "\"a0\"", "#DEFAULT#"}) {
        SCOPED_TRACE(text);
        qiv::LogCapture log;
        EXPECT_FALSE(Qiv_LocalData::ReadJson(text));
    }
    // Missing keys keep a new record's values (the version reads as 0); unknown keys are ignored; a short
    // balance list is padded with 0; a value of the wrong type keeps the default.
    auto d = Qiv_LocalData::ReadJson(R"({"m_List_ResCount":[15],"extra":1,"m_Int_AimerCount":"x"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->m_List_ResCount, (std::vector<int>{15, 0, 0}));
    // A new record has version 1, but a text without the key reads as 0. That way a record with no
    // version still falls under the level 79 rule.
    EXPECT_EQ(d->m_Int_VersionNumber, 0);
    EXPECT_EQ(d->m_Int_AimerCount, 3);
    EXPECT_EQ(d->m_Int_DailyPrizeIndex, 1);
    EXPECT_TRUE(d->m_Bool_IsPlayMusic);
    // Writing puts out the full set of keys, with the filled gaps included and the unknown "extra"
    // gone.
    EXPECT_EQ(Parsed(d->ToJson()).size(), 41u);
}

TEST_F(LocalDataTest, DamagedStoredListsAreMendedWithAWarning) {
    struct Case {
        const char* what;
        const char* json;
        const char* warning;  // nullptr: an intact record, read without a warning
    };
    // The ids and times form pairs by position, so the longer list is cut to the shorter one: ids
    // {5, 7, 9} with times {100} leave just the pair 5 and 100.
    const Case cases[] = {
        {"short balances", R"({"m_List_ResCount":[15]})", "fewer than 3 balances"},
        {"short daily date", R"({"m_DailyPrizeLastTime":[2026]})", "daily reward date is incomplete"},
        {"more ids than times", R"({"m_EventUnlockId":[5,7,9],"m_EventUnlockTimes":[100]})",
         "unpaired entries are dropped"},
        {"more times than ids", R"({"m_EventUnlockId":[5],"m_EventUnlockTimes":[100,200]})",
         "unpaired entries are dropped"},
        {"lucky letter 0", R"({"m_Char_LuckyLetter":0})", "no lucky letter"},
        {"intact", R"({"m_EventUnlockId":[5],"m_EventUnlockTimes":[100],"m_Char_LuckyLetter":85})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qiv::LogCapture log;
        auto d = Qiv_LocalData::ReadJson(c.json);
        ASSERT_TRUE(d);
        // The mending warnings share the words "stored record", so their absence shows that the
        // intact record was read without complaint.
        EXPECT_EQ(log.Contains("stored record"), c.warning != nullptr);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        // Whatever was damaged, these rules hold after reading: three balances, three date parts,
        // as many ids as times, and a lucky letter other than 0. Other methods index these lists
        // by position and depend on it.
        EXPECT_EQ(d->m_List_ResCount.size(), 3u);
        EXPECT_EQ(d->m_DailyPrizeLastTime.size(), 3u);
        EXPECT_EQ(d->m_EventUnlockId.size(), d->m_EventUnlockTimes.size());
        EXPECT_NE(d->m_Char_LuckyLetter, 0);
    }
    auto date = Qiv_LocalData::ReadJson(R"({"m_DailyPrizeLastTime":[2026]})");
    EXPECT_EQ(date->m_DailyPrizeLastTime, (std::vector<int>{2026, 0, 0}));

    // Loaded from the preferences: pack 5 keeps its time; 7 and 9 lost theirs and, unlocked again out of
    // order, each gets its own time rather than the other's.
    host->Answer(QivCode::ACCOUNT_GET_DATA, "#DEFAULT#");
    qiv::Prefs::Instance().SetString("a0", R"({"m_EventUnlockId":[5,7,9],"m_EventUnlockTimes":[100]})");
    qiv::LogCapture log;
    Qiv_LocalData& d = Qiv_LocalData::GetInstance();
    clock->SetLocalSeconds(1798675200);
    EXPECT_EQ(d.GetEventUnlockTime(9), -1);
    // The pair is appended at the end of both lists. Had ids 7 and 9 been kept without times, this
    // time would land at position 1, which belongs to 7, and pack 7 would then answer with the
    // time of 9.
    const std::int64_t nine = d.AddEventUnlockTime(9);
    clock->SetLocalSeconds(1798675200 + 60);
    EXPECT_EQ(d.GetEventUnlockTime(7), -1);
    const std::int64_t seven = d.AddEventUnlockTime(7);
    EXPECT_NE(nine, seven);
    EXPECT_EQ(d.GetEventUnlockTime(5), 100);
    EXPECT_EQ(d.GetEventUnlockTime(9), nine);
    EXPECT_EQ(d.GetEventUnlockTime(7), seven);

    // A lucky letter is fixed once per level, not again on every load.
    qiv::Engine::Reset();
    host = qiv::ScriptedHost::Install();
    host->Answer(QivCode::ACCOUNT_GET_DATA, "#DEFAULT#");
    qiv::Prefs::Instance().SetString("a0", R"({"m_Char_LuckyLetter":0})");
    Qiv_LocalData& lucky = Qiv_LocalData::GetInstance();
    // Each pass asks first and adds a letter only when the answer is 0. With a current letter of 0
    // the stored entry would read as missing again and every pass would append one more; mended to
    // 'A', a single entry remains after three passes.
    for (int load = 0; load < 3; ++load)
        if (lucky.GetLuckyLetter(6) == 0) lucky.AddtLuckyLetter(6);
    EXPECT_EQ(lucky.m_Array_LuckyLetterInfo.size(), 1u);
    EXPECT_EQ(lucky.GetLuckyLetter(6), u'A');
}

TEST_F(LocalDataTest, SaveWritesPreferencesAndOnIPhoneTheCloudCopyFirst) {
    // Static, so the lambda can reach it without a capture. It outlives the test body, which is
    // why it is cleared before use.
    static std::vector<std::string> order;
    order.clear();
    Qiv_LocalData::SetHostInvoke([](int code, const std::string& msg) -> std::string {
        if (code == QivCode::ACCOUNT_GET_DATA) return "#DEFAULT#";
        // The preference is not yet written when the cloud copy goes out.
        order.push_back(std::to_string(code) + (qiv::Prefs::Instance().HasKey("a0") ? " after" : " before"));
        order.push_back(msg);
        return "ignored";
    });
    qiv::Platform::Set(qiv::RuntimePlatform::IPhonePlayer);
    Qiv_LocalData& d = Qiv_LocalData::GetInstance();
    d.m_Int_CurLevel = 12;
    // Save on another record still writes the single instance.
    Qiv_LocalData other;
    other.m_Int_CurLevel = 99;
    other.Save();

    const std::string json = d.ToJson();
    EXPECT_EQ(qiv::Prefs::Instance().GetString("a0"), json);
    // One save to the cloud leaves two entries: the code with the state of the preference at that
    // moment, then the message.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "2305 before");
    CloudSaveItem item;
    // VALUE holds the record's JSON as a string inside the outer JSON, so after decoding it equals
    // the preference text character for character.
    ASSERT_TRUE(qiv::FromJsonText(order[1], item));
    EXPECT_EQ(item.KEY, "a0");
    EXPECT_EQ(item.VALUE, json);
    EXPECT_EQ(Parsed(order[1]).begin().key(), "KEY");

    // Other platforms keep the record local.
    order.clear();
    qiv::Platform::Set(qiv::RuntimePlatform::Android);
    d.Save();
    EXPECT_TRUE(order.empty());
}

TEST_F(LocalDataTest, SavedRecordIsReadBackAfterRestart) {
    qiv::test::TempDir dir;
    ASSERT_TRUE(qiv::Prefs::Open(dir.path()));
    host->Answer(QivCode::ACCOUNT_GET_DATA, "#DEFAULT#");
    Qiv_LocalData& d = Qiv_LocalData::GetInstance();
    ASSERT_TRUE(d.AddResCount(E_ResType::Gem, 250, QivCResGetFrom::iap));
    d.m_Int_CurLevel = 33;
    d.AddLevelHideWord(4, "OWL");
    d.Save();
    const std::string saved = d.ToJson();

    // The reset discards the record in memory, so whatever comes back has passed through the
    // database in the temporary folder.
    qiv::Engine::Reset();
    ASSERT_TRUE(qiv::Prefs::Open(dir.path()));  // drops memory, reads the database
    host = qiv::ScriptedHost::Install();
    host->Answer(QivCode::ACCOUNT_GET_DATA, "#DEFAULT#");
    qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    Qiv_LocalData& again = Qiv_LocalData::GetInstance();
    EXPECT_EQ(again.ToJson(), saved);
    EXPECT_EQ(again.GetResCount(E_ResType::Gem), 250);
    // A loaded record is not announced as a new player's, so the 250 coins are not reported a
    // second time.
    EXPECT_TRUE(ResEvents().empty());
}

TEST_F(LocalDataTest, EditorLoadsTheRecordItSavedThroughTheBridge) {
    qiv::Platform::Set(qiv::RuntimePlatform::WindowsEditor);
    Qiv_LocalData::GetInstance().m_Int_CurLevel = 21;
    Qiv_LocalData::GetInstance().Save();
    qiv::Engine::Reset();
    // No host answer is scripted for this second load, so level 21 comes from what Save stored.
    EXPECT_EQ(Qiv_LocalData::GetInstance().m_Int_CurLevel, 21);
}

TEST_F(LocalDataTest, SetInstanceReplacesTheRecordInPlace) {
    Qiv_LocalData& d = Loaded();
    auto remote = Qiv_LocalData::ReadJson(Fixture("full_record.json"));
    ASSERT_TRUE(remote);
    Qiv_LocalData::SetInstance(*remote);
    // The contents are replaced but the address stays the same, so references taken earlier remain
    // valid and show the new values. The host is not asked again.
    EXPECT_EQ(&Qiv_LocalData::GetInstance(), &d);
    EXPECT_EQ(d.m_Int_CurLevel, 142);
    EXPECT_EQ(host->Count(QivCode::ACCOUNT_GET_DATA), 0);
}

TEST_F(LocalDataTest, AddResCountChangesFiresAndReports) {
    struct Case {
        const char* what;
        E_ResType type;
        int start;
        int n;
        int reason;
        bool ok;
        int after;
        std::vector<Fired> events;
        std::vector<std::string> reports;
    };
    const int unlockPack = static_cast<int>(QivCResUseTo::unlockPack);
    const int video = static_cast<int>(QivCResGetFrom::video);
    // A change is applied in full or refused in full. Spending 5 from 3 leaves 3, and INT_MAX - 3
    // plus 5 is refused because it would pass the limit by 2, while INT_MAX - 5 plus 5 lands on it
    // exactly. A change of 0 succeeds silently. The event's flag is true for a gain and false for
    // a spend, and a spend is reported as a positive amount.
    const std::vector<Case> cases = {
        {"0 does nothing", E_ResType::Gem, 40, 0, video, true, 40, {}, {}},
        {"spend beyond the balance is refused", E_ResType::Hint, 3, -5, unlockPack, false, 3, {}, {}},
        {"one short is refused", E_ResType::LuckyCard, 3, -4, unlockPack, false, 3, {}, {}},
        {"exact spend to 0",
         E_ResType::Gem,
         10,
         -10,
         unlockPack,
         true,
         0,
         {{Id::GemChange, "false"}},
         {"resUse:unlockPack/coin/10/0"}},
        {"gain",
         E_ResType::LuckyCard,
         3,
         2,
         video,
         true,
         5,
         {{Id::LuckyLetterChange, "true"}},
         {"resGet:video/lucky/2/5"}},
        {"hint spend",
         E_ResType::Hint,
         4,
         -1,
         static_cast<int>(QivCResUseTo::hint),
         true,
         3,
         {{Id::HintChange, "false"}},
         {"resUse:hint/hint/1/3"}},
        {"overflow is refused", E_ResType::Gem, INT_MAX - 3, 5, video, false, INT_MAX - 3, {}, {}},
        {"up to the 32-bit limit",
         E_ResType::Gem,
         INT_MAX - 5,
         5,
         video,
         true,
         INT_MAX,
         {{Id::GemChange, "true"}},
         {"resGet:video/coin/5/2147483647"}},
    };
    Qiv_LocalData& d = Loaded();
    const std::string stored = qiv::Prefs::Instance().GetString("a0");
    Listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The starting balance is written straight into the list, past AddResCount, so it causes
        // no event or report. The type's enum value is its position in the list.
        d.m_List_ResCount[static_cast<std::size_t>(c.type)] = c.start;
        fired.clear();
        host->ClearCalls();
        EXPECT_EQ(d.AddResCount(c.type, c.n, c.reason), c.ok);
        EXPECT_EQ(d.GetResCount(c.type), c.after);
        EXPECT_EQ(fired, c.events);
        EXPECT_EQ(ResEvents(), c.reports);
        EXPECT_EQ(qiv::Prefs::Instance().GetString("a0"), stored);  // never saves
    }
}

TEST_F(LocalDataTest, AddResCountRefusesTypesWithoutBalanceAndNeverSaves) {
    Qiv_LocalData& d = Loaded();
    const std::string stored = qiv::Prefs::Instance().GetString("a0");
    Listen();
    qiv::LogCapture log;
    // End and -1 have no place in the balance list. They are refused with a log entry before they
    // can be used as an index, and no event is fired for them.
    EXPECT_FALSE(d.AddResCount(E_ResType::End, 5, QivCResGetFrom::video));
    EXPECT_FALSE(d.AddResCount(static_cast<E_ResType>(-1), 5, QivCResGetFrom::video));
    EXPECT_TRUE(log.Contains("has no balance"));
    EXPECT_TRUE(d.AddResCount(E_ResType::Gem, 5, QivCResGetFrom::video));
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(qiv::Prefs::Instance().GetString("a0"), stored);
    EXPECT_FALSE(host->Called(QivCode::ACCOUNT_SET_DATA));
}

TEST_F(LocalDataTest, CurLevelIsLimitedByTheConfiguredLevelCount) {
    Qiv_LocalData& d = Loaded();
    d.m_Int_CurLevel = 500;
    EXPECT_EQ(d.GetCurLevel(), 500);  // no configuration yet
    Config config;
    Qiv_LocalData::SetConfigSource(&config);
    // With 300 levels the last index is 299, so 500 is answered as 299. The limit applies to the
    // answer alone: the field keeps 500, and the boundary values 299 and 300 both give 299.
    EXPECT_EQ(d.GetCurLevel(), 299);
    EXPECT_EQ(d.m_Int_CurLevel, 500);
    d.m_Int_CurLevel = 299;
    EXPECT_EQ(d.GetCurLevel(), 299);
    d.m_Int_CurLevel = 300;
    EXPECT_EQ(d.GetCurLevel(), 299);
    Qiv_LocalData::SetConfigSource(nullptr);
}

TEST_F(LocalDataTest, WordSearchChestProgress) {
    struct Case {
        int levels, chests, progress;
    };
    Qiv_LocalData& d = Loaded();
    // Progress is the number of levels minus 15 for each opened chest, held at 15. With 31 levels
    // and one chest, 16 remain and 15 is answered; with two chests, 1 remains.
    for (const auto& c :
         std::vector<Case>{{0, 0, 0}, {31, 1, 15}, {31, 2, 1}, {30, 2, 0}, {14, 0, 14}, {15, 0, 15}}) {
        d.m_WordSearchLevelCount = c.levels;
        d.m_WordSearchChestCount = c.chests;
        EXPECT_EQ(d.GetWordSearchChestProgress(), c.progress) << c.levels << "/" << c.chests;
    }
}

TEST_F(LocalDataTest, Chests) {
    Qiv_LocalData& d = Loaded();
    Listen();
    Config config;
    Qiv_LocalData::SetConfigSource(&config);

    d.m_Int_WordsChestCount = 19;
    EXPECT_FALSE(d.ReceiveWordsChest());
    EXPECT_EQ(d.m_Int_WordsChestCount, 19);
    // Opening takes 20 words off the count and keeps the rest, so 23 leaves 3 towards the next
    // chest. A refused attempt at 19 takes nothing.
    d.m_Int_WordsChestCount = 23;
    EXPECT_TRUE(d.ReceiveWordsChest());
    EXPECT_EQ(d.m_Int_WordsChestCount, 3);

    d.IncLevelChestIndex();
    EXPECT_EQ(d.m_Int_LevelChestIndex, 1);

    EXPECT_FALSE(d.IsHaveLevelBagChestId(4));
    d.AddLevelBagChestId(4);
    // A repeated id is neither stored again nor announced, so the reward event for 4 is fired
    // once. Id 0 is an ordinary id and is accepted.
    d.AddLevelBagChestId(4);
    d.AddLevelBagChestId(0);
    EXPECT_TRUE(d.IsHaveLevelBagChestId(4));
    EXPECT_EQ(d.m_List_LevelBagChestId, (std::vector<int>{4, 0}));

    EXPECT_EQ(fired, (std::vector<Fired>{{Id::ReceiveWordLevel, ""},
                                         {Id::ReceiveLevelChest, ""},
                                         {Id::ReceiveLevelBagRewards, "4"},
                                         {Id::ReceiveLevelBagRewards, "0"}}));

    // Without a configuration the chest stays closed.
    Qiv_LocalData::SetConfigSource(nullptr);
    d.m_Int_WordsChestCount = 40;
    qiv::LogCapture log;
    EXPECT_FALSE(d.ReceiveWordsChest());
    EXPECT_EQ(d.m_Int_WordsChestCount, 40);
}

TEST_F(LocalDataTest, PacksAndUnlockTimes) {
    Qiv_LocalData& d = Loaded();
    // The one-hour offset keeps local and universal time apart. The stamps below equal the local
    // seconds, so one taken from universal time would be off by 3600.
    clock->SetOffsetSeconds(3600);
    clock->SetLocalSeconds(1798675200);  // local 2026-12-31 00:00

    // The first request for a pack creates it with index 0, not bought and no entry time. Later
    // requests return the same stored pack, so changes made through the reference persist.
    Qiv_LocalData::LevelBag& bag = d.GetLevelBag(3);
    EXPECT_EQ(bag.m_Int_LevelId, 3);
    EXPECT_EQ(bag.m_Int_LevelIndex, 0);
    EXPECT_FALSE(bag.m_Bool_IsBuy);
    EXPECT_EQ(bag.freeEnterTimeByEveryDay, 0);
    bag.m_Int_LevelIndex = 2;
    bag.UpdateEnterTimeByEveryDay();
    d.GetLevelBag(5);
    // Pack 3 is fetched again instead of read through the old reference, because adding pack 5 may
    // have moved the stored packs.
    EXPECT_EQ(d.GetLevelBag(3).m_Int_LevelIndex, 2);
    EXPECT_EQ(d.GetLevelBag(3).freeEnterTimeByEveryDay, 1798675200);
    EXPECT_EQ(d.m_List_PackLevel.size(), 2u);

    EXPECT_EQ(d.GetEventUnlockTime(7), -1);
    EXPECT_EQ(d.AddEventUnlockTime(7), 1798675200);
    clock->SetLocalSeconds(1798675200 + 90);
    EXPECT_EQ(d.AddEventUnlockTime(7), 1798675290);  // appended again; the first one counts
    EXPECT_EQ(d.GetEventUnlockTime(7), 1798675200);
    EXPECT_EQ(d.m_EventUnlockId, (std::vector<int>{7, 7}));

    // A damaged record with fewer times than ids answers -1 for the missing time.
    d.m_EventUnlockId.push_back(9);
    qiv::LogCapture log;
    // Three ids now face two times, so the position found for 9 has no time behind it. The answer
    // is the same -1 that a pack never unlocked gets.
    EXPECT_EQ(d.GetEventUnlockTime(9), -1);
}

TEST_F(LocalDataTest, LuckyLettersAndCardGuideFlags) {
    Qiv_LocalData& d = Loaded();
    // 0 means that no letter has been settled for this level yet. The lookup does not settle one
    // itself; AddtLuckyLetter does that with the current letter.
    EXPECT_EQ(d.GetLuckyLetter(6), char16_t{0});
    d.m_Char_LuckyLetter = u'R';
    EXPECT_EQ(d.AddtLuckyLetter(6), u'R');
    d.m_Char_LuckyLetter = u'T';
    EXPECT_EQ(d.GetLuckyLetter(6), u'R');   // fixed for good
    EXPECT_EQ(d.AddtLuckyLetter(6), u'T');  // appended, the first entry still counts
    EXPECT_EQ(d.GetLuckyLetter(6), u'R');
    EXPECT_EQ(d.GetLuckyLetter(7), char16_t{0});

    EXPECT_TRUE(d.GetIsGuideNewCard(2));
    // Reading outside the list, on either side, answers false and does not make the list grow.
    EXPECT_FALSE(d.GetIsGuideNewCard(9));
    EXPECT_FALSE(d.GetIsGuideNewCard(-1));
    d.SetIsGuideNewCard(12, true);
    // Setting index 12 extends the list to 13 entries. Flags already set survive, as card 2 shows,
    // and the new ones in between are false, as card 11 shows.
    ASSERT_EQ(d.m_Array_IsGuideNewCard.size(), 13u);
    EXPECT_TRUE(d.GetIsGuideNewCard(12));
    EXPECT_TRUE(d.GetIsGuideNewCard(2));
    EXPECT_FALSE(d.GetIsGuideNewCard(11));
    qiv::LogCapture log;
    // Index 12 is the last one accepted. 13 and -1 are logged and ignored, so the list stays at 13
    // entries.
    d.SetIsGuideNewCard(13, true);
    d.SetIsGuideNewCard(-1, true);
    EXPECT_EQ(d.m_Array_IsGuideNewCard.size(), 13u);
    EXPECT_EQ(log.Count("ignored"), 2);
}

TEST_F(LocalDataTest, HiddenWordsPerLevel) {
    Qiv_LocalData& d = Loaded();
    d.m_Int_WordsChestCount = 0;
    d.m_List_HideWords.clear();

    // The result tells whether the word is new for this level. Only then does the chest count rise
    // and an analytics event go out, so asking again cannot fill the chest.
    EXPECT_TRUE(d.AddLevelHideWord(4, "OWL"));
    EXPECT_FALSE(d.AddLevelHideWord(4, "OWL"));
    EXPECT_FALSE(d.AddLevelHideWord(4, "OWL"));
    EXPECT_TRUE(d.AddLevelHideWord(4, "owl"));  // exact text
    EXPECT_EQ(d.m_Int_WordsChestCount, 2);
    EXPECT_TRUE(d.AddLevelHideWord(9, "OWL"));
    EXPECT_EQ(d.m_Int_WordsChestCount, 3);
    EXPECT_EQ(d.GetLevelHideWords(4), (std::vector<std::string>{"OWL", "owl"}));
    EXPECT_EQ(d.GetLevelHideWords(9), (std::vector<std::string>{"OWL"}));
    // The overall list keeps each spelling once across levels: OWL on level 9 counted for the
    // chest as a third word but adds no entry here.
    EXPECT_EQ(d.m_List_HideWords, (std::vector<std::string>{"OWL", "owl"}));

    std::vector<std::string> nodes;
    for (const auto& e : Sent("findHiddenWord")) nodes.push_back(e.value("node", ""));
    EXPECT_EQ(nodes, (std::vector<std::string>{"OWL", "owl", "OWL"}));

    // A level without words gets an empty list, and the caller holds the stored list itself.
    std::vector<std::string>& empty = d.GetLevelHideWords(12);
    EXPECT_TRUE(empty.empty());
    // The call returns a reference to the stored list, so a word pushed this way is kept, but it
    // passes by the duplicate check, the chest count and the report.
    empty.push_back("TEA");
    EXPECT_EQ(d.GetLevelHideWords(12), std::vector<std::string>{"TEA"});
}

TEST_F(LocalDataTest, ThemePackLevelsKeepTheirHiddenWordsApart) {
    struct Case {
        int pack, index, key;
    };
    // The key is minus (1000 times (pack + 1) plus index + 1): pack 2, index 4 gives -(3000 + 5) =
    // -3005. Negative keys cannot meet ordinary level numbers, which start at 0, and pack 0 is
    // kept clear of level 0 as well.
    for (const auto& c : std::vector<Case>{{0, 0, -1001}, {0, 9, -1010}, {2, 4, -3005}, {6, 0, -7001}})
        EXPECT_EQ(Qiv_LocalData::GetLevelBagHideWordsLevel(c.pack, c.index), c.key);

    Qiv_LocalData& d = Loaded();
    const int pack0 = Qiv_LocalData::GetLevelBagHideWordsLevel(0, 0);
    const int pack1 = Qiv_LocalData::GetLevelBagHideWordsLevel(1, 0);
    EXPECT_TRUE(d.AddLevelHideWord(pack0, "STAR"));
    EXPECT_TRUE(d.AddLevelHideWord(pack1, "STAR"));
    EXPECT_TRUE(d.AddLevelHideWord(0, "STAR"));
    EXPECT_EQ(d.GetLevelHideWords(pack1).size(), 1u);
    // The same word was new under three keys, yet the overall list holds it once.
    EXPECT_EQ(d.m_List_HideWords, std::vector<std::string>{"STAR"});
}

TEST_F(LocalDataTest, GameConfigurationLimitsLevelsAndFillsTheWordsChest) {
    Qiv_LocalData& d = Loaded();
    // SetConfigSource is not called here: once the component is added, the record reads its limits
    // from it. The two counts are then overwritten so that the numbers do not depend on a level
    // folder.
    auto* config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>();
    config->m_Int_LevelCount = 300;
    config->m_Int_MaxWordsChest = 20;
    d.m_Int_CurLevel = 500;
    EXPECT_EQ(d.GetCurLevel(), 299);
    d.m_Int_WordsChestCount = 21;
    EXPECT_TRUE(d.ReceiveWordsChest());
    EXPECT_EQ(d.m_Int_WordsChestCount, 1);
    // An empty level list limits nothing.
    config->m_Int_LevelCount = 0;
    EXPECT_EQ(d.GetCurLevel(), 500);
}

// The editor's Debug model wipes the preferences after the record may already be loaded: that record is then
// the only copy of the progress and the next save writes it whole; one loaded after the wipe starts new.
TEST_F(LocalDataTest, EditorDebugModelWipeKeepsALoadedRecordWhole) {
    // The model and level are in place before activation, and the single frame then applies them,
    // wiping the preferences on the way.
    auto debugConfig = [] {
        auto* object = qiv::GameObject::Create("Config");
        object->SetActive(false);
        auto* config = object->AddComponent<Qiv_Config>();
        config->m_E_GameModel = Qiv_Config::E_GameModel::Debug;
        config->m_E_LevelIndex = 3;
        object->SetActive(true);
        qiv::Engine::Instance().RunFrames(1);
    };
    const std::string stored = Fixture("host_record.json");
    for (bool loadedFirst : {true, false}) {
        SCOPED_TRACE(loadedFirst ? "record loaded before the wipe" : "record loaded after the wipe");
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::WindowsEditor);
        qiv::Prefs::Instance().SetString("a0", stored);
        if (loadedFirst) {
            Qiv_LocalData& before = Qiv_LocalData::GetInstance();
            // The word exists only in memory when the wipe comes, so finding it in the saved text
            // proves that the record was not loaded anew.
            before.AddLevelHideWord(2, "OWL");  // unsaved progress
        }
        debugConfig();
        Qiv_LocalData& d = Qiv_LocalData::GetInstance();
        // In the first pass this is the record loaded before the wipe. Save writes the complete
        // record rather than the changed fields, which is what restores the wiped progress.
        d.Save();

        auto saved = Qiv_LocalData::ReadJson(qiv::Prefs::Instance().GetString("a0"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ToJson(), d.ToJson());
        EXPECT_EQ(saved->m_Int_CurLevel, 3);
        EXPECT_EQ(saved->m_Char_LuckyLetter, u'U');
        // Loaded first: 600 coins and 12 hints of the stored record, -4 hints and +200 coins on top, the
        // found word kept. Loaded after: a new record (0 coins, 0 hints, -4 refused).
        EXPECT_EQ(saved->m_List_ResCount,
                  loadedFirst ? (std::vector<int>{800, 8, 9}) : (std::vector<int>{200, 0, 3}));
        EXPECT_EQ(saved->m_List_HideWords,
                  loadedFirst ? std::vector<std::string>{"OWL"} : std::vector<std::string>{});
        // The stored record has the first-login flag cleared, while a new record starts with it
        // set, so the flag shows which of the two was saved.
        EXPECT_EQ(saved->m_Bool_IsFirstLogin, !loadedFirst);
    }
}

TEST_F(LocalDataTest, LevelLoaderAndConfigurationReachTheCurrentRecord) {
    Qiv_LocalData& d = Loaded();
    auto* config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>();
    LocalDataAccess& access = LocalDataAccess::Get();
    // The members are callable slots that other code fills in. They are checked before use, since
    // calling an empty one would fail in a less readable way.
    ASSERT_TRUE(access.GetLuckyLetter && access.AddtLuckyLetter);
    d.m_Char_LuckyLetter = u'K';
    EXPECT_EQ(access.GetLuckyLetter(6), char16_t{0});
    EXPECT_EQ(access.AddtLuckyLetter(6), u'K');
    EXPECT_EQ(d.GetLuckyLetter(6), u'K');

    config->m_E_GameModel = Qiv_Config::E_GameModel::Video;
    // Calling the method directly applies the model at once, so this test needs no engine frame.
    config->ApplyGameModel();
    EXPECT_EQ(d.m_Int_CurLevel, 40);
    EXPECT_EQ(d.GetLevelBag(0).m_Int_LevelIndex, 8);

    // A replaced record is what they see from then on.
    Qiv_LocalData remote;
    remote.m_Int_LevelChestIndex = 6;
    Qiv_LocalData::SetInstance(remote);
    // The slots look up the current record at each call and hold no copy, so after the replacement
    // they answer 6 here and no letter for level 6.
    EXPECT_EQ(access.GetLevelChestIndex(), 6);
    EXPECT_EQ(access.GetLuckyLetter(6), char16_t{0});
    EXPECT_TRUE(access.AddResCount(E_ResType::Hint, 2));
    EXPECT_FALSE(access.AddResCount(E_ResType::Hint, -5));
    // The replacement started with 0 hints, gained 2 and refused to lose 5. The reference d shows
    // the result because the record was replaced in place.
    EXPECT_EQ(d.GetResCount(E_ResType::Hint), 2);
}
