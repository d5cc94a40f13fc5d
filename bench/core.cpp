// One frame over a 5,000-object scene with 1,000 active routines.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Routine.h"

using namespace qiv;

namespace {

class Spinner : public Component {
    QIV_COMPONENT(Spinner)
  public:
    float angle = 0;
    void Update() override { angle += 1; }
};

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
        GameObject* parent = all[(i - 1) / 8];
        GameObject* g = GameObject::Create("Node" + std::to_string(i), parent);
        if (i % 5 == 0) g->AddComponent<Spinner>();
        all.push_back(g);
    }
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
