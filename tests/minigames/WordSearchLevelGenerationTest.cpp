/*
 * Checks the word search generator and solver against slow cell-by-cell helpers that work straight
 * from the grid. Overlap is the base of these: Spells builds on it, CheckLevel uses Spells to
 * judge a whole generated level, and the full-scan test uses Overlap to list each legal location
 * itself. Two pieces of state outlive a call, the random seed and the shared list
 * Gen::allOrientations, which newPuzzle reorders when the settings bring no list of their own. A
 * test that wants a repeatable level therefore resets the list first and then seeds, before it
 * calls newPuzzle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "minigames/wordsearch/WordSearchConfigManager.h"
#include "minigames/wordsearch/WordSearchLevelGeneration.h"

namespace {

using Gen = ::WordSearchLevelGeneration;
using Puzzle = Gen::Puzzle;
using Location = Gen::Location;
using Orientation = Gen::Orientation;
using Settings = Gen::Settings;
using Strings = std::vector<std::string>;

// Step of each orientation name, read off the orientation table.
struct Step {
    // x counts columns to the right and y counts rows downwards, so {1, -1} climbs to the right.
    int dx, dy;
};
// Keyed by name so that the steps here stay independent of the step code under test.
const std::map<std::string, Step> kSteps = {
    {"horizontal", {1, 0}},    {"horizontalBack", {-1, 0}},  {"vertical", {0, 1}},
    {"verticalUp", {0, -1}},   {"diagonal", {1, 1}},         {"diagonalUp", {1, -1}},
    {"diagonalBack", {-1, 1}}, {"diagonalUpBack", {-1, -1}},
};

// A seed repeats a level only from the same list order, because newPuzzle leaves the shared list
// in the order it last drew.
void StartingOrder() {
    Gen::allOrientations = Gen::startingOrientations();
}

// A name missing from the table makes at() throw, which fails the test instead of yielding a zero
// step.
Step StepOf(Orientation o) {
    return kSteps.at(Gen::orientationName(o));
}

// Overlap computed cell by cell: -1 on a clash or a cell outside the grid.
int Overlap(const Puzzle& p, const std::string& word, int x, int y, Step s) {
    int overlap = 0;
    for (std::size_t i = 0; i < word.size(); ++i, x += s.dx, y += s.dy) {
        // The grid's accessors take the row first, hence (y, x). The bounds test has to come
        // before the read in the next line.
        if (!p.contains(y, x)) return -1;
        char c = p.at(y, x);
        // A free cell holds 0 and neither counts nor clashes. CAT over the cells C, free, T gives
        // 2; over C, O, T it gives -1.
        if (c == word[i])
            ++overlap;
        else if (c)
            return -1;
    }
    return overlap;
}

// The word stands in the grid exactly when its overlap equals its length, so a free cell under it
// is enough to fail.
bool Spells(const Puzzle& p, const std::string& word, const Location& at) {
    return Overlap(p, word, at.x, at.y, StepOf(at.orientation)) == static_cast<int>(word.size());
}

// Builds the row-major cells from text, with '.' as a free cell. It needs at least one row, and
// rows as long as the first, whose length becomes the width.
Puzzle Make(const std::vector<std::string>& rows) {
    Puzzle p;
    p.height = static_cast<int>(rows.size());
    p.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row) p.cells.push_back(c == '.' ? 0 : c);
    return p;
}

int Filled(const Puzzle& p) {
    return static_cast<int>(std::count_if(p.cells.begin(), p.cells.end(), [](char c) { return c != 0; }));
}

// Everything a generated level must hold; empty when it does.
std::string CheckLevel(const Strings& answers, const Settings& settings, const Puzzle& grid,
                       const std::vector<Location>& placements) {
    // Both sides must be set in the settings, since they are dereferenced here. A larger grid
    // passes because the generator may grow it until the words fit.
    if (grid.width < *settings.width || grid.height < *settings.height) return "grid smaller than asked";
    if (placements.size() != answers.size()) return "placement count";
    Strings placed;
    std::vector<bool> covered(grid.cells.size());
    // Placements may come in another order than the answers, so the words are gathered here and
    // compared sorted further down.
    for (const Location& at : placements) {
        if (!Spells(grid, at.word, at)) return at.word + " not spelled where placed";
        placed.push_back(at.word);
        Step s = StepOf(at.orientation);
        // Marks the word's cells by row-major index: in a grid 10 wide, x 3 and y 2 is cell 23.
        // Spells has already shown that the whole word lies inside, so the index is in range.
        for (std::size_t i = 0; i < at.word.size(); ++i)
            covered[static_cast<std::size_t>((at.y + s.dy * int(i)) * grid.width + at.x + s.dx * int(i))] =
                true;
    }
    // Sorting copies compares the words with their repeats counted, and leaves the answers in
    // order for the solve check below.
    Strings expected = answers;
    std::sort(placed.begin(), placed.end());
    std::sort(expected.begin(), expected.end());
    if (placed != expected) return "words placed differ from the answers";
    // An unset fillBlanks counts as true, as the generator's default does.
    const bool fill = settings.fillBlanks.value_or(true);
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        if (covered[i]) continue;
        char c = grid.cells[i];
        // The conditional splits the whole test: with filling on, a free cell must hold one of
        // Gen::letters and not 0; with filling off it must still be 0.
        if (fill ? Gen::letters.find(c) == std::string_view::npos || c == 0 : c != 0)
            return std::string("bad free cell '") + c + "'";
    }
    std::vector<Location> found;
    // The filling can spell an answer a second time by chance, so solve may report another place
    // than the placement. The check asks only that the word is spelled there and that the records
    // follow the order of the answers.
    Gen::solve(grid, answers, found);
    if (found.size() != answers.size()) return "solve missed a word";
    for (std::size_t i = 0; i < found.size(); ++i)
        if (found[i].word != answers[i] || !Spells(grid, answers[i], found[i]))
            return "solve record " + answers[i];
    return {};
}

}  // namespace

TEST(WordSearchLevelGeneration, EveryShippedLevelOverManySeeds) {
    const auto& levels = WordSearchConfigManager::GetInstance().levelInfos;
    ASSERT_FALSE(levels.empty());
    constexpr int kSeeds = 1000;
    for (const auto& info : levels) {
        SCOPED_TRACE(info.titleStr);
        const Strings answers = info.GetAnswers();
        int grown = 0;
        for (int seed = 0; seed < kSeeds; ++seed) {
            // The screen asks for the level's rows as the width and its columns as the height.
            Settings settings;
            settings.width = info.h;
            settings.height = info.w;
            // Seeds 3, 7, 11 and so on leave the free cells empty, so a quarter of the runs cover
            // that branch of CheckLevel.
            if (seed % 4 == 3) settings.fillBlanks = false;

            // Order and seed are both reset before each generation; with either left over from the
            // previous run, the comparison with the second grid below would fail.
            StartingOrder();
            qiv::Random::Seed(static_cast<std::uint32_t>(seed));
            std::vector<Location> placements;
            std::optional<Puzzle> grid = Gen::newPuzzle(answers, settings, &placements);
            ASSERT_TRUE(grid);
            std::string fault = CheckLevel(answers, settings, *grid, placements);
            ASSERT_EQ(fault, "") << "seed " << seed << "\n" << Gen().print(*grid);
            // Counts the runs where the grid grew past its asked width. The limit after the loop
            // is 1000 / 20 = 50, so at most 49 of the seeds may do so.
            if (grid->width > info.h) ++grown;

            StartingOrder();
            qiv::Random::Seed(static_cast<std::uint32_t>(seed));
            // The second run passes no placement list, which also shows that asking for placements
            // does not change what is drawn.
            std::optional<Puzzle> again = Gen::newPuzzle(answers, settings);
            ASSERT_TRUE(again);
            ASSERT_EQ(again->cells, grid->cells) << "seed " << seed;
        }
        // The shipped levels are sized to play at their own size nearly always.
        EXPECT_LT(grown, kSeeds / 20);
    }
}

TEST(WordSearchLevelGeneration, FindBestLocationsMatchesAFullScan) {
    // One fixed seed makes the whole series of trials repeatable. Trials that have a legal
    // location seed again near their end.
    qiv::Random::Seed(7);
    const Strings names = Gen::startingOrientations();
    for (int trial = 0; trial < 4000; ++trial) {
        // Mostly small grids; every fourth one has more than 128 cells.
        const bool large = trial % 4 == 3;
        Gen::Options options;
        // The upper end of Range is exclusive. Large grids have at least 12 * 11 = 132 cells and
        // small ones at most 10 * 10 = 100, so the two kinds fall on either side of 128.
        options.width = large ? qiv::Random::Range(12, 17) : qiv::Random::Range(1, 11);
        options.height = large ? qiv::Random::Range(11, 17) : qiv::Random::Range(1, 11);
        options.preferOverlap = qiv::Random::Range(0, 2) == 0;
        int count = qiv::Random::Range(1, 9);
        // Orientations are drawn with repeats. A repeated one lists its locations twice in the
        // expected result, and the generator has to do the same.
        for (int i = 0; i < count; ++i)
            options.orientations.push_back(Gen::parseOrientation(names[qiv::Random::Range(0, 8)]));
        Puzzle grid;
        grid.width = options.width;
        grid.height = options.height;
        // The first draw only decides whether the cell is free, with an even chance; a second draw
        // then picks the letter.
        for (int i = 0; i < grid.width * grid.height; ++i)
            grid.cells.push_back("..AB"[qiv::Random::Range(0, 4)] == '.' ? 0
                                                                         : "AB"[qiv::Random::Range(0, 2)]);
        // With just two letters, matches and clashes are both frequent. Words reach 12 letters on
        // small grids and 18 on large ones, longer than any side, so some trials have no location.
        std::string word;
        for (int i = qiv::Random::Range(1, large ? 19 : 13); i > 0; --i)
            word += "AB"[qiv::Random::Range(0, 2)];

        // The loops run by orientation, then row, then column, and the lists are compared in
        // order. The order matters because a random index into the list picks the location.
        std::vector<Location> expected;
        for (Orientation o : options.orientations)
            for (int y = 0; y < grid.height; ++y)
                for (int x = 0; x < grid.width; ++x) {
                    int overlap = Overlap(grid, word, x, y, StepOf(o));
                    if (overlap >= 0) expected.push_back({x, y, o, overlap, ""});
                }
        // The guard keeps max_element from returning end(), which must not be dereferenced. When
        // the best overlap is 0, the filter removes nothing.
        if (options.preferOverlap && !expected.empty()) {
            int best = std::max_element(expected.begin(), expected.end(), [](auto& a, auto& b) {
                           return a.overlap < b.overlap;
                       })->overlap;
            std::erase_if(expected, [best](const Location& l) { return l.overlap != best; });
        }

        std::vector<Location> got(3);  // a used buffer is cleared first
        Gen::findBestLocations(grid, options, word, got);
        // Turns a location into readable text such as "3,0 vertical 1", so a mismatch prints
        // clearly. The word is left out because the expected records carry none.
        auto key = [](const Location& l) {
            return std::to_string(l.x) + "," + std::to_string(l.y) + " " +
                   Gen::orientationName(l.orientation) + " " + std::to_string(l.overlap);
        };
        std::vector<std::string> gotKeys, expectedKeys;
        for (const Location& l : got) gotKeys.push_back(key(l));
        for (const Location& l : expected) expectedKeys.push_back(key(l));
        ASSERT_EQ(gotKeys, expectedKeys)
            << "trial " << trial << " word " << word << " prefer " << options.preferOverlap << "\n"
            << Gen().print(grid);

        // Placing draws one of these locations with equal chance and writes the word there.
        if (expected.empty()) continue;
        // The same seed is set twice: first to predict the draw with a single Range call, then for
        // placeWordInPuzzle. An additional draw inside the placing would break the match.
        const auto seed = static_cast<std::uint32_t>(1000000 + trial);
        qiv::Random::Seed(seed);
        const Location& want =
            expected[static_cast<std::size_t>(qiv::Random::Range(0, int(expected.size())))];
        qiv::Random::Seed(seed);
        Puzzle placedGrid = grid;
        Location placed;
        ASSERT_TRUE(Gen::placeWordInPuzzle(placedGrid, options, word, got, &placed));
        EXPECT_EQ(key(placed), key(want));
        EXPECT_EQ(placed.word, word);
        EXPECT_TRUE(Spells(placedGrid, word, placed));
    }
}

TEST(WordSearchLevelGeneration, EdgeCases) {
    using Check = std::function<void(const std::optional<Puzzle>&, const std::vector<Location>&,
                                     const qiv::LogCapture&)>;
    // Builds a check for a grid of the given size. A failed ASSERT inside leaves the lambda but
    // not the loop over the cases.
    auto size = [](int width, int height) {
        return [=](const std::optional<Puzzle>& p, auto&, auto&) {
            ASSERT_TRUE(p);
            EXPECT_EQ(p->width, width);
            EXPECT_EQ(p->height, height);
        };
    };
    // Builds a check for a refused request, where newPuzzle returns no grid and logs a message
    // containing the given text.
    auto error = [](const char* what) {
        return [=](const std::optional<Puzzle>& p, auto&, const qiv::LogCapture& log) {
            EXPECT_FALSE(p);
            EXPECT_TRUE(log.Contains(what));
        };
    };
    struct Case {
        const char* name;
        Strings words;
        Settings settings;
        Check check;
    };
    // Settings not named in a case stay unset and take the generator's defaults.
    const Case cases[] = {
        {"longer than both sides: grows to the first size that fits",
         {"ABCDE"},
         {.width = 2, .height = 2},
         size(5, 5)},
        {"a negative size costs nothing", {"ABCDE"}, {.width = -1000000, .height = -1000000}, size(5, 5)},
        {"no size: the longest word", {"LONGEST", "AB"}, {}, size(7, 7)},
        {"a word inside a longer one adds no letter",
         {"CAT", "CATS"},
         {.fillBlanks = false},
         [](const std::optional<Puzzle>& p, const std::vector<Location>& placed, auto&) {
             ASSERT_TRUE(p);
             // CATS is placed first although it is listed second, and CAT then lies on three of
             // its letters, so four cells are filled rather than seven.
             EXPECT_EQ(Filled(*p), 4);
             ASSERT_EQ(placed.size(), 2u);
             EXPECT_EQ(placed[0].word, "CATS");
             EXPECT_EQ(placed[1].overlap, 3);
         }},
        {"a grid that is not square uses its long side",
         {"ABCDEFGHI"},
         {.width = 9, .height = 3},
         [](const std::optional<Puzzle>& p, const std::vector<Location>& placed, auto&) {
             ASSERT_TRUE(p);
             EXPECT_EQ(p->width, 9);
             EXPECT_EQ(p->height, 3);
             // Nine letters need nine cells in line, and with three rows that leaves the
             // horizontal directions, forwards or backwards.
             EXPECT_EQ(StepOf(placed[0].orientation).dy, 0);
         }},
        {"an unknown orientation is logged and never fits",
         {"DOG"},
         {.orientations = Strings{"sideways", "vertical"}},
         [](const std::optional<Puzzle>& p, const std::vector<Location>& placed, const qiv::LogCapture& log) {
             ASSERT_TRUE(p);
             // The valid entry beside the unknown one is still used, so the word gets placed.
             EXPECT_EQ(placed[0].orientation, Orientation::vertical);
             EXPECT_TRUE(log.Contains("checkOrientations error, orientation is not right, please check!!!"));
             EXPECT_TRUE(log.Contains("skipOrientations error, orientation is not right, please check!!!"));
         }},
        {"no words with both sides: random letters",
         {},
         {.width = 4, .height = 3},
         [](const std::optional<Puzzle>& p, auto&, auto&) {
             ASSERT_TRUE(p);
             EXPECT_EQ(p->width, 4);
             EXPECT_EQ(p->height, 3);
             // fillBlanks is unset, so the 4 * 3 = 12 cells hold letters even without a word.
             EXPECT_EQ(Filled(*p), 12);
         }},
        {"empty orientation list", {"DOG"}, {.orientations = Strings{}}, error("orientation list is empty")},
        {"no valid orientation", {"DOG"}, {.orientations = Strings{"up", ""}}, error("no valid orientation")},
        {"maxAttempts below 1", {"DOG"}, {.maxAttempts = 0}, error("maxAttempts is 0, below 1")},
        {"no words and no size", {}, {}, error("empty word list needs both a width and a height")},
        {"no words and one side", {}, {.width = 5}, error("empty word list needs both a width and a height")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingOrder();
        // A fresh capture for each case, created before the call, keeps one case's messages from
        // satisfying the next.
        qiv::LogCapture log;
        std::vector<Location> placed;
        std::optional<Puzzle> p = Gen::newPuzzle(c.words, c.settings, &placed);
        c.check(p, placed, log);
        if (!p) {
            // The errors must be found before the shared list is shuffled, so a refused request
            // leaves it in its starting order.
            EXPECT_EQ(Gen::allOrientations, Gen::startingOrientations()) << "an error draws nothing";
        }
    }
}

// A search confined to the 3 by 3 square of the short side would never start a word at column 3 or
// later. The loop stops at the first seed that does.
TEST(WordSearchLevelGeneration, ShortWordsReachBeyondTheShortSide) {
    bool beyond = false;
    for (int seed = 0; seed < 200 && !beyond; ++seed) {
        qiv::Random::Seed(static_cast<std::uint32_t>(seed));
        std::vector<Location> placed;
        auto p = Gen::newPuzzle({"AB"}, {.width = 9, .height = 3}, &placed);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->width, 9);
        beyond = placed[0].x >= 3;
    }
    EXPECT_TRUE(beyond);
}

TEST(WordSearchLevelGeneration, SolveReportsTheFirstOccurrenceInScanOrder) {
    // DOG across row 3 from column 1, and down column 4 from row 0.
    const Puzzle grid = Make({"XXXXD", "XXXXO", "XXXXG", "XDOGX", "XXXXX"});
    struct Case {
        Strings order;
        int x, y;
        Orientation orientation;
    };
    const Case cases[] = {
        {Gen::startingOrientations(), 1, 3, Orientation::horizontal},
        {{"verticalUp", "vertical", "horizontal"}, 4, 0, Orientation::vertical},
        {{"diagonal", "horizontalBack"}, -1, -1, Orientation::invalid},  // not found
    };
    for (const Case& c : cases) {
        // solve takes its orientations from the shared list, so setting the list here decides
        // which copy of DOG is met first.
        Gen::allOrientations = c.order;
        qiv::LogCapture log;
        // Starts with two stale records to show that solve clears the list.
        std::vector<Location> found(2);
        Gen::solve(grid, {"CAT", "DOG"}, found);
        // CAT is not in the grid and logs one error in each case; a missed DOG makes it two. A
        // missed word leaves no record, so found can be shorter than the word list.
        EXPECT_EQ(log.Count("错误"), c.x < 0 ? 2 : 1);
        if (c.x < 0) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].word, "DOG");
        EXPECT_EQ(found[0].x, c.x);
        EXPECT_EQ(found[0].y, c.y);
        EXPECT_EQ(found[0].orientation, c.orientation);
        EXPECT_EQ(found[0].overlap, 3);
    }
}

TEST(WordSearchLevelGeneration, OnlyTheSharedListIsReorderedInPlace) {
    StartingOrder();
    const Strings own = {"vertical", "horizontal"};
    Settings settings;
    settings.orientations = own;
    // A list given in the settings is drawn from without touching the shared one, however often it
    // is used.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Gen::newPuzzle({"DOG"}, settings));
    EXPECT_EQ(Gen::allOrientations, Gen::startingOrientations());

    bool moved = false;
    // A single shuffle may happen to give the starting order back, so the test asks for a change
    // in at least one of five calls.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Gen::newPuzzle({"DOG"}));
        // Equal sorted copies show that the shuffle neither loses nor repeats an orientation.
        Strings sorted = Gen::allOrientations, start = Gen::startingOrientations();
        std::sort(sorted.begin(), sorted.end());
        std::sort(start.begin(), start.end());
        EXPECT_EQ(sorted, start);
        moved = moved || Gen::allOrientations != Gen::startingOrientations();
    }
    EXPECT_TRUE(moved);
}

TEST(WordSearchLevelGeneration, PrintAndStepsOnAnUnknownOrientation) {
    Puzzle grid = Make({"AB.", "CDE"});
    qiv::LogCapture log;
    // Each cell prints as its letter and a space. The free cell prints as a space too, which makes
    // three spaces after B.
    EXPECT_EQ(Gen().print(grid), "A B   \nC D E \n");
    EXPECT_TRUE(log.Contains("A B   \nC D E \n"));
    EXPECT_EQ(grid.cell(0, 2), "");
    EXPECT_EQ(grid.cell(1, 0), "C");

    // An invalid orientation has no step: placeWord writes nothing and calcOverlap returns -1.
    // Each logs once, hence the count of 2, and A still stands at the start cell.
    Gen::placeWord(grid, "XY", 0, 0, Orientation::invalid);
    EXPECT_EQ(Gen::calcOverlap("XY", grid, 0, 0, Gen::parseOrientation("sideways")), -1);
    EXPECT_EQ(log.Count("calcOrientations error, 方向不正确，请检查!!!"), 2);
    EXPECT_EQ(grid.cell(0, 0), "A");
}
