// One frame of 10,000 concurrent tweens and 100 sequences.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/motion/Tween.h"

using namespace qiv;

namespace {

void BM_TweensOneFrame(benchmark::State& state) {
    Engine::Reset();
    std::vector<GameObject*> objects;
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < 2000; ++i) objects.push_back(GameObject::Create("Item" + std::to_string(i), root));
    const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::Linear, Ease::OutBounce};
    float sink = 0;
    for (int i = 0; i < 10000; ++i) {
        // Each object gets five tweens. As 2,000 is a multiple of 5, they are all of one kind:
        // item 7 is picked by i = 7, 2007, 4007, 6007 and 8007, and each gives case 2. Changing
        // the object count to a non-multiple would mix kinds on one object.
        GameObject* go = objects[i % objects.size()];
        Tween t;
        switch (i % 5) {
            case 0:
                t = DoLocalMove(go, {100.0f + i, 50, 0}, 2);
                break;
            case 1:
                t = DoScale(go, 1.5f, 1.5f);
                break;
            case 2:
                t = DoLocalRotateZ(go, 90, 3);
                break;
            case 3:
                t = DoMoveY(go, 300, 2.5f);
                break;
            default:
                t = DoVirtual(go, 0.0f, 1.0f, 2, [&sink](float v) { sink += v; });
                break;
        }
        // Endless loops keep the load constant: no tween may finish while frames are measured.
        t.SetEase(eases[i % 5]).SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 100; ++i) {
        // These objects also carry plain tweens from the loop above, so both kinds run on them
        // together.
        GameObject* go = objects[i];
        Sequence s = NewSequence(go);
        s.Append(DoLocalMoveX(go, 200, 0.5f))
            .Join(DoScale(go, 1.2f, 0.25f))
            .Append(DoLocalMoveY(go, 80, 0.5f).SetEase(Ease::OutBack))
            .InsertCallback(0.6f, [&sink] { sink += 1; })
            .AppendInterval(0.2f)
            .SetLoops(-1, LoopType::Restart);
    }
    Engine& e = Engine::Instance();
    e.Tick(1.0f / 60);  // every tween started
    for (auto _ : state) e.Tick(1.0f / 60);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = static_cast<double>(Tweens().count());
    // The callbacks hold references to the local sink, so the engine is reset before it goes out
    // of scope.
    Engine::Reset();
}
BENCHMARK(BM_TweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
