// Headless screenshots of the main menu's map page, drawn with the shipped art: build/screenshots/map/.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "meta/SubUI_Main_MapLevel.h"
#include "support/MapHarness.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

namespace {

Qiv_LocalData RecordAt(int level, int keys = 0) {
    Qiv_LocalData r = MenuHarness::NewRecord();
    r.m_Int_CurLevel = level;
    r.m_Int_MapLevelKeyCount = keys;
    r.m_Bool_IsGetLuckyCard = true;
    return r;
}

}  // namespace

TEST(MapShot, MapPageAtTheStartAndFurtherOn) {
    struct Case {
        const char* name;
        int level;
    };
    for (const Case& c : {Case{"map-level1", 0}, Case{"map-level9", 8}, Case{"map-last-chapter", 30}}) {
        SCOPED_TRACE(c.name);
        MenuHarness h(RuntimePlatform::Other, RecordAt(c.level));
        Shots s{"map"};
        ASSERT_TRUE(s.player.Start()) << s.player.error();
        LogCapture log;
        h.Mount(E_UIType::Main);
        h.Stub(E_UIType::DailyReward);
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Run(1.5f);
        s.Take(c.name);
        for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
    }
}

// The unlock after a win of level 7 (a key) and then of level 8 (the next one carries a card): the key on
// its way to the lock, and the card on its way into the start panel.
TEST(MapShot, UnlockKeyAndCardInFlight) {
    struct Case {
        const char* name;
        int won;
        float at;
    };
    for (const Case& c : {Case{"map-unlock-key", 6, 1.7f}, Case{"map-unlock-card", 7, 2.3f}}) {
        SCOPED_TRACE(c.name);
        MapHarness m(MapHarness::Record(c.won + 1, 1), {10, 20}, [](int i) {
            return MapHarness::Spec{0, i == 6 ? MapLevelResIconType::Key
                                       : i == 8 ? MapLevelResIconType::Rotate
                                                : MapLevelResIconType::Normal};
        });
        Shots s{"map"};
        ASSERT_TRUE(s.player.Start()) << s.player.error();
        LogCapture log;
        m.map->m_Bool_IsUnlockNewLevel = true;
        m.h.Manager().OpenRootUI(E_UIType::Main, {true});
        m.h.Run(c.at);
        s.Take(c.name);
        for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
    }
}
