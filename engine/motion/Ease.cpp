/*
 * Turns linear progress into eased progress, either by a fixed formula for an Ease value or by a
 * curve of keyframes. EaseAt pins both ends first and then picks the formula, with the bounce
 * cases sharing one helper. EaseCurve sorts its keys by time when it is built, and Evaluate relies
 * on that order for its binary search. Nothing here keeps state between calls except a curve's own
 * keys.
 */
#include "engine/motion/Ease.h"

#include <algorithm>
#include <cmath>

namespace qiv {

namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseAt(Ease ease, float t) {
    // Makes the ends exact, which some formulas are not: InExpo would give 2^-10, about 0.001, at
    // t = 0. It also keeps the square roots of the Circ cases off negative numbers.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first about (0.5, 0.5): t = 0.25 gives 0.125 and t =
            // 0.75 gives 1 - 0.25 / 2 = 0.875. The other power cases follow the same pattern.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // The squared term wins early, so the curve first dips below 0: t = 0.5 gives about
            // 0.338 - 0.425 = -0.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic: {
            constexpr float c = 2 * kPiF / 3;
            // A sine with a period of 0.3 in t under a growing exponential. The 10.75 offset puts
            // the sine at -1 when t = 1, so the curve ends on 1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2 * kPiF / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2 * kPiF / 4.5f;
            // Both halves have the sine at -1 when t = 0.5, so they join at 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the names must stay in the order of Ease.
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[i] : "?";
}

EaseCurve::EaseCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with the same time keep the order given; between the curve's ends, the last
    // of them sets the value from that time on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(std::vector<std::pair<float, float>> points) {
    std::sort(points.begin(), points.end());
    std::vector<Keyframe> keys(points.size());
    // The first key's in tangent and the last key's out tangent stay 0, as Evaluate does not read
    // them.
    for (std::size_t i = 0; i < points.size(); ++i) keys[i] = {points[i].first, points[i].second, 0, 0};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        float dt = keys[i + 1].time - keys[i].time;
        // Two points at the same time get slope 0 instead of a division by zero.
        float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    EaseCurve c;
    c.keys_ = std::move(keys);
    return c;
}

float EaseCurve::Evaluate(float t) const {
    // A curve without keys is the identity and does not clamp t.
    if (keys_.empty()) return t;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The returns above leave t between the first and last key, so the search finds a key that has
    // one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights. Tangents are in value per unit of time, hence the factor dt. Straight keys
    // (0, 0) and (2, 10) have slope 5; at t = 1 the tangent terms are 1.25 and -1.25 and cancel,
    // leaving 0.5 * 10 = 5.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace qiv
