// The toolkit on the start scene in the headless player: a small screen whose buttons show the top banner,
// hold the SDK mask while waiting and take a screenshot, driven by taps, with a screenshot of each step
// (build/screenshots/framework/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/sdl/Player.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"
#include "sdk/QivCode.h"
#include "support/TempDir.h"

using namespace qiv;

// The handlers of the fixture screen.
class ToolDemo : public Component {
    QIV_COMPONENT(ToolDemo)
  public:
    WeakRef<Qiv_Button> m_Btn_Grey;
    int shared = 0, greyTaps = 0;
    void Start() override {
        if (Qiv_Button* b = m_Btn_Grey.get()) b->SetGray(true);
    }
    void OnClick_Banner() {
        Tool::ShowTopBanner(&transform(), "When the letters turn into green, it means they can't go back to the letter board.",
                            true);
    }
    void OnClick_Wait() {
        Tool::IE_DelayTimeFunc(
            this, 2.0f,
            [this] { Tool::ShowTopBanner(&transform(), "<color=#81ef00>Restore Purchase Successed!</color>", false); },
            {.mask = Canvas_Mask::E_MaskType::SDK});
    }
    void OnClick_Share() {
        Tool::IE_ScreenCapture(this, [this] { ++shared; }, "I solved it!");
    }
    void OnClick_Grey() { ++greyTaps; }
    QIV_FIELDS(ToolDemo, m_Btn_Grey)
    QIV_HANDLERS(ToolDemo, OnClick_Banner, OnClick_Wait, OnClick_Share, OnClick_Grey)
};
QIV_REGISTER_COMPONENT(ToolDemo)

namespace {

std::string ReadFixture(const std::string& path) {
    std::ifstream in(std::string(QIV_FIXTURES) + "/templates/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(Tool, ToolkitScreenDrivenByTaps) {
    test::TempDir data;
    Platform::Set(RuntimePlatform::Android);
    Platform::SetDataPath(data.path());
    auto host = ScriptedHost::Install();
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "framework";
    std::filesystem::create_directories(dir);

    Engine& e = Engine::Instance();
    {
        LogCapture log;
        ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
        for (auto& [level, line] : log.lines()) EXPECT_NE(level, LogLevel::Error) << line;
    }
    // As the boot leaves the scene: the loading screen and the blur canvas away, the sounds loaded.
    e.Find("Canvas_Sign")->SetActive(false);
    e.Find("Canvas_Blur")->SetActive(false);
    Qiv_Manager_Sound::GetInstance()->Init();
    TemplateCache::Get().LoadFromText("Framework/Canvas_ToolDemo", ReadFixture("Framework/Canvas_ToolDemo"));
    GameObject* screen = TemplateCache::Get().Instantiate("Framework/Canvas_ToolDemo", e.Find("Canvas_UIs/Safe Area"));
    ASSERT_NE(screen, nullptr);
    auto* demo = screen->GetComponent<ToolDemo>();
    const std::string base = "Canvas_UIs/Safe Area/Canvas_ToolDemo(Clone)/";

    auto shoot = [&](const char* name) {
        sdl::Pixels shot;
        EXPECT_TRUE(player.CaptureNow(shot));
        const std::string file = (dir / (std::string(name) + ".png")).string();
        EXPECT_TRUE(player.WritePng(shot, file));
        return shot;
    };
    // The pixel at an object's centre in the 540 x 960 screenshot.
    auto pixelAt = [](const sdl::Pixels& shot, Vec2 screenPoint) {
        return shot.at(static_cast<int>(screenPoint.x), static_cast<int>(960 - screenPoint.y));
    };

    e.RunFor(0.5f);
    sdl::Pixels first = shoot("01-toolkit");
    const Vec2 greyAt = Input::CenterOf(e.Find((base + "Btn_Grey").c_str()));
    const std::uint8_t* grey = pixelAt(first, {greyAt.x - 100, greyAt.y + 20});
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    ASSERT_TRUE(Input::Tap(base + "Btn_Grey"));
    e.RunFor(0.2f);
    EXPECT_EQ(demo->greyTaps, 0);

    // The banner slides in with its "W" mark.
    ASSERT_TRUE(Input::Tap(base + "Btn_Banner"));
    e.RunFor(0.7f);
    GameObject* banner = Qiv_FrameManager::GetInstance()->m_Animator_TopBanner->gameObject();
    EXPECT_TRUE(banner->activeInHierarchy());
    shoot("02-banner");
    e.RunFor(2.5f);
    EXPECT_FALSE(banner->activeSelf());

    // Waiting for the host: dark mask with the loading figure; taps do not get through.
    ASSERT_TRUE(Input::Tap(base + "Btn_Wait"));
    e.RunFor(0.5f);
    EXPECT_TRUE(Tool::MaskIsVisible());
    EXPECT_TRUE(e.Find("Canvas_Mask/Loading"));
    sdl::Pixels waiting = shoot("03-waiting");
    const std::uint8_t* corner = pixelAt(waiting, {20, 20});
    const std::uint8_t* cornerBefore = pixelAt(first, {20, 20});
    EXPECT_LT(corner[0] + corner[1] + corner[2], (cornerBefore[0] + cornerBefore[1] + cornerBefore[2]) / 2);
    ASSERT_TRUE(Input::Tap(base + "Btn_Share"));
    e.RunFor(1.8f);
    EXPECT_FALSE(Tool::MaskIsVisible());
    EXPECT_FALSE(host->Called(QivCode::OP_SHARE));
    EXPECT_TRUE(banner->activeInHierarchy());
    e.RunFor(3.0f);

    // The screenshot: written at the end of the frame, then the flash, then the share request.
    ASSERT_TRUE(Input::Tap(base + "Btn_Share"));
    e.RunFor(0.25f);
    EXPECT_TRUE(e.Find("Canvas_ScreenCapture/Slash/Slash/URImg_ScreenCapture"));
    shoot("04-flash");
    e.RunFor(1.0f);
    EXPECT_EQ(demo->shared, 1);
    EXPECT_FALSE(e.Find("Canvas_ScreenCapture"));
    ASSERT_EQ(host->Count(QivCode::OP_SHARE), 1);
    auto json = nlohmann::json::parse(host->Last(QivCode::OP_SHARE)->text);
    EXPECT_EQ(json["text"], "I solved it!");
    const std::string file = json["img"];
    EXPECT_EQ(file, data.path() + "/Screenshot.png");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// The shared background covers the whole screen on tall and wide phones and tablets.
TEST(Background, CoversTallAndWideScreens) {
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "framework";
    std::filesystem::create_directories(dir);
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{540, 1170}, Case{540, 960}, Case{768, 1024}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Reset();
        sdl::PlayerOptions o;
        o.headless = true;
        o.audio = false;
        o.width = c.width;
        o.height = c.height;
        sdl::Player player(o);
        ASSERT_TRUE(player.Start()) << player.error();
        ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
        Engine::Instance().Find("Canvas_Sign")->SetActive(false);
        Engine::Instance().Find("Canvas_Blur")->SetActive(false);
        Engine::Instance().RunFrames(2);
        sdl::Pixels shot;
        ASSERT_TRUE(player.CaptureNow(shot));
        player.WritePng(shot, (dir / ("background-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png")).string());
        // The sky at the top corners, the meadow at the bottom ones: nothing of the black clear colour.
        for (auto [x, y] : {std::pair{1, 1}, {c.width - 2, 1}, {1, c.height - 2}, {c.width - 2, c.height - 2}}) {
            const std::uint8_t* p = shot.at(x, y);
            EXPECT_GT(p[0] + p[1] + p[2], 120) << x << "," << y;
        }
    }
}
