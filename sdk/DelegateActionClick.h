#pragma once
// Completion of a rewarded video or a purchase: true when the video was watched to the end or the purchase
// went through. A request that takes one calls it exactly once with the result.
#include <functional>

using DelegateActionClick = std::function<void(bool isComplete)>;
