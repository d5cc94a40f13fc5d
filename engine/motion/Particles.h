#pragma once
// Particle systems: a simple emitter of sprites (rate and bursts in a cone, lifetime, speed, size, colour,
// gravity) with play, stop, clear, duration, looping and a sorting order. The renderer reads particles().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/motion/AnimationSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qiv {

struct Particle {
    Vec3 position;  // in the system's local space
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color color;
};

class ParticleSystem : public Component, public Animated {
    QIV_COMPONENT(ParticleSystem)

  public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    ~ParticleSystem() override;

    // Settings (scene values).
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 100;  // units per second
    float startSize = 20;
    float endSizeFactor = 1;  // size at the end of life, as a factor of the start size
    Color startColor = Color::White();
    float endAlpha = 0;  // alpha at the end of life, as a factor
    float rateOverTime = 10;
    struct Burst {
        float time = 0;
        int count = 0;
    };
    std::vector<Burst> bursts;
    float coneAngle = 25;   // degrees either side of straight up
    float radius = 0;       // emission from a disc of this radius
    Vec3 gravity{0, 0, 0};  // units per second squared
    int maxParticles = 1000;
    float simulationSpeed = 1;
    std::string sprite;  // sprite path
    int sortingOrder = 0;
    std::uint32_t seed = 1;

    // Starts emitting (restarts a stopped system; a playing one keeps going).
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives unless cleared.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Emitting, or particles still alive after a stop.
    bool isPlaying() const { return (playing_ && !paused_) || (!particles_.empty() && !paused_ && started_); }
    bool isEmitting() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    void Emit(int count);

    void StepAnimation(float deltaTime) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    float Next01();
    void Spawn();

    std::vector<Particle> particles_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool started_ = false;
    std::uint32_t rng_ = 0;
};

}  // namespace qiv
