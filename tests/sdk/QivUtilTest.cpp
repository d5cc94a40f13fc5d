/*
 * Checks QivUtil's text parsers, weighted picks, number conversions and JSON writer, and the
 * tagged lines of QivLog. Many cases are tables of input and expected result, where malformed text
 * gives an empty container, a zero or the caller's default and no exception. Failed conversions
 * warn through QivLog, which prints only while the Android host answers the debug query with
 * "true", so tests that count warnings use the PrintingLog fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivCode.h"
#include "sdk/QivLog.h"
#include "sdk/QivUtil.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs ToPairs(const QivUtil::StrDic& dic) {
    // Copies in iteration order, so comparing the pairs checks the order of the entries as well as
    // their content.
    return Pairs(dic.begin(), dic.end());
}

// The tagged log prints (host on Android says "true"), so warnings can be counted.
class PrintingLog : public ::testing::Test {
  protected:
    void SetUp() override {
        host = qiv::ScriptedHost::Install();
        host->Answer(QivCode::UT_GET_GAME_DEBUG, "true");
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
    }
    std::shared_ptr<qiv::ScriptedHost> host;
    // The capture starts with the fixture and runs through the whole test, so tables clear it
    // before each row they count.
    qiv::LogCapture log;
};

TEST(QivUtilTest, ParseDicReadsBracedEntriesWithOneSeparator) {
    struct Case {
        const char* input;
        Pairs expected;
    };
    // Entries need a comma between them: "{a=1}{b=2}" stops after the first. Only the first "="
    // splits, so "{a=1=2}" keeps "1=2" as its value. An entry without a name or without "=" is
    // skipped, and an unclosed one is dropped. A "}" at the very start ends the parse with
    // nothing, unlike one that follows another character.
    const Case cases[] = {
        {"{a=1},{b=2}", {{"a", "1"}, {"b", "2"}}},
        {"{a=1}{b=2}", {{"a", "1"}}},
        {"{ a = 1 }", {{"a", "1"}}},
        {"{=1},{b}", {}},
        {"{a=1=2}", {{"a", "1=2"}}},
        {"  {a=1},{b=2}  ", {{"a", "1"}, {"b", "2"}}},
        {"{z=3},{a=1},{m=2}", {{"z", "3"}, {"a", "1"}, {"m", "2"}}},  // insertion order, not sorted
        {"", {}},
        {"   ", {}},
        {"{}", {}},
        {"}{a=1}", {}},
        {"{a=1", {}},
        {"{a=1},", {{"a", "1"}}},
        {"{a=1},,{b=2}", {{"a", "1"}, {"b", "2"}}},  // the rest still starts before a "{"
        {"{a=1}, {b=2}", {{"a", "1"}, {"b", "2"}}},  // a blank after the separator
        {"x}{a=1}", {{"a", "1"}}},                   // a stray "}" is stepped over
        {"{a=1},{a=2}", {{"a", "2"}}},               // a repeated key keeps its place, last value
        {"{a=},{b=2}", {{"a", ""}, {"b", "2"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ToPairs(QivUtil::ParseDic(c.input)), c.expected) << c.input;
}

TEST(QivUtilTest, ParseMathDicSplitsAtTheFirstListedOperator) {
    struct Term {
        std::string name, symbol, value;
        bool operator==(const Term&) const = default;
    };
    struct Case {
        const char* input;
        std::vector<Term> expected;
    };
    // The order of the operator list decides, not the position in the text: "(tag=a>b)" splits at
    // ">" although "=" comes earlier. The two-character operators have to be tried before ">", "<"
    // and "=", or "lv>=5" would split into "lv" and "=5". The name is trimmed but the value keeps
    // its blank. A blank after the comma leaves the bracket in the next name, giving "(day".
    const Case cases[] = {
        {"(lv>=5),(day<3)", {{"lv", ">=", "5"}, {"day", "<", "3"}}},
        {"(lv >= 5)", {{"lv", ">=", " 5"}}},
        {"(lv>5), (day<3)", {{"lv", ">", "5"}, {"(day", "<", "3"}}},
        {"(tag=a>b)", {{"tag=a", ">", "b"}}},
        {"(a!=b),(c<=1),(d=x)", {{"a", "!=", "b"}, {"c", "<=", "1"}, {"d", "=", "x"}}},
        {"(=5)", {}},
        {"(lv)", {}},
        {"", {}},
        {"(a=1),,(b=2),", {{"a", "=", "1"}, {"b", "=", "2"}}},
        {"(a),(", {}},
        {"(a=1),(a=2)", {{"a", "=", "2"}}},
    };
    for (const auto& c : cases) {
        std::vector<Term> got;
        // Flattens the map of name to symbol and value, so one comparison covers all three and
        // their order.
        for (const auto& [name, m] : QivUtil::ParseMathDic(c.input)) got.push_back({name, m.SYMBOL, m.VALUE});
        EXPECT_EQ(got, c.expected) << c.input;
    }
}

TEST(QivUtilTest, WeightedPickFollowsTheRunningSumOfPositiveWeights) {
    QivUtil::StrDic dic = QivUtil::ParseDic("{a=1},{z=0},{b=3},{n=-2}");
    // Only a=1 and b=3 count, for a total of 4. Draw 0 falls below the running sum 1 and gives
    // "a"; 1 to 3 fall below 4 and give "b"; 4 is past the end and gives an empty key.
    const std::pair<int, const char*> draws[] = {{0, "a"}, {1, "b"}, {2, "b"}, {3, "b"}, {4, ""}};
    for (auto [r, key] : draws) EXPECT_EQ(QivUtil::WeightItemAt(dic, r), key) << r;

    auto& util = QivUtil::Instance();
    // Without a positive weight there is nothing to draw from, so the result is empty. The
    // unreadable "abc" below counts as no weight too.
    EXPECT_EQ(util.getWeightItem(QivUtil::ParseDic("{a=0},{b=-1}")), "");
    EXPECT_EQ(util.getWeightItem({}), "");
    EXPECT_EQ(util.getWeightItem(QivUtil::ParseDic("{x=abc}")), "");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(util.getWeightItem(QivUtil::ParseDic("{only=5}")), "only");

    // A fixed start makes the counts repeatable for a given generator.
    util.m_Random.seed(12345);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[util.getWeightItem(dic)];
    // Checked before the lookups below, because operator[] on a map would insert a missing key.
    // Size 2 shows that "z" and "n" were never picked.
    EXPECT_EQ(counts.size(), 2u);
    // One draw in four is "a", so 4000 draws should give about 1000. The standard deviation is
    // about 27, so 120 leaves more than four of them.
    EXPECT_NEAR(counts["a"], 1000, 120);
    EXPECT_NEAR(counts["b"], 3000, 120);

    util.m_Random.seed(12345);  // the same seed gives the same picks
    std::vector<std::string> first, second;
    for (int i = 0; i < 50; ++i) first.push_back(util.getWeightItem(dic));
    util.m_Random.seed(12345);
    for (int i = 0; i < 50; ++i) second.push_back(util.getWeightItem(dic));
    EXPECT_EQ(first, second);
}

TEST(QivUtilTest, RandomRangeIncludesBothEnds) {
    auto& util = QivUtil::Instance();
    bool low = false, high = false;
    for (int i = 0; i < 500; ++i) {
        int v = util.GetRandomRange(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        low |= v == 3;
        high |= v == 5;
    }
    // Both ends must turn up among the 500 draws; an upper bound that was left out would keep high
    // false.
    EXPECT_TRUE(low && high);
    EXPECT_EQ(util.GetRandomRange(4, 4), 4);
    // With the ends reversed, the first argument comes back and no draw between 2 and 9 is made.
    EXPECT_EQ(util.GetRandomRange(9, 2), 9);
}

TEST_F(PrintingLog, NumbersParseTolerantlyAndWarnOnFailure) {
    struct Case {
        const char* text;
        bool ok;
        long long value;
    };
    // Outer blanks and one leading sign are accepted, but the whole text must be an integer:
    // "4.99" is not cut to 4 and "12abc" is not read as 12. 2147483648 is one above the int
    // maximum and fails, while -2147483648 just fits.
    const Case ints[] = {
        {"12", true, 12},         {" -7 ", true, -7}, {"+3", true, 3},   {"0", true, 0},
        {"4.99", false, 0},       {"", false, 0},     {"   ", false, 0}, {"12abc", false, 0},
        {"2147483648", false, 0}, {"+-1", false, 0},  {"1 2", false, 0}, {"-2147483648", true, -2147483648LL},
    };
    for (const auto& c : ints) {
        log.Clear();
        EXPECT_EQ(QivUtil::ParseInt(c.text), c.value) << c.text;
        // A failure returns 0, the same as the text "0", so only the warning tells them apart.
        EXPECT_EQ(log.Count(" 转换int失败 str = "), c.ok ? 0 : 1) << c.text;
        if (!c.ok) {
            EXPECT_TRUE(log.Contains(std::string("Lumen-QivEngine-Warning :  转换int失败 str = ") + c.text));
        }
    }

    log.Clear();
    // The value is beyond the int range, so it must not pass through an int on the way.
    EXPECT_EQ(QivUtil::ParseLong(" 1700000000123 "), 1700000000123LL);
    EXPECT_EQ(QivUtil::ParseLong("x"), 0);
    EXPECT_EQ(log.Count(" 转换long失败 str = x"), 1);
    EXPECT_FLOAT_EQ(QivUtil::ParseFloat(" 4.99"), 4.99f);
    EXPECT_FLOAT_EQ(QivUtil::ParseFloat("-0.5"), -0.5f);
    EXPECT_FLOAT_EQ(QivUtil::ParseFloat("3"), 3.0f);
    EXPECT_EQ(QivUtil::ParseFloat("4,99"), 0.0f);  // the locale's comma is not read
    EXPECT_EQ(log.Count(" 转换float失败 str = 4,99"), 1);

    // Non-finite texts are failures, so a bad price never becomes NaN or infinity.
    for (const char* text : {"nan", "NaN", "inf", "-inf", "infinity", "nan(1)", "1e99"}) {
        log.Clear();
        // A value that no parse here produces, so any write to out on failure would show.
        float out = 7.0f;
        EXPECT_FALSE(QivUtil::TryParseFloat(text, out)) << text;
        EXPECT_EQ(out, 7.0f) << text;
        EXPECT_EQ(QivUtil::ParseFloat(text), 0.0f) << text;
        // Two calls leave one warning: TryParseFloat reports through its return value alone and
        // ParseFloat adds the message.
        EXPECT_EQ(log.Count(std::string(" 转换float失败 str = ") + text), 1) << text;
    }
}

TEST(QivUtilTest, ItemCountAndIapItems) {
    auto dic = QivUtil::ParseDic("{gem=30},{hint=x}");
    EXPECT_EQ(QivUtil::GetItemCount(dic, "gem", 5), 30);
    // A count that cannot be read gives the default, just as a missing item does.
    EXPECT_EQ(QivUtil::GetItemCount(dic, "hint", 5), 5);
    EXPECT_EQ(QivUtil::GetItemCount(dic, "lucky", 5), 5);
    // An empty name or an empty dictionary gives 0 and not the default of 5, so the default
    // applies only when a named item is looked up in a filled dictionary.
    EXPECT_EQ(QivUtil::GetItemCount(dic, "", 5), 0);
    EXPECT_EQ(QivUtil::GetItemCount({}, "gem", 5), 0);

    // The ITEM member is taken out of the JSON text and then read as braced entries.
    EXPECT_EQ(ToPairs(QivUtil::ParseIAPItems(R"({"ID":"p1","ITEM":"{gem=30},{hint=2}"})")),
              (Pairs{{"gem", "30"}, {"hint", "2"}}));
    EXPECT_TRUE(QivUtil::ParseIAPItems("  ").empty());
    EXPECT_TRUE(QivUtil::ParseIAPItems("{broken").empty());
    // ITEM must be a string; a number in its place yields no items.
    EXPECT_TRUE(QivUtil::ParseIAPItems(R"({"ITEM":5})").empty());
}

TEST(QivUtilTest, JsonWriterQuotesEveryValueAndEmbedsNamedMembers) {
    QivHashtable t;
    t.Set("event_id", "lvStart");
    t.Set("lv", 12);
    t.Set("price", 4.99f);
    // Numbers are written as quoted texts, and the float prints in its short form, not as
    // 4.98999977.
    EXPECT_EQ(QivUtil::GetJsonByHashtable(t), R"({"event_id":"lvStart","lv":"12","price":"4.99"})");
    t.Set("lv", 13);  // replaced in place
    EXPECT_EQ(QivUtil::GetJsonByHashtable(t), R"({"event_id":"lvStart","lv":"13","price":"4.99"})");

    EXPECT_EQ(QivUtil::GetJsonByHashtable(QivHashtable{}), "{}");

    QivHashtable init;
    init.Set("CLOUD_KEYS", "a0");
    // This value is itself JSON text, which can be written either as an object or as a quoted
    // string.
    init.Set("AILV", R"({"x":[1,2]})");
    QivHashtable iap;
    iap.Set("count", 2);
    iap.Set("AILV", "{}");
    init.Set("IAP", iap);
    // A listed name is embedded as it stands at both levels, in the outer table and inside IAP.
    // Its text therefore has to be valid JSON, because nothing is quoted or escaped.
    EXPECT_EQ(QivUtil::GetJsonByHashtable(init, {"AILV"}),
              R"({"CLOUD_KEYS":"a0","AILV":{"x":[1,2]},"IAP":{"count":"2","AILV":{}}})");
    // Without the list the same text is an ordinary string with its quotes escaped. IAP remains an
    // object, since its value is a table and not a text.
    EXPECT_EQ(QivUtil::GetJsonByHashtable(init),
              R"({"CLOUD_KEYS":"a0","AILV":"{\"x\":[1,2]}","IAP":{"count":"2","AILV":"{}"}})");
}

TEST(QivUtilTest, JsonWriterEscapesQuotesBackslashesAndControlCharacters) {
    QivHashtable t;
    // Written unescaped, this value would end its own string and add a second member called admin.
    t.Set("name", "a\",\"admin\":\"1");
    t.Set("path", "C:\\x\n\t\x01");
    // Names are escaped by the same rule as values, and valid text beyond ASCII is left as it is.
    t.Set("k\"ey", "é");
    const std::string text = QivUtil::GetJsonByHashtable(t);
    EXPECT_EQ(text,
              "{\"name\":\"a\\\",\\\"admin\\\":\\\"1\",\"path\":\"C:\\\\x\\n\\t\\u0001\",\"k\\\"ey\":\"é\"}");
    auto parsed = nlohmann::json::parse(text);  // reads back to the same members, nothing injected
    EXPECT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed["name"], "a\",\"admin\":\"1");
    EXPECT_EQ(parsed["path"], "C:\\x\n\t\x01");
}

// A host payload must reach a strict parser whole whatever bytes a text held.
TEST(QivUtilTest, JsonWriterReplacesInvalidUtf8) {
    struct Case {
        const char* what;
        const char* text;
        const char* read;  // the value a strict parser reads back
    };
    // One U+FFFD replaces each unreadable piece, not each text. E2 82 is a correct start of a
    // three-byte character, so the pair counts as one piece. In ED A0 80 the second byte may not
    // follow ED, so all three bytes are replaced one by one. The first literal is split because
    // "b" would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"FF FE", "a\xff\xfe" "b", "a\uFFFD\uFFFDb"},
        {"cut sequence at the end", "x\xe2\x82", "x\uFFFD"},
        {"lone continuation byte", "\x80y", "\uFFFDy"},
        {"overlong slash", "\xc0\xaf", "\uFFFD\uFFFD"},
        {"surrogate half", "\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"valid text stays", "\u20ac \u6c49 \U0001F600", "\u20ac \u6c49 \U0001F600"},
    };
    for (const auto& c : cases) {
        QivHashtable t;
        t.Set("text", c.text);
        // The same bytes also serve as a name, which must be repaired in the same way.
        t.Set(c.text, "key");
        const std::string payload = QivUtil::GetJsonByHashtable(t);
        // Without exceptions, a failed parse gives a discarded value, so the assertion below can
        // print the payload.
        auto parsed = nlohmann::json::parse(payload, nullptr, /*allow_exceptions=*/false);
        ASSERT_FALSE(parsed.is_discarded()) << c.what << ": " << payload;
        EXPECT_EQ(parsed["text"], c.read) << c.what;
        EXPECT_EQ(parsed[std::string(c.read)], "key") << c.what;
        // One rule for every writer: the engine's reads back the same.
        auto engine = qiv::ParseJson(qiv::DumpJson(qiv::Json(std::string(c.text))));
        ASSERT_TRUE(engine) << c.what;
        EXPECT_EQ(*engine, c.read) << c.what;
    }
}

TEST(QivUtilTest, EditorTestFollowsThePlatform) {
    using P = qiv::RuntimePlatform;
    // Only the two editor platforms count; Other is treated as a player.
    const std::pair<P, bool> cases[] = {{P::Android, false},
                                        {P::IPhonePlayer, false},
                                        {P::WindowsEditor, true},
                                        {P::OSXEditor, true},
                                        {P::Other, false}};
    for (auto [p, editor] : cases) {
        qiv::Platform::Set(p);
        EXPECT_EQ(QivUtil::IsEditor(), editor) << qiv::Platform::Name(p);
    }
}

TEST_F(PrintingLog, TaggedLogPrintsOnlyWhenTheHostAnswersExactlyTrue) {
    struct Case {
        const char* answer;
        bool prints;
    };
    // The comparison is exact: a capital letter or a trailing blank keeps the log silent.
    const Case cases[] = {{"true", true}, {"True", false}, {"", false}, {"false", false}, {"true ", false}};
    for (const auto& c : cases) {
        // The answer is not cached, so changing it takes effect with the next line logged.
        host->Answer(QivCode::UT_GET_GAME_DEBUG, c.answer);
        host->ClearCalls();
        log.Clear();
        QivLog::Log_Event("e1");
        QivLog::Log_Strategy("s1");
        QivLog::Log_Test("t1");
        QivLog::Log_Warning("w1");
        QivLog::Log_Strategy_Test("never");                                 // the test switch is off
        // Five calls but four questions: the strategy test line stops at its own switch before the
        // host is asked.
        EXPECT_EQ(host->Count(QivCode::UT_GET_GAME_DEBUG), 4) << c.answer;  // asked for every line
        EXPECT_EQ(log.lines().size(), c.prints ? 4u : 0u) << c.answer;
    }
    host->Answer(QivCode::UT_GET_GAME_DEBUG, "true");
    log.Clear();
    QivLog::Log_Event("e1");
    QivLog::Log_Warning("w1");
    ASSERT_EQ(log.lines().size(), 2u);
    // The tag names the kind of line, and only the warning is logged at warning level.
    EXPECT_EQ(log.lines()[0], std::make_pair(qiv::LogLevel::Info, std::string("Lumen-QivEngine-Event : e1")));
    EXPECT_EQ(log.lines()[1],
              std::make_pair(qiv::LogLevel::Warning, std::string("Lumen-QivEngine-Warning : w1")));
}

TEST_F(PrintingLog, TaggedLogIsSilentWithoutTheDebugSwitchOrOffAndroid) {
    // With the switch off, the host is not even asked.
    QivLog::m_IsDebug = false;
    host->ClearCalls();
    QivLog::Log_Event("x");
    // The switch is shared by the whole program, so it has to be put back for the lines below and
    // for later tests.
    QivLog::m_IsDebug = true;
    EXPECT_EQ(host->Count(QivCode::UT_GET_GAME_DEBUG), 0);

    // The host would still answer "true" here, so the silence comes from the platform test alone.
    for (auto p : {qiv::RuntimePlatform::WindowsEditor, qiv::RuntimePlatform::IPhonePlayer}) {
        qiv::Platform::Set(p);
        QivLog::Log_Event("x");
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
