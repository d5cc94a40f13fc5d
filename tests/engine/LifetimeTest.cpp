#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/motion/Routine.h"

using namespace qiv;

// Timed work and scene teardown against handlers that outlive or free their owners.

namespace {

struct Counter : Component {
    QIV_COMPONENT(Counter)
  public:
    int* destroyed = nullptr;
    ~Counter() override {
        if (destroyed) ++*destroyed;
    }
};

Routine Tick(int* n) {
    for (;;) {
        co_await NextFrame();
        ++*n;
    }
}

}  // namespace

TEST(Lifetime, TimedWorkStopsWithTheComponentThatStartedIt) {
    GameObject* g = GameObject::Create("Screen");
    auto* c = g->AddComponent<Counter>();
    int delays = 0, frames = 0, steps = 0;
    Delay(c, 0.05f, [&] { ++delays; });
    WaitFrames(c, 2, [&] { ++frames; });
    StartRoutine(c, Tick(&steps));
    GameObject::Destroy(c);
    Engine::Instance().RunFrames(1);  // the component is freed at the end of this frame
    int stepsAtFree = steps;
    Engine::Instance().RunFor(0.2f);
    EXPECT_EQ(delays, 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(steps, stepsAtFree);
    EXPECT_EQ(Engine::Instance().routines().count(), 0u);
}

namespace {
struct Unloader : Component {
    QIV_COMPONENT(Unloader)
  public:
    int* destroyed = nullptr;
    int seenInUpdate = -1;
    ~Unloader() override {
        if (destroyed) ++*destroyed;
    }
    void Update() override {
        Engine::Instance().UnloadScene();
        seenInUpdate = *destroyed;  // still this object's memory: freeing waits for the frame's end
        *result = seenInUpdate;
    }
    int* result = nullptr;
};
}  // namespace

TEST(Lifetime, SceneUnloadDuringAFrameFreesAtItsEnd) {
    int destroyed = 0, seen = -1;
    GameObject* g = GameObject::Create("Screen");
    auto* u = g->AddComponent<Unloader>();
    u->destroyed = &destroyed;
    u->result = &seen;
    WeakRef<GameObject> other(GameObject::Create("Other"));
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(other);
    EXPECT_TRUE(Engine::Instance().roots().empty());
}

namespace {
int g_spawnedDestroyed = 0;
struct Marker : Component {
    QIV_COMPONENT(Marker)
  public:
    void OnDestroy() override { ++g_spawnedDestroyed; }
};
struct Spawner : Component {
    QIV_COMPONENT(Spawner)
  public:
    void OnDestroy() override {
        for (int i = 0; i < 64; ++i) GameObject::Create("Late")->AddComponent<Marker>();
    }
};
}  // namespace

TEST(Lifetime, ResetSurvivesHandlersThatCreateObjects) {
    g_spawnedDestroyed = 0;
    for (int i = 0; i < 3; ++i) GameObject::Create("Root")->AddComponent<Spawner>();
    Engine::Reset();
    EXPECT_EQ(g_spawnedDestroyed, 3 * 64);
    EXPECT_TRUE(Engine::Instance().roots().empty());
}
