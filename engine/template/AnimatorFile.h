#pragma once
// Animator controllers and easing curves as asset files (the format is in docs/templates.md).
//
//   {"animator": {"clips": [{"name": "UI_In", "length": 0.5, "loop": false,
//                            "events": [{"time": 0.5, "function": "OnAnimationStateExit_InUI"}],
//                            "tracks": [{"path": "Panel", "property": "localScale", "keys": [[0, 0.8], [0.5,
//                            1]]}]}],
//                 "states": [...], "parameters": [...], "transitions": [...], "defaultState": "UI_In"}}
//   {"curve": [[0, 0], [0.6, 1.1], [1, 1]]}
#include <memory>
#include <string_view>

#include "engine/motion/Animator.h"
#include "engine/motion/Ease.h"
#include "engine/template/Registry.h"

namespace qiv {

// Null with an error line when the asset is missing or is not a controller.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path);
std::shared_ptr<AnimatorController> ParseAnimatorController(const Json& doc, LoadContext& ctx);

std::shared_ptr<const EaseCurve> LoadEaseCurve(std::string_view path);
// Keys [[time, value], ...] joined by straight lines, or [[time, value, inTangent, outTangent], ...].
bool ReadEaseCurve(const Json& keys, EaseCurve& out, LoadContext& ctx);

}  // namespace qiv
