#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "app/player/DemoScreen.h"
#include "engine/sdl/Player.h"
#include "engine/sdl/Renderer.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "support/TempDir.h"

using namespace qiv;

namespace {

// The packaged demo screen, headless at 540 x 960 (half the 1080 x 1920 reference).
class Demo : public ::testing::Test {
  protected:
    void SetUp() override {
        sdl::PlayerOptions o;
        o.headless = true;
        o.audio = false;
        player = std::make_unique<sdl::Player>(o);
        ASSERT_TRUE(player->Start()) << player->error();
        LogCapture log;
        screen = player::OpenDemoScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(TemplateCache::Get().ErrorCount(player::DemoScreen::kTemplate), 0);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
        demo = screen->GetComponent<player::DemoScreen>();
        ASSERT_NE(demo, nullptr);
        Frames(1);
    }
    void Frames(int n) {
        Engine::Instance().RunFrames(n);
        ASSERT_TRUE(player->CaptureNow(shot));
    }
    // A reference point (from the screen centre, y up) in the screenshot.
    const std::uint8_t* AtRef(float rx, float ry) const {
        return shot.at(static_cast<int>(270 + rx / 2), static_cast<int>(480 - ry / 2));
    }
    // Screen pixels (top-left origin) of an object's centre.
    Vec2 TapPoint(const char* path) const {
        Vec2 c = Input::CenterOf(screen->Find(path));
        return {c.x, 960 - c.y};
    }

    std::unique_ptr<sdl::Player> player;
    GameObject* screen = nullptr;
    player::DemoScreen* demo = nullptr;
    sdl::Pixels shot;
};

}  // namespace

TEST_F(Demo, ScreenshotPixels) {
    // The kit's art: a red badge, a card icon in grey, a star filled 65 % from the top clockwise.
    const std::uint8_t* red = AtRef(-300, 440);  // below the badge's highlight
    EXPECT_GT(red[0], 180);
    EXPECT_LT(red[1], 110);
    EXPECT_LT(red[2], 110);
    const std::uint8_t* grey = AtRef(50, 440);  // a coloured icon with the grey material
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_GT(player->renderer().stats().texts, 10);
    // Against the same frame without the star and the scroll view: where the star is cut away and below the
    // scroll view's mask only the background shows.
    const sdl::Pixels full = shot;
    screen->Find("Fill")->SetActive(false);
    screen->Find("Scroll")->SetActive(false);
    Frames(1);
    auto background = [&](float rx, float ry) {
        const std::uint8_t* was = full.at(static_cast<int>(270 + rx / 2), static_cast<int>(480 - ry / 2));
        const std::uint8_t* is = AtRef(rx, ry);
        return was[0] == is[0] && was[1] == is[1] && was[2] == is[2];
    };
    EXPECT_TRUE(background(350 - 80, 500 + 80));   // the star's empty upper left
    EXPECT_FALSE(background(350 + 40, 500 - 20));  // its filled right half
    EXPECT_FALSE(background(-300, -780));          // a row inside the scroll view
    EXPECT_TRUE(background(-300, -830));           // rows run on below it, but nothing draws outside its mask
}

TEST_F(Demo, AClickAtTheButtonsCentreRunsItsTween) {
    Vec2 p = TapPoint("Btn_Pulse");
    player->renderer().InjectTap(p.x, p.y);
    Frames(2);
    EXPECT_EQ(demo->clicks(), 1);
    EXPECT_EQ(screen->Find("Clicks")->GetComponent<Text>()->text(), "Clicks: <b>1</b>");
    Frames(6);
    EXPECT_GT(screen->Find("Red")->transform().localScale().x, 1.05f);  // pulsing
    Frames(30);
    EXPECT_NEAR(screen->Find("Red")->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(Demo, TheToggleStopsTheSweepAndTheScrollViewScrolls) {
    auto* toggle = screen->Find("Toggle_Sweep")->GetComponent<Toggle>();
    ASSERT_TRUE(toggle->isOn());
    Vec2 p = TapPoint("Toggle_Sweep");
    player->renderer().InjectTap(p.x, p.y);
    Frames(2);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(demo->sweeping());

    auto* scroll = screen->Find("Scroll")->GetComponent<ScrollRect>();
    float before = scroll->content()->anchoredPosition().y;
    Vec2 from = Input::CenterOf(screen->Find("Scroll"));
    Input::PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::PointerMove({from.x, from.y + 15.0f * i});
        Frames(1);
    }
    Input::PointerUp({from.x, from.y + 150});
    Frames(15);
    EXPECT_GT(scroll->content()->anchoredPosition().y, before + 50);
}

TEST_F(Demo, HeadlessPlayerRunWithATapWritesTheScreenshot) {
    test::TempDir dir;
    Engine::Reset();
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    o.frames = 20;
    o.screenshot = dir / "demo.png";
    sdl::TapAt tap;
    ASSERT_TRUE(sdl::ParseTap("445,405@5", tap));  // the button's centre at 540 x 960
    o.taps.push_back(tap);
    player = std::make_unique<sdl::Player>(o);
    ASSERT_TRUE(player->Start());
    GameObject* g = player::OpenDemoScreen();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(player->Run(), 0);
    EXPECT_EQ(g->GetComponent<player::DemoScreen>()->clicks(), 1);
    EXPECT_TRUE(std::filesystem::exists(o.screenshot));
    const std::uint8_t* red = player->lastFrame().at(270 - 150, 480 - 250);
    EXPECT_GT(red[0], 200);
}
