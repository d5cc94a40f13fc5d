// The stub screens in the headless player, navigated by taps on their buttons, with a screenshot of each step
// (build/screenshots/screens/).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/Player.h"
#include "engine/ui/Input.h"
#include "framework/Tool.h"
#include "support/ScreenHarness.h"

using namespace qiv;
using namespace qiv::test;

// Walks one path through the screens: each step taps a button, lets the UI settle, then checks the
// chain of open screens, that no mask remains and that the picture differs from the one before. A
// step's button belongs to a screen the earlier steps left open, so steps cannot be reordered or
// removed singly. Each picture is also written as a PNG named after its step.
TEST(Qiv_Manager_UI, StubScreensNavigatedByTaps) {
    ScreenHarness h;
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "screens";
    std::filesystem::create_directories(dir);

    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    struct Step {
        const char* shot;
        const char* tap;  // the button under the safe area, "" for none
        // The expected chain, topmost screen first: Pause<Shop<Main has Pause over Shop over Main.
        const char* chain;
    };
    const Step steps[] = {
        {"01-main", "", "Main"},
        {"02-shop", "Canvas_Main(Clone)/Content/Btn_Shop", "Shop<Main"},
        {"03-pause", "Canvas_Shop(Clone)/Content/Btn_Pause", "Pause<Shop<Main"},
        {"04-back", "Canvas_Pause(Clone)/Panel/Btn_Close", "Shop<Main"},
        {"05-tip", "Canvas_Shop(Clone)/Content/Btn_Tip", "GameTargetTip<Shop<Main"},
        {"06-tip-closed", "Canvas_GameTargetTip(Clone)/Panel/Btn_Close", "Shop<Main"},
        {"07-shop-closed", "Canvas_Shop(Clone)/Content/Btn_Back", "Main"},
    };
    // Holds no picture yet, so the first comparison only needs a capture with pixels in it.
    sdl::Pixels previous;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shot);
        if (*s.tap) {
            // Blur-kind screens sit under the blur canvas.
            const std::string path = std::string(std::string(s.tap).find("GameTargetTip") != std::string::npos ? "Canvas_Blur" : "Canvas_UIs") +
                                     "/Safe Area/" + s.tap;
            // Only step 06 has GameTargetTip in its path and taps under Canvas_Blur; step 05 opens
            // that tip from a button of the shop, under Canvas_UIs. A missed tap ends the test, as
            // later buttons would not be there.
            ASSERT_TRUE(Input::Tap(path));
        }
        h.Settle();
        EXPECT_EQ(h.Chain(), s.chain);
        EXPECT_FALSE(Tool::MaskIsVisible());
        sdl::Pixels shot;
        ASSERT_TRUE(player.CaptureNow(shot));
        const std::string file = (dir / (std::string(s.shot) + ".png")).string();
        ASSERT_TRUE(player.WritePng(shot, file));
        EXPECT_TRUE(std::filesystem::exists(file));
        EXPECT_NE(shot.rgba, previous.rgba) << "each step changes the picture";
        previous = shot;
    }
}
