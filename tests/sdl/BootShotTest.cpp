// The boot in the headless player, with a screenshot of each step (build/screenshots/boot/): the loading
// screen with its bar part-filled, the start screen, a full screen and a pop-up over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Sign.h"

using namespace qiv;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

// Plays one boot through four steps in the same engine, so each step starts from the screen the
// previous one left. The first two steps only let frames pass, and the last two open a screen
// through the UI manager first. Each step then checks the bar or the top screen, captures the
// frame and writes it as a PNG.
TEST(Sign, BootShots) {
    Engine::Reset();
    Platform::Set(RuntimePlatform::Android);
    Prefs::OpenInMemory();
    SimulatedPhoneHost::Install({});
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
    Engine& e = Engine::Instance();
    Sign* sign = e.Find("Canvas_Sign")->GetComponent<Sign>();
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "boot";
    std::filesystem::create_directories(dir);

    struct Step {
        const char* shot;
        int frames;
        E_UIType open;
        E_UIKinds kind;
    };
    // Frame counts add up: the start screen is checked after 60 + 180 = 240 frames, and the pop-up
    // opens with the shop still up.
    const Step steps[] = {
        {"01-loading", 60, E_UIType::None, E_UIKinds::UI},
        {"02-start", 180, E_UIType::None, E_UIKinds::UI},
        {"03-full-screen", 60, E_UIType::Shop, E_UIKinds::UI},
        {"04-pop-up", 60, E_UIType::Pause, E_UIKinds::PopUi},
    };
    sdl::Pixels previous;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shot);
        if (s.open != E_UIType::None) Qiv_Manager_UI::GetInstance().OpenUI(s.open, s.kind);
        e.RunFrames(s.frames);
        if (std::string(s.shot) == "01-loading") {
            // The bar must be strictly between 100 and 500 wide at frame 60, so a change in
            // loading pace can fail here.
            const float width = sign->loadPregressRTrans->transform().sizeDelta().x;
            EXPECT_GT(width, 100);
            EXPECT_LT(width, 500);
        } else {
            // A step that opens nothing expects Login, which the boot must have brought up by
            // itself.
            EXPECT_EQ(Qiv_Manager_UI::GetInstance().m_E_TopInUIType,
                      s.open == E_UIType::None ? E_UIType::Login : s.open);
        }
        sdl::Pixels shot;
        ASSERT_TRUE(player.CaptureNow(shot));
        const std::string file = (dir / (std::string(s.shot) + ".png")).string();
        ASSERT_TRUE(player.WritePng(shot, file));
        // The first step compares against an empty buffer; later steps fail if the screen did not
        // change.
        EXPECT_NE(shot.rgba, previous.rgba) << "each step changes the picture";
        previous = shot;
    }
    Engine::Reset();
    Host::Reset();
    Platform::Reset();
}
