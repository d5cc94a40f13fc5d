// The screen example of docs/screens.md drawn in the headless player over a kit background, with a
// screenshot (build/screenshots/example/popup_confirm.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/sdl/Player.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "fixtures/screens/Popup_Confirm.h"

// Registration happens at namespace scope, before the test body instantiates the template and asks
// the result for this component.
QIV_REGISTER_COMPONENT(Popup_Confirm)

using namespace qiv;

TEST(ScreenExample, Screenshot) {
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    GameObject* bg = GameObject::Create("Background", canvas);
    // Anchors at opposite corners with a zero size delta stretch the background over the whole
    // canvas, whatever its size.
    bg->transform().SetAnchors({0, 0}, {1, 1});
    bg->transform().SetSizeDelta({0, 0});
    bg->AddComponent<Image>()->SetColor(Color{0.16f, 0.42f, 0.62f, 1});

    // The fixture is read as text and stored in the cache under "Popups/Popup_Confirm"; the error
    // count and the instantiation below must use that same key.
    std::ifstream in(std::string(QIV_FIXTURES) + "/screens/Popup_Confirm.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_NE(TemplateCache::Get().LoadFromText("Popups/Popup_Confirm", text.str()), nullptr);
    // A template can load and still have recorded errors, so the count is checked apart from the
    // null test.
    EXPECT_EQ(TemplateCache::Get().ErrorCount("Popups/Popup_Confirm"), 0);
    GameObject* popup = TemplateCache::Get().Instantiate("Popups/Popup_Confirm", canvas);
    popup->GetComponent<Popup_Confirm>()->Open("Use a hint?");
    // The frames run after Open, so the message and the layout have been processed before the
    // capture.
    Engine::Instance().RunFrames(3);

    sdl::Pixels shot;
    ASSERT_TRUE(player.CaptureNow(shot));
    const auto dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots" / "example";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(player.WritePng(shot, (dir / "popup_confirm.png").string()));
    // The panel's art at the centre, the dimmed background at the edge.
    const std::uint8_t* centre = shot.at(shot.width / 2, shot.height / 2 - 60);
    const std::uint8_t* edge = shot.at(10, 10);
    // Compares brightness as the sum of three channels, at most 765. The bytes are promoted to
    // int, so the sums cannot wrap. The undimmed background would come to about 41 + 107 + 158 =
    // 306, so even against that the centre would need more than 456.
    EXPECT_GT(centre[0] + centre[1] + centre[2], edge[0] + edge[1] + edge[2] + 150);
}
