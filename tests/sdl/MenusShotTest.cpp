// Headless screenshots of the title screen and the main menu, drawn with the shipped art:
// build/screenshots/menus/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdl/Player.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

TEST(MenusShot, TitleScreen) {
    MenuHarness h;
    Shots s{"menus"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    // Capturing starts once the player is running, so messages from its start are not judged by
    // the check at the end.
    LogCapture log;
    h.Mount(E_UIType::Login);
    h.Manager().OpenUI(E_UIType::Login, E_UIKinds::UI);
    h.Run(1.2f);
    s.Take("login");
    // Stricter than a check for errors: a warning fails the test as well.
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}

TEST(MenusShot, MainMenuPages) {
    MenuHarness h;
    Shots s{"menus"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    LogCapture log;
    h.Mount(E_UIType::Main);
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    // Only three frames, to catch the menu while its opening is still under way; the longer run
    // below shows it at rest.
    h.Frames(3);
    s.Take("main-intro");
    h.Run(1.5f);
    s.Take("main-map");
    ASSERT_TRUE(h.Tap("Canvas_Main(Clone)/UI_Main/Navigation/UBtn_Events"));
    h.Run(1.5f);
    s.Take("main-events");
    ASSERT_TRUE(h.Tap("Canvas_Main(Clone)/UI_Main/Navigation/UBtn_Shop"));
    // Stops 0.3 seconds after the tap to catch the change between pages, then runs on until the
    // shop has settled.
    h.Run(0.3f);
    s.Take("main-switching");
    h.Run(1.2f);
    s.Take("main-shop");
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}
