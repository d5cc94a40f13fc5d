/*
 * Pins how records are written as JSON and read back, and how the parser beneath them treats
 * outside text. Writing follows the field order and prints floats in their shortest form under any
 * number locale. Reading overwrites only the fields whose key is present with a fitting value, so
 * whatever the record held before stays in the others. Text that can't be read gives false or an
 * empty optional plus a log line, and never an exception.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "support/DecimalCommaLocale.h"

namespace {

// The name starts as "inner", not empty, so a default that was kept can be told from a value that
// was cleared.
struct Inner {
    int id = 0;
    std::string name = "inner";
};
QIV_JSON_RECORD(Inner, id, name)

struct Every {
    int level = 1;
    std::int64_t stamp = -1;
    float price = 0.99f;
    double ratio = 0.5;
    bool vip = false;
    std::string text = "hi";
    std::vector<std::string> tags = {"a"};
    std::vector<Inner> items;
    Inner best;
    std::vector<int> counts;
};
// The fields stand in the same order as in the struct, and the first test expects the keys in that
// order.
QIV_JSON_RECORD(Every, level, stamp, price, ratio, vip, text, tags, items, best, counts)

}  // namespace

using qiv::FromJsonText;
using qiv::ToJsonText;

TEST(Json, RecordWritesEveryFieldInDeclarationOrder) {
    Every e;
    e.level = 42;
    e.stamp = 1'700'000'000'123;
    e.price = 2.99f;
    e.vip = true;
    e.text = "quote \" and \\ slash";
    e.tags = {"x", "y"};
    e.items = {{1, "one"}, {2, "two"}};
    e.best = {7, "seven"};
    e.counts = {3, -4};
    EXPECT_EQ(ToJsonText(e),
              R"({"level":42,"stamp":1700000000123,"price":2.99,"ratio":0.5,"vip":true,)"
              R"("text":"quote \" and \\ slash","tags":["x","y"],"items":[{"id":1,"name":"one"},)"
              R"({"id":2,"name":"two"}],"best":{"id":7,"name":"seven"},"counts":[3,-4]})");
    // Every has no equality operator, so the two records are compared through their text.
    Every back;
    ASSERT_TRUE(FromJsonText(ToJsonText(e), back));
    EXPECT_EQ(ToJsonText(back), ToJsonText(e));
}

TEST(Json, FloatsPrintShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    // Printing 0.99f as a double would give 0.9900000095367432. Whole numbers keep ".0", so they
    // still read as floats.
    for (auto c : std::vector<Case>{{0.99f, "0.99"},
                                    {2.99f, "2.99"},
                                    {0.1f, "0.1"},
                                    {1.0f, "1.0"},
                                    {-3.25f, "-3.25"},
                                    {1e-7f, "1e-07"},
                                    {16777216.0f, "16777216.0"}}) {
        Every e;
        e.price = c.value;
        std::string text = ToJsonText(e);
        // The comma after the number makes the match exact: "0.99" can't pass for the start of a
        // longer number.
        EXPECT_NE(text.find(std::string("\"price\":") + c.text + ","), std::string::npos) << text;
        Every back;
        // The default price is 0.99, the same as the first case, so it is cleared to show that the
        // value was really read.
        back.price = 0;
        ASSERT_TRUE(FromJsonText(text, back));
        EXPECT_EQ(back.price, c.value);
    }
}

// Numbers are written and read the same way whatever the process's number locale says.
TEST(Json, FloatsRoundTripUnderADecimalCommaLocale) {
    qiv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale can be built here";
    // Without a comma as the active decimal point the checks below would prove nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    for (float value : {1.98f, 0.99f, 2.5f, -3.25f, 1e-7f}) {
        Every e;
        e.price = value;
        e.ratio = 0.75;
        std::string text = ToJsonText(e);
        EXPECT_NE(text.find("\"ratio\":0.75,"), std::string::npos) << text;
        Every back;
        back.price = 0;
        back.ratio = 0;
        ASSERT_TRUE(FromJsonText(text, back)) << text;
        EXPECT_EQ(back.price, value) << text;
        EXPECT_EQ(back.ratio, 0.75) << text;
    }
}

// Outside text may nest without end: past a depth no real document reaches it is refused with a log line,
// never followed down the stack.
TEST(Json, DeepNestingIsRefusedNotFollowed) {
    // Puts the number 1 inside the given number of levels; two levels of "[" and "]" give "[[1]]".
    auto nest = [](const std::string& open, const std::string& close, std::size_t levels) {
        std::string text;
        text.reserve((open.size() + close.size()) * levels + 2);
        for (std::size_t i = 0; i < levels; ++i) text += open;
        text += "1";
        for (std::size_t i = 0; i < levels; ++i) text += close;
        return text;
    };
    const std::size_t limit = qiv::kMaxJsonDepth;
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    // Each step of the mixed case opens a list and an object, so 150,000 steps make 300,000 levels
    // inside the record. The last two cases put the edge exactly: the limit itself is still read,
    // one more is not.
    const Case cases[] = {
        {"lists, 300,000 levels", nest("[", "]", 300000), false},
        {"objects, 300,000 levels", nest(R"({"a":)", "}", 300000), false},
        {"mixed inside a record", R"({"level":2,"tags":)" + nest(R"([{"k":)", "}]", 150000) + "}", false},
        {"at the limit", nest("[", "]", limit), true},
        {"one past the limit", nest("[", "]", limit + 1), false},
    };
    for (const auto& c : cases) {
        qiv::LogCapture log;
        auto j = qiv::ParseJson(c.text, "deep test");
        EXPECT_EQ(j.has_value(), c.read) << c.what;
        // The expected text names 512, so a change of the limit has to be followed here.
        EXPECT_EQ(log.Contains("nested more than 512 levels deep"), !c.read) << c.what;
        Every e;
        // A record can only be read from an object. The one case that parses is a list, so this
        // expects false for each of the five.
        EXPECT_EQ(FromJsonText(c.text, e), c.read && c.text.front() == '{') << c.what;
        if (j) {
            EXPECT_EQ(qiv::ParseJson(qiv::DumpJson(*j)), j) << c.what;
        }
    }
}

// The reader builds what nlohmann's own parser builds, repeated keys included, in small and large objects.
TEST(Json, ReadsAsTheLibraryDoes) {
    std::string wide = "{";
    // 40 entries share the keys k0 to k24, so k0 to k14 appear twice; with "last" that leaves 26
    // keys. The later value wins: k3 is written with 3 and then with 28.
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i % 25) + "\":" + std::to_string(i) + ",";
    wide += R"("last":{"x":[1,{"y":null}]}})";
    for (const std::string& text : {std::string(R"({"b":1,"a":2,"b":3})"), wide,
                                   std::string(R"([{"a":[]},{},"s",-1,2.5,18446744073709551615,true])"),
                                   std::string(R"("just text")"), std::string("  7 ")}) {
        auto ours = qiv::ParseJson(text);
        ASSERT_TRUE(ours) << text;
        EXPECT_EQ(qiv::DumpJson(*ours), qiv::DumpJson(qiv::Json::parse(text))) << text;
    }
    auto wideJson = qiv::ParseJson(wide);
    EXPECT_EQ(wideJson->size(), 26u);
    EXPECT_EQ((*wideJson)["k3"], 28);
    EXPECT_EQ(wideJson->begin().key(), "k0");
}

TEST(Json, AbsentUnknownAndWrongTypedKeysKeepDefaults) {
    Every e;
    ASSERT_TRUE(FromJsonText(R"({"level":5,"unknown":{"deep":[1,2]},"zzz":null})", e));
    EXPECT_EQ(e.level, 5);
    EXPECT_EQ(e.text, "hi");
    EXPECT_EQ(e.tags, std::vector<std::string>{"a"});

    Every w;
    // Each field gets a value of the wrong kind, and near misses are not converted: "5" is no int,
    // 1.5 no int64, 1 no bool and true no double.
    ASSERT_TRUE(FromJsonText(R"({"level":"5","stamp":1.5,"price":"x","ratio":true,"vip":1,"text":3,)"
                             R"("tags":"a,b","items":{},"best":[],"counts":null})",
                             w));
    EXPECT_EQ(ToJsonText(w), ToJsonText(Every{}));

    // Out of range for the field keeps the default; an int64 takes what an int32 cannot.
    Every r;
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; level keeps 1 instead.
    ASSERT_TRUE(FromJsonText(R"({"level":4294967296,"stamp":-9223372036854775808})", r));
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.stamp, INT64_MIN);
    // The record is reused, so what is kept is its present value. Wrapped to signed, the number
    // would be -1, the declared default of stamp, and only the INT64_MIN left from the read above
    // makes that visible.
    ASSERT_TRUE(FromJsonText(R"({"level":18446744073709551615,"stamp":18446744073709551615})", r));
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.stamp, INT64_MIN);
    // An integer reads into a float field.
    ASSERT_TRUE(FromJsonText(R"({"price":3})", r));
    EXPECT_EQ(r.price, 3.0f);
}

TEST(Json, NestedRecordsKeepTheirOwnDefaultsAndListsStayAligned) {
    Every e;
    // An element of the wrong kind becomes a default one instead of being dropped, so later
    // elements keep their index: the 5 gives a plain Inner at 1, and id 3 stays at 2.
    ASSERT_TRUE(FromJsonText(R"({"best":{"id":9},"items":[{"name":"n"},5,{"id":3}],"tags":["a",1,"c"]})", e));
    EXPECT_EQ(e.best.id, 9);
    EXPECT_EQ(e.best.name, "inner");
    ASSERT_EQ(e.items.size(), 3u);
    EXPECT_EQ(e.items[0].name, "n");
    EXPECT_EQ(e.items[0].id, 0);
    EXPECT_EQ(e.items[1].name, "inner");
    EXPECT_EQ(e.items[2].id, 3);
    EXPECT_EQ(e.tags, (std::vector<std::string>{"a", "", "c"}));
}

TEST(Json, MalformedInputReportsFailureWithoutThrowing) {
    for (const char* bad : {"", "{", "{\"level\":}", "[1,2", "nul", "{\"a\":1}}", "\xff\xfe"}) {
        Every e;
        // A value other than the default shows that a failed read leaves the record alone and
        // doesn't reset it.
        e.level = 77;
        qiv::LogCapture log;
        EXPECT_FALSE(FromJsonText(bad, e, "test record")) << bad;
        EXPECT_EQ(e.level, 77);
        EXPECT_TRUE(log.Contains("test record"));
        EXPECT_FALSE(qiv::ParseJson(bad).has_value());
    }
    // Valid JSON of the wrong kind for a record.
    Every e;
    EXPECT_FALSE(FromJsonText("[1,2,3]", e));
    EXPECT_FALSE(FromJsonText("\"text\"", e));
    // Invalid UTF-8 in a text is written, not thrown.
    e.text = "bad \xff byte";
    EXPECT_NE(ToJsonText(e).find("bad"), std::string::npos);
}
