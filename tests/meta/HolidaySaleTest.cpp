// The holiday sale on the device's local clock: its screen (which nothing in the game opens; the test
// registers it under a spare screen type to drive it through the screen manager) and its icon.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/DeviceClock.h"
#include "engine/template/TemplateCache.h"
#include "framework/Tool.h"
#include "meta/UBtn_ChristmasIcon.h"
#include "meta/UI_Christmas.h"
#include "support/OfferHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Mask = Canvas_Mask::E_MaskType;
constexpr E_UIType kSpare = E_UIType::LevelList;

// Builds the sale screen and its icon at a chosen local time and level, over a stub main menu. The
// clock and level are set before either is created, so neither starts from another date. The
// purchase flag isn't a parameter: a test that sets it must have the icon updated afterwards.
struct Holiday : OfferHarness {
    std::shared_ptr<FakeDeviceClock> clock = FakeDeviceClock::Install();
    UBtn_ChristmasIcon* icon = nullptr;

    Holiday(CivilTime local, int level) {
        SetLocal(local);
        h.Data().m_Int_CurLevel = level;
        GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Christmas", h.Manager().m_Canvas_UIs.get());
        h.Manager().Register(kSpare, screen->GetComponent<Qiv_Component_UI>());
        h.Stub(E_UIType::Main);
        h.Manager().OpenRootUI(E_UIType::Main);
        icon = TemplateCache::Get().Instantiate("Prefabs/UBtn_ChristmasIcon", h.Manager().m_Canvas_UIs.get())
                   ->GetComponent<UBtn_ChristmasIcon>();
        h.Run(0.5f);
        h.TakeLog();
    }
    ~Holiday() { DeviceClock::Reset(); }
    // The civil time is turned into seconds for the local clock, so the dates in the cases are
    // read as the player's own calendar.
    void SetLocal(CivilTime t) { clock->SetLocalSeconds(Tool::GetTimeStamp(t)); }
    // Advances the clock first and ticks after it, so the icon and the open screen count from the
    // new second.
    void Second() {
        clock->AdvanceMs(1000);
        Tick(0);
    }
    void OpenScreen() {
        h.Manager().OpenUI(kSpare, E_UIKinds::PopUi);
        h.Run(0.6f);
    }
    GameObject* Screen() { return Root(kSpare); }
    bool IconShows() { return icon->gameObject()->activeSelf(); }
};

const CivilTime kTenth{2021, 1, 10, 12, 0, 0};
// The sale ends at the midnight after this: 24:00:00 - 18:30:15 = 05:29:45, the countdown expected
// below.
const CivilTime kLastDay{2021, 1, 11, 18, 30, 15};
// The first second outside the sale.
const CivilTime kTwelfth{2021, 1, 12, 0, 0, 0};

}  // namespace

// The sale by date, level and purchase: icon badge or count-down, the screen's timer, or both gone.
TEST(HolidaySale, RunsUntilTheEleventhOfJanuaryForPlayersPastLevelFourteen) {
    struct Case {
        const char* what;
        CivilTime local;
        int level;  // 0-based current level; the sale asks for a level above 14
        bool bought;
        bool runs;
        const char* countdown;  // "" before the last day
    };
    const Case cases[] = {
        {"the day before", kTenth, 15, false, true, ""},
        {"the last day", kLastDay, 15, false, true, "05:29:45"},
        {"the last second", {2021, 1, 11, 23, 59, 59}, 15, false, true, "00:00:01"},
        {"the day after", kTwelfth, 15, false, false, ""},
        {"level 14", kTenth, 14, false, false, ""},
        {"bought", kTenth, 15, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Holiday s(c.local, c.level);
        s.h.Data().m_Bool_IsBuyChristmas = c.bought;
        // The flag was changed after the icon had been built, so the icon has to be told to look
        // again.
        s.icon->UpdateTime();
        EXPECT_EQ(s.IconShows(), c.runs);
        if (c.runs) {
            // A non-empty countdown marks the last day. Before it the icon shows its badge, on it
            // the time, never both.
            const bool last = *c.countdown != 0;
            EXPECT_EQ(RewardHarness::ActiveAt(s.icon->gameObject(), "Sale"), !last);
            EXPECT_EQ(RewardHarness::ActiveAt(s.icon->gameObject(), "TimeBox/UTxMP_Time"), last);
            if (last) {
                EXPECT_EQ(s.icon->m_UTxMP_Time->text(), c.countdown);
            }
        }
        s.OpenScreen();
        // Extra time for a screen opened outside the sale to notice and close; inside the sale it
        // changes nothing.
        s.h.Run(0.6f);
        EXPECT_EQ(s.h.Chain(), c.runs ? "LevelList<Main" : "Main") << "a screen opened after the sale closes itself";
        if (c.runs) {
            EXPECT_EQ(RewardHarness::ActiveAt(s.Screen(), "Panel/TimeBox"), *c.countdown != 0);
            if (*c.countdown) {
                EXPECT_EQ(RewardHarness::TextAt(s.Screen(), "Panel/TimeBox/UTxMP_Time"), c.countdown);
            }
        }
    }
}

TEST(HolidaySale, MidnightClosesTheOpenScreenOnceAndHidesTheIcon) {
    // Two seconds before the end: the first Second() leaves 1 s on the timer, the second reaches
    // 00:00:00.
    Holiday s({2021, 1, 11, 23, 59, 58}, 20);
    // A pop-up underneath the sale screen shows a repeated close. If later ticks closed the top
    // screen again, this one would vanish from the chain.
    s.h.Stub(E_UIType::Setting);
    s.h.Manager().OpenUI(E_UIType::Setting, E_UIKinds::PopUi);
    s.OpenScreen();
    s.Second();
    EXPECT_EQ(RewardHarness::TextAt(s.Screen(), "Panel/TimeBox/UTxMP_Time"), "00:00:01");
    EXPECT_EQ(s.h.Chain(), "LevelList<Setting<Main");
    s.Second();  // midnight
    s.h.Run(1.0f);
    EXPECT_EQ(s.h.Chain(), "Setting<Main");
    EXPECT_FALSE(s.IconShows());
    for (int i = 0; i < 3; ++i) s.Second();
    EXPECT_EQ(s.h.Chain(), "Setting<Main");  // closed once: the pop-up below stays
}

TEST(HolidaySale, TheBundleIsBoughtAsTheTwoNinetyNineProductAndEndsTheSale) {
    for (const char* answer : {"true", "cancel"}) {
        SCOPED_TRACE(answer);
        const bool ok = std::string(answer) == "true";
        Holiday s(kLastDay, 20);
        s.OpenScreen();
        // Known amounts make the sums checkable: 100 coins + 300 from the bundle = 400, in memory
        // and in the saved record.
        s.h.Data().m_List_ResCount = {100, 2, 1};
        s.TakeGrants();
        ASSERT_TRUE(s.h.Tap("Canvas_Christmas(Clone)/Panel/UBtn_Buy"));
        s.h.Frames(2);
        // The host has received exactly one purchase request, with this product id.
        EXPECT_EQ(s.host->TextsOf(QivInternalCode::IAP_BUY), std::vector<std::string>{"com.qivwords.game.remove_ads"});
        // Input is masked from the tap until the host answers, and a cancel must lift the mask
        // just as a success does.
        EXPECT_TRUE(RewardHarness::Mask(Mask::SDK));
        s.AnswerPurchase(answer);
        EXPECT_FALSE(RewardHarness::Mask(Mask::SDK));
        EXPECT_EQ(s.TakeGrants(), ok ? "resGet iap coin 300, resGet iap hint 8, resGet iap lucky 4" : "");
        EXPECT_EQ(s.h.Data().m_Bool_IsBuyChristmas, ok);
        if (ok) {  // saved with the goods
            EXPECT_EQ(OfferHarness::Stored("m_Bool_IsBuyChristmas"), true);
            EXPECT_EQ(OfferHarness::Stored("m_List_ResCount")[0], 400);
        }
        EXPECT_FALSE(s.h.Data().m_Bool_IsBuyRemoveAds);  // a later restore sets it
        // The 400 is the balance after the grant, so the goods are already in when listeners hear
        // of the purchase.
        EXPECT_EQ(s.TakeEvents(), ok ? "BuyChristmasSuccess @400" : "");
        s.h.Run(1.0f);
        EXPECT_EQ(s.h.Chain(), ok ? "Main" : "LevelList<Main");
        // The coin flight isn't among the events taken right after the answer; it comes during the
        // second in which the sale screen closes.
        EXPECT_EQ(s.TakeEvents(), ok ? "FlyCoin int 300" : "");
        // The icon is checked after a tick, the moment at which it looks at the purchase flag
        // again.
        s.Second();
        EXPECT_EQ(s.IconShows(), !ok);
    }
}

// The figure plays its intro once, at the first opening, then idles.
TEST(HolidaySale, TheFigurePlaysItsIntroOnlyAtTheFirstOpening) {
    Holiday s(kTenth, 20);
    s.OpenScreen();
    auto* screen = s.Screen()->GetComponentInChildren<UI_Christmas>(true);
    SkeletonAnimation* figure = screen->m_USkeGra.get();
    ASSERT_NE(figure, nullptr);
    // Read 0.6 s after opening, while the intro is still on.
    EXPECT_EQ(figure->GetCurrent(0)->animationName(), "animation");
    s.h.Run(1.5f);
    EXPECT_EQ(figure->GetCurrent(0)->animationName(), "Idle");
    s.h.Manager().CloseTopInUI();
    s.h.Run(1.0f);
    s.OpenScreen();
    // Read after the same 0.6 s as at the first opening, when the intro was still on, so "Idle"
    // here means the intro was not started again.
    EXPECT_EQ(figure->GetCurrent(0)->animationName(), "Idle");
}
