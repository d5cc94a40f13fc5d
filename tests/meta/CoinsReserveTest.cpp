// The coin reserve: its pop-up sold through the "ps_piggy" strategy item and the map page's button with
// the flight of a win's coins, on a scripted phone with the shipped strategy (minimum 600, maximum 2000).
#include <gtest/gtest.h>

#include <string>

#include "engine/template/TemplateCache.h"
#include "engine/ui/Image.h"
#include "meta/PopUI_CoinsReserve.h"
#include "meta/UBtn_CoinsReserve.h"
#include "sdk/QivDUserData.h"
#include "support/OfferHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Mask = Canvas_Mask::E_MaskType;
constexpr const char* kPopup = "Canvas_CoinsReserve(Clone)/Panel/";

// The constructor's order matters. The reserve count and the level are written before the pop-up
// is opened, and a stubbed Main is opened as the root so that Chain() reads "CoinsReserve<Main"
// with the pop-up up and "Main" once it has closed. TakeLog then drops what the set-up logged.
struct Reserve : OfferHarness {
    explicit Reserve(int reserve) {
        h.Data().coinsReserveCount = reserve;
        QivDUserData::GetInstance().USER_I_MAX_LV = 10;  // the "ps_piggy" rule asks for level 3
        h.Mount(E_UIType::CoinsReserve);
        h.Stub(E_UIType::Main);
        h.Manager().OpenRootUI(E_UIType::Main);
        h.Run(0.5f);
        h.TakeLog();
    }
    GameObject* Popup() { return Root(E_UIType::CoinsReserve); }
    std::string Label(const std::string& path) { return TextAt(Popup(), "Panel/" + path); }
    PopUI_CoinsReserve* popup() { return h.Screen<PopUI_CoinsReserve>(E_UIType::CoinsReserve); }
    // Hangs a fresh button under the screens' canvas without opening the map page. Gives null when
    // the template cannot be made or carries no UBtn_CoinsReserve.
    UBtn_CoinsReserve* Button() {
        GameObject* g = TemplateCache::Get().Instantiate("Prefabs/UBtn_CoinsReserve", h.Manager().m_Canvas_UIs.get());
        return g ? g->GetComponent<UBtn_CoinsReserve>() : nullptr;
    }
};

}  // namespace

// What a purchase pays by the reserve: min buyable, min - 1 grey and untouchable, above max pays max.
TEST(CoinsReserve, ThePopUpSellsTheReserveFromItsMinimumUpToItsMaximum) {
    struct Case {
        int reserve;
        bool buyable;
        // The counter's text in each case, and also the coins granted when the case is buyable.
        int payOut;
        float fill;
    };
    // The fill is the reserve over the maximum, capped at 1: 599 / 2000 = 0.2995, 600 / 2000 =
    // 0.3, and 2500 is held at 1.0 and pays 2000.
    const Case cases[] = {{599, false, 599, 0.2995f}, {600, true, 600, 0.3f}, {2000, true, 2000, 1.0f},
                          {2500, true, 2000, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserve);
        Reserve r(c.reserve);
        r.Open(E_UIType::CoinsReserve, r.Item("piggy_bank", "ps_piggy"));
        PopUI_CoinsReserve* p = r.popup();
        EXPECT_EQ(r.Label("Count/UTxMP_CurCoin"), std::to_string(c.payOut));
        EXPECT_EQ(r.Label("UBtn_Buy/UImg_Buy/UTxMP_Price"), "$1.99");
        EXPECT_EQ(r.Label("DesBack/UTxMP_Des"), "Collect <color=#FFEA00>600</color> coins to the contents");
        EXPECT_EQ(r.Label("Marks/UImg_MinCoin/UTxMP_Min"), "600");
        EXPECT_EQ(r.Label("UTxMP_Max"), "2000");
        EXPECT_EQ(r.Label("UTxMP_Zero"), "0");
        // The minimum's marks at 0.3 of the bar.
        EXPECT_FLOAT_EQ(p->minCoinRTrans->transform().anchoredPosition().x, -269 + 515 * 0.3f);
        EXPECT_FLOAT_EQ(p->minCoinRTrans->transform().anchoredPosition().y, -175);
        // This mark has its own offset and span, so the same 0.3 gives -246 + 147.6 = -98.4, while
        // the minimum's mark lands at -269 + 154.5 = -114.5.
        EXPECT_FLOAT_EQ(p->jiantouRTrans->transform().anchoredPosition().x, -246 + 492 * 0.3f);
        EXPECT_FLOAT_EQ(p->jiantouRTrans->transform().anchoredPosition().y, 22.5f);
        EXPECT_NEAR(p->progress->fillAmount(), c.fill, 1e-4);
        EXPECT_EQ(p->buyButtonImg->material() != nullptr, !c.buyable);
        if (!c.buyable) {
            EXPECT_EQ(p->buyButtonImg->material()->name(), "Gray");
        }

        // Empties both recorders, so the checks after the purchase see nothing left from opening
        // the pop-up.
        r.TakeGrants();
        r.TakeEvents();
        const int coins = r.h.Data().GetResCount(E_ResType::Gem);
        // The tap has to land for the grey button too. The refusal shows in the next check, where
        // the host has received no IAP_BUY call.
        ASSERT_TRUE(r.h.Tap(std::string(kPopup) + "UBtn_Buy"));
        r.h.Frames(2);
        EXPECT_EQ(r.host->Count(QivInternalCode::IAP_BUY), c.buyable ? 1 : 0);
        if (!c.buyable) continue;
        EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
        r.AnswerPurchase("true");
        EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
        EXPECT_EQ(r.h.Data().GetResCount(E_ResType::Gem), coins + c.payOut);
        EXPECT_EQ(r.h.Data().coinsReserveCount, 0);
        // The purchase must reach the stored record as well as the one in memory. The reserve
        // drops to 0 even from 2500, so the 500 above the maximum are not carried over.
        EXPECT_EQ(OfferHarness::Stored("coinsReserveCount"), 0);
        EXPECT_EQ(OfferHarness::Stored("m_List_ResCount")[0], coins + c.payOut);
        EXPECT_EQ(r.TakeGrants(), "resGet piggy coin " + std::to_string(c.payOut));
        // SaleUpdate comes with the answer and carries the new balance. Taking it here leaves
        // FlyCoin alone for the check after the pop-up has closed.
        EXPECT_EQ(r.TakeEvents(), "SaleUpdate @" + std::to_string(coins + c.payOut));
        r.h.Run(1.0f);
        EXPECT_EQ(r.h.Chain(), "Main");
        EXPECT_EQ(r.TakeEvents(), "FlyCoin int " + std::to_string(c.payOut));
    }
}

TEST(CoinsReserve, ACancelledPurchaseKeepsTheReserveAndThePopUp) {
    // 800 is above the minimum of 600, so the button is live and the purchase really starts.
    Reserve r(800);
    r.Open(E_UIType::CoinsReserve, r.Item("piggy_bank", "ps_piggy"));
    // The whole record is compared as text, so a change to any saved field by the cancelled
    // purchase would show.
    const std::string before = r.h.Data().ToJson();
    ASSERT_TRUE(r.h.Tap(std::string(kPopup) + "UBtn_Buy"));
    r.h.Frames(2);
    r.AnswerPurchase("cancel");
    r.h.Run(1.0f);
    EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
    EXPECT_EQ(r.h.Data().ToJson(), before);
    EXPECT_EQ(r.h.Chain(), "CoinsReserve<Main");
    EXPECT_EQ(r.TakeEvents(), "");
}

TEST(CoinsReserve, TheButtonCountsUpToItsMaximumThenShowsFull) {
    struct Case {
        int count;
        const char* label;
    };
    // 1999 is the last count shown as a number. From 2000 on the label stays "FULL", however large
    // the count.
    const Case cases[] = {{0, "0"}, {1999, "1999"}, {2000, "FULL"}, {2600, "FULL"}};
    Reserve r(0);
    // One button serves all the cases, so each InitData has to replace the label, icon and
    // animation state left by the case before.
    UBtn_CoinsReserve* button = r.Button();
    ASSERT_NE(button, nullptr);
    // The animation sits on the parent of the label's object, not on the button's root.
    Animator* fullAnimation = button->coinCountTxMP->gameObject()->parent()->GetComponent<Animator>();
    ASSERT_NE(fullAnimation, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        button->InitData(c.count);
        const bool full = std::string(c.label) == "FULL";
        EXPECT_TRUE(button->gameObject()->activeSelf());
        EXPECT_EQ(button->maxCoin, 2000);
        EXPECT_EQ(button->coinCountTxMP->text(), c.label);
        EXPECT_EQ(button->smallCoinIcon->activeSelf(), !full);
        EXPECT_EQ(fullAnimation->enabled(), full);
    }
    // A tap opens the pop-up with the button's item.
    ASSERT_TRUE(Input::Tap(button->gameObject()));
    r.h.Run(0.6f);
    EXPECT_EQ(r.h.Chain(), "CoinsReserve<Main");
    EXPECT_EQ(r.popup()->qivOPSItem, button->qivOPSItem);

    // Without a reserve item in the strategy the button hides.
    RewardHarness::RestyleNode("ps_piggy", "");
    // InitData has to look the item up again instead of keeping the one found earlier. A count of
    // 100 would otherwise show as a plain number.
    button->InitData(100);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->qivOPSItem, nullptr);
}

// A win's coins fly into the button, which counts from the reserve before the win; a full reserve flies nothing.
TEST(CoinsReserve, AWinsCoinsFlyIntoTheButtonUnlessItWasFull) {
    struct Case {
        // The reserve here already contains the win, so the count before it is reserveAfter -
        // added, as in 500 - 20 = 480.
        int reserveAfter, added;
        const char* before;  // null: full before the win, no flight
        const char* after;
    };
    // 2010 - 20 = 1990 is still below 2000, so the coins fly and the label ends at "FULL". 2020 -
    // 20 = 2000 was already full.
    const Case cases[] = {{500, 20, "480", "500"}, {2010, 20, "1990", "FULL"}, {2020, 20, nullptr, "FULL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserveAfter);
        Reserve r(c.reserveAfter);
        UBtn_CoinsReserve* button = r.Button();
        button->InitData(c.reserveAfter);
        bool continued = false;
        button->PlayGetCoinAnimation({0, 0, 0}, c.added, [&] { continued = true; });
        if (!c.before) {
            EXPECT_TRUE(continued);  // at once
            EXPECT_EQ(button->coinCountTxMP->text(), c.after);
            continue;
        }
        EXPECT_FALSE(continued);
        // InitData had set the button to the count after the win. Starting the animation puts it
        // back to the count before.
        EXPECT_EQ(button->coinCountTxMP->text(), c.before);
        // The limit of 600 frames turns a callback that never comes into a failed check instead of
        // an endless loop.
        for (int frame = 0; frame < 600 && !continued; ++frame) r.h.Frames(1);
        EXPECT_TRUE(continued);
        EXPECT_EQ(button->coinCountTxMP->text(), c.after);
    }
}
