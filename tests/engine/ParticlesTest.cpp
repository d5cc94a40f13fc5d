/*
 * Runs ParticleSystem components on the engine's stepped clock and checks live particle counts
 * against emission and playback state. Playback starts on activation in one test and through
 * Play() in the other; RunFrames and RunFor then advance time before the counts are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/motion/Particles.h"

using namespace qiv;

TEST(ParticlesTest, PlaysForItsDurationThenParticlesLiveOut) {
    GameObject* go = GameObject::Create("Burst");
    // Held inactive while the fields are set, because activation starts playback.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->loop = false;
    ps->rateOverTime = 20;
    ps->startLifetime = 0.3f;
    ps->bursts = {{0, 5}};
    ps->sortingOrder = 7;
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 5u);  // the burst; the rate has not made a whole particle yet
    Engine::Instance().RunFor(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    EXPECT_GT(ps->particleCount(), 0u);
    // Emission stopped by 0.5 s and a particle lives 0.3 s, so another 0.35 s outlasts the
    // youngest.
    Engine::Instance().RunFor(0.35f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->sortingOrder, 7);
}

TEST(ParticlesTest, LoopStopClearAndChildren) {
    GameObject* go = GameObject::Create("Fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->duration = 0.25f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 2}};
    GameObject* child = GameObject::Create("Sparks", go);
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->rateOverTime = 60;
    ps->Play();
    EXPECT_TRUE(sparks->isPlaying());
    Engine::Instance().RunFor(1);
    EXPECT_TRUE(ps->isEmitting());  // looping: a burst per cycle
    EXPECT_EQ(ps->particleCount(),
              2u * 5);  // bursts at 0, 0.25, 0.5, 0.75 and 1 s, all within their lifetime
    EXPECT_NEAR(static_cast<float>(sparks->particleCount()), 60, 1);
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_EQ(sparks->particleCount(), 0u);
    EXPECT_FALSE(sparks->isPlaying());
    // Play(false) leaves the child stopped, whereas the plain Play() above started it too.
    ps->Play(false);
    Engine::Instance().RunFrames(1);
    EXPECT_EQ(sparks->particleCount(), 0u);
    // Clear removes live particles but playback goes on, unlike Stop(true, true), which ended
    // both.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying());
}
