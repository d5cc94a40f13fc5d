/*
 * Runs the static helpers of the game's facade against a scripted phone: resource reports,
 * purchases, rewarded videos, offer pop-ups, the daily prize, the aimer and the holiday offer. The
 * fixture starts the scene and the SDK on fake preferences, clock and host, then each test sets
 * the saved state, calls the facade and reads what reached the host, the preferences or the screen
 * stack. Host answers that come later are posted by the test and followed by a frame before their
 * effects are checked. The mask's SDK reason shows whether an operation is still waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "framework/Canvas_Mask.h"
#include "framework/Dot.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivDUserData.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivOPSItem.h"
#include "support/ScreenHarness.h"

using qiv::test::E_UIKinds;
using qiv::test::E_UIType;
using qiv::test::ScreenHarness;
using Mask = Canvas_Mask::E_MaskType;

namespace {

// The main menu as far as the facade reads it.
class FakeMenu : public UI_Main_Seam {
  public:
    // Tests write this directly to choose the page the facade will see; the map page is the
    // default.
    UI_Main_E_SubUIType page = UI_Main_E_SubUIType::MapLevel;
    UI_Main_E_SubUIType GetSubUIType() const override { return page; }
    void OnClick_Menu(UI_Main_E_SubUIType p) override { page = p; }
    SubUI_Main_MapLevel_Seam* GetMapLevel() override { return nullptr; }
};

// "event_id node type value lvplant" of each analytics event sent.
std::vector<std::string> Sent(const qiv::ScriptedHost& host) {
    std::vector<std::string> out;
    // Fields an event lacks become empty strings, but their separating spaces remain, so expected
    // texts must keep them.
    for (const auto& text : host.TextsOf(QivInternalCode::GA_EVENT)) {
        auto j = nlohmann::json::parse(text);
        out.push_back(j.value("event_id", "") + " " + j.value("node", "") + " " + j.value("type", "") + " " +
                      j.value("value", "") + " " + j.value("lvplant", ""));
    }
    return out;
}

// "event_id node ops_type ops_id" of each strategy event sent.
std::vector<std::string> SentOps(const qiv::ScriptedHost& host) {
    std::vector<std::string> out;
    for (const auto& text : host.TextsOf(QivInternalCode::GA_EVENT)) {
        auto j = nlohmann::json::parse(text);
        // Other analytics events share the same host code and are told apart by the presence of
        // this key.
        if (j.contains("ops_type"))
            out.push_back(j.value("event_id", "") + " " + j.value("node", "") + " " + j.value("ops_type", "") +
                          " " + j.value("ops_id", ""));
    }
    return out;
}

// The start scene, its screens and the SDK started on a scripted phone with the shipped strategy, at a
// fixed local time.
class DotTest : public ::testing::Test {
  protected:
    // The order counts. Preferences, platform and clock are in place before the scene is built,
    // and the host has its answers before the SDK starts and the saved data is read: 120, 4 and 7
    // resources at level 9.
    void SetUp() override {
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        clock = qiv::FakeDeviceClock::Install();
        // Local time is one hour ahead of UTC, so a mix-up of the two shows as a difference of
        // 3600 seconds.
        clock->SetOffsetSeconds(3600);
        harness = std::make_unique<ScreenHarness>();
        host = qiv::ScriptedHost::Install();
        host->Answer(QivCode::ACCOUNT_GET_DATA, R"({"m_List_ResCount":[120,4,7],"m_Int_CurLevel":9})");
        // The host expects seconds, the clock counts milliseconds. Both tell the same time.
        host->Answer(QivCode::UT_GET_UTC_TIME, std::to_string(clock->UtcNowMs() / 1000));
        host->Answer(QivInternalCode::AD_V_HAS, "true");
        qiv::GameObject* sdk = qiv::Engine::Instance().Find("QivGameSDK");
        // The scene may already carry the component; a second one is not added.
        if (!sdk->GetComponent<QivGameSDK>()) sdk->AddComponent<QivGameSDK>();
        QivGameSDK::Init("a0", "");
        Qiv_LocalData::GetInstance();
        // Drops the calls made while starting up, so that tests count only their own.
        host->ClearCalls();
    }
    void TearDown() override {
        // The screens go first, while the clock, host and platform they run on are still
        // installed.
        harness.reset();
        qiv::DeviceClock::Reset();
        qiv::Host::Reset();
        qiv::Platform::Reset();
        qiv::Prefs::OpenInMemory();
    }
    // Looks at this one reason only. The mask may be visible for another reason without affecting
    // the answer.
    static bool SdkMask() { return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Mask::SDK); }
    static std::string Stored() { return qiv::Prefs::Instance().GetString("a0"); }
    // Reads the saved JSON and not the live data, so it tells what would survive a restart. Entry
    // 0 holds the gems. Something must have been saved before, since an empty text does not parse.
    static int StoredCoins() {
        auto j = nlohmann::json::parse(Stored());
        return j["m_List_ResCount"][0].get<int>();
    }
    void Frames(int n) { qiv::Engine::Instance().RunFrames(n); }

    std::shared_ptr<qiv::FakeDeviceClock> clock;
    std::unique_ptr<ScreenHarness> harness;
    std::shared_ptr<qiv::ScriptedHost> host;
};

}  // namespace

TEST_F(DotTest, ReportsCarryTheKindAndTheBalanceNow) {
    // A report does not touch the balance: 30 gems are reported under the name coin together with
    // the 120 still held. Amounts spent are passed as negatives and reported without the sign, so
    // -1 becomes 1.
    Dot::ResGet(E_ResType::Gem, 30, QivCResGetFrom::daily);
    Dot::ResUse(E_ResType::Hint, -1, QivCResUseTo::hint);
    Dot::ResGet(E_ResType::LuckyCard, 2, QivCResGetFrom::chestLevel);
    Dot::ResUse(E_ResType::End, -1, QivCResUseTo::hint);  // no analytics kind: no report
    // A value outside the known kinds is dropped without a report, like End above.
    Dot::ResGet(static_cast<E_ResType>(9), 1, QivCResGetFrom::iap);
    EXPECT_EQ(Sent(*host), (std::vector<std::string>{"resGet daily coin 30 120", "resUse hint hint 1 4",
                                                     "resGet chestLevel lucky 2 7"}));
    EXPECT_EQ(QivDEvent::GetResLastCount("coin"), 120);
}

TEST_F(DotTest, EveryShopPriceBuysItsProductAndTheRecordIsStoredAroundTheGrant) {
    struct Case {
        float price;
        const char* product;
    };
    const Case cases[] = {
        {0.99f, "com.qivwords.game.bundle_starter"}, {6.99f, "com.qivwords.game.bundle_medium"},
        {29.99f, "com.qivwords.game.bundle_large"},  {1.99f, "com.qivwords.game.coins_1"},
        {4.99f, "com.qivwords.game.coins_2"},        {9.99f, "com.qivwords.game.coins_3"},
        {19.99f, "com.qivwords.game.coins_4"},       {39.99f, "com.qivwords.game.coins_5"},
        {79.99f, "com.qivwords.game.coins_6"},       {2.99f, "com.qivwords.game.remove_ads"},
    };
    // The balance carries over from one purchase to the next: it starts at 120 and grows by 100
    // each time, so the expected figures are taken from the live count before each purchase.
    for (const Case& c : cases) {
        host->ClearCalls();
        std::vector<std::string> heard;
        const int coins = Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem);
        Dot::Pay(c.price, [&](bool ok) {
            // The record is already stored, without the goods.
            heard.push_back(std::string(ok ? "true" : "false") + " stored " + std::to_string(StoredCoins()));
            // Granted inside the callback, as a shop screen would do it. The save that follows the
            // callback must pick this up, or the goods would be missing from the record.
            Qiv_LocalData::GetInstance().AddResCount(E_ResType::Gem, 100, static_cast<int>(QivCResGetFrom::iap));
        });
        EXPECT_EQ(host->TextsOf(QivInternalCode::IAP_BUY), std::vector<std::string>{c.product}) << c.price;
        EXPECT_TRUE(SdkMask()) << c.price;
        // The purchase is still open here: the request is out and the mask is up, but the callback
        // has to wait for the answer.
        EXPECT_TRUE(heard.empty());
        host->Post(QivInternalCode::IAP_BUY, "true");
        Frames(1);
        EXPECT_EQ(heard, std::vector<std::string>{"true stored " + std::to_string(coins)}) << c.price;
        EXPECT_FALSE(SdkMask()) << c.price;
        EXPECT_EQ(StoredCoins(), coins + 100) << c.price;  // the grant is stored after the callback
        // Both sides use the same float literal, so the exact comparison holds. The 2.99 case
        // stands last, so no later price has to expect false after the ads were removed.
        EXPECT_EQ(QivGameSDK::UserHasRemoveAds(), c.price == 2.99f) << c.price;
    }
}

TEST_F(DotTest, AFailedOrUnknownPurchaseSavesNothingAndLowersTheMask) {
    struct Case {
        const char* what;
        float price;
        const char* answer;  // null: no product, nothing is sent
    };
    const Case cases[] = {{"cancelled", 4.99f, "cancel"}, {"failed", 2.99f, "false"}, {"no product", 3.49f, nullptr}};
    for (const Case& c : cases) {
        host->ClearCalls();
        std::vector<bool> results;
        // With a price that matches no product, the callback gets false before this call returns;
        // no frame is run for that case.
        Dot::Pay(c.price, [&](bool ok) { results.push_back(ok); });
        if (c.answer) {
            EXPECT_TRUE(SdkMask()) << c.what;
            host->Post(QivInternalCode::IAP_BUY, c.answer);
            Frames(1);
        } else {
            EXPECT_FALSE(host->Called(QivInternalCode::IAP_BUY)) << c.what;
        }
        EXPECT_EQ(results, std::vector<bool>{false}) << c.what;
        EXPECT_FALSE(SdkMask()) << c.what;
        // Nothing was saved during the setup either, so the key appears only if the purchase path
        // writes a record.
        EXPECT_FALSE(qiv::Prefs::Instance().HasKey("a0")) << c.what;
        EXPECT_FALSE(QivGameSDK::UserHasRemoveAds()) << c.what;
    }
}

TEST_F(DotTest, AVideoWaitsHalfASecondUnderTheMaskAndCallsBackOnlyOnSuccess) {
    qiv::GameObject* screen = harness->Screen(E_UIType::Main)->gameObject();
    // The screen has to be open and active, because the wait is tied to it: hiding it ends the
    // wait, as the last part shows.
    harness->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    harness->Settle();
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };

    // No video ready at the node: the mask is up for 0.5 s, then down, and nobody is called.
    host->Answer(QivInternalCode::AD_V_HAS, "");
    Dot::IE_WatchVideo(screen, QivCOPSNode::v_lvChest, record);
    EXPECT_TRUE(SdkMask());
    // 0.45 s falls just short of the half second, and the 0.1 s that follows takes the total to
    // 0.55 s, just past it.
    qiv::Engine::Instance().RunFor(0.45f);
    EXPECT_TRUE(SdkMask());
    EXPECT_FALSE(host->Called(QivInternalCode::AD_V_SHOW));
    qiv::Engine::Instance().RunFor(0.1f);
    EXPECT_FALSE(SdkMask());
    EXPECT_TRUE(results.empty());

    // A video watched to the end: the mask stays up until the answer.
    host->Answer(QivInternalCode::AD_V_HAS, "true");
    Dot::IE_WatchVideo(screen, QivCOPSNode::v_lvChest, record);
    qiv::Engine::Instance().RunFor(0.6f);
    EXPECT_EQ(host->TextsOf(QivInternalCode::AD_V_SHOW), std::vector<std::string>{"v_lvChest"});
    EXPECT_TRUE(SdkMask());
    host->Post(QivInternalCode::AD_V_SHOW, "show");
    // Two messages arrive for one video, but only the second settles it, so the callback runs
    // once.
    host->Post(QivInternalCode::AD_V_SHOW, "success");
    Frames(1);
    EXPECT_FALSE(SdkMask());
    EXPECT_EQ(results, std::vector<bool>{true});

    // Closed before the end: mask down, no callback.
    host->ClearCalls();
    Dot::IE_WatchVideo(screen, QivCOPSNode::v_lvChest, record);
    qiv::Engine::Instance().RunFor(0.6f);
    host->Post(QivInternalCode::AD_V_SHOW, "cancel");
    Frames(1);
    EXPECT_FALSE(SdkMask());
    // Still the single entry from the video before; a cancelled one adds no false.
    EXPECT_EQ(results, std::vector<bool>{true});

    // The caller hidden during the wait: the mask comes down at once and no video is asked for.
    host->ClearCalls();
    Dot::IE_WatchVideo(screen, QivCOPSNode::v_lvChest, record);
    qiv::Engine::Instance().RunFor(0.2f);
    screen->SetActive(false);
    EXPECT_FALSE(SdkMask());
    // Runs well past the half second, to show that the wait was ended and not merely paused.
    qiv::Engine::Instance().RunFor(1.0f);
    EXPECT_FALSE(host->Called(QivInternalCode::AD_V_SHOW));
    // Whether a video is ready is asked only after the wait, so a caller hidden at 0.2 s leaves no
    // such question behind.
    EXPECT_FALSE(host->Called(QivInternalCode::AD_V_HAS));
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(DotTest, OfferPopUpsOpenOnlyOverTheMapPageWithTheMenuOnTop) {
    // Registered by address below, so it has to outlive every call that asks for the menu.
    FakeMenu menu;
    UI_Main_Seam::Register(harness->Screen(E_UIType::Main), &menu);
    // The strategy may choose any of these three offers, so each needs a screen ready to open.
    for (E_UIType t : {E_UIType::RemoveAds, E_UIType::StarterBundle, E_UIType::Valentine})
        harness->Mount(t, E_UIType::Pause);
    QivDUserData::GetInstance().USER_I_MAX_LV = 10;  // the offers' condition
    harness->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    harness->Settle();
    harness->TakeLog();

    // The shop page, then a pop-up over the menu: nothing is asked, nothing is shown.
    menu.page = UI_Main_E_SubUIType::Shop;
    Dot::OpenDynamicStrategyUI("pop_map");
    // Back on the map page, so that the pop-up over the menu is now the only thing that holds the
    // offer back.
    menu.page = UI_Main_E_SubUIType::MapLevel;
    harness->Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    harness->Settle();
    Dot::OpenDynamicStrategyUI("pop_map");
    EXPECT_TRUE(harness->Manager().m_List_CachePopup.empty());
    EXPECT_TRUE(host->TextsOf(QivInternalCode::GA_EVENT).empty());
    // Uncovers the menu again, so that both conditions hold for the call below.
    harness->Manager().CloseTopInUI();
    harness->Settle();
    harness->TakeLog();

    // The map page with the menu on top: the chosen offer is shown and its pop-up queued with the item.
    Dot::OpenDynamicStrategyUI("pop_gameStart");
    harness->Settle();
    ASSERT_EQ(harness->Manager().m_List_CachePopup.size(), 1u);
    const auto& queued = harness->Manager().m_List_CachePopup[0];
    ASSERT_EQ(queued.args.size(), 1u);
    // The pop-up gets the strategy item as its only argument, shared with the queue.
    auto item = qiv::Arg<std::shared_ptr<QivOPSItem>>(queued.args, 0);
    ASSERT_TRUE(item);
    const std::string id = item->m_QivOPSItemModel->ID;
    // The test does not fix which offer wins; it takes the id from the queued item and checks that
    // screen, chain and analytics event all agree with it.
    const E_UIType expected = id == "pro_removeads"  ? E_UIType::RemoveAds
                              : id == "pro_starter" ? E_UIType::StarterBundle
                                                    : E_UIType::Valentine;
    EXPECT_EQ(queued.e_UIType, expected) << id;
    EXPECT_EQ(queued.e_UIKinds, E_UIKinds::PopUi);
    EXPECT_EQ(harness->Chain(), Qiv_UIHelper::GetName(expected) + "<Main");
    EXPECT_EQ(SentOps(*host), std::vector<std::string>{"OPS_SHOW pop_gameStart GUIDE " + id});
}

TEST_F(DotTest, StrategyAnswersByItemId) {
    // Starts out filled, so that a node without a strategy can be seen to clear it.
    std::shared_ptr<QivOPSItem> item = std::make_shared<QivOPSItem>("x", nullptr);
    EXPECT_EQ(Dot::GetDynamicStrategy("no_such_node", item), 0);
    EXPECT_EQ(item, nullptr);
    QivDUserData::GetInstance().USER_I_MAX_LV = 10;
    const int r = Dot::GetDynamicStrategy("pop_gameStart", item);
    ASSERT_TRUE(item);
    const std::string id = item->m_QivOPSItemModel->ID;
    // The answers are 1, 2 and 3 for the three known offers and 0 for any other id. The check
    // below rules out 0, so one of the three must have been chosen.
    EXPECT_EQ(r, id == "pro_removeads" ? 1 : id == "pro_starter" ? 2 : id == "pro_valentines_day" ? 3 : 0);
    EXPECT_NE(r, 0);
}

TEST_F(DotTest, TheDailyPrizeQueuesOnceADayFromLevelEight) {
    harness->Mount(E_UIType::DailyReward, E_UIType::Pause);
    harness->Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    harness->Settle();
    // Half an hour before local midnight. The claim is kept as year, month and day, so yesterday's
    // claim counts as past whatever its hour, and the same day of another year does too.
    clock->SetLocalSeconds(qiv::DeviceClock::FromCivil({2026, 12, 27, 23, 30, 0}));
    struct Case {
        std::vector<int> lastClaim;
        int level;
        bool queued;
    };
    const Case cases[] = {
        {{2026, 12, 27}, 8, false},  // the claim day
        {{2026, 12, 26}, 8, true},
        {{2026, 12, 26}, 7, false},
        {{0, 0, 0}, 20, true},  // never claimed
        {{2025, 12, 27}, 8, true},
    };
    for (const Case& c : cases) {
        // Queue and cursor are reset together, so that a pop-up from the case before is neither
        // shown again nor skipped over.
        harness->Manager().m_List_CachePopup.clear();
        harness->Manager().m_CachePopupCursor = 0;
        Qiv_LocalData::GetInstance().m_DailyPrizeLastTime = c.lastClaim;
        Qiv_LocalData::GetInstance().m_Int_CurLevel = c.level;
        Dot::OpenDailyPrize();
        harness->Settle();
        EXPECT_EQ(harness->Chain(), c.queued ? "DailyReward<Main" : "Main") << c.level;
        if (c.queued) {
            // Leaves the menu on top, which the next case starts from.
            harness->Manager().CloseTopInUI();
            harness->Settle();
        }
    }
}

TEST_F(DotTest, TheAimerRunsTwelveMinutesOnTheDeviceClock) {
    EXPECT_EQ(Dot::ConvertDateTimeToLong(), clock->UtcNowMs() / 1000);  // whatever the zone
    EXPECT_EQ(Dot::GetAimerTime(), -1);  // never ran
    int fired = 0;
    qiv::GameObject* listener = qiv::GameObject::Create("Listener");
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::UseAimer, listener,
                                              [&](const qiv::ValueList& args) { fired += args.empty() ? 1 : 100; });
    Dot::UseAimer();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Qiv_LocalData::GetInstance().m_Int_AimerCount, 2);
    // Twelve minutes are 720 seconds.
    EXPECT_EQ(Dot::GetAimerTime(), 720);
    clock->AdvanceMs(500);
    EXPECT_EQ(Dot::GetAimerTime(), 720);  // whole seconds
    // Together with the half second above this makes exactly 720 s. The last second counts as 0,
    // still a running aimer; only the second after it gives -1.
    clock->AdvanceMs(719'500);
    EXPECT_EQ(Dot::GetAimerTime(), 0);
    clock->AdvanceSeconds(1);
    EXPECT_EQ(Dot::GetAimerTime(), -1);
    // A clock set back: an end more than 720 s ahead is no aimer.
    Qiv_LocalData::GetInstance().m_Int_AimerEndTime = Dot::ConvertDateTimeToLong() + 721;
    // 720 is the largest remainder accepted, so 721 is treated as not running.
    EXPECT_EQ(Dot::GetAimerTime(), -1);

    struct Level {
        int level;
        bool show;
    };
    // Level 30 is the last one without the aimer.
    for (Level l : {Level{30, false}, Level{31, true}, Level{500, true}}) {
        Qiv_LocalData::GetInstance().m_Int_CurLevel = l.level;
        EXPECT_EQ(Dot::IsShowAimer(), l.show) << l.level;
    }
}

TEST_F(DotTest, TheHolidayOfferEndsWithTheEleventhOfJanuary2021) {
    struct Case {
        qiv::CivilTime local;
        int level;
        bool bought;
        bool show;
        const char* countdown;
    };
    // The offer shows from level 15, if not yet bought, up to the last second of the 11th. The
    // countdown depends on the date alone, so it is filled even for a low level or a buyer, and
    // empty on any other day. Its seconds run from 60 down to 1: 10:00:00 gives 23 - 10 = 13
    // hours, 59 minutes and 60 seconds, while 23:59:59 gives 00:00:01.
    const Case cases[] = {
        {{2021, 1, 11, 10, 0, 0}, 15, false, true, "13:59:60"},
        {{2021, 1, 11, 10, 0, 1}, 15, false, true, "13:59:59"},
        {{2021, 1, 11, 23, 59, 59}, 15, false, true, "00:00:01"},
        {{2021, 1, 11, 0, 0, 0}, 14, false, false, "23:59:60"},
        {{2021, 1, 11, 12, 0, 0}, 15, true, false, "11:59:60"},
        {{2021, 1, 10, 12, 0, 0}, 15, false, true, ""},
        {{2020, 12, 24, 12, 0, 0}, 20, false, true, ""},
        {{2021, 1, 12, 0, 0, 0}, 15, false, false, ""},
        {{2021, 2, 1, 0, 0, 0}, 15, false, false, ""},
        {{2022, 1, 5, 0, 0, 0}, 15, false, false, ""},
    };
    for (const Case& c : cases) {
        // Cases are given in local time, so the one-hour offset plays no part in where the day
        // ends.
        clock->SetLocalSeconds(qiv::DeviceClock::FromCivil(c.local));
        Qiv_LocalData::GetInstance().m_Int_CurLevel = c.level;
        Qiv_LocalData::GetInstance().m_Bool_IsBuyChristmas = c.bought;
        const std::string when = std::to_string(c.local.year) + "-" + std::to_string(c.local.month) + "-" +
                                 std::to_string(c.local.day) + " " + std::to_string(c.local.hour);
        EXPECT_EQ(Dot::ShowChristmasUI(), c.show) << when;
        EXPECT_EQ(Dot::GetChristmasEndTime(), c.countdown) << when;
    }
}
