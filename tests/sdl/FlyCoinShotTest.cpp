// The reward flight in the headless player: coins rise from the bottom-left corner along their curves into
// the coin counter of a top bar; screenshots of the burst and mid-flight (build/screenshots/framework/flycoin*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/motion/Routine.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool_Display.h"
#include "support/ScreenHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

std::string ReadFixture(const std::string& path) {
    std::ifstream in(std::string(QIV_FIXTURES) + "/templates/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(Tool_Display, FlightIntoTheCoinCounterMidAir) {
    ScreenHarness h;
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "framework";
    std::filesystem::create_directories(dir);
    Random::Seed(11);

    // The main menu's background with a top bar in place of its content.
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Settle();
    GameObject* menu = h.Screen(E_UIType::Main)->gameObject();
    menu->Find("Content")->SetActive(false);
    TemplateCache::Get().LoadFromText("Framework/Canvas_FlyCoinDemo", ReadFixture("Framework/Canvas_FlyCoinDemo"));
    GameObject* demo = TemplateCache::Get().Instantiate("Framework/Canvas_FlyCoinDemo", menu);
    ASSERT_NE(demo, nullptr);
    Engine::Instance().RunFrames(1);  // laid out
    GameObject* icon = demo->Find("TopBar/Coins/Icon");
    auto* count = demo->Find("TopBar/Coins/Count")->GetComponent<Text>();
    const Vec3 target = icon->transform().position();
    const Vec2 corner = Transform::ScreenToWorld({0, 0});

    StartRoutine(menu, Tool_Display::PlayFlyCoin(10, Qiv_FrameManager::GetInstance()->m_Prefab_Coin.get(),
                                                 {corner.x, corner.y, target.z}, target, &icon->transform(), count,
                                                 550, 7, 0.045f));
    // The burst at the corner with its "+550".
    Engine::Instance().RunFor(0.35f);
    sdl::Pixels start;
    ASSERT_TRUE(player.CaptureNow(start));
    ASSERT_TRUE(player.WritePng(start, (dir / "flycoin-start.png").string()));

    // Spawned for 0.33 s, 0.2 s rest, then a launch every 0.03 s: a stream of coins on their curves, the first
    // ones landing.
    Engine::Instance().RunFor(1.25f);
    int flying = 0, high = 0;
    for (std::size_t i = 0; i < icon->parent()->childCount(); ++i) {
        GameObject* c = icon->parent()->GetChild(i);
        if (c->name() != "CoinsAn(Clone)") continue;
        ++flying;
        if (c->transform().position().y > 200) ++high;
    }
    EXPECT_GE(flying, 8);
    EXPECT_GE(high, 4) << "coins on their way up";
    EXPECT_NE(count->text(), "250") << "the counter counts up";

    sdl::Pixels shot;
    ASSERT_TRUE(player.CaptureNow(shot));
    ASSERT_TRUE(player.WritePng(shot, (dir / "flycoin.png").string()));

    Engine::Instance().RunFor(2.5f);
    EXPECT_EQ(count->text(), "800");
}
