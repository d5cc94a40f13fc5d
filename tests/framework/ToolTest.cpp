/*
 * Checks the static helpers of Tool against small tables of inputs and expected results, from
 * angles and time spans to colours, JSON and shuffling. The tests share no fixture, and the one
 * that depends on the random generator seeds it right before drawing. Expected values are written
 * out or recomputed from a formula, so they pin exact boundaries and text formats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/Random.h"
#include "framework/Tool.h"

using Dir = Tool::Dir;

TEST(Tool, GetDirSectors) {
    struct Case {
        float angle;
        Dir dir;
    };
    // A sector is 45 degrees wide and owns its upper edge: 22.5 is still left, 22.6 already
    // leftDown. The exception is 337.5, which goes to left and not to leftUp. Negative angles wrap
    // by a full turn, so -45 is 315 and gives leftUp.
    for (auto c : {Case{0, Dir::left},         Case{22.5f, Dir::left},       Case{22.6f, Dir::leftDown},
                   Case{67.5f, Dir::leftDown}, Case{90, Dir::down},          Case{112.5f, Dir::down},
                   Case{135, Dir::rightDown},  Case{157.5f, Dir::rightDown}, Case{180, Dir::right},
                   Case{202.5f, Dir::right},   Case{225, Dir::rightUp},      Case{247.5f, Dir::rightUp},
                   Case{270, Dir::up},         Case{292.5f, Dir::up},        Case{315, Dir::leftUp},
                   Case{337.4f, Dir::leftUp},  Case{337.5f, Dir::left},      Case{-45, Dir::leftUp},
                   Case{-90, Dir::up},         Case{-180, Dir::right},       Case{-22.5f, Dir::left}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(Tool::GetDir(c.angle), c.dir);
    }
    EXPECT_EQ(static_cast<int>(Dir::rightDown), 7);
}

TEST(Tool, GetDataByStap) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Below one day the text is hours and minutes with the seconds dropped, so 59 gives 00:00.
    // From 86400 on only whole days count: 2 days and 5 hours give "2 Day", with the unit
    // unchanged.
    for (auto c : {Case{0, "00:00"}, Case{59, "00:00"}, Case{60, "00:01"}, Case{3599, "00:59"},
                   Case{3600, "01:00"}, Case{36000 + 5 * 60, "10:05"}, Case{86399, "23:59"},
                   Case{86400, "1 Day"}, Case{2 * 86400 + 5 * 3600, "2 Day"}, Case{100 * 86400, "100 Day"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Tool::GetDataByStap(c.seconds), c.text);
    }
}

TEST(Tool, BezierList) {
    qiv::Vec3 s{0, 0, 0}, ctl{10, 20, 0}, e{20, 0, 5};
    // Point i lies at t = i/20 for i from 1 to 20, so the last one falls exactly on e.
    auto points = Tool::GetBeizerList(s, ctl, e, 20);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points.back(), e);
    EXPECT_NE(points.front(), s);  // the start point is not in the list
    // t = 1/20: (19/20)^2 s + 2 (19/20)(1/20) c + (1/20)^2 e
    qiv::Vec3 first = Tool::CalculateCubicBezierPoint(0.05f, s, ctl, e);
    EXPECT_FLOAT_EQ(points.front().x, first.x);
    // The start is the origin, so its term vanishes: 0.95 + 0.05 = 1 for x, and 1.9 for y.
    EXPECT_FLOAT_EQ(first.x, 2 * 0.95f * 0.05f * 10 + 0.0025f * 20);
    EXPECT_FLOAT_EQ(first.y, 2 * 0.95f * 0.05f * 20);
    qiv::Vec3 mid = Tool::CalculateCubicBezierPoint(0.5f, s, ctl, e);
    // At t = 0.5 the weights are 1/4, 1/2, 1/4, so x = 5 + 5 and z = 5/4.
    EXPECT_FLOAT_EQ(mid.x, 10);
    EXPECT_FLOAT_EQ(mid.y, 10);
    EXPECT_FLOAT_EQ(mid.z, 1.25f);
    EXPECT_TRUE(Tool::GetBeizerList(s, ctl, e, 0).empty());
    EXPECT_TRUE(Tool::GetBeizerList(s, ctl, e, -3).empty());
}

TEST(Tool, ParseHtmlString) {
    struct Case {
        const char* text;
        qiv::Color color;
    };
    const qiv::Color zero{0, 0, 0, 0};
    // Three, four, six or eight hex digits after "#" are accepted. A short digit is doubled, so
    // the 8 in #0f08 means 0x88; without alpha digits alpha is 1. Anything else rejects the whole
    // text.
    for (auto c : {Case{"#24b021", {0x24 / 255.f, 0xb0 / 255.f, 0x21 / 255.f, 1}},
                   Case{"#FF000080", {1, 0, 0, 0x80 / 255.f}}, Case{"#0f0", {0, 1, 0, 1}},
                   Case{"#0f08", {0, 1, 0, 0x88 / 255.f}}, Case{"", zero}, Case{"#", zero},
                   Case{"24b021", zero}, Case{"#24b02", zero}, Case{"#24b0211", zero}, Case{"#24g021", zero},
                   Case{"#24b021 ", zero}, Case{"green", zero}}) {
        SCOPED_TRACE(c.text);
        qiv::Color got = Tool::ParseHtmlString(c.text);
        EXPECT_FLOAT_EQ(got.r, c.color.r);
        EXPECT_FLOAT_EQ(got.g, c.color.g);
        EXPECT_FLOAT_EQ(got.b, c.color.b);
        EXPECT_FLOAT_EQ(got.a, c.color.a);
    }
}

TEST(Tool, GetJsonStr) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> table;
        const char* json;
    };
    // Quotes, backslashes and control characters are escaped, while slashes, angle brackets and
    // UTF-8 bytes pass unchanged. Pairs appear in table order.
    std::vector<Case> cases = {
        {{}, "{}"},
        {{{"title", "Level12"}}, R"({"title":"Level12"})"},
        {{{"img", "/data/Screenshot.png"}, {"text", "Share me! "}},
         R"({"img":"/data/Screenshot.png","text":"Share me! "})"},
        {{{"img", R"(C:\Users\p\Screenshot.png)"}}, R"({"img":"C:\\Users\\p\\Screenshot.png"})"},
        {{{"text", R"(say "hi")"}}, R"({"text":"say \"hi\""})"},
        {{{"text", "a\nb\tc\x01"}}, R"({"text":"a\nb\tc\u0001"})"},
        {{{"text", "caf\xc3\xa9 <color=#81ef00>ok</color>"}},
         "{\"text\":\"caf\xc3\xa9 <color=#81ef00>ok</color>\"}"},
    };
    for (auto& c : cases) EXPECT_EQ(Tool::GetJsonStr(c.table), c.json);
}

TEST(Tool, SmallConversions) {
    EXPECT_FLOAT_EQ(Tool::getFoot(0, 2), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(Tool::getFoot(45, 10), 10 / std::sqrt(2.0f));

    struct Case {
        qiv::CivilTime time;
        std::int64_t stamp;
    };
    // Times are read as UTC. The 999 in the third row adds no second, and times before 1970 give
    // negative stamps.
    for (auto c : {Case{{1970, 1, 1}, 0}, Case{{2026, 12, 27, 16, 14, 18}, 1798388058},
                   Case{{1970, 1, 2, 0, 0, 0, 999}, 86400}, Case{{1969, 12, 31, 23, 59, 59}, -1},
                   Case{{2024, 2, 29, 12}, 1709208000}}) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(Tool::GetTimeStamp(c.time), c.stamp);
    }
}

TEST(Tool, UpsetListIsTheSwapWalk) {
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    auto shuffled = list;
    qiv::Random::Seed(42);
    Tool::UpsetList(shuffled);
    // the same walk by hand on the same draws
    auto expected = list;
    qiv::Random::Seed(42);
    // The draw covers the whole range at every step, not a shrinking one, so the number, order and
    // bounds of the draws are all part of what is checked.
    for (int i = 0; i < 10; ++i) std::swap(expected[qiv::Random::Range(0, 10)], expected[i]);
    EXPECT_EQ(shuffled, expected);
    EXPECT_NE(shuffled, list);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));

    std::vector<std::string> empty, one{"A"};
    Tool::UpsetList(empty);
    Tool::UpsetList(one);
    EXPECT_EQ(one, std::vector<std::string>{"A"});
}
