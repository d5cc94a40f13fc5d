// The Words Sort board generator on the shipped word groups (invariants over many seeds per difficulty) and
// on folders that cannot give a board.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"
#include "minigames/sort/SortAlgorithm.h"
#include "support/TempDir.h"

namespace {

using Board = SortAlgorithm::Board;

// Engine and asset state outlives a single test, so both are reset before and after each one;
// otherwise the temporary asset root set in one test would leak into the next. The component is
// created after the resets and belongs to its scene object, so tests never delete the pointer.
class SortAlgorithmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Engine::Reset();
        qiv::Assets::Reset();
        sort = qiv::GameObject::Create("Sort")->AddComponent<SortAlgorithm>();
    }
    void TearDown() override {
        qiv::Engine::Reset();
        qiv::Assets::Reset();
    }
    SortAlgorithm* sort = nullptr;
};

}  // namespace

TEST_F(SortAlgorithmTest, ShippedGroupsAreWellFormed) {
    // No test calls Load for the shipped groups: adding the component in SetUp has already filled
    // wordArrs.
    ASSERT_GE(sort->wordArrs.size(), 12u);
    std::set<std::string> all;
    for (const auto& group : sort->wordArrs) {
        EXPECT_GE(group.size(), 10u);
        for (const std::string& w : group) {
            EXPECT_FALSE(w.empty());
            EXPECT_LE(qiv::Utf8Length(w), 8u) << w;
            for (char c : w) EXPECT_TRUE(c >= 'A' && c <= 'Z') << w;
            // The board test maps each word to a single group, so a word in two groups would make
            // that lookup ambiguous.
            EXPECT_TRUE(all.insert(w).second) << w << " is in two groups";
        }
    }
}

TEST_F(SortAlgorithmTest, BoardInvariantsOverManySeeds) {
    // Reverse lookup from word to group index. A later group overwrites an earlier one, which is
    // why words must be unique across groups.
    std::map<std::string, std::size_t> groupOf;
    for (std::size_t g = 0; g < sort->wordArrs.size(); ++g)
        for (const std::string& w : sort->wordArrs[g]) groupOf[w] = g;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        const auto d = SortAlgorithm::GetDifficulty(difficulty);
        const std::set<int> homeSlots = d.home == 2 ? std::set<int>{0, 3} : std::set<int>{0};
        for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
            // Reseeding before each board lets a failure be replayed alone from the seed it
            // prints.
            qiv::Random::Seed(seed);
            const Board board = sort->GetSortWordInfoArrs(difficulty);
            ASSERT_EQ(static_cast<int>(board.size()), d.rows) << seed;
            std::set<std::string> words;
            std::map<int, int> perRow;
            std::map<int, std::size_t> groupOfRow;
            for (int r = 0; r < d.rows; ++r) {
                const auto& row = board[static_cast<std::size_t>(r)];
                ASSERT_EQ(row.size(), 6u);
                for (int i = 0; i < 6; ++i) {
                    const auto& w = row[static_cast<std::size_t>(i)];
                    // The id is the row a word belongs to. Equality in both directions catches a
                    // home word in the wrong slot as well as a missing one: with home slots {0,
                    // 3}, slots 1, 2, 4 and 5 must hold words of other rows.
                    ASSERT_EQ(w.id == r, homeSlots.contains(i)) << seed << " row " << r << " slot " << i;
                    ASSERT_TRUE(words.insert(w.word).second) << w.word;
                    ASSERT_LE(qiv::Utf8Length(w.word), 8u);
                    ++perRow[w.id];
                    // emplace keeps the first group seen for an id, and later words are compared
                    // with it. If the first word with id 1 came from group 7, one from group 4
                    // fails here.
                    auto [it, fresh] = groupOfRow.emplace(w.id, groupOf.at(w.word));
                    ASSERT_EQ(it->second, groupOf.at(w.word)) << "row " << w.id << " mixes groups";
                }
            }
            // Six words per id means that every row can be completed. An id that never appeared
            // counts as 0 and fails.
            for (int r = 0; r < d.rows; ++r) ASSERT_EQ(perRow[r], 6);
            std::set<std::size_t> groups;
            for (auto& [row, g] : groupOfRow) groups.insert(g);
            // Two rows drawn from one group collapse in the set: groups 7, 2, 7 give size 2
            // instead of 3.
            ASSERT_EQ(static_cast<int>(groups.size()), d.rows);
        }
    }
    qiv::Random::Seed(77);
    const Board a = sort->GetSortWordInfoArrs(3);
    qiv::Random::Seed(77);
    EXPECT_EQ(sort->GetSortWordInfoArrs(3), a);
}

TEST_F(SortAlgorithmTest, FoldersThatCannotGiveABoard) {
    auto lines = [](std::initializer_list<const char*> ws) {
        std::string out;
        for (const char* w : ws) out += (out.empty() ? "" : "\n") + std::string(w);
        return out;
    };
    const std::string six1 = lines({"A1", "A2", "A3", "A4", "A5", "A6"});
    const std::string six2 = lines({"B1", "B2", "B3", "B4", "B5", "B6"});
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    };
    // Difficulty 1 needs three rows of six different words. In the shared-word case each pair of
    // groups has one word in common, so once one group has given its six, the others have only
    // five left.
    const std::vector<Case> cases = {
        {"two groups for three rows", {{"a", six1}, {"b", six2}}},
        {"a nine-letter word in a group of six",
         {{"a", six1}, {"b", six2}, {"c", lines({"C1", "C2", "C3", "C4", "C5", "CCCCCCCCC"})}}},
        {"shared words leave the last row too few",
         {{"a", lines({"X", "Y", "A3", "A4", "A5", "A6"})},
          {"b", lines({"X", "Z", "B3", "B4", "B5", "B6"})},
          {"c", lines({"Y", "Z", "C3", "C4", "C5", "C6"})}}},
        {"an empty folder", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qiv::test::TempDir dir;
        dir.Write("Other/readme.txt", "x");
        for (const auto& [name, text] : c.files) dir.Write("SortGameConfig/" + name + ".txt", text);
        qiv::Assets::SetRoot(dir.path());
        // The same component is loaded again for each case, so Load must replace the earlier
        // groups; leftover shipped ones would be enough for a board.
        sort->Load("SortGameConfig");
        qiv::Random::Seed(3);
        EXPECT_TRUE(sort->GetSortWordInfoArrs(1).empty());
        EXPECT_NE(sort->LastError().find("SortGameConfig"), std::string::npos) << sort->LastError();
        EXPECT_NE(sort->LastError().find("group"), std::string::npos) << sort->LastError();
    }
    // Enough groups: a board, and no error.
    qiv::test::TempDir dir;
    dir.Write("SortGameConfig/a.txt", six1);
    dir.Write("SortGameConfig/b.txt", six2);
    dir.Write("SortGameConfig/c.txt", lines({"C1", "C2", "C3", "C4", "C5", "C6"}));
    qiv::Assets::SetRoot(dir.path());
    sort->Load("SortGameConfig");
    EXPECT_EQ(sort->GetSortWordInfoArrs(1).size(), 3u);
    // The component failed in every case above, so this also shows that the old error does not
    // survive a success.
    EXPECT_TRUE(sort->LastError().empty());
}

TEST_F(SortAlgorithmTest, RandomGetWordsDrawsOnlyUsableWords) {
    // The table holds words already used. PEAR is in it and WATERMELON has ten letters, which
    // leaves three usable words: asking for four must return nothing and leave the table
    // untouched.
    std::set<std::string> table = {"PEAR"};
    const std::vector<std::string> group = {"APPLE", "PEAR", "WATERMELON", "PLUM", "KIWI"};
    EXPECT_TRUE(sort->RandomGetWords(group, 4, 0, table).empty());
    EXPECT_EQ(table, (std::set<std::string>{"PEAR"}));
    // Asking for exactly the three usable words fixes the result whatever the random order. Each
    // carries the id passed in, 2, and joins PEAR in the table, making four.
    auto three = sort->RandomGetWords(group, 3, 2, table);
    ASSERT_EQ(three.size(), 3u);
    std::set<std::string> got;
    for (auto& w : three) {
        EXPECT_EQ(w.id, 2);
        got.insert(w.word);
    }
    EXPECT_EQ(got, (std::set<std::string>{"APPLE", "PLUM", "KIWI"}));
    EXPECT_EQ(table.size(), 4u);
}
