// Headless screenshots of the settings and save-progress pop-ups: build/screenshots/settings/.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

TEST(SettingsShot, SettingsAndSaveProgress) {
    MenuHarness h(RuntimePlatform::IPhonePlayer);
    Shots s{"settings"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    LogCapture log;
    // All three screens are mounted before the first is opened, since the later ones open on top
    // of it.
    for (E_UIType t : {E_UIType::Login, E_UIType::Setting, E_UIType::SaveProgress}) h.Mount(t);
    h.Manager().OpenRootUI(E_UIType::Login);
    h.Run(1.0f);
    h.Manager().OpenUI(E_UIType::Setting, E_UIKinds::PopUi);
    h.Run(1.0f);
    s.Take("settings");
    // Opened while the settings pop-up is still up, so the second picture shows the two stacked.
    h.Manager().OpenUI(E_UIType::SaveProgress, E_UIKinds::SubPopUI);
    h.Run(1.0f);
    s.Take("save_progress");
    // Warnings are let through here; an error logged at any step fails the test.
    for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
}
