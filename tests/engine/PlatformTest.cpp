/*
 * Checks the platform settings and the random number source, both of which are static state shared
 * by the whole process. The platform tests set values, read them back and rely on Reset to restore
 * the defaults; the random test reseeds to replay a sequence, then draws many values to probe the
 * bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/core/Random.h"

using namespace qiv;

TEST(Platform, FlagTextsParseAndName) {
    struct Case {
        const char* text;
        RuntimePlatform platform;
        bool editor;
    };
    const std::vector<Case> cases = {
        {"android", RuntimePlatform::Android, false},
        {"ios", RuntimePlatform::IPhonePlayer, false},
        {"windows-editor", RuntimePlatform::WindowsEditor, true},
        {"macos-editor", RuntimePlatform::OSXEditor, true},
        {"other", RuntimePlatform::Other, false},
    };
    EXPECT_EQ(Platform::Current(), RuntimePlatform::Other);
    for (const auto& c : cases) {
        ASSERT_EQ(Platform::Parse(c.text), c.platform) << c.text;
        EXPECT_EQ(Platform::Name(c.platform), c.text);
        Platform::Set(c.platform);
        EXPECT_EQ(Platform::Current(), c.platform);
        EXPECT_EQ(Platform::IsEditor(), c.editor) << c.text;
    }
    // Parsing is exact: a capital letter, a trailing blank or a missing "-editor" is refused, and
    // so is empty text.
    for (const char* bad : {"", "Android", "windows", "ios ", "editor"})
        EXPECT_FALSE(Platform::Parse(bad)) << bad;
}

TEST(Platform, DataPathAndVersionResetForTests) {
    EXPECT_EQ(Platform::DataPath(), "");
    EXPECT_EQ(Platform::AppVersion(), Platform::kDefaultAppVersion);
    Platform::SetDataPath("/tmp/x");
    Platform::SetAppVersion("9.9");
    Platform::Set(RuntimePlatform::Android);
    Platform::Reset();
    EXPECT_EQ(Platform::DataPath(), "");
    EXPECT_EQ(Platform::AppVersion(), Platform::kDefaultAppVersion);
    EXPECT_EQ(Platform::Current(), RuntimePlatform::Other);
    EXPECT_NE(Platform::DefaultDataPath().find("qivwords"), std::string::npos);
}

TEST(Random, SeedRepeatsAndRangesHoldTheirBounds) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);

    // The integer range excludes its upper bound, so -3 to 4 can give 7 values, -3 through 3, and
    // 2000 draws are enough to meet them all.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float u = Random::Value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives back its first argument: (5, 2) yields 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    // This span is 2^32 - 1, too wide for an int, so a plain max - min would overflow.
    int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}
