// The timed bundle offers, the remove-ads offer and the offer buttons' count-down, bought through strategy
// items on a scripted phone; the host's UTC clock drives the offers' windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/template/TemplateCache.h"
#include "framework/Dot.h"
#include "framework/PurchaseMask.h"
#include "meta/Item_SaleButton.h"
#include "meta/PopUI_BuyMoreHints.h"
#include "meta/PopUI_RemoveAds.h"
#include "meta/PopUI_Sale.h"
#include "sdk/QivDUserData.h"
#include "support/OfferHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Mask = Canvas_Mask::E_MaskType;

// The offers over the main menu (a stand-in), the setting pop-up (a stand-in) ready to sit between them.
struct OfferScreens : OfferHarness {
    // The offers are mounted from their real templates and the screens around them are stubs. The
    // half second lets the main menu open; the log and grants are emptied last, so what a test
    // takes later comes from its own steps.
    OfferScreens() {
        for (E_UIType t : {E_UIType::StarterBundle, E_UIType::Valentine, E_UIType::RemoveAds}) h.Mount(t);
        for (E_UIType t : {E_UIType::Main, E_UIType::Setting, E_UIType::Shop}) h.Stub(t);
        h.Manager().OpenRootUI(E_UIType::Main);
        h.Run(0.5f);
        h.TakeLog();
        TakeGrants();
    }
    std::string Label(E_UIType type, const std::string& path) { return TextAt(Root(type), "Panel/" + path); }
    bool TimerShows(E_UIType type) { return ActiveAt(Root(type), "Panel/TimeBox"); }
    // Taps the buy button and gives the tap two frames to start the purchase; the store's reply is
    // a separate AnswerPurchase. If the tap misses, the assertion ends just this helper and the
    // calling test runs on.
    void Buy(E_UIType type) {
        ASSERT_TRUE(h.Tap(Root(type)->name() + "/Panel/UBtn_Buy"));
        h.Frames(2);
    }
};

// 5 h 4 min 30 s before the end of a 2-day window.
constexpr std::int64_t kFiveOFour = 172800 - (5 * 3600 + 4 * 60 + 30);

}  // namespace

// Events carry the coin balance at the moment they fire, which proves the order: for the starter
// pack BuyStarterPackSuccess comes at 100, before the grant, and SaleUpdate at 600, after 500
// coins were added. The Valentine offer leaves the starter flag alone and fires just SaleUpdate up
// to the close.
TEST(Offers, ContentsAreGrantedInOrderAndTheCoinsFlyAfterTheClose) {
    struct Case {
        const char* id;
        E_UIType screen;
        const char* items;
        const char* gem;
        const char* hint;
        const char* lucky;
        bool starterFlag;
        const char* events;  // up to the close, with the coin balance from 100
        const char* grants;
        int coins;
    };
    const Case cases[] = {
        {"pro_starter", E_UIType::StarterBundle, "{coin=500},{hint=5},{lucky=3}", "500", "+5", "+3", true,
         "BuyStarterPackSuccess @100, SaleUpdate @600", "resGet none coin 500, resGet none hint 5, resGet none lucky 3",
         500},
        {"pro_valentines_day", E_UIType::Valentine, "{coin=200}", "200", "+0", "+0", false, "SaleUpdate @300",
         "resGet none coin 200", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        OfferScreens o;
        o.h.Data().m_List_ResCount = {100, 2, 1};
        auto item = o.Item(c.id, "ps_map", [&](QivOPSItemModel& m) { m.ITEM = c.items; });
        o.Open(c.screen, item);
        // Goods the offer does not contain keep their labels, which then read +0; coins are
        // written without a plus sign.
        EXPECT_EQ(o.Label(c.screen, "Goods/Gem/UTxMP_GemCount"), c.gem);
        EXPECT_EQ(o.Label(c.screen, "Goods/Hint/UTxMP_HintCount"), c.hint);
        EXPECT_EQ(o.Label(c.screen, "Goods/Lucky/UTxMP_LuckyCount"), c.lucky);
        EXPECT_EQ(o.Label(c.screen, "UBtn_Buy/UTxMP_Price"), "$" + item->m_QivOPSItemModel->PRICE);
        o.Buy(c.screen);
        EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
        o.TakeGrants();
        o.AnswerPurchase("true");
        EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
        // No frame has run since the answer, so these events were fired while it was handled.
        // FlyCoin must not be among them; it is expected once the pop-up has had its second to
        // close.
        EXPECT_EQ(o.TakeEvents(), c.events);
        EXPECT_EQ(o.TakeGrants(), c.grants);
        EXPECT_EQ(o.h.Data().m_Bool_IsBuyStarterPack, c.starterFlag);
        // Kept at once, flag and goods.
        EXPECT_EQ(o.Stored("m_Bool_IsBuyStarterPack"), c.starterFlag);
        // Entry 0 of the list is the coins: 100 + 500 = 600 are stored for the starter pack, 100 +
        // 200 = 300 for Valentine.
        EXPECT_EQ(o.Stored("m_List_ResCount")[0], 100 + c.coins);
        o.h.Run(1.0f);
        EXPECT_EQ(o.h.Chain(), "Main");
        EXPECT_EQ(o.TakeEvents(), "FlyCoin int " + std::to_string(c.coins));
    }
}

// The three ways to fail share one expectation: input is free again, the record is unchanged, no
// event fires and the pop-up stays for another try.
TEST(Offers, AFailedPurchaseChangesNothingAndLeavesThePopUpOpen) {
    struct Case {
        const char* what;
        const char* price;
        const char* answer;  // null: the price names no store product, false at once
    };
    // 3.49 matches no store product, so that purchase fails by itself and there is no answer to
    // send; the other two wait for the store's reply.
    const Case cases[] = {{"cancelled", "0.99", "cancel"}, {"failed", "0.99", "false"}, {"no product", "3.49", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfferScreens o;
        auto item = o.Item("pro_starter", "ps_map", [&](QivOPSItemModel& m) { m.PRICE = c.price; });
        o.Open(E_UIType::StarterBundle, item);
        // The record is compared as a whole text, so a stray change outside the coins and the
        // starter flag shows too.
        const std::string before = o.h.Data().ToJson();
        o.Buy(E_UIType::StarterBundle);
        if (c.answer) o.AnswerPurchase(c.answer);
        o.h.Run(1.0f);
        EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
        EXPECT_EQ(o.h.Data().ToJson(), before);
        EXPECT_EQ(o.TakeEvents(), "");
        EXPECT_EQ(o.h.Chain(), "StarterBundle<Main");
    }
}

// The timer of the pop-up and of an offer button by the time left of the offer's window.
TEST(Offers, TimersShowDaysOrHoursAndMinutesAndNoEndShowsTheName) {
    struct Case {
        const char* what;
        const char* loop;
        std::int64_t elapsed;
        const char* time;  // null: no timer; the button shows the offer's name
    };
    // Days are rounded down: with 86399 s of the 172800 s gone, 86401 s remain, shown as 1 Day.
    // Below a day the text turns to hours and minutes and drops the seconds: 18270 s left is 5 h 4
    // min 30 s, shown as 05:04.
    const Case cases[] = {{"two days left", "Normal", 0, "2 Day"},
                          {"a day and a second", "Normal", 86399, "1 Day"},
                          {"under a day", "Normal", kFiveOFour, "05:04"},
                          {"no window", "", 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfferScreens o;
        auto item = o.Item("pro_starter", "ps_map", [&](QivOPSItemModel& m) { m.LOOP_TYPE = c.loop; });
        // The clock moves after the item is made but before the pop-up and the button read it, so
        // both must show the right time on opening, without a tick.
        o.SetNow(OfferHarness::kNow + c.elapsed);
        o.Open(E_UIType::StarterBundle, item);
        EXPECT_EQ(o.TimerShows(E_UIType::StarterBundle), c.time != nullptr);
        if (c.time) {
            EXPECT_EQ(o.Label(E_UIType::StarterBundle, "TimeBox/UTxMP_Time"), c.time);
        }

        GameObject* button = TemplateCache::Get().Instantiate("Prefabs/Item_SaleButton", o.h.Manager().m_Canvas_UIs.get());
        ASSERT_NE(button, nullptr);
        button->GetComponent<Item_SaleButton>()->InitData(item);
        EXPECT_TRUE(button->activeSelf());
        // Time and Name exclude each other on the button: which one is shown depends on whether
        // the offer has an end.
        EXPECT_EQ(RewardHarness::ActiveAt(button, "Time"), c.time != nullptr);
        EXPECT_EQ(RewardHarness::ActiveAt(button, "Name"), c.time == nullptr);
        if (c.time) {
            EXPECT_EQ(RewardHarness::TextAt(button, "Time/UTxMP_Time"), c.time);
        }
    }
}

// The close must happen once. Another close from a later tick could take the pop-up underneath,
// here Setting, so the test keeps ticking after the end and checks that Setting is still there.
TEST(Offers, AnEndedOfferClosesItsPopUpOnceAndHidesItsButton) {
    OfferScreens o;
    auto item = o.Item("pro_valentines_day", "ps_buyHint", [](QivOPSItemModel& m) {
        m.LOOP_TYPE = "Normal";
        // After two ticks this window is still open with less than a minute left, so the timer
        // reads 00:00 while the button stays; the third tick ends it.
        m.TIME = "3";
    });
    // As the hint pop-up opens it: over another pop-up, which must stay.
    o.h.Manager().OpenUI(E_UIType::Setting, E_UIKinds::PopUi);
    o.Open(E_UIType::Valentine, item, E_UIKinds::SubPopUI);
    GameObject* button = TemplateCache::Get().Instantiate("Prefabs/Item_SaleButton", o.h.Manager().m_Canvas_UIs.get());
    button->GetComponent<Item_SaleButton>()->InitData(item);
    o.Tick();
    o.Tick();
    EXPECT_EQ(o.h.Chain(), "Valentine<Setting<Main");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(RewardHarness::TextAt(button, "Time/UTxMP_Time"), "00:00");
    o.Tick();  // the window's end
    EXPECT_FALSE(button->activeSelf());
    o.h.Run(1.0f);
    for (int i = 0; i < 3; ++i) o.Tick();
    o.h.Run(1.0f);
    EXPECT_EQ(o.h.Chain(), "Setting<Main");
    EXPECT_EQ(o.TakeEvents(), "");
}

// The window ends while the store still owes an answer. The pop-up has to wait, as the purchase
// may yet succeed, and closes after either answer. With cancel the close comes from the ended
// window, since a purchase cancelled inside the window leaves the pop-up open.
TEST(Offers, AnOfferEndingDuringItsPurchaseClosesAfterTheAnswer) {
    for (const char* answer : {"true", "cancel"}) {
        SCOPED_TRACE(answer);
        OfferScreens o;
        auto item = o.Item("pro_starter", "ps_map", [](QivOPSItemModel& m) { m.TIME = "2"; });
        o.Open(E_UIType::StarterBundle, item);
        o.Buy(E_UIType::StarterBundle);
        // Four ticks go past the window of 2, so the offer is over before the answer comes.
        for (int i = 0; i < 4; ++i) o.Tick();
        o.h.Run(1.0f);
        EXPECT_EQ(o.h.Chain(), "StarterBundle<Main");
        o.AnswerPurchase(answer);
        o.h.Run(1.0f);
        EXPECT_EQ(o.h.Chain(), "Main");
        EXPECT_EQ(o.h.Data().m_Bool_IsBuyStarterPack, std::string(answer) == "true");
    }
}

// A store that never answers holds input for 60 s of unscaled time at most; a late success still pays.
TEST(Offers, AnUnansweredPurchaseReleasesInputAfterSixtySecondsAndALateSuccessStillPays) {
    OfferScreens o;
    auto item = o.Item("pro_starter");
    o.Open(E_UIType::StarterBundle, item);
    const int coins = o.h.Data().GetResCount(E_ResType::Gem);
    o.Buy(E_UIType::StarterBundle);
    // The mask must hold one second before the limit and be gone one second after it: 59 s, then
    // 61 s in all.
    o.h.Run(PurchaseMask::TIMEOUT_SECONDS - 1);
    EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
    o.h.Run(2);
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
    // The time-out frees input but does not count as a refusal: the pop-up stays, and the late
    // success below still grants the goods, keeps the flag and closes it.
    EXPECT_EQ(o.h.Chain(), "StarterBundle<Main");
    o.AnswerPurchase("true");
    EXPECT_EQ(o.h.Data().GetResCount(E_ResType::Gem), coins + 500);
    EXPECT_EQ(o.Stored("m_Bool_IsBuyStarterPack"), true);
    o.h.Run(1.0f);
    EXPECT_EQ(o.h.Chain(), "Main");

    // The shop's purchases by price share the time-out.
    bool paid = false;
    // This purchase has no pop-up or strategy item, just a price and a callback. The callback
    // outlives the time-out, so the late answer still sets paid.
    Dot::Pay(4.99f, [&](bool ok) { paid = ok; });
    o.h.Run(PurchaseMask::TIMEOUT_SECONDS + 1);
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
    o.AnswerPurchase("true");
    EXPECT_TRUE(paid);
}

// The store's answers name no request: after the time-out a second purchase would take the first one's
// answer, so none starts until it comes; the late answer leaves the mask to the video holding it now.
TEST(Offers, AfterTheTimeOutNoPurchaseStartsUntilTheLateAnswerWhichLeavesAVideosMaskAlone) {
    OfferScreens o;
    auto item = o.Item("pro_starter");
    o.Open(E_UIType::StarterBundle, item);
    const int coins = o.h.Data().GetResCount(E_ResType::Gem);
    o.Buy(E_UIType::StarterBundle);
    o.h.Run(PurchaseMask::TIMEOUT_SECONDS + 1);
    ASSERT_FALSE(RewardHarness::Mask(Mask::SDK));
    EXPECT_TRUE(PurchaseMask::Waiting());
    const std::size_t asked = o.host->TextsOf(QivInternalCode::IAP_BUY).size();

    std::vector<bool> shop;
    // Refused within the call itself: the next line already sees the false, with no frame run.
    Dot::Pay(4.99f, [&](bool ok) { shop.push_back(ok); });
    EXPECT_EQ(shop, std::vector<bool>{false});
    o.Buy(E_UIType::StarterBundle);
    EXPECT_EQ(o.host->TextsOf(QivInternalCode::IAP_BUY).size(), asked) << "nothing more is asked of the store";
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));

    bool watched = false;
    // Purchase and video use the same SDK mask, so it matters who holds it: after the purchase's
    // answer it must still be set, and the video's own answer clears it.
    Dot::IE_WatchVideo(o.Root(E_UIType::StarterBundle), QivCOPSNode::v_shopGetCoin, [&](bool ok) { watched = ok; });
    o.h.Run(0.6f);
    ASSERT_TRUE(RewardHarness::Mask(Mask::SDK));
    o.AnswerPurchase("true");
    EXPECT_EQ(o.h.Data().GetResCount(E_ResType::Gem), coins + 500) << "one answer, one grant";
    EXPECT_TRUE(RewardHarness::Mask(Mask::SDK)) << "the video still holds the mask";
    EXPECT_FALSE(PurchaseMask::Waiting());
    o.AnswerVideo("success");
    EXPECT_TRUE(watched);
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));

    // Answered: purchases start again.
    Dot::Pay(4.99f, [&](bool ok) { shop.push_back(ok); });
    EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
    o.AnswerPurchase("true");
    // The false is the refusal during the wait, the true is the purchase started once the store
    // had replied.
    EXPECT_EQ(shop, (std::vector<bool>{false, true}));
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
}

TEST(Offers, RemoveAdsSetsTheFlagClosesAndAnnouncesTheChange) {
    for (const char* answer : {"true", "false"}) {
        SCOPED_TRACE(answer);
        const bool ok = std::string(answer) == "true";
        OfferScreens o;
        o.Open(E_UIType::RemoveAds, o.Item("pro_removeads"));
        EXPECT_EQ(o.Label(E_UIType::RemoveAds, "UBtn_Buy/UTxMP_Price"), "$2.99");
        o.Buy(E_UIType::RemoveAds);
        EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
        o.AnswerPurchase(answer);
        EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
        o.h.Run(1.0f);
        // Read after the purchase; both events are expected at this same balance, and no coin
        // flight follows them.
        const int coins = o.h.Data().GetResCount(E_ResType::Gem);
        EXPECT_EQ(o.TakeEvents(), ok ? "BuyRemoveAdsSuccess @" + std::to_string(coins) + ", SaleUpdate @" +
                                           std::to_string(coins)
                                     : "");
        EXPECT_EQ(o.h.Data().m_Bool_IsBuyRemoveAds, ok);
        EXPECT_EQ(QivGameSDK::UserHasRemoveAds(), ok);
        EXPECT_EQ(o.h.Chain(), ok ? "Main" : "RemoveAds<Main");
        if (ok) {
            EXPECT_EQ(o.Stored("m_Bool_IsBuyRemoveAds"), true);
        }
    }
}

// The hint pop-up's offer button counts the offer the strategy picked for its node down.
TEST(Offers, TheHintPopUpsSaleButtonShowsItsOffersTime) {
    OfferScreens o;
    // The packaged strategy is edited as JSON and loaded back whole, so that rules whose NODE text
    // holds ps_buyHint pick pro_starter. This comes before the pop-up opens, as it takes its offer
    // from the strategy.
    nlohmann::json doc = nlohmann::json::parse(Assets::LoadText(QivOPStrategy::PACKAGED_PATH).value_or("{}"));
    for (auto& rule : doc["OPSNODE"])
        if (rule.value("NODE", "").find("ps_buyHint") != std::string::npos) rule["STRATEGY"] = "{pro_starter=1}";
    QivOPStrategy::Instance().Load(doc.dump());
    o.h.Mount(E_UIType::BuyMoreHints);
    QivDUserData::GetInstance().USER_I_MAX_LV = 10;
    o.h.Manager().OpenUI(E_UIType::BuyMoreHints, E_UIKinds::PopUi);
    o.h.Run(0.6f);
    auto* hints = o.h.Screen<PopUI_BuyMoreHints>(E_UIType::BuyMoreHints);
    ASSERT_NE(hints->qivOPSItem, nullptr);
    ASSERT_TRUE(hints->starterBundle->activeSelf());
    GameObject* shown = hints->starterBundle.get();
    auto* sale = shown->GetComponent<Item_SaleButton>();
    ASSERT_NE(sale, nullptr);
    // The button must hold the very item the pop-up picked, or its count-down could belong to
    // another offer.
    EXPECT_EQ(sale->cacheQivOPSItem, hints->qivOPSItem);
    EXPECT_TRUE(RewardHarness::ActiveAt(shown, "Time"));
    EXPECT_EQ(RewardHarness::TextAt(shown, "Time/UTxMP_Time"), "2 Day");
    o.SetNow(OfferHarness::kNow + kFiveOFour);
    // Tick(0) refreshes the timer without adding to the clock just set, so 18270 s are left and
    // the text is 05:04.
    o.Tick(0);
    EXPECT_EQ(RewardHarness::TextAt(shown, "Time/UTxMP_Time"), "05:04");
}
