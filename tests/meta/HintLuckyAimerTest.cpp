// The hint, lucky-card and aimer pop-ups and the aimer button, on the start scene with their shipped
// templates, over a stand-in level screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/template/TemplateCache.h"
#include "framework/Dot.h"
#include "meta/Item_AimerButton.h"
#include "framework/Qiv_Config.h"
#include "meta/PopUI_Aimer.h"
#include "meta/PopUI_BuyMoreHints.h"
#include "sdk/QivDUserData.h"
#include "meta/PopUI_GemChangeLuckyLetter.h"
#include "support/RewardHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using MaskType = Canvas_Mask::E_MaskType;

// Shared set-up for the lucky-card and aimer tests. The two pop-ups are mounted for real, while
// Main, Game and Shop are stubs that just have to appear in the chain. Game is the root, so
// closing a lone pop-up leaves the chain "Game". The constructor ends by emptying the log and the
// grants, so a test reads what it caused itself.
struct OverLevel : RewardHarness {
    std::shared_ptr<FakeDeviceClock> clock = FakeDeviceClock::Install();
    explicit OverLevel(Qiv_LocalData record = MenuHarness::NewRecord()) : RewardHarness(std::move(record)) {
        // A fixed local time keeps every end time and countdown the same from run to run. From
        // here the clock moves when a test advances it.
        clock->SetLocalSeconds(1773482400);
        for (E_UIType t : {E_UIType::GemChangeLuckyLetter, E_UIType::Aimer}) h.Mount(t);
        for (E_UIType t : {E_UIType::Main, E_UIType::Game, E_UIType::Shop}) h.Stub(t);
        h.Manager().OpenRootUI(E_UIType::Game);
        h.Run(0.5f);
        h.TakeLog();
        TakeGrants();
    }
    // The device clock is global, so the fake has to be taken out again before another test reads
    // the time.
    ~OverLevel() { DeviceClock::Reset(); }
    void Open(E_UIType type) {
        h.Manager().OpenUI(type, E_UIKinds::PopUi);
        h.Run(0.6f);
    }
    // The ASSERT leaves just this helper when the path can't be tapped; the calling test goes on
    // and fails at its next checks. The three frames give the click handler time to act, but not a
    // closing pop-up time to disappear.
    void Tap(const std::string& path) {
        ASSERT_TRUE(h.Tap(path)) << path;
        h.Frames(3);
    }
    // Slot 0 of the list is the amount that GetResCount(Gem) returns and that the grant strings
    // call "coin".
    static Qiv_LocalData WithCoins(int coins) {
        Qiv_LocalData r = MenuHarness::NewRecord();
        r.m_List_ResCount[0] = coins;
        return r;
    }
    // The clock moves before the event fires, because listeners work out their remaining time
    // inside the event. In the other order they would show the old second again.
    void SecondPasses() {
        clock->AdvanceMs(1000);
        Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::SecondUpdate);
    }
};

constexpr const char* kLucky = "Canvas_GemChangeLuckyLetter(Clone)/Panel/";
constexpr const char* kAimer = "Canvas_Aimer(Clone)/Panel/";

}  // namespace

TEST(HintLuckyAimer, LuckyCardsForTwentyCoinsOrTheShop) {
    {
        // Exactly the price: 20 - 20 leaves 0, so a balance equal to the price is enough to buy.
        OverLevel o(OverLevel::WithCoins(20));
        o.Open(E_UIType::GemChangeLuckyLetter);
        const int cards = o.h.Data().GetResCount(E_ResType::LuckyCard);
        o.Tap(std::string(kLucky) + "UBtn_Buy");
        EXPECT_EQ(o.h.Data().GetResCount(E_ResType::Gem), 0);
        EXPECT_EQ(o.h.Data().GetResCount(E_ResType::LuckyCard), cards + 3);
        // One string holds both halves of the trade in order, the coins spent first and the three
        // cards received second.
        EXPECT_EQ(o.TakeGrants(), "resUse lucky coin 20, resGet coin lucky 3");
        EXPECT_EQ(o.TakeEvents(), "");  // not before the pop-up has gone
        o.h.Run(0.6f);
        EXPECT_EQ(o.TakeEvents(), "FlyLuckyLetter");
        EXPECT_EQ(o.h.Chain(), "Game");
    }
    {
        // One coin short. The same button now opens the shop in place of the pop-up, and the 19
        // coins stay untouched.
        OverLevel o(OverLevel::WithCoins(19));
        o.Open(E_UIType::GemChangeLuckyLetter);
        o.Tap(std::string(kLucky) + "UBtn_Buy");
        o.h.Run(0.6f);
        EXPECT_EQ(o.h.Chain(), "Shop<Game");
        EXPECT_EQ(o.h.Data().GetResCount(E_ResType::Gem), 19);
        EXPECT_EQ(o.TakeEvents(), "");
        o.h.Manager().CloseTopInUI();  // leaving the shop: back on the level screen
        o.h.Run(0.6f);
        // The lucky-card pop-up doesn't come back after the shop, unlike the hint pop-up in
        // HintsForCoinsOrTheShopAndBack.
        EXPECT_EQ(o.h.Chain(), "Game");
        EXPECT_TRUE(o.h.Shown(E_UIType::Game));
        // closed without buying: nothing announced
        o.Open(E_UIType::GemChangeLuckyLetter);
        o.Tap(std::string(kLucky) + "UBtn_Close");
        o.h.Run(0.6f);
        EXPECT_EQ(o.TakeEvents(), "");
        EXPECT_EQ(o.h.Chain(), "Game");
    }
}

TEST(HintLuckyAimer, BothCountdownsReadTheSameTimeUntilTheAimerEnds) {
    OverLevel o;
    // End times are in whole seconds: 125 s is 2 * 60 + 5, shown as "02:05". It is set before the
    // button is made and the pop-up opened, so both start from the same value.
    o.h.Data().m_Int_AimerEndTime = Dot::ConvertDateTimeToLong() + 125;
    GameObject* holder = o.h.Manager().GetComponentUI(E_UIType::Game)->gameObject();
    GameObject* btnObject = TemplateCache::Get().Instantiate("Prefabs/Item_AimerButton", holder);
    auto* button = btnObject->GetComponent<Item_AimerButton>();
    o.Open(E_UIType::Aimer);
    auto* aimer = o.h.Screen<PopUI_Aimer>(E_UIType::Aimer);
    EXPECT_EQ(aimer->m_UTxMP_Time->text(), "02:05");
    EXPECT_EQ(button->m_UTxMP_Time->text(), "02:05");
    EXPECT_TRUE(aimer->m_UGObj_Time->activeSelf());
    EXPECT_FALSE(aimer->m_UGObj_FreeBuy->activeSelf());
    EXPECT_FALSE(button->m_UGObj_Name->activeSelf());

    // One event has to move both labels: 125 - 1 = 124 s, so "02:04" on each.
    o.SecondPasses();
    EXPECT_EQ(aimer->m_UTxMP_Time->text(), "02:04");
    EXPECT_EQ(button->m_UTxMP_Time->text(), "02:04");
    // The running timer is itself a button, and tapping it closes the pop-up.
    o.Tap(std::string(kAimer) + "UGObj_Time/UBtn_Time");
    o.h.Run(0.6f);
    EXPECT_EQ(o.h.Chain(), "Game");

    // 0 s left: the button still counts, a fresh pop-up already offers a new aimer; a second later neither runs.
    o.h.Data().m_Int_AimerEndTime = Dot::ConvertDateTimeToLong();
    // Called by hand because the clock hasn't moved, so no second event has told the button about
    // the new end time.
    button->UpdateAimerTime();
    EXPECT_EQ(button->m_UTxMP_Time->text(), "00:00");
    o.Open(E_UIType::Aimer);
    EXPECT_FALSE(aimer->m_UGObj_Time->activeSelf());
    EXPECT_TRUE(aimer->m_UGObj_FreeBuy->activeSelf());
    // A new record starts with three aimers in stock.
    EXPECT_EQ(aimer->m_UTxMP_AimerCount->text(), "3");
    // Now the remaining time is -1, below the 0 that the button still counted as running. It swaps
    // the time box, the label's parent, for its name.
    o.SecondPasses();
    EXPECT_TRUE(button->m_UGObj_Name->activeSelf());
    EXPECT_FALSE(button->m_UTxMP_Time->gameObject()->parent()->activeSelf());
    EXPECT_FALSE(aimer->m_UGObj_Time->activeSelf());

    // The button opens the pop-up.
    o.h.Manager().CloseTopInUI();
    o.h.Run(0.6f);
    ASSERT_TRUE(Input::Tap(btnObject));
    o.h.Run(0.6f);
    EXPECT_EQ(o.h.Chain(), "Aimer<Game");
}

TEST(HintLuckyAimer, AnAimerFromStockOrFromAVideo) {
    {
        OverLevel o;
        o.Open(E_UIType::Aimer);
        // Takes one of the three aimers in stock, leaving 2, and starts a run of 720 s.
        o.Tap(std::string(kAimer) + "UGObj_FreeBuy/UBtn_FreeBuy");
        EXPECT_EQ(o.h.Data().m_Int_AimerCount, 2);
        EXPECT_EQ(Dot::GetAimerTime(), 720);
        // The event is there within the three frames of the tap, while the lucky cards announce
        // theirs once their pop-up has closed.
        EXPECT_EQ(o.TakeEvents(), "UseAimer");
        o.h.Run(0.6f);
        EXPECT_EQ(o.h.Chain(), "Game");
    }
    for (bool videoReady : {true, false}) {
        SCOPED_TRACE(videoReady ? "video" : "no video");
        Qiv_LocalData record = MenuHarness::NewRecord();
        // With nothing in stock the pop-up shows its video panel in place of the free one.
        record.m_Int_AimerCount = 0;
        OverLevel o(record);
        // Replaced before the pop-up opens, so it meets this answer whenever it asks about a
        // video.
        if (!videoReady) o.host->Answer(QivInternalCode::AD_V_HAS, "");
        o.Open(E_UIType::Aimer);
        auto* aimer = o.h.Screen<PopUI_Aimer>(E_UIType::Aimer);
        EXPECT_TRUE(aimer->m_UGObj_AdsBuy->activeSelf());
        EXPECT_FALSE(aimer->m_UGObj_FreeBuy->activeSelf());
        o.Tap(std::string(kAimer) + "UGObj_AdsBuy/UBtn_AdsBuy");
        o.h.Run(0.6f);
        if (videoReady) o.AnswerVideo("success");
        // The SDK mask has to be off on both paths, or the player would be left unable to tap.
        EXPECT_FALSE(RewardHarness::Mask(MaskType::SDK));
        // The video starts the aimer directly: the stock stays at 0 and is neither raised nor
        // lowered on the way.
        EXPECT_EQ(o.h.Data().m_Int_AimerCount, 0);
        // GetAimerTime gives the seconds left, and -1 when no aimer runs.
        EXPECT_EQ(Dot::GetAimerTime(), videoReady ? 720 : -1);
        EXPECT_EQ(o.TakeEvents(), videoReady ? "UseAimer" : "");
        o.h.Run(0.6f);
        EXPECT_EQ(o.h.Chain(), videoReady ? "Game" : "Aimer<Game");
    }
}

TEST(HintLuckyAimer, HintsForCoinsOrTheShopAndBack) {
    Qiv_LocalData record = OverLevel::WithCoins(9);
    RewardHarness r(record);
    r.h.Mount(E_UIType::BuyMoreHints);
    r.h.Mount(E_UIType::Shop);
    r.h.Stub(E_UIType::Game);
    // Three hints for ten coins. The first number comes back as the "x3" label, the second as the
    // amount spent.
    Qiv_Config::GetInstance()->m_Config_HintGemPrice = {3, 10};
    r.h.Manager().OpenRootUI(E_UIType::Game);
    r.h.Manager().OpenUI(E_UIType::BuyMoreHints, E_UIKinds::PopUi);
    r.h.Run(0.6f);
    const std::string buy = "Canvas_BuyMoreHints(Clone)/Panel/UBtn_BuyHint";
    EXPECT_EQ(RewardHarness::TextAt(r.h.Manager().GetComponentUI(E_UIType::BuyMoreHints)->gameObject(),
                                    "Panel/UTxMP_HintCount"), "x3");
    // 9 coins are one below the price of 10, so the tap leads to the shop and spends nothing.
    ASSERT_TRUE(r.h.Tap(buy));
    r.h.Run(1.0f);
    EXPECT_EQ(r.h.Chain(), "Shop<Game");
    EXPECT_EQ(r.h.Data().GetResCount(E_ResType::Gem), 9);
    r.h.Data().m_List_ResCount[0] = 10;  // bought in the shop
    r.h.Manager().CloseTopInUI();
    r.h.Run(1.0f);
    EXPECT_EQ(r.h.Chain(), "BuyMoreHints<Game");
    // Drops whatever the detour through the shop recorded, leaving the next string to this
    // purchase alone.
    r.TakeGrants();
    ASSERT_TRUE(r.h.Tap(buy));
    r.h.Run(1.0f);
    EXPECT_EQ(r.TakeGrants(), "resUse hint coin 10, resGet coin hint 3");
    EXPECT_EQ(r.TakeEvents(), "FlyHint");
    EXPECT_EQ(r.h.Chain(), "Game");

    // Closed without buying: no hint flies; a sale change while it shows refreshes its offer button.
    r.h.Manager().OpenUI(E_UIType::BuyMoreHints, E_UIKinds::PopUi);
    r.h.Run(0.6f);
    auto* hints = r.h.Screen<PopUI_BuyMoreHints>(E_UIType::BuyMoreHints);
    QivDUserData::GetInstance().USER_I_MAX_LV = 10;
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::SaleUpdate);
    const bool anyOffer = hints->removeAds->activeSelf() || hints->starterBundle->activeSelf() || hints->valentine->activeSelf();
    // Which offer comes up is left open. The check is that one of the three buttons shows exactly
    // when the pop-up holds an offer item, so it holds with or without an offer.
    EXPECT_EQ(anyOffer, hints->qivOPSItem != nullptr);
    ASSERT_TRUE(r.h.Tap("Canvas_BuyMoreHints(Clone)/Panel/UBtn_Close"));
    r.h.Run(1.0f);
    EXPECT_EQ(r.TakeEvents(), "");
}

// A layout check on the template as mounted; the pop-up is never opened. A row that sticks out of
// the panel on any side, or overlaps another in height, fails under its own name.
TEST(HintLuckyAimer, TheHintPopUpsRowsLieInsideItsPanelApart) {
    RewardHarness r;
    Qiv_Component_UI* ui = r.h.Mount(E_UIType::BuyMoreHints);
    ASSERT_NE(ui, nullptr);
    GameObject* panel = ui->gameObject()->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const Rect outer = panel->transform().worldRect();
    std::vector<Rect> rows;
    for (const char* name : {"UBtn_BuyHint", "StarterBundle", "UGObj_WatchVideo"}) {
        SCOPED_TRACE(name);
        GameObject* row = panel->FindChild(name);
        ASSERT_NE(row, nullptr);
        const Rect r = row->transform().worldRect();
        EXPECT_GE(r.xMin(), outer.xMin());
        EXPECT_LE(r.xMax(), outer.xMax());
        EXPECT_GE(r.yMin(), outer.yMin());
        EXPECT_LE(r.yMax(), outer.yMax());
        // Compared with the rows already seen, so each pair is checked once. Edges may touch: a
        // row ending at y 100 and another starting at 100 still count as apart.
        for (const Rect& other : rows) EXPECT_TRUE(r.yMax() <= other.yMin() || other.yMax() <= r.yMin());
        rows.push_back(r);
    }
}
