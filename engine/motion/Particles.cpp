/*
 * Simulates a particle emitter in steps driven by the AnimationSystem, which it joins when enabled
 * and leaves when disabled or destroyed. A step ages and moves the living particles, drops the
 * expired ones and then, while playing, emits from bursts and the steady rate. Play, Stop and
 * Pause mostly set flags that the next step reads. Random values come from the system's own
 * stream.
 */
#include "engine/motion/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace qiv {

// Copies the settings alone: particles, clock, play flags and random state keep their defaults, so
// the copy starts stopped. A new setting must be added to this list by hand.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      Animated(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      endSizeFactor(o.endSizeFactor),
      startColor(o.startColor),
      endAlpha(o.endAlpha),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      coneAngle(o.coneAngle),
      radius(o.radius),
      gravity(o.gravity),
      maxParticles(o.maxParticles),
      simulationSpeed(o.simulationSpeed),
      sprite(o.sprite),
      sortingOrder(o.sortingOrder),
      seed(o.seed) {}

ParticleSystem::~ParticleSystem() {
    AnimationSystem::Leave(this);
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Join(this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    AnimationSystem::Leave(this);
    // An inactive system shows nothing and starts afresh when shown again.
    playing_ = false;
    paused_ = false;
    particles_.clear();
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    // Weak refs, so a system that is destroyed while the loop runs is skipped.
    std::vector<WeakRef<ParticleSystem>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (ParticleSystem* p = r.get()) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // On a paused system Play just lifts the pause; time, delay and carry go on from where
        // they were.
        if (p.paused_) {
            p.paused_ = false;
            return;
        }
        if (p.playing_) return;
        p.playing_ = true;
        p.started_ = true;
        p.time_ = 0;
        p.emitCarry_ = 0;
        p.delayLeft_ = std::max(0.0f, p.startDelay);
        // Seeded once, so a restart continues the random stream instead of repeating it. Zero is
        // replaced because xorshift cannot leave it.
        if (p.rng_ == 0) p.rng_ = p.seed ? p.seed : 1;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // An idle system is not paused, or the next Play would lift the pause without starting it.
        if (p.playing_ || !p.particles_.empty()) p.paused_ = true;
    });
}

float ParticleSystem::Next01() {
    // xorshift32: each system has its own repeatable stream.
    if (rng_ == 0) rng_ = seed ? seed : 1;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Spawn() {
    // At the limit the particle is dropped, not postponed, and draws no random numbers.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    float angle = (Next01() * 2 - 1) * coneAngle * kDeg2Rad;
    // The square root spreads particles evenly over the disc's area instead of crowding its
    // centre.
    float r = radius * std::sqrt(Next01());
    float a2 = Next01() * 2 * kPi;
    p.position = {r * std::cos(a2), r * std::sin(a2), 0};
    p.velocity = {std::sin(angle) * startSpeed, std::cos(angle) * startSpeed, 0};
    p.lifetime = std::max(0.001f, startLifetime);
    p.size = startSize;
    p.rotation = Next01() * 360;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::StepAnimation(float deltaTime) {
    if (paused_) return;
    const float dt = deltaTime * simulationSpeed;
    if (dt <= 0) return;
    // Age and move what lives.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float f = Clamp01(p.age / p.lifetime);
        p.size = startSize * Lerp(1.0f, endSizeFactor, f);
        p.color.a = startColor.a * Lerp(1.0f, endAlpha, f);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    float step = dt;
    if (delayLeft_ > 0) {
        delayLeft_ -= step;
        if (delayLeft_ > 0) return;
        // What the step overshoots the delay by is still emitted: 0.1 s left and a step of 0.25
        // leave 0.15.
        step = -delayLeft_;
        delayLeft_ = 0;
    }
    // The floor lets the loop below advance even with a duration of 0.
    const float cycle = std::max(0.001f, duration);
    while (step > 0 && playing_) {
        // Cuts the step at the cycle's end: at 0.9 of a 1 s cycle, a step of 0.3 runs 0.1, then
        // 0.2 of the next cycle.
        float run = std::min(step, cycle - time_);
        float from = time_, to = time_ + run;
        // Start excluded and end included, so a burst on a step boundary fires once; one at time 0
        // needs its own test.
        for (const Burst& b : bursts)
            if ((b.time > from || (from == 0 && b.time == 0)) && b.time <= to) Emit(b.count);
        // Fractions carry over: rate 10 with steps of 0.016 adds 0.16 each, so the seventh reaches
        // 1.12, emits one and keeps 0.12.
        emitCarry_ += rateOverTime * run;
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        time_ = to;
        step -= run;
        if (time_ >= cycle) {
            if (loop) {
                time_ = 0;
            } else {
                time_ = cycle;
                playing_ = false;
            }
        }
    }
}

}  // namespace qiv
