// The boot to the first screen, headless with fixed steps and no drawing: the start scene loaded, frames
// run until the start screen is open. Counters: frames to the first screen and the longest frame (the one
// that makes the screens) in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/template/TemplateCache.h"
#include "framework/Qiv_Manager_UI.h"

namespace {

void BM_BootToFirstScreen(benchmark::State& state) {
    qiv::LogHandler previous = qiv::SetLogHandler([](qiv::LogLevel, const std::string&) {});
    int frames = 0;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qiv::Engine::Reset();
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        qiv::Prefs::OpenInMemory();
        qiv::SimulatedPhoneHost::Install({});
        state.ResumeTiming();

        qiv::Engine& e = qiv::Engine::Instance();
        qiv::TemplateCache::Get().LoadScene("Scenes/Start");
        frames = 0;
        longest = 0;
        while (Qiv_Manager_UI::GetInstance().m_E_TopInUIType == Qiv_UIHelper::E_UIType::None && frames < 1000) {
            const auto start = std::chrono::steady_clock::now();
            e.Tick(e.FrameDelta());
            longest = std::max(longest,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                                   .count());
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.counters["longest_frame_ms"] = longest;
    qiv::Engine::Reset();
    qiv::SetLogHandler(previous);
}
BENCHMARK(BM_BootToFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
