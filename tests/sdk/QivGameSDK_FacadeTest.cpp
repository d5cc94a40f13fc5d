/*
 * Drives the static QivGameSDK calls against a scripted host and checks which codes and texts
 * reach the host, what the callbacks report and what the player profile holds afterwards. The
 * fixture prepares assets and the SDK object; a test then picks a platform, starts the SDK if it
 * needs to, makes its calls, posts the host's answers and runs an engine frame to have them
 * delivered. Engine, preferences, callback registry and profile are shared singletons, so loops
 * that need a new player reset the engine and reopen the preferences in every round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"
#include "sdk/QivOPersona.h"
#include "sdk/QivUCallback.h"
#include "support/TempDir.h"

using qiv::RuntimePlatform;

namespace {

// Several tests depend on the gaps in this table. The 4.99 product has an empty Android id, so it
// cannot be bought on the scripted phone. The strategy of v_jump names jump, which has no row in
// OPSITEMLIST, so that node yields no item. The promo row carries no product id of its own; its
// TYPE and PRICE match the first product, which is why clicking it buys and.coins.
const char* kStrategy = R"({
  "IAPLIST": [
    {"TYPE": "inApp", "PRICE": "0.99", "ANDROID": "and.coins", "IOS": "ios.coins", "RESTORE_ITEM": ""},
    {"TYPE": "inAppUnConsume", "PRICE": "2.99", "ANDROID": "and.noads", "IOS": "ios.noads",
     "RESTORE_ITEM": "{removeAdsStatus=1}"},
    {"TYPE": "inAppUnConsume", "PRICE": "4.99", "ANDROID": "", "IOS": "ios.sub", "RESTORE_ITEM": "{subStatus=2}"},
    {"TYPE": "inAppUnConsume", "PRICE": "5.99", "ANDROID": "and.vip", "IOS": "ios.vip", "RESTORE_ITEM": "{subStatus=3}"}
  ],
  "OPSITEMLIST": [
    {"ID": "ngs_splash", "STYLE": "ngs"},
    {"ID": "ngs_resume", "STYLE": "ngs"},
    {"ID": "video_coins", "STYLE": "video"},
    {"ID": "promo", "STYLE": "promotion", "TYPE": "inApp", "PRICE": "0.99"}
  ],
  "OPSNODE": [
    {"NODE": "nd_splash", "STRATEGY": "{ngs_splash=1}"},
    {"NODE": "nd_resume", "STRATEGY": "{ngs_resume=1}"},
    {"NODE": "v_coins", "STRATEGY": "{video_coins=1}"},
    {"NODE": "v_jump", "STRATEGY": "{jump=1}"},
    {"NODE": "ps_map", "STRATEGY": "{promo=1}"}
  ]
})";
const char* kAilv = R"({"AILV_ENABLE":"NO","AILV_LEVELS":[1,2]})";

// Drops the debug-flag queries (792, sent by UTGetGameDebug) before call orders are compared, so
// the expected lists need not say where they fall between the other requests.
std::vector<int> Without792(const std::vector<int>& codes) {
    std::vector<int> out;
    for (int c : codes)
        if (c != 792) out.push_back(c);
    return out;
}

// SetUp leaves the SDK created but not started, because the platform and the scripted answers have
// to be in place before Init runs. The host pointer stays null until a test installs a host.
class Facade : public ::testing::Test {
  protected:
    void SetUp() override {
        Assets(kStrategy, kAilv);
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    }
    // Packaged assets for this test: the strategy, and the AILV text when given.
    void Assets(const char* strategy, const char* ailv) {
        dir.Write("QivConfig/OP_STRATEGY.json", strategy);
        if (ailv) dir.Write("QivConfig/AILV.json", ailv);
        dir.Write("config/ABLevel.json", R"({"ABLevel":[]})");
        qiv::Assets::SetRoot(dir.path());
    }
    // A scripted phone on which interstitials and videos are ready.
    void Android() {
        qiv::Platform::Set(RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        // Init itself asks 790 (UTC time) and 1281 (interstitial ready), so these answers must
        // exist before it runs; 1283 is the same question for videos.
        host->Answer(790, "1700000000");
        host->Answer(1281, "true");
        host->Answer(1283, "true");
    }
    // Forgets the start-up requests, so that a test's counts and texts cover just the calls it
    // makes itself.
    void Started() {
        Android();
        QivGameSDK::Init("a0", "");
        host->ClearCalls();
    }
    // Lets two texts be compared as JSON values. Text that does not parse gives a
    // default-constructed value instead of an error.
    static qiv::Json Payload(const std::string& text) {
        auto j = qiv::ParseJson(text);
        return j ? *j : qiv::Json();
    }
    // Appends instead of overwriting, so the vector's length tells how often the callback ran.
    DelegateActionClick Record() {
        return [this](bool ok) { results.push_back(ok); };
    }
    static QivDUserData& Profile() { return QivDUserData::GetInstance(); }

    qiv::test::TempDir dir;
    std::shared_ptr<qiv::ScriptedHost> host;
    std::vector<bool> results;
};

TEST_F(Facade, StartUpSendsItsRequestsInOrderAndTheResumeSplashFollows) {
    Android();
    QivGameSDK::Init("a0", "");
    std::vector<int> codes = Without792(host->Codes());
    // Migration asks the plugin storage on the first run only.
    std::size_t plugin = 0;
    while (plugin < codes.size() && codes[plugin] == 12288) ++plugin;
    // Asks for more than ten plugin-storage reads at the very front without fixing their number;
    // what follows them is compared exactly.
    EXPECT_GT(plugin, 10u);
    std::vector<int> rest(codes.begin() + static_cast<std::ptrdiff_t>(plugin), codes.end());
    // The order is part of the contract: 775 asks the app version, 0 carries the init payload, 790
    // asks the UTC time, 1281 asks whether the nd_splash interstitial is ready, and 1285 then
    // shows it.
    EXPECT_EQ(rest, (std::vector<int>{768, 775, 0, 790, 1281, 1285}));
    EXPECT_EQ(host->TextsOf(768), std::vector<std::string>{"_Config_QivO_NEW"});
    EXPECT_EQ(host->TextsOf(1281), std::vector<std::string>{"nd_splash"});
    EXPECT_EQ(host->TextsOf(1285), std::vector<std::string>{"nd_splash"});

    // A later resume report asks the strategy for "nd_resume".
    host->ClearCalls();
    // 277 is the resume report and has no text after its comma. The calls it causes are checked
    // after RunFrames, which delivers it.
    host->PostRaw("277,");
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(host->TextsOf(1281), std::vector<std::string>{"nd_resume"});
    EXPECT_EQ(host->TextsOf(1285), std::vector<std::string>{"nd_resume"});

    // Start-up runs once: a second call sends nothing and subscribes nothing more.
    host->ClearCalls();
    qiv::LogCapture log;
    QivGameSDK::Init("a0", "");
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(log.Contains("Init called again"));
    host->PostRaw("277,");
    qiv::Engine::Instance().RunFrames(1);
    // One resume report must cause one readiness query. A second subscription made by the repeated
    // Init would raise the count to 2.
    EXPECT_EQ(host->Count(1281), 1);
}

TEST_F(Facade, ALaterStartSkipsTheMigration) {
    Android();
    QivGameSDK::Init("a0", "");
    // Writes the first run's profile, since the reset below drops what is held in memory. The
    // preferences are not reopened, so the second run finds the saved copy.
    Profile().Save();
    qiv::Engine::Reset();
    qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
    host = qiv::ScriptedHost::Install();
    host->Answer(1281, "true");
    host->Answer(790, "1700000000");
    QivGameSDK::Init("a0", "");
    // Compared with a first run, both the 12288 reads and the version query 775 are gone, while
    // payload, time query and splash stay. The open counter reads 2, one per Init, so the stored
    // profile was loaded.
    EXPECT_EQ(Without792(host->Codes()), (std::vector<int>{768, 0, 790, 1281, 1285}));
    EXPECT_EQ(Profile().m_Int_OpenTimes, 2);
}

TEST_F(Facade, InTheEditorStartUpNeedsNoHostAndPurchasesSucceed) {
    // In the editor purchases are answered on the spot, without a posted answer or a frame. The
    // host is installed just to prove that nothing reaches it.
    qiv::Platform::Set(RuntimePlatform::WindowsEditor);
    host = qiv::ScriptedHost::Install();
    QivGameSDK::Init("a0", "");
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(QivUCallback::Instance().joined());
    QivGameSDK::IapBuy("shop", "0.99", "inApp", Record(), false);
    QivGameSDK::IapBuy("shop", "2.99", "inAppUnConsume", Record(), true);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_TRUE(QivGameSDK::UserHasRemoveAds());
    EXPECT_EQ(QivGameSDK::UserTimesIap(), 2);
    // 0.99 and 2.99 add up to 3.98; remove-ads comes from the last argument of the second
    // purchase.
    EXPECT_FLOAT_EQ(QivGameSDK::UserAmountIap(), 3.98f);
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(Facade, InitPayloadCarriesKeysRawAilvAndProducts) {
    struct Case {
        const char* what;
        const char* strategy;
        const char* ailv;
        const char* expected;
        const char* warning;
    };
    // On Android the IAP text joins id and TYPE with a bar, and products with commas. A product
    // with an empty id is not skipped: the 4.99 row becomes |inAppUnConsume, so the list keeps all
    // four places. An AILV file that is missing or does not parse leaves the AILV key out, and the
    // rest of the payload is sent as usual.
    const Case cases[] = {
        {"with AILV", kStrategy, kAilv,
         R"({"CLOUD_KEYS":"a0","SERVER_CONFIG_LIST":"","AILV":{"AILV_ENABLE":"NO","AILV_LEVELS":[1,2]},)"
         R"("IAP":"and.coins|inApp,and.noads|inAppUnConsume,|inAppUnConsume,and.vip|inAppUnConsume"})",
         nullptr},
        {"without AILV", R"({"IAPLIST":[{"TYPE":"inApp","ANDROID":"a1"}]})", nullptr,
         R"({"CLOUD_KEYS":"a0","SERVER_CONFIG_LIST":"","IAP":"a1|inApp"})", nullptr},
        {"empty product list", R"({"IAPLIST":[]})", nullptr,
         R"({"CLOUD_KEYS":"a0","SERVER_CONFIG_LIST":"","IAP":""})", nullptr},
        {"AILV that is not JSON", R"({"IAPLIST":[]})", "{oops",
         R"({"CLOUD_KEYS":"a0","SERVER_CONFIG_LIST":"","IAP":""})", "is not JSON"},
    };
    for (const auto& c : cases) {
        qiv::Engine::Reset();
        // Each case needs its own directory: SetUp has already written AILV.json into dir, so a
        // case without that file could not be built there.
        qiv::test::TempDir fresh;
        fresh.Write("QivConfig/OP_STRATEGY.json", c.strategy);
        if (c.ailv) fresh.Write("QivConfig/AILV.json", c.ailv);
        qiv::Assets::SetRoot(fresh.path());
        Android();
        qiv::LogCapture log;
        QivGameSDK::Init("a0", "");
        ASSERT_EQ(host->Count(0), 1) << c.what;
        const std::string sent = host->Last(0)->text;
        EXPECT_EQ(Payload(sent), Payload(c.expected)) << c.what << ": " << sent;
        EXPECT_EQ(Payload(sent).size(), Payload(c.expected).size()) << c.what;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << c.what;
        }
    }
}

TEST_F(Facade, PurchasesByTypeAndPrice) {
    struct Case {
        const char* what;
        const char* price;
        const char* type;
        bool removeAds;
        std::optional<std::string> answer;  // nullopt: nothing is sent
        const char* product;
        bool result;
    };
    // A product must match both price and type. 0.99 exists as inApp, so asking for it as
    // inAppUnConsume finds nothing, and the 4.99 row has no Android id. Both end like the unknown
    // price: false at once, a log line and no request. Among the answers used here, true means
    // bought, while cancel and an empty text mean false.
    const Case cases[] = {
        {"found", "0.99", "inApp", false, "true", "and.coins", true},
        {"remove-ads", "2.99", "inAppUnConsume", true, "true", "and.noads", true},
        {"cancelled", "0.99", "inApp", false, "cancel", "and.coins", false},
        {"empty answer", "2.99", "inAppUnConsume", true, "", "and.noads", false},
        {"unknown price", "1.00", "inApp", false, std::nullopt, nullptr, false},
        {"type without price match", "0.99", "inAppUnConsume", false, std::nullopt, nullptr, false},
        {"no id on this platform", "4.99", "inAppUnConsume", false, std::nullopt, nullptr, false},
    };
    for (const auto& c : cases) {
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();  // each case starts as a new player
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
        Started();
        host->Answer(792, "true");  // the tagged log prints
        results.clear();
        qiv::LogCapture log;
        QivGameSDK::IapBuy("shop", c.price, c.type, Record(), c.removeAds);
        if (!c.answer) {
            EXPECT_EQ(results, std::vector<bool>{false}) << c.what;
            EXPECT_FALSE(host->Called(1537)) << c.what;
            EXPECT_TRUE(log.Contains("内购失败，商品ID为空 - 检查配置表")) << c.what;
            // A refused purchase may leave nobody listening on 1537, or the answer to a later one
            // would run this callback again.
            EXPECT_FALSE(QivUCallback::Instance().HasListeners(1537)) << c.what;
            continue;
        }
        EXPECT_EQ(host->TextsOf(1537), std::vector<std::string>{c.product}) << c.what;
        EXPECT_TRUE(log.Contains("开始内购"));
        EXPECT_TRUE(results.empty()) << c.what;
        host->Post(1537, *c.answer);
        qiv::Engine::Instance().RunFrames(1);
        EXPECT_EQ(results, std::vector<bool>{c.result}) << c.what;
        EXPECT_FALSE(QivUCallback::Instance().HasListeners(1537)) << c.what;
        // The removeAds flag takes effect when the purchase succeeds. The SDK then also hides the
        // banner by itself through 1280; the other outcomes send nothing on that code.
        const bool removed = c.result && c.removeAds;
        EXPECT_EQ(QivGameSDK::UserHasRemoveAds(), removed) << c.what;
        EXPECT_EQ(host->TextsOf(1280),
                  removed ? std::vector<std::string>{R"({"isShow":"false"})"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(QivGameSDK::UserTimesIap(), c.result ? 1 : 0) << c.what;
        // A second answer finds no listener.
        host->Post(1537, "true");
        qiv::Engine::Instance().RunFrames(1);
        EXPECT_EQ(results.size(), 1u) << c.what;
    }
}

// Answers on 1537 carry no product, so they cannot be matched to one purchase. The first answer
// completes both waiting listeners and clears them, and the false that follows finds nobody. Both
// purchases therefore report true, and the second one's remove-ads flag takes effect.
TEST_F(Facade, TwoPurchasesInFlightShareTheFirstAnswer) {
    Started();
    QivGameSDK::IapBuy("shop", "0.99", "inApp", Record(), false);
    QivGameSDK::IapBuy("shop", "2.99", "inAppUnConsume", Record(), true);
    host->Post(1537, "true");
    host->Post(1537, "false");
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    EXPECT_TRUE(QivGameSDK::UserHasRemoveAds());
}

TEST_F(Facade, BannerRequestsAndRemovedAds) {
    Started();
    QivGameSDK::AdBanner(true);
    QivGameSDK::AdBanner(false);
    // Set straight in the profile, without a purchase. From here a request to show is dropped
    // while a request to hide still goes out, so four calls leave three texts.
    Profile().USER_I_STATUS_REMOVEADS = 1;
    QivGameSDK::AdBanner(true);
    QivGameSDK::AdBanner(false);
    EXPECT_EQ(host->TextsOf(1280), (std::vector<std::string>{R"({"isShow":"true"})", R"({"isShow":"false"})",
                                                             R"({"isShow":"false"})"}));
    // With ads removed the strategy offers no interstitial either.
    host->ClearCalls();
    QivGameSDK::AdNgsShow("nd_resume");
    EXPECT_FALSE(host->Called(1282));
    EXPECT_FALSE(host->Called(1285));
}

TEST_F(Facade, AVideoWithoutAnItemAnswersFalseAtOnce) {
    Started();
    struct Case {
        const char* node;
        const char* videoReady;
    };
    // Four ways to have no playable video: a strategy entry with no item row, a node missing from
    // the strategy, a video whose readiness answer is not true, and an item whose style is
    // promotion. The callback gets false before AdVideoShow returns.
    const Case cases[] = {{"v_jump", "true"}, {"unknown_node", "true"}, {"v_coins", ""}, {"ps_map", "true"}};
    for (const auto& c : cases) {
        results.clear();
        host->Answer(1283, c.videoReady);
        QivGameSDK::AdVideoShow(c.node, Record());
        EXPECT_EQ(results, std::vector<bool>{false}) << c.node;
        EXPECT_FALSE(host->Called(1284)) << c.node;
    }
    QivGameSDK::AdVideoShow("v_jump", nullptr);  // no callback: nothing to call
}

TEST_F(Facade, AVideoWithAnItemPlaysAndReportsTheHostsAnswer) {
    Started();
    for (const char* answer : {"success", "cancel"}) {
        results.clear();
        host->ClearCalls();
        QivGameSDK::AdVideoShow("v_coins", Record());
        EXPECT_EQ(host->TextsOf(1284), std::vector<std::string>{"v_coins"});
        EXPECT_TRUE(results.empty());
        // A progress message: the callback stays silent on show and waits for the closing answer,
        // where success gives true and cancel gives false. Only the success moves the video
        // counter, hence 1 after two videos.
        host->Post(1284, "show");
        host->Post(1284, answer);
        qiv::Engine::Instance().RunFrames(1);
        EXPECT_EQ(results, std::vector<bool>{std::string(answer) == "success"}) << answer;
    }
    EXPECT_EQ(Profile().USER_I_TIMES_VIDEO, 1);
}

TEST_F(Facade, StrategyItemsByNode) {
    Started();
    std::shared_ptr<QivOPSItem> promo = QivGameSDK::OPSGetItem("ps_map");
    ASSERT_TRUE(promo);
    EXPECT_EQ(promo->m_QivOPSItemModel->ID, "promo");
    EXPECT_EQ(promo->m_Node, "ps_map");
    EXPECT_FALSE(QivGameSDK::OPSGetItem("v_jump"));
    QivGameSDK::OPSActionShow(promo);
    QivGameSDK::OPSActionClick(promo, Record());
    EXPECT_EQ(host->TextsOf(1537), std::vector<std::string>{"and.coins"});
    host->Post(1537, "true");
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    results.clear();
    // No item: neither action does anything, and the callback is never called.
    QivGameSDK::OPSActionShow(nullptr);
    QivGameSDK::OPSActionClick(nullptr, Record());
    EXPECT_TRUE(results.empty());
}

TEST_F(Facade, RestoreAppliesTheMarkersOfKnownProducts) {
    struct Case {
        const char* restored;
        int removeAds;
        int sub;
    };
    // The answer to 1538 is a list of product ids split at the bar. Ids are matched against those
    // of the running platform, and the RESTORE_ITEM marker is applied: and.vip carries
    // {subStatus=3}, so the subscription status becomes 3. An id with an empty marker (and.coins),
    // an unknown id, an iOS id on Android and an empty piece change nothing and do not stop the
    // pieces after them.
    const Case cases[] = {
        {"and.noads", 1, 0}, {"and.vip", 0, 3},         {"and.coins|and.vip", 0, 3},
        {"", 0, 0},          {"ios.vip|unknown", 0, 0}, {"x||and.noads", 1, 0},
    };
    for (const auto& c : cases) {
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
        Started();
        QivGameSDK::IapRestore();
        EXPECT_EQ(host->Count(1538), 1);
        host->Post(1538, c.restored);
        qiv::Engine::Instance().RunFrames(1);
        EXPECT_EQ(Profile().USER_I_STATUS_REMOVEADS, c.removeAds) << c.restored;
        EXPECT_EQ(Profile().USER_I_STATUS_SUB, c.sub) << c.restored;
        // The listener stays for later answers.
        EXPECT_TRUE(QivUCallback::Instance().HasListeners(1538));
    }
}

// A paid status must reach the store with the answer that grants it: a run killed before its next pause
// (nothing else saved) starts again with it.
TEST_F(Facade, PaidStatusesAreStoredWithTheAnswerAndSurviveAKill) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int removeAds;
        int sub;
        int timesIap;
    };
    // Restores set statuses but do not count as purchases, so their timesIap stays 0.
    const Case cases[] = {
        {"remove-ads purchase",
         [this] {
             QivGameSDK::IapBuy("shop", "2.99", "inAppUnConsume", Record(), true);
             host->Post(1537, "true");
         },
         1, 0, 1},
        {"plain purchase",
         [this] {
             QivGameSDK::IapBuy("shop", "0.99", "inApp", Record(), false);
             host->Post(1537, "true");
         },
         0, 0, 1},
        {"restore of remove-ads",
         [this] {
             QivGameSDK::IapRestore();
             host->Post(1538, "and.noads");
         },
         1, 0, 0},
        {"restore of a subscription",
         [this] {
             QivGameSDK::IapRestore();
             host->Post(1538, "and.coins|and.vip");
         },
         0, 3, 0},
    };
    for (const auto& c : cases) {
        qiv::test::TempDir store;
        qiv::Engine::Reset();
        // The store is opened before the SDK object and the profile are made, since the profile is
        // read from these preferences. It is a real directory because the case has to reopen it
        // after the simulated kill.
        ASSERT_TRUE(qiv::Prefs::Open(store.path()));
        qiv::GameObject::Create("QivGameSDK")->AddComponent<QivGameSDK>();
        Started();
        Profile().Save();
        c.act();
        qiv::Engine::Instance().RunFrames(1);

        // Right after the answer the store already holds it...
        auto stored = QivDUserData::Parse(qiv::Prefs::Instance().GetString(QivDUserData::STR_SAVE_KEY));
        ASSERT_TRUE(stored) << c.what;
        EXPECT_EQ(stored->USER_I_STATUS_REMOVEADS, c.removeAds) << c.what;
        EXPECT_EQ(stored->USER_I_STATUS_SUB, c.sub) << c.what;
        EXPECT_EQ(stored->USER_I_TIMES_IAP, c.timesIap) << c.what;
        EXPECT_FALSE(qiv::Prefs::Instance().dirty()) << c.what;

        // ...and a killed run (no pause, no final save) restarts with it.
        qiv::Engine::Reset();
        // Reopening the same directory makes Profile() below start from what was stored, not from
        // the memory of the first run.
        ASSERT_TRUE(qiv::Prefs::Open(store.path()));
        EXPECT_EQ(Profile().USER_I_STATUS_REMOVEADS, c.removeAds) << c.what;
        EXPECT_EQ(Profile().USER_I_STATUS_SUB, c.sub) << c.what;
        EXPECT_EQ(QivGameSDK::UserHasRemoveAds(), c.removeAds == 1) << c.what;
        // store is destroyed at the end of this round, so the preferences are moved off its
        // directory first.
        qiv::Prefs::OpenInMemory();
    }
}

TEST_F(Facade, ProfileOperations) {
    Started();
    QivGameSDK::GamePlaytimes();
    QivGameSDK::GamePlaytimes();
    EXPECT_EQ(Profile().USER_I_TIMES_PLAY, 2);
    QivGameSDK::SetPlaytimes(40);  // players: ignored
    EXPECT_EQ(Profile().USER_I_TIMES_PLAY, 2);
    // SetPlaytimes takes effect on an editor platform; on the phone above the same call left the
    // count at 2.
    qiv::Platform::Set(RuntimePlatform::OSXEditor);
    QivGameSDK::SetPlaytimes(40);
    EXPECT_EQ(Profile().USER_I_TIMES_PLAY, 40);

    QivGameSDK::SetTagByActionBuy("promo");
    QivGameSDK::SetTagByActionBuy("promo");
    EXPECT_EQ(std::count(Profile().m_List_TAG.begin(), Profile().m_List_TAG.end(), "promo_ACTION_BUY"), 1);

    Profile().USER_F_AMOUNT_IAP = 3.5f;
    Profile().USER_I_TIMES_IAP = 2;
    EXPECT_FLOAT_EQ(QivGameSDK::UserAmountIap(), 3.5f);
    EXPECT_EQ(QivGameSDK::UserTimesIap(), 2);
}

TEST_F(Facade, HostWrappersSendTheirCodesAndPayloads) {
    Android();
    // A default for codes without an answer of their own. 790 keeps the time set in Android(),
    // which is why its row expects 1700000000 while the other text results are true.
    host->AnswerOthers("true");
    struct Case {
        std::function<std::string()> call;
        int code;
        std::string payload;
        std::string result;
    };
    auto flag = [](bool b) { return std::string(b ? "yes" : "no"); };
    const std::string ti = R"({"text":"t","img":"i"})";
    const std::string photo = R"({"path":"p","imageName":"n"})";
    const Case cases[] = {
        {[&] { return flag(QivGameSDK::OPFbFollow()); }, 512, "", "yes"},
        {[&] { return flag(QivGameSDK::OPTwFollow()); }, 513, "", "yes"},
        {[&] { return flag(QivGameSDK::OPFbShare("t", "i")); }, 514, ti, "yes"},
        {[&] { return flag(QivGameSDK::OPTwShare("t", "i")); }, 515, ti, "yes"},
        {[&] { return flag(QivGameSDK::OPShare("t", "i")); }, 516, ti, "yes"},
        {[&] { return flag(QivGameSDK::OPRate()); }, 517, "", "yes"},
        {[&] { return flag(QivGameSDK::OPRateInGame()); }, 518, "", "yes"},
        {[&] {
             QivGameSDK::OPMail("e", "c", "ti", "tx");
             return std::string();
         },
         519, R"({"email":"e","copyTo":"c","title":"ti","text":"tx"})", ""},
        {[&] {
             QivGameSDK::OPOpenUrl("https://a");
             return std::string();
         },
         520, "https://a", ""},
        {[&] {
             QivGameSDK::OPOpenUrlInGame("https://b");
             return std::string();
         },
         521, "https://b", ""},
        {[&] {
             QivGameSDK::OPOpenPrivacy();
             return std::string();
         },
         528, "", ""},
        {[&] {
             QivGameSDK::OPOpenTerms();
             return std::string();
         },
         529, "", ""},
        {[&] { return QivGameSDK::UTGetServerData("k"); }, 769, "k", "true"},
        {[&] { return flag(QivGameSDK::UTGetIsCTL()); }, 770, "", "yes"},
        {[&] { return QivGameSDK::UTGetLanguage(); }, 771, "", "true"},
        {[&] { return QivGameSDK::UTGetAppURL(); }, 772, "", "true"},
        {[&] { return QivGameSDK::UTGetClipText(); }, 773, "", "true"},
        {[&] { return QivGameSDK::UTGetPlatformInfo("m"); }, 774, "m", "true"},
        {[&] { return QivGameSDK::UTGetAppVersion(); }, 775, "", "true"},
        {[&] { return flag(QivGameSDK::UTGetIsDarkMode()); }, 777, "", "yes"},
        {[&] {
             // The argument is held between 1 and 3: 2 passes unchanged, while in the next rows 0
             // is sent as 1 and 9 as 3.
             QivGameSDK::UTVibrate(2);
             return std::string();
         },
         784, "2", ""},
        {[&] {
             QivGameSDK::UTVibrate(0);
             return std::string();
         },
         784, "1", ""},
        {[&] {
             QivGameSDK::UTVibrate(9);
             return std::string();
         },
         784, "3", ""},
        {[&] {
             QivGameSDK::UTScreenToast("hi");
             return std::string();
         },
         785, "hi", ""},
        {[&] {
             QivGameSDK::UTCopyToClip("c");
             return std::string();
         },
         786, "c", ""},
        {[&] { return QivGameSDK::UTGetSystemVersion(); }, 787, "", "true"},
        {[&] { return QivGameSDK::UTTakePhoto("p", "n"); }, 788, photo, "true"},
        {[&] { return QivGameSDK::UTOpenPhotoAlbum("p", "n"); }, 789, photo, "true"},
        {[&] { return QivGameSDK::UTGetUtcTime(); }, 790, "", "1700000000"},
        {[&] { return QivGameSDK::UTGetLocalTime(); }, 791, "", "true"},
        {[&] { return flag(QivGameSDK::UTGetGameDebug()); }, 792, "", "yes"},
    };
    for (const auto& c : cases) {
        host->ClearCalls();
        EXPECT_EQ(c.call(), c.result) << c.code;
        // A wrapper must cost exactly one host call. ASSERT also protects the calls()[0] reads
        // below.
        ASSERT_EQ(host->calls().size(), 1u) << c.code;
        EXPECT_EQ(host->calls()[0].code, c.code);
        // Payloads that start with a brace are compared as parsed JSON; the rest must match
        // character by character.
        if (!c.payload.empty() && c.payload.front() == '{')
            EXPECT_EQ(Payload(host->calls()[0].text), Payload(c.payload)) << c.code;
        else
            EXPECT_EQ(host->calls()[0].text, c.payload) << c.code;
    }
    // The game language comes back as a number read from the answer, unlike UTGetLanguage, which
    // hands the text through.
    host->Answer(793, "3");
    EXPECT_EQ(QivGameSDK::UTGetGameLanguage(), 3);
    host->Answer(1280, "false");
    host->Answer(517, "false");
    EXPECT_FALSE(QivGameSDK::OPRate());
}

}  // namespace
