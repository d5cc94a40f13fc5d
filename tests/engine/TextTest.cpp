/*
 * Pins two text helpers against literal inputs: splitting on a character or a string separator,
 * and UTF-8 validation with a character count.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Text.h"

namespace {

using Parts = std::vector<std::string_view>;

}  // namespace

TEST(Text, SplitKeepsEmptyParts) {
    EXPECT_EQ(qiv::Split("", ','), Parts{""});
    EXPECT_EQ(qiv::Split("a,,b,", ','), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(qiv::Split("a", '|'), Parts{"a"});
    EXPECT_EQ(qiv::Split("a::b:c::", "::"), (Parts{"a", "b:c", ""}));
    // Matches are taken from the left without overlap, so the first two colons split and the third
    // stays in ":b".
    EXPECT_EQ(qiv::Split("a:::b", "::"), (Parts{"a", ":b"}));
    // An empty separator never matches, leaving the text as one part.
    EXPECT_EQ(qiv::Split("a,b", ""), Parts{"a,b"});
}

TEST(Text, Utf8IsCheckedAndCountedByCharacter) {
    struct Case {
        std::string text;
        bool valid;
        std::size_t length;
    };
    const Case cases[] = {
        {"", true, 0},
        {"CAT", true, 3},
        {"CAF\xC3\x89", true, 4},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", true, 2},
        {"\x82" "CAT", false, 0},
        {"CA\xC3", false, 0},
        {"\xC3" "A", false, 0},
        {"\xC0\xAF", false, 0},
        {"\xED\xA0\x80", false, 0},
        {"\xF4\x90\x80\x80", false, 0},
        {"\xFF", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qiv::IsValidUtf8(c.text), c.valid) << c.text;
        // Invalid rows carry a length of 0 that is not compared.
        if (c.valid) {
            EXPECT_EQ(qiv::Utf8Length(c.text), c.length) << c.text;
        }
    }
}
