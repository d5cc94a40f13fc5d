#pragma once
// The game's toolkit: small conversions, curves and shuffles shared by every screen.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

class Tool {
  public:
    // A callable taking one screen position in pixels.
    using InputFunc = std::function<void(qiv::Vec2)>;

    enum class Dir {
        up = 0,
        down = 1,
        right = 2,
        left = 3,
        leftUp = 4,
        rightUp = 5,
        leftDown = 6,
        rightDown = 7
    };

    // A flat JSON object {"key":"value",...} in the given order; quotes, backslashes and control
    // characters in keys and values are escaped, everything else is copied byte for byte.
    static std::string GetJsonStr(const std::vector<std::pair<std::string, std::string>>& datas);

    // segmentNum points of the quadratic curve at t = i / segmentNum, i = 1 ... segmentNum; the start point
    // is left out and the end point comes last.
    static std::vector<qiv::Vec3> GetBeizerList(qiv::Vec3 startPoint, qiv::Vec3 controlPoint,
                                                qiv::Vec3 endPoint, int segmentNum);
    // The quadratic Bezier point (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static qiv::Vec3 CalculateCubicBezierPoint(float t, qiv::Vec3 p0, qiv::Vec3 p1, qiv::Vec3 p2);

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha 1 when not given); all components 0 otherwise.
    static qiv::Color ParseHtmlString(std::string_view colorStr);

    // Direction of an angle in degrees; a boundary angle goes to the first sector that holds it.
    static Dir GetDir(float angle);

    // The leg of a right isosceles triangle with hypotenuse bevelEdge; the angle is not used.
    static float getFoot(float angel, float bevelEdge);

    // Whole seconds from 1970-01-01 00:00:00 to the given date and time, without time-zone conversion
    // (callers pass the local clock); milliseconds are dropped.
    static std::int64_t GetTimeStamp(const qiv::CivilTime& time);

    // Count-down text: "hh:mm" below one day, "N Day" from one day on.
    static std::string GetDataByStap(std::int64_t space);

    // Shuffles in place: each index from 0 upward is exchanged with a uniformly drawn index of the whole
    // list (qiv::Random).
    template <class T>
    static void UpsetList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            using std::swap;
            swap(list[static_cast<std::size_t>(qiv::Random::Range(0, count))],
                 list[static_cast<std::size_t>(i)]);
        }
    }
};
