/*
 * Runs the coin bar inside the real main menu and checks when its label follows the balance and
 * when it waits. A rise on the menu or on the pop-up right above it leaves the label alone, and a
 * later FlyCoin event counts it up with flying coins; a fall, or a rise deeper down, refreshes at
 * once. The event has an effect only while the menu is on top, and hiding the menu removes coins
 * in the air. The other tests follow the shop and settings buttons and the two animation clips.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/SubUI_TopInfo.h"
#include "meta/UI_Main.h"
#include "sdk/QivDEvent.h"
#include "support/MenuHarness.h"

using namespace qiv;
using namespace qiv::test;
using E_EventId = Qiv_EventHelper::E_EventId;
using Page = UI_Main_E_SubUIType;

namespace {

constexpr const char* kAdd = "Canvas_Main(Clone)/UI_Main/TopInfoCanvas/SubUI_TopInfo/UBtn_AddGem";
constexpr const char* kSetting = "Canvas_Main(Clone)/UI_Main/TopInfoCanvas/SubUI_TopInfo/UBtn_Setting";

// The main menu with its bar, 100 coins, and stand-ins for the screens over it.
struct Bar {
    // Record is called while the struct is still being built, so it is static and touches no
    // member.
    MenuHarness h{RuntimePlatform::Other, Record()};
    UI_Main* menu = nullptr;
    SubUI_TopInfo* bar = nullptr;
    static Qiv_LocalData Record() {
        Qiv_LocalData r = MenuHarness::NewRecord();
        // Slot 0 is the gem balance that the label shows.
        r.m_List_ResCount[0] = 100;
        return r;
    }
    Bar() {
        h.Mount(E_UIType::Main);
        for (E_UIType t : {E_UIType::Shop, E_UIType::Setting, E_UIType::BuySuccess, E_UIType::DailyReward,
                           E_UIType::Pause})
            h.Stub(t);
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Run(1.5f);
        h.TakeLog();
        // Both pointers belong to the screen held by the harness and are valid only as long as it
        // is.
        menu = h.Screen<UI_Main>(E_UIType::Main);
        bar = menu->m_Script_TopInfo.get();
    }
    std::string Label() const { return bar->m_TxMP_GemCount->text(); }
    // The bar reacts inside this call; tests read the label right after it without running a
    // frame.
    void Grant(int n) { h.Data().AddResCount(E_ResType::Gem, n, n > 0 ? 2 : 3); }
    // Flying coins are siblings of the coin icon. One marked as destroying can still be listed as
    // a child, so it is left out of the count.
    int CoinsInFlight() const {
        GameObject* parent = bar->m_UTrans_CoinIcon->parent();
        int n = 0;
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            if (GameObject* c = parent->GetChild(i); c->name() == "CoinsAn(Clone)" && !c->destroying()) ++n;
        return n;
    }
};

}  // namespace

TEST(TopBar, FindsItsCoinIconAndShowsTheBalanceWhenShown) {
    Bar b;
    ASSERT_NE(b.bar, nullptr);
    ASSERT_TRUE(b.bar->m_UTrans_CoinIcon);
    EXPECT_EQ(b.bar->m_UTrans_CoinIcon->name(), "UImg_GemIcon");
    EXPECT_EQ(b.bar->m_UTrans_CoinIcon->parent()->name(), "UBtn_AddGem");
    EXPECT_EQ(b.bar->m_E_UIType, E_UIType::Main);
    EXPECT_EQ(b.Label(), "100");
    // Changed while hidden: the next showing reads the record.
    b.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    b.h.Run(0.5f);
    // Written straight into the list, past AddResCount, so only the next showing can bring 777 to
    // the label.
    b.h.Data().m_List_ResCount[0] = 777;
    b.h.Manager().CloseTopInUI();
    b.h.Run(0.5f);
    EXPECT_EQ(b.Label(), "777");
}

TEST(TopBar, GemChangeRefreshesExceptARiseOnItsScreenOrRightAbove) {
    struct Case {
        const char* what;
        std::vector<E_UIType> over;  // pop-ups opened over the menu, in order
        int change;
        bool refreshed;
    };
    const Case cases[] = {
        {"rise on its screen", {}, 50, false},
        {"rise on a pop-up right above", {E_UIType::Setting}, 50, false},
        {"rise two pop-ups deep", {E_UIType::Setting, E_UIType::DailyReward}, 50, true},
        {"fall on its screen", {}, -30, true},
        {"fall under a pop-up", {E_UIType::Setting}, -30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bar for each case starts again from 100, so a refreshed rise reads 150 and a
        // refreshed fall 70.
        Bar b;
        for (E_UIType t : c.over) b.h.Manager().OpenUI(t, E_UIKinds::PopUi);
        b.h.Run(0.5f);
        b.Grant(c.change);
        EXPECT_EQ(b.Label(), c.refreshed ? std::to_string(100 + c.change) : "100");
    }
}

TEST(TopBar, CoinsBoughtOnTheShopPageCountUpAfterTheResultCloses) {
    Bar b;
    b.menu->OnClick_Menu(Page::Shop);
    b.h.Run(1.5f);
    b.h.Manager().OpenUI(E_UIType::BuySuccess, E_UIKinds::SystemUI);
    b.h.Run(0.3f);
    // The result screen lies right above the menu, so this rise is held back: the balance is 600
    // while the label stays at 100.
    b.Grant(500);
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin,
                                          {Value(500)});  // not its screen on top: nothing
    b.h.Run(1.0f);
    EXPECT_EQ(b.Label(), "100");
    EXPECT_EQ(b.CoinsInFlight(), 0);
    b.h.Manager().CloseTopInUI();
    b.h.Run(0.3f);
    // Closing the result does not refresh the label either; the coin flight has to do it.
    EXPECT_EQ(b.Label(), "100");
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {Value(500)});  // as the pop-up's hidden hook
    b.h.Run(0.5f);
    EXPECT_GT(b.CoinsInFlight(), 0);
    b.h.Run(1.0f);
    // Read 1.5 s into the flight. The exact number depends on timing, so only the range is
    // checked: above 100 and at most 600.
    const int midway = std::stoi(b.Label());
    EXPECT_GT(midway, 100);
    EXPECT_LE(midway, 600);
    b.h.Run(4.0f);
    EXPECT_EQ(b.Label(), "600");
    EXPECT_EQ(b.CoinsInFlight(), 0);
}

TEST(TopBar, HidingTheMenuMidFlightLeavesNoCoin) {
    Bar b;
    b.Grant(300);
    Qiv_Manager_Event::GetInstance().Fire(E_EventId::FlyCoin, {Value(300)});
    b.h.Run(0.6f);
    ASSERT_GT(b.CoinsInFlight(), 0);
    // Opened as a UI and not as a pop-up, which hides the menu instead of leaving it shown
    // underneath.
    b.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    b.h.Frames(2);
    EXPECT_EQ(b.CoinsInFlight(), 0);
    // Gives the interrupted flight time to finish, so a coin launched after the hide would be
    // noticed.
    b.h.Run(3.0f);
    EXPECT_EQ(b.CoinsInFlight(), 0);
}

TEST(TopBar, AddCoinsGoesToTheShopPageOnTheMenuAndToTheShopElsewhere) {
    Bar b;
    ASSERT_TRUE(b.h.Tap(kAdd));
    b.h.Run(1.5f);
    // The chain does not change, because the menu switches its own page and opens no screen.
    EXPECT_EQ(b.h.Chain(), "Main");
    EXPECT_EQ(b.menu->GetSubUIType(), Page::Shop);
    EXPECT_EQ(b.h.TakeLog(), "sound:Btn sound:Btn");  // the bar's, then the menu's switch

    b.h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    b.h.Run(0.5f);
    b.h.TakeLog();
    b.bar->OnClick_Shop();  // under a pop-up: the stand-alone shop
    b.h.Run(0.5f);
    EXPECT_EQ(b.h.Chain(), "Shop<Pause<Main");
    EXPECT_EQ(b.h.TakeLog(), "sound:Btn Shop[]");
}

TEST(TopBar, SettingsOpensItsPopUp) {
    Bar b;
    ASSERT_TRUE(b.h.Tap(kSetting));
    b.h.Run(0.5f);
    EXPECT_EQ(b.h.Chain(), "Setting<Main");
    EXPECT_EQ(b.h.Manager().GetComponentUI(E_UIType::Setting)->m_E_UIKinds, E_UIKinds::PopUi);
}

TEST(TopBar, ClipsPlayFromTheirStart) {
    Bar b;
    Animator* a = b.bar->m_Animator.get();
    a->SetEnabled(true);
    b.bar->PlayAnimation_Out();
    // Checked without running a frame, so the state must change within the call, even while the
    // other clip is still playing.
    EXPECT_TRUE(a->IsCurrentState("TopInfo_Out"));
    b.bar->PlayAnimation_In();
    EXPECT_TRUE(a->IsCurrentState("TopInfo_In"));
    // A length above 0 shows that the clip behind the state was found and has content.
    EXPECT_GT(a->ClipLength("TopInfo_In"), 0);
    EXPECT_GT(a->ClipLength("TopInfo_Out"), 0);
}
