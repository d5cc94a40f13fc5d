// Headless screenshots of the offer pop-ups, the holiday screen and the offer buttons, drawn with the
// shipped art: build/screenshots/offers/.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/template/TemplateCache.h"
#include "framework/Tool.h"
#include "meta/Item_SaleButton.h"
#include "meta/UBtn_CoinsReserve.h"
#include "sdk/QivDUserData.h"
#include "support/OfferHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

TEST(OffersShot, OfferPopUpsHolidayScreenAndButtons) {
    // The clock is replaced before the harness is built, so that everything after it reads the
    // same fixed time and countdowns look alike on every run.
    auto clock = FakeDeviceClock::Install();
    clock->SetLocalSeconds(Tool::GetTimeStamp({2021, 1, 11, 18, 30, 15}));
    OfferHarness o;
    Shots s{"offers"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    LogCapture log;
    // The level and the coin reserve are set before any screen is mounted or opened. The level is
    // stored in two places, the save and the user data, and both get the same value.
    o.h.Data().m_Int_CurLevel = 20;
    o.h.Data().coinsReserveCount = 840;
    QivDUserData::GetInstance().USER_I_MAX_LV = 20;
    for (E_UIType t : {E_UIType::StarterBundle, E_UIType::Valentine, E_UIType::RemoveAds, E_UIType::CoinsReserve})
        o.h.Mount(t);
    // The title screen serves as the root beneath the pop-ups.
    o.h.Mount(E_UIType::Login);
    o.h.Manager().OpenRootUI(E_UIType::Login);
    o.h.Run(1.0f);
    // Opens one offer, photographs it after half a second and closes it. The full second at the
    // end lets it disappear, so it does not show behind the next one.
    auto shot = [&](E_UIType type, const std::shared_ptr<QivOPSItem>& item, const char* name) {
        o.Open(type, item);
        o.h.Run(0.5f);
        s.Take(name);
        o.h.Manager().CloseTopInUI();
        o.h.Run(1.0f);
    };
    shot(E_UIType::StarterBundle, o.Item("pro_starter"), "starter_bundle");
    // The last argument edits the offer's model before the item is used, here to give it the loop
    // type "Normal".
    shot(E_UIType::Valentine, o.Item("pro_valentines_day", "ps_map", [](QivOPSItemModel& m) { m.LOOP_TYPE = "Normal"; }),
         "valentine");
    shot(E_UIType::RemoveAds, o.Item("pro_removeads"), "remove_ads");
    shot(E_UIType::CoinsReserve, o.Item("piggy_bank", "ps_piggy"), "coins_reserve");

    // The holiday screen on its last day (nothing in the game opens it: registered here under a spare type).
    GameObject* holiday = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Christmas", o.h.Manager().m_Canvas_UIs.get());
    // The manager opens screens by type, so this one borrows LevelList, which the test does not
    // use for anything else.
    o.h.Manager().Register(E_UIType::LevelList, holiday->GetComponent<Qiv_Component_UI>());
    o.h.Manager().OpenUI(E_UIType::LevelList, E_UIKinds::PopUi);
    o.h.Run(1.0f);
    s.Take("holiday_sale");
    o.h.Manager().CloseTopInUI();
    o.h.Run(1.0f);

    // The buttons the map page places: two offers, the coin reserve (not full, full) and the holiday icon.
    GameObject* canvas = o.h.Manager().m_Canvas_UIs.get();
    // Creates a button on the shared canvas, slightly enlarged, and returns it so that the caller
    // can fill it with data. The five buttons stand 200 units apart, from -400 to 400, so they fit
    // into one picture.
    auto place = [&](const char* prefab, Vec2 at) {
        GameObject* g = TemplateCache::Get().Instantiate(prefab, canvas);
        g->transform().SetAnchoredPosition(at);
        g->transform().SetLocalScale({1.2f, 1.2f, 1});
        return g;
    };
    place("Prefabs/Item_SaleButton", {-400, -720})->GetComponent<Item_SaleButton>()->InitData(o.Item("pro_starter"));
    // The same offer as the first button but with an empty loop type, so the two variants can be
    // compared side by side.
    place("Prefabs/Item_SaleButton", {-200, -720})
        ->GetComponent<Item_SaleButton>()
        ->InitData(o.Item("pro_starter", "ps_map", [](QivOPSItemModel& m) { m.LOOP_TYPE = ""; }));
    // 840 coins show the reserve partly filled, and 2000 on the next line show it full.
    place("Prefabs/UBtn_CoinsReserve", {0, -720})->GetComponent<UBtn_CoinsReserve>()->InitData(840);
    place("Prefabs/UBtn_CoinsReserve", {200, -720})->GetComponent<UBtn_CoinsReserve>()->InitData(2000);
    place("Prefabs/UBtn_ChristmasIcon", {400, -720});
    o.h.Run(1.0f);
    s.Take("offer_buttons");
    // Removes the fake clock, which is global and would otherwise carry over into later tests.
    DeviceClock::Reset();
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
}
