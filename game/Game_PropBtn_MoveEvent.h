#pragma once
// The card button's drag event: one screen point, where the drag started.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

using Game_PropBtn_MoveEvent = qiv::Event<qiv::Vec2>;
