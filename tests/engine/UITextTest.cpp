/*
 * Checks how rich-text tags are parsed into styled runs, and how Text measures and lays out its
 * content. The parser test compares runs in a compact written form made by Describe. The Text
 * tests compare widths, heights and lines with the default estimate: half the font size per
 * character and 1.2 times it per line. One of them swaps that estimate for its own TextMetrics
 * through UISystem and then puts it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/DecimalCommaLocale.h"

using namespace qiv;

namespace {

// Runs written as "text|style" where style lists b, i, s<size>, #rrggbb[aa].
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        if (!out.empty()) out += " + ";
        out += "'" + r.text + "'";
        if (r.bold) out += " b";
        if (r.italic) out += " i";
        if (r.size > 0) out += " s" + std::to_string(static_cast<int>(r.size));
        if (r.hasColor) {
            char buf[16];
            // Adding .5 rounds to the nearest byte; a plain cast could turn 128.99 into 128 and
            // print 80 for 81.
            std::snprintf(buf, sizeof buf, " #%02x%02x%02x%02x", int(r.color.r * 255 + .5f),
                          int(r.color.g * 255 + .5f), int(r.color.b * 255 + .5f), int(r.color.a * 255 + .5f));
            out += buf;
        }
    }
    return out;
}

TEST(UIRichText, ParsesTagsIntoRuns) {
    struct Case {
        const char* in;
        const char* runs;
    };
    // An inner tag overrides the outer one until it closes. The font and voffset tags vanish and
    // the texts around them join in one run, while unknown tags stay as text. A colour that can't
    // be read keeps its opening tag as text but still loses the closing one, and empty content
    // gives no run.
    const Case cases[] = {
        {"plain", "'plain'"},
        {"<color=#81ef00>Restore Purchase Successed!</color>", "'Restore Purchase Successed!' #81ef00ff"},
        {"a<color=#ff000080>b</color>c", "'a' + 'b' #ff000080 + 'c'"},
        {"<b>bold <i>both</i></b> none", "'bold ' b + 'both' b i + ' none'"},
        {"<size=60>big <size=20>small</size> big</size>", "'big ' s60 + 'small' s20 + ' big' s60"},
        {"<color=#ff0000>red <color=#0000ff>blue</color> red</color>",
         "'red ' #ff0000ff + 'blue' #0000ffff + ' red' #ff0000ff"},
        {"<b>unclosed to the end", "'unclosed to the end' b"},
        {"<color=#00ff00>open colour", "'open colour' #00ff00ff"},
        {"<font=Bold SDF>x</font><voffset=1em>y</voffset>", "'xy'"},
        {"stray</b> close", "'stray close'"},
        {"a < b and <notatag> stay", "'a < b and <notatag> stay'"},
        {"<color=#zzzzzz>bad</color>", "'<color=#zzzzzz>bad'"},
        {"<b></b>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.in)), c.runs) << c.in;
    EXPECT_EQ(StripRichText("<color=#e92323>Restore Purchase Failed!</color>"), "Restore Purchase Failed!");
}

// Sizes are read the same whatever number locale the process runs under.
TEST(UIRichText, SizesIgnoreTheNumberLocale) {
    qiv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale can be built here";
    struct Case {
        const char* in;
        float size;
    };
    // Under this locale a comma is the decimal sign, yet 24.5 must be read whole and ",5" must not
    // count as a number. Values that give no usable size leave 0.
    const Case cases[] = {
        {"<size=24.5>x</size>", 24.5f}, {"<size=\"36.25\">x</size>", 36.25f}, {"<size=40px>x</size>", 40},
        {"<size=0>x</size>", 0},        {"<size=inf>x</size>", 0},             {"<size=,5>x</size>", 0},
    };
    for (const Case& c : cases) {
        auto runs = ParseRichText(c.in);
        ASSERT_FALSE(runs.empty()) << c.in;
        EXPECT_FLOAT_EQ(runs.front().size, c.size) << c.in;
    }
}

TEST(UIText, MeasuresWithTheInstalledMetrics) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = GameObject::Create("Label", canvas);
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    t->SetText("ABCD");  // fixed-width estimate: half the size per narrow character
    EXPECT_FLOAT_EQ(t->preferredWidth(), 80);
    t->SetText("AB<size=80>CD</size>");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40 + 80);
    // The tallest run sets the height of the line.
    EXPECT_FLOAT_EQ(t->preferredHeight(), 80 * 1.2f);
    t->SetText("one\nthree");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 100);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 48);

    struct Wide : TextMetrics {
        float Width(std::string_view s, const TextStyle& st) override { return s.size() * st.size; }
        float LineHeight(const TextStyle& st) override { return st.size; }
    };
    // The text isn't set again, so a width kept from the old metrics would show up here: "three"
    // must now give 5 * 40 = 200.
    UISystem::Get().SetTextMetrics(std::make_shared<Wide>());
    EXPECT_FLOAT_EQ(t->preferredWidth(), 200);
    UISystem::Get().SetTextMetrics(nullptr);  // back to the estimate
    EXPECT_FLOAT_EQ(t->preferredWidth(), 100);
}

TEST(UIText, WrapsAlignsAndTruncatesInItsRect) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* g = GameObject::Create("Label", canvas);
    g->transform().SetSizeDelta({100, 50});
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(20);  // 10 per character, 24 per line
    // All 11 characters would need 110, more than the 100 there is, so the line breaks at the
    // second space.
    t->SetText("aaa bbb ccc");
    TextLayout lay = t->Layout();
    ASSERT_EQ(lay.lines.size(), 2u);  // "aaa bbb" fits 70 of 100; the third line does not fit 50 and is cut
    EXPECT_EQ(lay.lines[0].runs[0].text, "aaa bbb");
    EXPECT_EQ(lay.lines[1].runs[0].text, "ccc");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48);
    t->SetText("abcdefghijkl");  // a word wider than the rect breaks between characters
    lay = t->Layout();
    ASSERT_EQ(lay.lines.size(), 2u);
    // Ten characters fill the width of 100 exactly and still fit.
    EXPECT_EQ(lay.lines[0].runs[0].text, "abcdefghij");
    t->SetText("abc");
    t->SetAlignment(TextAnchor::MiddleRight);
    lay = t->Layout();
    // Three characters are 30 wide, so the run starts at 100 - 30 = 70; one line of 24 centred in
    // 50 starts at (50 - 24) / 2 = 13.
    EXPECT_FLOAT_EQ(lay.lines[0].runs[0].x, 70);
    EXPECT_FLOAT_EQ(lay.lines[0].top, 13);
    t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    t->SetText("abcdefghijkl");
    // The text is 120 wide in a rect of 100, but with Overflow it doesn't wrap.
    EXPECT_EQ(t->Layout().lines.size(), 1u);
}

}  // namespace
