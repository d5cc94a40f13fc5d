// Frames drawn headless by the SDL player's software renderer at 540 x 960: the demo screen, the demo screen
// under a blur, and a 2,000-object screen. The aim is well inside 16.7 ms a frame.
#include <benchmark/benchmark.h>

#if QIV_HAVE_SDL
#include <chrono>
#include <memory>
#include <string>

#include "bench/HeadlessPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenBlur.h"
#include "app/player/DemoScreen.h"
#include "engine/sdl/Player.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace qiv;

namespace {

using qiv::bench::StartHeadless;

// Measures what one player frame costs for three scenes. Each benchmark starts a headless player,
// builds its scene in the engine, then passes the player to RunFrames, which runs 30 untimed
// frames and times Frame once per iteration. If the player or its screen can't be started, the
// benchmark reports an error and returns before any frame is timed. ScreenBlur is shared state:
// the blurred benchmark switches it on, and RunFrames reads the same flag to decide whether to
// report blur counters.
void RunFrames(benchmark::State& state, sdl::Player& player) {
    Engine& e = Engine::Instance();
    e.RunFrames(30);  // sprites, texts and layouts cached
    // Under a blur: how often its picture was reused, and what frames cost with and without.
    int reused = 0;
    double reusedSeconds = 0, freshSeconds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        player.Frame(e.FrameDelta());
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The stats are read after Frame, so they describe the frame just timed, and s is added to
        // the matching total.
        bool r = player.renderer().stats().blurReused;
        reused += r ? 1 : 0;
        (r ? reusedSeconds : freshSeconds) += s;
    }
    if (ScreenBlur::Get().enabled) {
        double n = static_cast<double>(state.iterations());
        state.counters["blur_reused"] = reused / n;
        // Both averages guard against an empty class. With 10 frames of which 8 reused the blur,
        // blur_reused is 0.8, reused_ms divides by 8 and fresh_ms by 2.
        if (reused > 0) state.counters["reused_ms"] = reusedSeconds / reused * 1000;
        if (reused < n) state.counters["fresh_ms"] = freshSeconds / (n - reused) * 1000;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DemoScreen(benchmark::State& state) {
    auto player = StartHeadless();
    // The short circuit keeps the screen from being opened without a player. A name before :: is
    // looked up only as a namespace or type, so the local variable player doesn't hide the
    // namespace.
    if (!player || !player::OpenDemoScreen()) {
        state.SkipWithError("no demo screen");
        return;
    }
    RunFrames(state, *player);
}
BENCHMARK(BM_DemoScreen)->Unit(benchmark::kMillisecond);

void BM_DemoScreenBlurred(benchmark::State& state) {
    auto player = StartHeadless();
    if (!player || !player::OpenDemoScreen()) {
        state.SkipWithError("no demo screen");
        return;
    }
    ScreenBlur& blur = ScreenBlur::Get();
    blur.enabled = true;
    blur.blurSize = 5;
    RunFrames(state, *player);
}
BENCHMARK(BM_DemoScreenBlurred)->Unit(benchmark::kMillisecond);

// 2,000 objects on one canvas: 50 panels of 39 children each (small tiles and labels) and their own image.
void BM_TwoThousandObjects(benchmark::State& state) {
    auto player = StartHeadless();
    if (!player) {
        state.SkipWithError("no display");
        return;
    }
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    int objects = 1;
    for (int p = 0; p < 50; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p), root);
        // Five columns 200 apart and ten rows 180 apart: panel 49 lands at (400, -820).
        panel->transform().SetAnchoredPosition({-400.0f + (p % 5) * 200, 800.0f - (p / 5) * 180});
        panel->transform().SetSizeDelta({190, 170});
        panel->AddComponent<Image>()->SetColor({0.1f, 0.2f, 0.4f + 0.01f * p, 1});
        ++objects;
        // The canvas counts as object 1, so 49 full panels bring the count to 1961 and the last
        // panel makes 1962. The cap then stops its children at 38, for exactly 2000.
        for (int c = 0; c < 39 && objects < 2000; ++c, ++objects) {
            GameObject* g = GameObject::Create("Item" + std::to_string(c), panel);
            g->transform().SetAnchoredPosition({-80.0f + (c % 8) * 22, 70.0f - (c / 8) * 34});
            g->transform().SetSizeDelta({20, 30});
            if (c % 4 == 3) {
                Text* t = g->AddComponent<Text>();
                t->SetFontSize(22);
                t->SetText(std::string(1, static_cast<char>('A' + (p + c) % 26)));
                t->SetAlignment(TextAnchor::MiddleCenter);
            } else {
                g->AddComponent<Image>()->SetColor({0.9f, 0.5f + 0.01f * c, 0.2f, 0.9f});
            }
        }
    }
    state.counters["objects"] = objects;
    RunFrames(state, *player);
}
BENCHMARK(BM_TwoThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace

#else
void BM_NoSdl(benchmark::State& state) {
    for (auto _ : state) {
    }
    state.SkipWithError("built without SDL2");
}
BENCHMARK(BM_NoSdl);
#endif
