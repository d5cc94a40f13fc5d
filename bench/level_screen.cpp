// The level screen drawn headless at 540 x 960 (software renderer) on level 1-5 (seven board letters)
// while its letters fly into the puzzle word: every second the collection is reset and the board's letters
// all fly again, so every frame measured has trails, flashes and collect clips running. The aim is well
// inside 16.7 ms a frame.
#include <benchmark/benchmark.h>

#if QIV_HAVE_SDL
#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdl/Player.h"
#include "engine/template/TemplateCache.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_UI.h"
#include "game/UI_Game.h"

using namespace qiv;

namespace {

void BM_LevelScreenLettersFlying(benchmark::State& state) {
    Engine::Reset();
    sdl::PlayerOptions o;
    o.headless = true;
    o.audio = false;
    sdl::Player player(o);
    if (!player.Start() || TemplateCache::Get().LoadScene("Scenes/Start").empty()) {
        state.SkipWithError("no headless player");
        return;
    }
    Engine& e = Engine::Instance();
    for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})
        if (GameObject* g = e.Find(cover)) g->SetActive(false);
    Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    auto& ui = Qiv_Manager_UI::GetInstance();
    GameObject* screen = TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Game", ui.m_Canvas_UIs.get());
    if (!screen) {
        state.SkipWithError("no level screen template");
        return;
    }
    ui.Register(Qiv_UIHelper::E_UIType::Game, screen->GetComponent<Qiv_Component_UI>());
    int level = 0;
    const auto& list = Qiv_Config::GetInstance()->m_List_LevelInfo;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].m_Int_ChapterIndex == 1 && list[i].m_Int_LevelIndex == 5) level = static_cast<int>(i);
    ui.OpenUI(Qiv_UIHelper::E_UIType::Game, Qiv_Manager_UI::E_UIKinds::UI, {GameEntrance::Normal, level});
    auto* game = screen->GetComponent<UI_Game>();
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) player.Frame(e.FrameDelta());
    for (int i = 0; i < 60; ++i) player.Frame(e.FrameDelta());  // pictures and texts cached

    int frame = 0;
    double worst = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            game->m_Array_IsComplete.assign(game->m_Array_IsComplete.size(), false);
            game->GetKeyboardAreaLetters();
        }
        const auto t0 = std::chrono::steady_clock::now();
        player.Frame(e.FrameDelta());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms > worst) worst = ms;
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_LevelScreenLettersFlying)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
#endif
