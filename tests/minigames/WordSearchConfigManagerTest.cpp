/*
 * Checks how the word search level table is parsed, and how the shared manager loads it and hands
 * out levels. The parser tests pass text straight to Parse and compare the resulting levels with
 * the captured log, where a rejected line leaves an error. The manager tests go through
 * GetInstance, which reads the "searchconfig" text asset under the current asset root. Order
 * matters there: the root and the log capture must be in place before the call that loads the
 * table, and a new root takes effect after an engine reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "minigames/wordsearch/WordSearchConfigManager.h"
#include "support/TempDir.h"

namespace {

using LevelInfo = WordSearchConfigManager::LevelInfo;
using Strings = std::vector<std::string>;

}  // namespace

TEST(WordSearchConfigManager, ReadsLinesAsWritten) {
    // The field answers holds the list as written in the line, while distinct is what GetAnswers()
    // should return for it. For the Pets row that is five entries against three.
    struct Case {
        const char* line;
        int w, h;
        std::string title;
        Strings answers;
        Strings distinct;
    };
    const Case cases[] = {
        {"6*6/Fruits/APPLE,PEAR", 6, 6, "Fruits", {"APPLE", "PEAR"}, {"APPLE", "PEAR"}},
        // Repeats play once, first occurrence kept; case makes a different answer.
        {"7*7/Pets/CAT,DOG,CAT,cat,DOG",
         7,
         7,
         "Pets",
         {"CAT", "DOG", "CAT", "cat", "DOG"},
         {"CAT", "DOG", "cat"}},
        // Fields after the third are ignored; so are size parts after the second.
        {"8*9/Birds/OWL,CROW/extra/more", 8, 9, "Birds", {"OWL", "CROW"}, {"OWL", "CROW"}},
        {"8*9*4/Birds/OWL", 8, 9, "Birds", {"OWL"}, {"OWL"}},
        // Blanks around the numbers and signs; title and answers are not trimmed.
        {" 10 *\t+6 / Body  parts /ARM , LEG", 10, 6, " Body  parts ", {"ARM ", " LEG"}, {"ARM ", " LEG"}},
        {"-3*0/Tiny/A", -3, 0, "Tiny", {"A"}, {"A"}},
        // A lone LF is no line break: it stays inside the title.
        {"6*6/Two\n6*6/ONE", 6, 6, "Two\n6*6", {"ONE"}, {"ONE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each row ties an unexpected report to the row being traced.
        qiv::LogCapture log;
        std::vector<LevelInfo> levels = WordSearchConfigManager::Parse(c.line);
        EXPECT_TRUE(log.lines().empty());
        // Stops here if the count is off, since the checks below index the first level.
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].w, c.w);
        EXPECT_EQ(levels[0].h, c.h);
        EXPECT_EQ(levels[0].titleStr, c.title);
        EXPECT_EQ(levels[0].answers, c.answers);
        EXPECT_EQ(levels[0].GetAnswers(), c.distinct);
    }
}

// Line numbers are 1-based and count rejected and blank lines as well. The text splits at CR LF
// into twelve pieces: 1 and 11 are good, and the other ten must each give one report.
TEST(WordSearchConfigManager, ReportsEachMalformedLineAndLeavesItOut) {
    const std::string text =
        "6*6/Fruits/APPLE,PEAR\r\n"  // 1
        "6*6/Only two\r\n"           // 2
        "6x6/Title/A\r\n"            // 3
        "6*/Title/A\r\n"             // 4
        "6*six/Title/A\r\n"          // 5
        "\r\n"                       // 6
        "6*6/Title/A,,B\r\n"         // 7
        "6*6/Title/A,\r\n"           // 8
        "6*6/Title/CAF\xC3\x89\r\n"  // 9
        "99999999999*6/Title/A\r\n"  // 10
        "7*7/Pets/DOG\r\n";          // 11, then an empty piece after the final CR LF
    struct Report {
        int line;
        const char* what;
    };
    const Report reports[] = {
        {2, "fewer than three"},  {3, "not two integers"}, {4, "not two integers"}, {5, "not two integers"},
        {6, "empty line"},        {7, "empty answer"},     {8, "empty answer"},     {9, "outside ASCII"},
        {10, "not two integers"}, {12, "empty line"},
    };
    qiv::LogCapture log;
    std::vector<LevelInfo> levels = WordSearchConfigManager::Parse(text);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].titleStr, "Fruits");
    EXPECT_EQ(levels[1].titleStr, "Pets");
    // Equal sizes rule out extra reports, and the loop then pairs them by position, so reports
    // must come in line order.
    ASSERT_EQ(log.lines().size(), std::size(reports));
    for (std::size_t i = 0; i < std::size(reports); ++i) {
        const auto& [level, line] = log.lines()[i];
        SCOPED_TRACE(line);
        EXPECT_EQ(level, qiv::LogLevel::Error);
        // The space after the number keeps a short line number from matching the start of a longer
        // one.
        EXPECT_NE(line.find("searchconfig line " + std::to_string(reports[i].line) + " "), std::string::npos);
        EXPECT_NE(line.find(reports[i].what), std::string::npos);
    }
    // The report quotes the line itself.
    EXPECT_TRUE(log.Contains("\"6x6/Title/A\""));
}

TEST(WordSearchConfigManager, ShippedTableLoadsCleanAndPlays) {
    // Must exist before the first GetInstance call, because that call loads the table and would
    // log its errors.
    qiv::LogCapture log;
    WordSearchConfigManager& manager = WordSearchConfigManager::GetInstance();
    EXPECT_EQ(&WordSearchConfigManager::GetInstance(), &manager);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;

    // At least two chest rounds of 15 levels.
    ASSERT_GE(manager.GetLevelCount(), 30);
    std::set<std::string> titles;
    for (int i = 0; i < manager.GetLevelCount(); ++i) {
        LevelInfo info = manager.GetLevelInfo(i);
        SCOPED_TRACE(info.titleStr);
        EXPECT_TRUE(titles.insert(info.titleStr).second) << "title used twice";
        EXPECT_GE(std::min(info.w, info.h), 6);
        EXPECT_LE(std::max(info.w, info.h), 10);
        // GetAnswers drops repeats, so it equals the raw list exactly when no answer occurs twice.
        EXPECT_EQ(info.GetAnswers(), info.answers) << "repeated answer";
        EXPECT_GE(info.answers.size(), 4u);
        std::size_t longest = 0;
        for (const std::string& answer : info.answers) {
            // The separate empty test is needed because all_of is true for an empty range.
            EXPECT_TRUE(!answer.empty() && std::all_of(answer.begin(), answer.end(), [](char c) {
                return c >= 'A' && c <= 'Z';
            })) << answer;
            longest = std::max(longest, answer.size());
        }
        // A word laid in a straight line cannot have more letters than the longer side has cells,
        // so a 6*6 level allows six at most.
        EXPECT_LE(longest, static_cast<std::size_t>(std::max(info.w, info.h)));
    }
    // Sizes grow along the table.
    EXPECT_EQ(manager.GetLevelInfo(0).w, 6);
    EXPECT_EQ(manager.GetLevelInfo(manager.GetLevelCount() - 1).w, 10);
}

TEST(WordSearchConfigManager, GuardsAndMissingTable) {
    qiv::test::TempDir dir;
    // There is no CR LF after the last line, so no empty piece follows it and the table has
    // exactly two levels.
    dir.Write("searchconfig.txt", "6*6/Fruits/APPLE,PEAR\r\n7*7/Pets/DOG,CAT");
    qiv::Assets::SetRoot(dir.path());
    WordSearchConfigManager& manager = WordSearchConfigManager::GetInstance();
    ASSERT_EQ(manager.GetLevelCount(), 2);

    // A copy: changing it leaves the table alone.
    LevelInfo copy = manager.GetLevelInfo(1);
    copy.answers.clear();
    EXPECT_EQ(manager.GetLevelInfo(1).answers, (Strings{"DOG", "CAT"}));

    // The nearest indexes on either side of the valid range 0 to 1. Both give a default level with
    // no answers and width 0, plus a log entry.
    for (int index : {-1, 2}) {
        qiv::LogCapture log;
        LevelInfo none = manager.GetLevelInfo(index);
        EXPECT_TRUE(none.answers.empty());
        EXPECT_EQ(none.w, 0);
        EXPECT_TRUE(log.Contains("no level at index " + std::to_string(index)));
    }

    // A missing table leaves no levels and says so.
    qiv::test::TempDir empty;
    qiv::Assets::SetRoot(empty.path());
    // Without the reset, the manager loaded from the first folder would still answer. The code
    // below fetches the instance anew instead of using the earlier reference.
    qiv::Engine::Reset();
    qiv::LogCapture log;
    EXPECT_EQ(WordSearchConfigManager::GetInstance().GetLevelCount(), 0);
    EXPECT_TRUE(log.Contains("missing text asset \"searchconfig\""));
}
