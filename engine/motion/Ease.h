#pragma once
// Easing functions: the Penner set and custom curves given as keyframes.
#include <memory>
#include <vector>

namespace qiv {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1] (Back and Elastic leave [0, 1] on the way).
float EaseAt(Ease ease, float t);
const char* EaseName(Ease ease);
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// A curve of keyframes with tangents (cubic Hermite between keys), as designers draw easing curves.
// Evaluated outside its keys it holds the first or last value.
struct Keyframe {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;
};

class EaseCurve {
  public:
    EaseCurve() = default;
    explicit EaseCurve(std::vector<Keyframe> keys);
    // Keys joined by straight lines (tangents set to the slopes).
    static EaseCurve Linear(std::vector<std::pair<float, float>> points);

    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

  private:
    std::vector<Keyframe> keys_;
};

using EaseCurvePtr = std::shared_ptr<const EaseCurve>;

}  // namespace qiv
