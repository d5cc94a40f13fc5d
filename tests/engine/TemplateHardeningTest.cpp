// Malformed template files: each fault is a logged error naming the file and place; nothing crashes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"

using namespace qiv;

namespace {

class Gauge : public Component {
    QIV_COMPONENT(Gauge)
  public:
    // The default differs from 0 so that a field left alone by a rejected value can be told from
    // one that was zeroed.
    float level = 1;
    int count = 0;
    std::vector<int> numbers;
    QIV_FIELDS(Gauge, level, count, numbers)
};
QIV_REGISTER_COMPONENT(Gauge)

std::string Repeat(const std::string& s, int n) {
    std::string out;
    // One allocation for the whole result; the deepest text here repeats 27 characters 200000
    // times, about 5.4 MB.
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(TemplateHardeningTest, DeepNestingIsAnErrorNotAStackOverflow) {
    // Far more levels than recursion on a normal stack can take. The brackets are balanced, so
    // depth is the only fault in either text.
    const int depth = 200000;
    struct Case {
        std::string text;
    };
    // Objects nested through "children", and a value nested through lists.
    std::string objects =
        R"({"root": )" + Repeat(R"({"name": "N", "children": [)", depth) + Repeat("]}", depth) + "}";
    std::string value = R"({"root": {"name": "R", "components": [{"type": "Gauge", "fields": {"count": )" +
                        Repeat("[", depth) + Repeat("]", depth) + "}}]}}";
    // Both shapes must end in the same error, whether the depth lies in the objects or in a
    // field's value.
    for (const std::string* text : {&objects, &value}) {
        LogCapture log;
        TemplateCache::Get().LoadFromText("T/Deep", *text);
        EXPECT_TRUE(log.Contains("Template 'T/Deep'"));
        EXPECT_TRUE(log.Contains("nested too deeply"));
    }
    // Ordinary depths still load.
    std::string fine = R"({"root": )" + Repeat(R"({"name": "N", "children": [)", 60) + Repeat("]}", 60) + "}";
    // Each repeat opens an object and a list, so 60 objects are already 120 levels of JSON and
    // must stay under the limit.
    EXPECT_NE(TemplateCache::Get().LoadFromText("T/Fine", fine), nullptr);
    EXPECT_EQ(TemplateCache::Get().ErrorCount("T/Fine"), 0);
}

// 1e300 is a valid double, but the largest float is about 3.4e38. The field keeps its default of 1
// and the prototype is still returned.
TEST(TemplateHardeningTest, HugeNumbersIntoFloatFieldsAreOutOfRange) {
    LogCapture log;
    GameObject* proto = TemplateCache::Get().LoadFromText(
        "T/Huge",
        R"({"root": {"name": "R", "components": [{"type": "Gauge", "fields": {"level": 1e300}}]}})");
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(log.Contains("Template 'T/Huge' at R (Gauge).level: number out of range"));
    EXPECT_EQ(proto->GetComponent<Gauge>()->level, 1.0f);
}

}  // namespace

namespace {

TEST(TemplateHardeningTest, ABrokenTemplateReferenceNamesTheReferringFileAndPlace) {
    auto& cache = TemplateCache::Get();
    LogCapture log;
    cache.LoadFromText("T/Outer",
                       R"({"root": {"name": "Outer", "children": [{"name": "Slot", "template": "T/Gone"}],
        "components": [{"type": "Gauge", "fields": {"count": 2}}]}})");
    EXPECT_TRUE(log.Contains("Template 'T/Outer' at Outer/Slot: no template 'T/Gone'"));
    // The missing template counts as a single error of the referring file.
    EXPECT_EQ(cache.ErrorCount("T/Outer"), 1);
    cache.LoadFromText("T/Self",
                       R"({"root": {"name": "S", "children": [{"name": "Me", "template": "T/Self"}]}})");
    // A template naming itself is reported at the child that refers to it, here "S/Me".
    EXPECT_TRUE(log.Contains("Template 'T/Self' at S/Me: no template 'T/Self'"));
}

}  // namespace

namespace {

TEST(TemplateHardeningTest, EngineResetDropsCachedPrototypes) {
    // A weak handle, because Reset destroys the prototype and the test must still be able to ask
    // whether it is alive.
    WeakRef<GameObject> proto = TemplateCache::Get().LoadFromText("T/Kept", R"({"root": {"name": "K"}})");
    ASSERT_TRUE(proto);
    Engine::Reset();
    EXPECT_FALSE(proto);
    // The cache is fetched anew after the reset instead of through a reference taken before it.
    EXPECT_FALSE(TemplateCache::Get().IsLoaded("T/Kept"));
}

}  // namespace
