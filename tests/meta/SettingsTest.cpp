// The settings pop-up and the save-progress sign-in on the start scene with their shipped templates, the
// SDK on a scripted phone host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Prefs.h"
#include "framework/Dot.h"
#include "framework/Qiv_Manager_Sound.h"
#include "meta/PopUI_SaveProgress.h"
#include "meta/PopUI_Setting.h"
#include "meta/SubUI_Main_MapLevel.h"
#include "sdk/QivCode.h"
#include "support/RewardHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Mask = Canvas_Mask::E_MaskType;
// Object paths of the two instantiated templates; a button's name is appended to them.
constexpr const char* kSetting = "Canvas_Setting(Clone)/Panel/";
constexpr const char* kSave = "Canvas_SaveProgress(Clone)/Panel/";

// Brings up both pop-ups over a stub main screen and logs each IosLoginSuccess event. Construction
// ends with the log and the host's call list emptied, so a test sees only what its own steps
// cause.
struct Settings : RewardHarness {
    std::vector<std::string> logins;
    // The record goes to the base class, which is built before this body runs, so the screens
    // opened below already find it in place.
    explicit Settings(Qiv_LocalData record = MenuHarness::NewRecord()) : RewardHarness(std::move(record)) {
        h.Mount(E_UIType::Setting);
        h.Mount(E_UIType::SaveProgress);
        // A stub is enough here, since the tests mostly read Main from the screen chain and the
        // log. The test that needs the real menu mounts it later over this stub.
        h.Stub(E_UIType::Main);
        h.Manager().OpenRootUI(E_UIType::Main);
        GameObject* listener = GameObject::Create("LoginLog");
        // The handler captures this, so the harness must stay at one address while events can
        // still fire.
        Qiv_Manager_Event::GetInstance().Register(E_EventId::IosLoginSuccess, listener, [this](const ValueList& a) {
            // With the level of the record the handlers see.
            logins.push_back(a.at(0).Describe() + " @" + std::to_string(h.Data().m_Int_CurLevel));
        });
        // Lets the opening of Main run before the traces of it are thrown away.
        h.Run(0.5f);
        h.TakeLog();
        host->ClearCalls();
    }
    void OpenSettings() {
        h.Manager().OpenUI(E_UIType::Setting, E_UIKinds::PopUi);
        h.Run(0.6f);
    }
    void OpenSave() {
        h.Manager().OpenUI(E_UIType::SaveProgress, E_UIKinds::SubPopUI);
        h.Run(0.6f);
    }
    // The ASSERT returns from this helper alone, so after a failed tap the calling test goes on
    // and may report follow-up failures. The path in the message tells which tap was the first to
    // fail.
    void Tap(const std::string& path) {
        ASSERT_TRUE(h.Tap(path)) << path;
        h.Frames(2);
    }
    // Pushes a message as if the phone had sent it on its own. This differs from host->Answer,
    // which sets up the reply to a later request.
    void Answer(int code, const char* msg) {
        host->Post(code, msg);
        h.Frames(2);
    }
    std::string Banner() {
        // A hidden banner may still hold the text of an earlier message, so its active state
        // decides before the text is read.
        GameObject* banner = Qiv_FrameManager::GetInstance()->m_Animator_TopBanner->gameObject();
        return banner->activeSelf() ? TextAt(banner, "Img_gam/Text_tips") : "<hidden>";
    }
    // A new record with the two values the conflict rule compares. Slot 0 of the resource list is
    // the count that GetResCount returns for E_ResType::Gem.
    static Qiv_LocalData At(int level, int coins) {
        Qiv_LocalData r = MenuHarness::NewRecord();
        r.m_Int_CurLevel = level;
        r.m_List_ResCount[0] = coins;
        return r;
    }
};

}  // namespace

// Each link button sends its code with its exact text; the answers are not read.
TEST(Settings, LinkButtonsSendTheirHostRequests) {
    struct Case {
        const char* button;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {"UBtn_PrivacyPolicy", QivCode::OP_OPEN_PRIVACY, ""},
        {"UBtn_ContactUs", QivCode::OP_MAIL, ""},
        {"UBtn_RateUs", QivCode::OP_RATE, ""},
        {"UBtn_Share", QivCode::OP_SHARE,
         "{\"text\":\"This is my favorite word game to share with you that you've never seen before! \"}"},
        {"UBtn_FollowUs", QivCode::OP_OPEN_URL, "https://www.facebook.com/groups/qivwords"},
    };
    Settings s;
    s.OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A meaningless reply is set on purpose: the button must behave the same whatever comes
        // back.
        s.host->Answer(c.code, "whatever");
        s.host->ClearCalls();
        s.Tap(std::string(kSetting) + c.button);
        // Comparing with a list of one entry also proves that the tap sent the request once, not
        // twice.
        EXPECT_EQ(s.host->TextsOf(c.code), std::vector<std::string>{c.text});
        // The chain reads from the top screen down, so the settings are still open over Main after
        // the tap.
        EXPECT_EQ(s.h.Chain(), "Setting<Main");
    }
}

TEST(Settings, SwitchesFlipTheRecordAndMusicPausesAndResumesWhereItStopped) {
    Settings s;
    Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance();
    sound->PlayBGaudio("BGM_Menu");
    // Moves the track well away from its beginning; otherwise a restart could not be told from a
    // resume further down.
    s.h.Run(3.0f);
    s.OpenSettings();
    GameObject* root = s.h.Manager().GetComponentUI(E_UIType::Setting)->gameObject();
    EXPECT_EQ(RewardHarness::SpriteAt(root, "Panel/UBtn_Music"), "Pause/icon_music_on");
    s.Tap(std::string(kSetting) + "UBtn_Music");
    EXPECT_FALSE(s.h.Data().m_Bool_IsPlayMusic);
    EXPECT_EQ(RewardHarness::SpriteAt(root, "Panel/UBtn_Music"), "Pause/icon_music_off");
    // The position is taken after the tap, and a whole second of engine time must then leave it
    // unchanged.
    const float stopped = sound->GetBGaudioTime();
    s.h.Run(1.0f);
    EXPECT_FLOAT_EQ(sound->GetBGaudioTime(), stopped);
    s.Tap(std::string(kSetting) + "UBtn_Music");
    EXPECT_TRUE(s.h.Data().m_Bool_IsPlayMusic);
    s.h.Run(0.5f);
    // A resumed track stands a little past stopped + 0.5. A restarted one would read about 0.5,
    // below stopped, and one that had run on silently would have gained the muted second as well
    // and be past stopped + 1. The two bounds rule out both.
    EXPECT_GT(sound->GetBGaudioTime(), stopped);
    EXPECT_LT(sound->GetBGaudioTime(), stopped + 0.8f);
    // Both switches start on in a new record, so a single tap on each must leave it off.
    for (const char* b : {"UBtn_Sound", "UBtn_Vibration"}) s.Tap(std::string(kSetting) + b);
    EXPECT_FALSE(s.h.Data().m_Bool_IsPlaySound);
    EXPECT_FALSE(s.h.Data().m_Bool_IsPlayVibration);
    EXPECT_EQ(RewardHarness::SpriteAt(root, "Panel/UBtn_Sound"), "Pause/icon_sound_off");
    EXPECT_EQ(RewardHarness::SpriteAt(root, "Panel/UBtn_Vibration"), "Pause/icon_vibration_off");
}

TEST(Settings, TheSaveRowShowsOffAndroidUntilASignIn) {
    for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
        for (bool signedIn : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(platform)) + (signedIn ? " signed in" : ""));
            Settings s;
            // Platform and login flag are set before the pop-up opens, because the check below
            // looks at the row as the opening left it.
            Platform::Set(platform);
            s.h.Data().m_Bool_IosIsLogin = signedIn;
            s.OpenSettings();
            GameObject* root = s.h.Manager().GetComponentUI(E_UIType::Setting)->gameObject();
            // Of the four combinations, only the iPhone without a sign-in shows the row.
            EXPECT_EQ(RewardHarness::ActiveAt(root, "Panel/UGObj_SaveProgress"),
                      platform != RuntimePlatform::Android && !signedIn);
        }
    }
}

TEST(Settings, RestoreShowsItsOwnBannersAndFiresNoShopEvent) {
    struct Case {
        bool sdkStatus, recordFlag, success;
    };
    // A restore succeeds when the SDK reports the purchase and the record does not have it yet.
    // With the flag already set there is nothing to restore, so {true, true} counts as a failure.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdkStatus) + std::to_string(c.recordFlag));
        Settings s;
        s.h.Data().m_Bool_IsBuyRemoveAds = c.recordFlag;
        if (c.sdkStatus) {
            // Paid through Dot instead of a shop row, so the SDK learns of the purchase while the
            // record's flag stays as the case set it.
            Dot::Pay(2.99f, {});
            s.Answer(QivInternalCode::IAP_BUY, "true");
        }
        int restores = 0, shopRestores = 0;
        GameObject* listener = GameObject::Create("RestoreLog");
        Qiv_Manager_Event::GetInstance().Register(RewardHarness::E_EventId::BuyRemoveAdsSuccess, listener,
                                                  [&](const ValueList&) { ++restores; });
        Qiv_Manager_Event::GetInstance().Register(RewardHarness::E_EventId::ShopRestore, listener,
                                                  [&](const ValueList&) { ++shopRestores; });
        s.OpenSettings();
        // Cleared after the opening, so the empty list below speaks for the button alone:
        // restoring works from what the SDK and the record already know.
        s.host->ClearCalls();
        s.Tap(std::string(kSetting) + "UBtn_RestorePurchase");
        EXPECT_TRUE(s.host->calls().empty());
        EXPECT_EQ(restores, c.success ? 1 : 0);
        EXPECT_EQ(shopRestores, 0);
        // A failed restore leaves a flag that was already set as it is.
        EXPECT_EQ(s.h.Data().m_Bool_IsBuyRemoveAds, c.success || c.recordFlag);
        EXPECT_EQ(s.Banner(), c.success ? PopUI_Setting::STR_RESTORE_SUCCESS : PopUI_Setting::STR_RESTORE_FAILED);
        GameObject* banner = Qiv_FrameManager::GetInstance()->m_Animator_TopBanner->gameObject();
        // The banner is moved under the settings pop-up itself, so it shows with that screen.
        EXPECT_EQ(banner->parent(), s.h.Manager().GetComponentUI(E_UIType::Setting)->gameObject()->GetComponentInChildren<PopUI_Setting>(true)->gameObject());
    }
}

// The host's answers to a sign-in, in the order they come.
TEST(SaveProgress, TheSignInFollowsTheHostsAnswers) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> answers;
        // The SDK mask still being up stands for a sign-in that is still waiting.
        bool maskAfter;
        bool signedIn;
        const char* logins;  // IosLoginSuccess fired
        bool saved, chosen;  // the record saved, 2307 "true" sent
        bool banner;         // the failure banner
    };
    // In these rows 265 "true" sets the login flag but keeps waiting, while "false" ends the wait
    // with the banner. 259 ends it whatever its text and fires the event; with "true" or an empty
    // text the record is also saved and the choice sent, with "x" neither happens. 4096 ends the
    // wait only with "false". The "@0" is the level of a new record.
    const Case cases[] = {
        {"bound, then the conflict", {{265, "true"}, {259, "true"}}, false, true, "bool false @0", true, true, false},
        {"bound, then an empty conflict", {{265, "true"}, {259, ""}}, false, true, "bool false @0", true, true, false},
        {"bound only: still waiting", {{265, "true"}}, true, true, "", false, false, false},
        {"binding refused", {{265, "false"}}, false, false, "", false, false, true},
        {"sign-in refused", {{4096, "false"}}, false, false, "", false, false, true},
        {"4096 empty and true are no answer", {{4096, ""}, {4096, "true"}}, true, false, "", false, false, false},
        {"a conflict answer of another kind", {{259, "x"}}, false, false, "bool false @0", false, false, false},
        {"other codes", {{257, "true"}, {1537, "false"}}, true, false, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        // Stands for a host without a stored copy, so the local record is kept and the event
        // carries false.
        s.host->Answer(QivCode::ACCOUNT_GET_CONFLICT_DATA, "#DEFAULT#");
        s.OpenSave();
        s.Tap(std::string(kSave) + "UBtn_SignIn");
        EXPECT_EQ(s.host->TextsOf(QivCode::APPLE_LOGIN), std::vector<std::string>{""});
        EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
        // Two frames pass after each answer, so a pair arrives one after the other and not in the
        // same frame.
        for (auto [code, msg] : c.answers) s.Answer(code, msg);
        EXPECT_EQ(RewardHarness::Mask(Mask::SDK), c.maskAfter);
        EXPECT_EQ(s.h.Data().m_Bool_IosIsLogin, c.signedIn);
        std::string logins;
        for (auto& l : s.logins) logins += (logins.empty() ? "" : ", ") + l;
        EXPECT_EQ(logins, c.logins);
        // The record is stored under this key, so an empty string means that no save took place.
        EXPECT_EQ(!Prefs::Instance().GetString("a0").empty(), c.saved);
        EXPECT_EQ(s.host->TextsOf(QivCode::ACCOUNT_CHOOSE_DATA),
                  c.chosen ? std::vector<std::string>{"true"} : std::vector<std::string>{});
        EXPECT_EQ(s.Banner(), c.banner ? PopUI_SaveProgress::STR_FAILED : "<hidden>");
        // Answered: later callbacks reach nothing.
        if (!c.maskAfter) {
            s.logins.clear();
            // While a sign-in waits, this same answer fires the event, as the rows above show.
            // Silence here proves that the callbacks were let go when the wait ended.
            s.Answer(259, "true");
            EXPECT_TRUE(s.logins.empty());
        }
    }
}

TEST(SaveProgress, AHostThatNeverAnswersGetsTheFailureAfterSixtySeconds) {
    Settings s;
    s.OpenSave();
    s.Tap(std::string(kSave) + "UBtn_SignIn");
    // Stops one second short of the limit with the mask still up; the next run goes about one
    // second past it.
    s.h.Run(PopUI_SaveProgress::TIMEOUT_SECONDS - 1);
    EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
    s.h.Run(2);
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
    // The timeout lifts the mask but leaves the pop-up open, so the player can try again.
    EXPECT_EQ(s.h.Chain(), "SaveProgress<Main");
    // An answer that comes after the timeout must not complete the sign-in that was given up.
    s.Answer(259, "true");
    EXPECT_TRUE(s.logins.empty());
}

// The record rule of the conflict: cloud against local by stored level, then coins.
TEST(SaveProgress, TheConflictKeepsTheNewerRecord) {
    struct Case {
        const char* what;
        std::string cloud;  // the host's copy
        int localLevel, localCoins;
        // True when the cloud copy replaces the local record; levelAfter and coinsAfter are then
        // the copy's values, otherwise the local ones.
        bool taken;
        int levelAfter, coinsAfter;
    };
    auto copy = [](int level, int coins) { return Settings::At(level, coins).ToJson(); };
    // The level is compared first: a copy at 41 with 10 coins beats a local 40 with 250. At equal
    // levels the coins decide, and a full tie keeps the local record. A missing, empty or
    // unparsable copy also keeps it, without an error reaching the player's data.
    const Case cases[] = {
        {"same level, fewer coins", copy(40, 100), 40, 250, false, 40, 250},
        {"a higher level", copy(41, 10), 40, 250, true, 41, 10},
        {"same level and coins", copy(40, 250), 40, 250, false, 40, 250},
        {"no copy", "#DEFAULT#", 40, 250, false, 40, 250},
        {"empty", "", 40, 250, false, 40, 250},
        {"not a record", "{\"a\":1", 40, 250, false, 40, 250},
        {"both past the last level: the richer local", copy(100000, 10), 100000, 250, false, 100000, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s(Settings::At(c.localLevel, c.localCoins));
        // Set before the sign-in, because the copy is fetched while the answer below is being
        // handled.
        s.host->Answer(QivCode::ACCOUNT_GET_CONFLICT_DATA, c.cloud);
        s.OpenSave();
        s.Tap(std::string(kSave) + "UBtn_SignIn");
        // No 265 comes first here: this answer alone is enough to start the comparison.
        s.Answer(259, "true");
        EXPECT_EQ(s.host->TextsOf(QivCode::ACCOUNT_GET_CONFLICT_DATA), std::vector<std::string>{"a0"});
        // Fired before the save, on the record that was kept.
        ASSERT_EQ(s.logins.size(), 1u);
        // For the higher level this reads "bool true @41". The 41 shows that the copy was already
        // in place when the event fired.
        EXPECT_EQ(s.logins[0], std::string(c.taken ? "bool true" : "bool false") + " @" + std::to_string(c.levelAfter));
        EXPECT_EQ(s.h.Data().m_Int_CurLevel, c.levelAfter);
        EXPECT_EQ(s.h.Data().GetResCount(E_ResType::Gem), c.coinsAfter);
        // Parsed from the stored text, so the check covers what a later launch would load and not
        // just the record in memory.
        const auto stored = nlohmann::json::parse(Prefs::Instance().GetString("a0"));
        EXPECT_EQ(stored["m_Int_CurLevel"], c.levelAfter);
        // The same choice is sent in each case, whether the local record or the copy won.
        EXPECT_EQ(s.host->TextsOf(QivCode::ACCOUNT_CHOOSE_DATA), std::vector<std::string>{"true"});
    }
}

// From the settings: the local record kept closes the sign-in pop-up; the cloud copy taken reloads the menu.
TEST(SaveProgress, FromTheSettingsTheOutcomeClosesOrReloadsTheMenu) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        Settings s(Settings::At(10, 50));
        // The save row is hidden on Android, so the settings have to open as on an iPhone for the
        // row to be tapped.
        Platform::Set(RuntimePlatform::IPhonePlayer);
        s.host->Answer(QivCode::ACCOUNT_GET_CONFLICT_DATA, taken ? Settings::At(20, 5).ToJson() : "#DEFAULT#");
        s.OpenSettings();
        s.Tap(std::string(kSetting) + "UGObj_SaveProgress/UBtn_SaveProgress");
        s.h.Run(0.6f);
        EXPECT_EQ(s.h.Chain(), "SaveProgress<Setting<Main");
        // Empties the log, so a "Main[]" found later can come only from the outcome of the
        // sign-in.
        s.h.TakeLog();
        Platform::Set(RuntimePlatform::Android);  // the bridge forwards requests to the host only there
        s.Tap(std::string(kSave) + "UBtn_SignIn");
        s.Answer(265, "true");
        s.Answer(259, "true");
        s.h.Run(1.0f);
        // Taking level 20 over level 10 closes both pop-ups down to the menu. Keeping the local
        // record closes only the upper one.
        EXPECT_EQ(s.h.Chain(), taken ? "Main" : "Setting<Main");
        // Compared with taken, so the check works both ways: the entry must be there after a
        // reload and absent without one.
        EXPECT_EQ(s.h.TakeLog().find("Main[]") != std::string::npos, taken);
        if (!taken) {
            GameObject* root = s.h.Manager().GetComponentUI(E_UIType::Setting)->gameObject();
            // The settings were open all the while, so the row has to go without the pop-up being
            // opened again.
            EXPECT_FALSE(RewardHarness::ActiveAt(root, "Panel/UGObj_SaveProgress"));
        }
    }
}

// A first launch goes straight to the level screen, so the menu's map page was never set up; a sign-in from
// the settings over the shop that takes the cloud copy brings the menu up on it.
TEST(SaveProgress, ACloudCopyTakenBeforeTheMenuWasSetUpOpensTheMenuOnIt) {
    Qiv_LocalData first = Settings::At(0, 50);
    first.m_Bool_IsFirstLogin = true;
    Settings s(first);
    // Replaces the stub from the harness with the real menu, because the map page checked at the
    // end belongs to it.
    s.h.Mount(E_UIType::Main);
    // Stubs for the other screens this scenario opens itself or the menu may bring up.
    for (E_UIType t : {E_UIType::Game, E_UIType::Shop, E_UIType::DailyReward, E_UIType::StarterBundle,
                       E_UIType::RemoveAds, E_UIType::Valentine, E_UIType::CoinsReserve, E_UIType::GameGuide})
        s.h.Stub(t);
    s.h.Manager().OpenRootUI(E_UIType::Game);
    s.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    s.h.Run(0.6f);
    // Level 30 against the local 0, so the copy is sure to be taken.
    s.host->Answer(QivCode::ACCOUNT_GET_CONFLICT_DATA, Settings::At(30, 500).ToJson());
    s.OpenSettings();
    s.OpenSave();
    s.Tap(std::string(kSave) + "UBtn_SignIn");
    s.Answer(259, "true");
    s.h.Run(2.0f);
    // The menu, with its greeting on the new record, over the chain it was not in (kept hidden below it).
    EXPECT_EQ(s.h.Chain().rfind("DailyReward<Main<", 0), 0u) << s.h.Chain();
    EXPECT_TRUE(s.h.Shown(E_UIType::Main));
    EXPECT_FALSE(s.h.Shown(E_UIType::Setting));
    EXPECT_EQ(s.h.Data().m_Int_CurLevel, 30);
    // The cast gives null if the page is missing or of another type, and the ASSERT then stops
    // before the fields are read.
    auto* map = dynamic_cast<SubUI_Main_MapLevel*>(UI_Main_Seam::GetInstance()->GetMapLevel());
    ASSERT_NE(map, nullptr);
    // The page was not set up before the sign-in, so the flag shows that bringing up the menu did
    // it, and the level below shows that it used the new record.
    EXPECT_TRUE(map->m_Bool_IsInit);
    EXPECT_EQ(map->m_Int_CurLevel, s.h.Data().GetCurLevel());
}
