#pragma once
// Small numeric helpers of the UI layer.
#include "engine/core/Math.h"

namespace qiv {

// Critically damped approach of current to target over about smoothTime seconds; velocity carries over
// between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float dt);

}  // namespace qiv
