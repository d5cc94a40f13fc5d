/*
 * Exercises the config tables, which are JSON arrays of rows looked up by id or by position, from
 * parsing up to the shared instances read from the assets. Small tables built from literals cover
 * lookups, duplicates and defaults, while the shipped tables are checked for row counts, unique
 * ids and consistent contents. The last test points the asset root at a scratch folder to follow
 * an instance through failed loads to a kept one. Errors are part of the contract, so most tests
 * capture the log just before the call that should write to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "framework/AssociationBackgroundMusicEffectConfig.h"
#include "framework/AssociationConfuseConfig.h"
#include "framework/BaseConfig.h"
#include "framework/ChapterBackgroundMusicEffectConfig.h"
#include "framework/CollectBackgroundMusicEffectConfig.h"
#include "framework/LevelBagsConfig.h"
#include "framework/LuckyLetterStatisticsConfig.h"
#include "framework/ThemeLevelBagBackgroundMusicEffectConfig.h"

namespace fs = std::filesystem;

namespace {

// A rejected JSON text marks the test as failed but does not stop it; the table is returned either
// way.
LevelBagsConfig TableOf(const char* json) {
    LevelBagsConfig table;
    EXPECT_TRUE(table.SetRows(qiv::Json::parse(json)));
    return table;
}

// Keeps only error lines, in the order logged, so that comparing the whole vector also proves that
// no further error was written.
std::vector<std::string> Errors(const qiv::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& [level, text] : log.lines())
        if (level == qiv::LogLevel::Error) out.push_back(text);
    return out;
}

// A scratch asset root with an ExcelConfigs folder.
class ScratchAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seed is 0 unless the tests are shuffled, so the same name can come back in the next
        // run; the folder is therefore emptied before use. The test name keeps the fixtures of
        // different tests apart.
        root = fs::temp_directory_path() /
               ("qiv_config_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "ExcelConfigs");
        qiv::Assets::SetRoot(root.string());
    }
    void TearDown() override {
        // The asset root is put back first, so that it no longer points at the folder when that is
        // deleted.
        qiv::Assets::Reset();
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // when this returns. A second write to the same table replaces the first.
    void Write(const std::string& table, const std::string& text) {
        std::ofstream(root / "ExcelConfigs" / (table + ".json")) << text;
    }
    fs::path root;
};

}  // namespace

TEST(BaseConfig, FirstDuplicateIdWinsAndTheLaterOneIsLogged) {
    auto table = TableOf(R"([{"id":1,"Title":"ONE"},{"id":2,"Title":"TWO"},{"id":2,"Title":"TWO AGAIN"},
                             {"id":3,"Title":"THREE"}])");
    qiv::LogCapture log;
    // The capture starts after the rows were set, so the duplicate is reported by this first
    // lookup, which builds the id map, and not by the parsing.
    const LevelBagsConfigData* row = table.GetDataByID(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Title, "TWO");
    EXPECT_EQ(Errors(log), std::vector<std::string>{"LevelBagsConfig 数据表id重复, id 2"});
    EXPECT_EQ(table.dataArray.size(), 4u);  // the later row stays in the array
    EXPECT_EQ(table.dataArray[2].Title, "TWO AGAIN");

    log.Clear();
    EXPECT_EQ(table.GetDataByID(3)->Title, "THREE");
    EXPECT_TRUE(log.lines().empty());  // the map is built once
}

TEST(BaseConfig, MissingIdIsLoggedAndGivesNothing) {
    auto table = TableOf(R"([{"id":1},{"id":2},{"id":3}])");
    qiv::LogCapture log;
    EXPECT_EQ(table.GetDataByID(99), nullptr);
    // A negative id is an ordinary miss, with the same message as 99.
    EXPECT_EQ(table.GetDataByID(-1), nullptr);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"LevelBagsConfig 数据表找不到id为 99 的数据!",
                                                     "LevelBagsConfig 数据表找不到id为 -1 的数据!"}));
}

TEST(BaseConfig, EmptyTableRebuildsItsMapOnEveryUse) {
    LevelBagsConfig table;
    qiv::LogCapture log;
    EXPECT_EQ(table.GetDataByID(0), nullptr);
    EXPECT_EQ(table.GetDataByID(0), nullptr);
    // Two misses give two messages: a miss is not remembered.
    EXPECT_EQ(log.Count("LevelBagsConfig 数据表找不到id为 0 的数据!"), 2);
    // While empty, the map is rebuilt on use: rows that arrive later are found.
    table.dataArray.push_back({});
    table.dataArray.back().id = 7;
    ASSERT_NE(table.GetDataByID(7), nullptr);
    EXPECT_EQ(table.DataDic().size(), 1u);
}

TEST(BaseConfig, RowsByPosition) {
    auto table = TableOf(R"([{"id":5,"Title":"A"},{"id":6,"Title":"B"}])");
    qiv::LogCapture log;
    EXPECT_EQ(table.GetDataByIndex(1)->Title, "B");
    // Two rows make 0 and 1 the valid positions, so 2 is the first one past the end. Like -1 it
    // gives null and one error.
    EXPECT_EQ(table.GetDataByIndex(2), nullptr);
    EXPECT_EQ(table.GetDataByIndex(-1), nullptr);
    EXPECT_EQ(Errors(log).size(), 2u);
    EXPECT_TRUE(log.Contains("LevelBagsConfig: no row at position 2"));
}

TEST(BaseConfig, FieldsReadByNameWithDefaults) {
    // Unknown keys are ignored; absent and mistyped fields keep their defaults.
    auto table =
        TableOf(R"([{"id":4,"Title":"SPRING","Count":6,"Sorting":"high","Extra":1,"GameModel":"sort"},
                             {"Title":"NO ID"}])");
    const auto& a = table.dataArray[0];
    EXPECT_EQ(a.id, 4);
    EXPECT_EQ(a.Title, "SPRING");
    EXPECT_EQ(a.Count, 6);
    // "high" is no number, so Sorting stays 0 and the rest of the row is still read.
    EXPECT_EQ(a.Sorting, 0);
    EXPECT_EQ(a.GameModel, "sort");
    EXPECT_EQ(a.Price, "");
    EXPECT_EQ(table.dataArray[1].id, 0);

    LevelBagsConfig other;
    // A single object is refused even though it would make a valid row; the top level must be an
    // array.
    EXPECT_FALSE(other.SetRows(qiv::Json::parse(R"({"id":1})")));
    EXPECT_TRUE(other.dataArray.empty());
}

TEST(BaseConfig, EveryShippedTableLoads) {
    qiv::LogCapture log;
    // Generic because every table has its own type. A null table ends only this call of the
    // lambda, so the remaining tables are still checked. A repeated id is left out of the map but
    // stays in the array, which makes the two sizes differ.
    auto check = [](auto* table, std::size_t minRows) {
        ASSERT_NE(table, nullptr);
        EXPECT_GE(table->dataArray.size(), minRows) << table->TableName();
        EXPECT_EQ(table->DataDic().size(), table->dataArray.size()) << table->TableName() << ": repeated ids";
    };
    check(ChapterBackgroundMusicEffectConfig::Instance(), 12);
    check(ThemeLevelBagBackgroundMusicEffectConfig::Instance(), 7);
    check(LuckyLetterStatisticsConfig::Instance(), 26);
    check(LevelBagsConfig::Instance(), 12);
    check(AssociationBackgroundMusicEffectConfig::Instance(), 3);
    check(CollectBackgroundMusicEffectConfig::Instance(), 3);
    check(AssociationConfuseConfig::Instance(), 1);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(LuckyLetterStatisticsConfig::Instance()->dataArray.size(), 26u);
    for (const auto& row : ChapterBackgroundMusicEffectConfig::Instance()->dataArray) {
        EXPECT_GT(row.Background, 0);
        EXPECT_FALSE(row.musicName.empty());
    }
    for (const auto& row : ThemeLevelBagBackgroundMusicEffectConfig::Instance()->dataArray) {
        EXPECT_GT(row.Background, 0);
        EXPECT_FALSE(row.musicName.empty());
    }
    // Pack ids are positions; an ordinary pack's title has a letter for every level.
    const auto& packs = LevelBagsConfig::Instance()->dataArray;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        // Ids start at 0 and have no gaps, so the row with id 3 is also the fourth row.
        EXPECT_EQ(packs[i].id, static_cast<int>(i));
        std::string letters;
        for (char c : packs[i].Title)
            if (c != ' ') letters += c;
        // Packs that name a GameModel are exempt. For the others spaces do not count: a title such
        // as "ONE TWO" would carry at most 6 levels.
        if (packs[i].GameModel.empty()) {
            EXPECT_GE(letters.size(), static_cast<std::size_t>(packs[i].Count)) << packs[i].Title;
        }
    }
    // Shares of the players who pick each letter: "n.n%" each, 100% in all.
    double shares = 0;
    for (const auto& row : LuckyLetterStatisticsConfig::Instance()->dataArray) {
        ASSERT_FALSE(row.Statistics.empty());
        EXPECT_EQ(row.Statistics.back(), '%') << row.Statistics;
        // The conversion stops at the percent sign, so "3.5%" adds 3.5.
        shares += std::stod(row.Statistics);
    }
    EXPECT_NEAR(shares, 100.0, 0.05);
}

TEST(BaseConfig, InstanceIsLoadedOnceAndKept) {
    auto* table = ChapterBackgroundMusicEffectConfig::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(ChapterBackgroundMusicEffectConfig::Instance(), table);
    EXPECT_EQ(table->GetDataByIndex(0)->Background, table->dataArray[0].Background);
}

TEST_F(ScratchAssets, MissingOrMalformedTableGivesNoInstanceAndIsTriedAgain) {
    qiv::LogCapture log;
    EXPECT_EQ(CollectBackgroundMusicEffectConfig::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("ExcelConfigs/CollectBackgroundMusicEffectConfig is missing"));

    // Cut off in the middle of a row, so it does not parse; the next text parses but has the wrong
    // shape. Neither failure is remembered, which is why the valid table below is picked up by the
    // very next call.
    Write("CollectBackgroundMusicEffectConfig", "[{\"id\":1,");
    EXPECT_EQ(CollectBackgroundMusicEffectConfig::Instance(), nullptr);
    Write("CollectBackgroundMusicEffectConfig", R"({"id":1})");
    EXPECT_EQ(CollectBackgroundMusicEffectConfig::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("not an array of rows"));

    Write("CollectBackgroundMusicEffectConfig", R"([{"id":1,"Background":3,"musicName":"BGM_Game1"}])");
    auto* table = CollectBackgroundMusicEffectConfig::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetDataByIndex(0)->musicName, "BGM_Game1");
    EXPECT_EQ(table->GetDataByIndex(0)->Background, 3);

    // Kept once loaded: a changed asset is not read again.
    Write("CollectBackgroundMusicEffectConfig", R"([])");
    EXPECT_EQ(CollectBackgroundMusicEffectConfig::Instance(), table);
}
