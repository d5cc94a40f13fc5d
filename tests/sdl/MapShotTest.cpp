// Headless screenshots of the main menu's map page, drawn with the shipped art: build/screenshots/map/.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "meta/SubUI_Main_MapLevel.h"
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
