// A headless screenshot of the pause pop-up over the level screen, drawn with the shipped art:
// build/screenshots/pause_popup.png (and pause_popup_off.png with the three switches off).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "game/UI_Game.h"

using namespace qiv;

TEST(PausePopup, ScreenshotOverTheLevelScreen) {
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    // The scene has to be loaded before Find can reach its objects and before the UI manager's
    // canvas root is used.
    ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
    Engine& e = Engine::Instance();
    // These two start-scene objects are switched off so that they stay out of the pictures; one
    // that is absent is skipped.
    for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})
        if (GameObject* g = e.Find(cover)) g->SetActive(false);
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    auto& ui = Qiv_Manager_UI::GetInstance();
    // Both screens go under the same canvas root and are registered by type before the first
    // OpenUI, which is given only the type.
    for (auto [type, path] : {std::pair{Qiv_UIHelper::E_UIType::Game, "Canvas_UI/Canvas_Game"},
                              std::pair{Qiv_UIHelper::E_UIType::Pause, "Canvas_UI/Canvas_Pause"}}) {
        GameObject* screen = TemplateCache::Get().Instantiate(path, ui.m_Canvas_UIs.get());
        ASSERT_NE(screen, nullptr) << path;
        ui.Register(type, screen->GetComponent<Qiv_Component_UI>());
    }
    ui.OpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, 3});
    auto* game = UI_Game::GetInstance();
    ASSERT_NE(game, nullptr);
    // The game screen reaches its Normal state over a number of frames, so the loop steps one at a
    // time and stops after 900 at the latest instead of hanging.
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) e.RunFrames(1);
    e.RunFor(1.2f);
    ui.OpenUI(Qiv_UIHelper::E_UIType::Pause, Qiv_Manager_UI::E_UIKinds::PopUi);
    e.RunFor(1.0f);
    // No pixels are compared: the pictures are left in the build folder to be looked at.
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    sdl::Pixels shot;
    ASSERT_TRUE(player.CaptureNow(shot));
    ASSERT_TRUE(player.WritePng(shot, (dir / "pause_popup.png").string()));

    // Input::Tap is given the full hierarchy path, so renaming a parent or changing the "(Clone)"
    // suffix of the instantiated screen breaks the taps below.
    const std::string panel = "Canvas_UIs/Safe Area/Canvas_Pause(Clone)/Panel/";
    for (const char* button : {"UBtn_Music", "UBtn_Sound", "UBtn_Vibration"}) {
        ASSERT_TRUE(Input::Tap(panel + button)) << button;
        // Two frames pass between taps so that each is handled before the next one.
        e.RunFrames(2);
    }
    e.RunFor(0.3f);
    EXPECT_FALSE(Qiv_LocalData::GetInstance().m_Bool_IsPlayMusic);
    ASSERT_TRUE(player.CaptureNow(shot));
    ASSERT_TRUE(player.WritePng(shot, (dir / "pause_popup_off.png").string()));
}
