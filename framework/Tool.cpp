#include "framework/Tool.h"

#include "sdk/QivUtil.h"

#include <cmath>
#include <optional>

std::string Tool::GetJsonStr(const std::vector<std::pair<std::string, std::string>>& datas) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : datas) {
        if (!first) out += ',';
        first = false;
        out += '"' + QivUtil::EscapeJson(key) + "\":\"" + QivUtil::EscapeJson(value) + '"';
    }
    out += '}';
    return out;
}

std::vector<qiv::Vec3> Tool::GetBeizerList(qiv::Vec3 startPoint, qiv::Vec3 controlPoint, qiv::Vec3 endPoint,
                                           int segmentNum) {
    std::vector<qiv::Vec3> points;
    if (segmentNum <= 0) return points;
    points.reserve(static_cast<std::size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

qiv::Vec3 Tool::CalculateCubicBezierPoint(float t, qiv::Vec3 p0, qiv::Vec3 p1, qiv::Vec3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

qiv::Color Tool::ParseHtmlString(std::string_view colorStr) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const qiv::Color none{0, 0, 0, 0};
    if (colorStr.size() < 2 || colorStr[0] != '#') return none;
    std::string_view digits = colorStr.substr(1);
    std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return none;
    for (char c : digits)
        if (hex(c) < 0) return none;
    int width = n <= 4 ? 1 : 2;
    auto channel = [&](std::size_t index) -> float {
        if (index * width >= n) return 1.0f;
        int v = 0;
        for (int k = 0; k < width; ++k) v = v * 16 + hex(digits[index * width + k]);
        if (width == 1) v *= 17;
        return static_cast<float>(v) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

Tool::Dir Tool::GetDir(float angle) {
    if (angle < 0) angle += 360;
    if (angle <= 22.5f || angle >= 337.5f) return Dir::left;
    if (angle <= 67.5f) return Dir::leftDown;
    if (angle <= 112.5f) return Dir::down;
    if (angle <= 157.5f) return Dir::rightDown;
    if (angle <= 202.5f) return Dir::right;
    if (angle <= 247.5f) return Dir::rightUp;
    if (angle <= 292.5f) return Dir::up;
    return Dir::leftUp;
}

float Tool::getFoot(float /*angel*/, float bevelEdge) {
    return std::sqrt(bevelEdge * bevelEdge / 2);
}

std::int64_t Tool::GetTimeStamp(const qiv::CivilTime& time) {
    return qiv::DeviceClock::FromCivil(time);
}

std::string Tool::GetDataByStap(std::int64_t space) {
    if (space >= 86400) return std::to_string(space / 86400) + " Day";
    auto pad = [](std::int64_t v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    return pad(space % 86400 / 3600) + ":" + pad(space % 3600 / 60);
}
