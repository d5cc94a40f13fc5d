// Headless screenshots of the events page (both tabs) and of a theme pack's details screen mid-pack and
// during the award, drawn with the shipped art: build/screenshots/events/.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "meta/SubUI_Main_PersonalData.h"
#include "meta/UI_LevelBagDetails.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

namespace {

Qiv_LocalData Record() {
    Qiv_LocalData r = MenuHarness::NewRecord();
    r.m_Int_CurLevel = 16;
    r.m_List_ResCount[0] = 420;
    r.GetLevelBag(0).m_Int_LevelIndex = 4;
    r.GetLevelBag(6).m_Int_LevelIndex = 8;
    return r;
}

}  // namespace

TEST(EventsShot, EventsPageTabsAndPackDetails) {
    MenuHarness h(RuntimePlatform::Other, Record());
    Shots s{"events"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    LogCapture log;
    h.Mount(E_UIType::Main);
    h.Mount(E_UIType::LevelBagDetails);
    h.Stub(E_UIType::Game);
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, {true});
    h.Run(0.5f);
    ASSERT_TRUE(h.Tap("Canvas_Main(Clone)/UI_Main/Navigation/UBtn_Events"));
    h.Run(1.5f);
    s.Take("events-minigames");
    auto* page = h.Screen<SubUI_Main_PersonalData>(E_UIType::Main);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Input::Tap(page->kindBtns[1].get()));
    h.Run(0.5f);
    s.Take("events-packs");

    // WINTER FUN, 4 of 9 won: tapped on its card
    Item_Event_WinterTime* winter = nullptr;
    for (auto& c : page->challengeWinterTimes)
        if (c->themeInfo->id == 0) winter = c.get();
    ASSERT_NE(winter, nullptr);
    ASSERT_TRUE(Input::Tap(winter->playBtnBackground->gameObject()));
    h.Run(1.0f);
    ASSERT_EQ(h.Manager().GetTopInUIType(), E_UIType::LevelBagDetails);
    s.Take("details-mid-pack");

    // back from a won level: the letter on its way into the title
    auto* details = h.Screen<UI_LevelBagDetails>(E_UIType::LevelBagDetails);
    h.Manager().OpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::LevelBag, 0, 4});
    h.Run(0.6f);
    ++Qiv_LocalData::GetInstance().GetLevelBag(0).m_Int_LevelIndex;
    h.Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI);
    h.Run(0.8f);
    EXPECT_TRUE(details->IsAwarding());
    s.Take("details-award");
    h.Run(1.5f);
    s.Take("details-after-award");
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}
