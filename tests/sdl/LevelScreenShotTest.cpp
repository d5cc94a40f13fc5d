// A headless screenshot of the level screen on the first level after its opening, drawn with the shipped
// art: build/screenshots/level_screen.png (and level_screen_typed.png with two letters typed and collected).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "game/UI_Game.h"

using namespace qiv;

namespace {

void Shoot(sdl::Player& player, const std::string& name) {
    sdl::Pixels shot;
    ASSERT_TRUE(player.CaptureNow(shot));
    const std::filesystem::path dir = std::filesystem::path(QIV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(player.WritePng(shot, (dir / name).string()));
}

}  // namespace

TEST(LevelScreen, ScreenshotOfTheFirstLevel) {
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    ASSERT_TRUE(player.Start()) << player.error();
    ASSERT_FALSE(TemplateCache::Get().LoadScene("Scenes/Start").empty());
    Engine& e = Engine::Instance();
    for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})  // as the boot leaves them
        if (GameObject* g = e.Find(cover)) g->SetActive(false);
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    auto& ui = Qiv_Manager_UI::GetInstance();
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game", ui.m_Canvas_UIs.get());
    ASSERT_NE(screen, nullptr);
    ui.Register(Qiv_UIHelper::E_UIType::Game, screen->GetComponent<Qiv_Component_UI>());
    ui.OpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, 0});
    auto* game = screen->GetComponent<UI_Game>();
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) e.RunFrames(1);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::Normal);
    e.RunFor(1.2f);
    Shoot(player, "level_screen.png");

    // TOUR on the board INR: type R, O is not on the board; U is not either: R collects its letter.
    for (auto& b : game->m_List_WordButton) {
        if (b && b->GetLetter() == 'R') {
            ASSERT_TRUE(Input::Tap(b->gameObject()));
        }
    }
    e.RunFor(0.5f);
    Shoot(player, "level_screen_typed.png");
    e.RunFor(0.2f);
    EXPECT_EQ(game->m_Str_InputWords, "R");

    // A seven-letter board in the middle of its spinning entry, and once it has settled.
    int level = 0;
    const auto& list = Qiv_Config::GetInstance()->m_List_LevelInfo;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].m_Int_ChapterIndex == 1 && list[i].m_Int_LevelIndex == 5) level = static_cast<int>(i);
    ui.RetryOpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, level});
    e.RunFor(3.9f);
    Shoot(player, "level_screen_spin.png");
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) e.RunFrames(1);
    e.RunFor(1.2f);
    Shoot(player, "level_screen_seven.png");

    // A later level with every side button: how to play, the hidden words' chest, the hint count.
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Int_CurLevel = 9;
    data.m_Int_WordsChestCount = 4;
    data.AddResCount(E_ResType::Hint, 3, QivCResGetFrom::init);
    data.AddResCount(E_ResType::Gem, 250, QivCResGetFrom::init);
    ui.RetryOpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, 9});
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) e.RunFrames(1);
    e.RunFor(1.2f);
    Shoot(player, "level_screen_later.png");
}
