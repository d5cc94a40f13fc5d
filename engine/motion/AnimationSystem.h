#pragma once
// Steps animators, skeletal figures and particle systems once a frame, after the routines and tweens.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace qiv {

// A component that the animation step advances while it is active and enabled.
class Animated {
  public:
    virtual ~Animated() = default;
    virtual void StepAnimation(float deltaTime) = 0;
};

class AnimationSystem : public EngineSystem {
  public:
    void AfterRoutines() override;

    void Add(Animated* a);
    // Safe during the step: the slot is emptied and skipped.
    void Remove(Animated* a);
    std::size_t count() const;

    // Register while live; unregister without creating the system (it may be gone at shutdown).
    static void Join(Animated* a);
    static void Leave(Animated* a);

  private:
    std::vector<Animated*> items_;
    bool stepping_ = false;
    bool holes_ = false;
};

}  // namespace qiv
