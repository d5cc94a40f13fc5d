// One frame over a 5,000-object scene with 1,000 active routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/motion/Routine.h"

using namespace qiv;

namespace {

// Does next to no work per update, so the benchmarks measure the engine's cost of reaching
// components.
class Spinner : public Component {
    QIV_COMPONENT(Spinner)
  public:
    float angle = 0;
    void Update() override { angle += 1; }
};

// Never finishes by itself and writes through the pointer on each resume, so the counter must
// outlive the routine.
Routine Loop(int* counter) {
    for (;;) {
        co_await NextFrame();
        ++*counter;
    }
}

void BM_TickScene(benchmark::State& state) {
    Engine::Reset();
    int counter = 0;
    std::vector<GameObject*> all;
    GameObject* root = GameObject::Create("Root");
    all.push_back(root);
    for (int i = 1; i < 5000; ++i) {
        // Builds a tree with eight children per node: nodes 1 to 8 hang under the root, node 9
        // under node 1. The parent's index is always below i, so it already exists.
        GameObject* parent = all[(i - 1) / 8];
        GameObject* g = GameObject::Create("Node" + std::to_string(i), parent);
        if (i % 5 == 0) g->AddComponent<Spinner>();
        all.push_back(g);
    }
    // The highest index used is 999 * 5 = 4995, inside the 5,000 objects. Half are per-frame
    // loops, half are delays too long to fire.
    for (int i = 0; i < 1000; ++i) {
        if (i % 2)
            StartRoutine(all[i * 5], Loop(&counter));
        else
            Delay(all[i * 5], 1e9f, [] {});
    }
    Engine& e = Engine::Instance();
    for (auto _ : state) e.Tick(1.0f / 60);
    benchmark::DoNotOptimize(counter);
    Engine::Reset();
}
BENCHMARK(BM_TickScene)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Prototypes outside the scene (cached templates) must cost nothing per frame.
void BM_TickWithCachedPrototypes(benchmark::State& state) {
    Engine::Reset();
    std::vector<std::unique_ptr<GameObject>> prototypes;
    for (int t = 0; t < 39; ++t) {
        auto root = GameObject::CreateDetached("Template" + std::to_string(t));
        for (int i = 0; i < 300; ++i) GameObject::Create("Node", root.get())->AddComponent<Spinner>();
        prototypes.push_back(std::move(root));
    }
    Engine& e = Engine::Instance();
    for (auto _ : state) e.Tick(1.0f / 60);
    // Frees the 39 trees (11,700 spinners) before the engine they were made under is reset.
    prototypes.clear();
    Engine::Reset();
}
BENCHMARK(BM_TickWithCachedPrototypes)->Unit(benchmark::kMicrosecond);
}  // namespace
