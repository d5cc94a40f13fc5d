/*
 * Checks how A/B level variants are assigned, remembered and looked up. Each scenario writes a
 * JSON table under a temporary asset root, fixes the roll and asks for levels, then compares the
 * answer with the variant id kept in the preferences. The singleton, the asset root and the
 * preferences are shared state, so the table is written before the instance is first touched.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "sdk/QivDTesting.h"
#include "support/TempDir.h"

namespace {

class ABLevelsTest : public ::testing::Test {
  protected:
    // A packaged table under a temporary asset root.
    void Table(const std::string& json) {
        dir.Write("config/ABLevel.json", json);
        qiv::Assets::SetRoot(dir.path());
    }
    // The roll belongs to the current instance, so the loop over cases has to install it again
    // after each engine reset.
    void RollAlways(int value) {
        QivDTesting::Instance().m_Roll = [value] { return value; };
    }
    // The fallback text tells an absent key from a stored "LOCAL", which is itself a valid
    // assignment.
    static std::string Stored() { return qiv::Prefs::Instance().GetString("USEDATE_ABLVID", "<none>"); }

    qiv::test::TempDir dir;
};

TEST_F(ABLevelsTest, TheRollAtTheStartLevelAssignsAndLaterLevelsFollowTheStoredVariant) {
    struct Case {
        int roll;
        bool test;
        const char* assigned;
        int indexAt8;
    };
    // Rolls above 50 assign B, so 51 passes and 50 does not, while test mode gives B even for a
    // roll of 1. At level 8 the index counts from the start level, 8 - 5 = 3; LOCAL stays at 0.
    const Case cases[] = {
        {51, false, "B", 3},    {100, false, "B", 3}, {50, false, "LOCAL", 0},
        {1, false, "LOCAL", 0}, {1, true, "B", 3},
    };
    for (const auto& c : cases) {
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        Table(R"({"ABLevel":[{"ID":"B","START":"5","RES_PATH":"ab/B"}]})");
        QivDTesting& ab = QivDTesting::Instance();
        RollAlways(c.roll);
        ab.SetTest(c.test);
        ABlevelObject at5 = ab.getABTestLevel(5);
        EXPECT_EQ(at5.ID, c.assigned) << c.roll;
        EXPECT_EQ(at5.INDEX, 0);
        EXPECT_EQ(Stored(), c.assigned);
        // No entry starts at level 8, so this answer comes from the stored id and not from a roll.
        ABlevelObject at8 = ab.getABTestLevel(8);
        EXPECT_EQ(at8.ID, c.assigned) << c.roll;
        EXPECT_EQ(at8.INDEX, c.indexAt8) << c.roll;
        // Only the table was written to the temporary root, with nothing under ab/B, so the level
        // has no data.
        EXPECT_TRUE(at8.Data.empty());
    }
}

TEST_F(ABLevelsTest, StartLevelsReadAsTruncatedNumbersAndOthersNeverMatch) {
    struct Case {
        const char* start;
        std::optional<int> level;
    };
    // Spaces and the fraction are dropped, so " 5.9 " gives 5, but one trailing letter rejects the
    // whole text. 1e99 and 99999999999 exceed the int range and give no level.
    const Case cases[] = {{"5", 5},
                          {"5.0", 5},
                          {" 5.9 ", 5},
                          {"-2", -2},
                          {"+7", 7},
                          {"", std::nullopt},
                          {"abc", std::nullopt},
                          {"5x", std::nullopt},
                          {"1e99", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(QivDTesting::StartLevel({"B", c.start, ""}), c.level) << c.start;

    // X comes first with an unreadable start; it has to be skipped with a log line without ending
    // the search for B.
    Table(R"({"ABLevel":[{"ID":"X","START":"abc"},{"ID":"B","START":"5.0"}]})");
    RollAlways(80);
    qiv::LogCapture log;
    EXPECT_EQ(QivDTesting::Instance().getABTestLevel(5).ID, "B");
    EXPECT_TRUE(log.Contains("variant X has no start level"));
}

TEST_F(ABLevelsTest, AStoredVariantTheTableNoLongerHasTurnsUndefinedForGood) {
    Table(R"({"ABLevel":[{"ID":"B","START":"5"}]})");
    qiv::Prefs::Instance().SetString("USEDATE_ABLVID", "GONE");
    QivDTesting& ab = QivDTesting::Instance();
    // The first lookup replaces GONE in the preferences, so level 9 then reads UNDIFIND back.
    EXPECT_EQ(ab.getABTestLevel(8).ID, "UNDIFIND");
    EXPECT_EQ(Stored(), "UNDIFIND");
    EXPECT_EQ(ab.getABTestLevel(9).ID, "UNDIFIND");
    // Only the start level rolls again.
    RollAlways(90);
    EXPECT_EQ(ab.getABTestLevel(5).ID, "B");
}

TEST_F(ABLevelsTest, WithoutAssignmentOrTableTheAnswerIsLocal) {
    // Nothing stored, no entry at the level.
    Table(R"({"ABLevel":[{"ID":"B","START":"5"}]})");
    EXPECT_EQ(QivDTesting::Instance().getABTestLevel(3).ID, "LOCAL");
    EXPECT_EQ(Stored(), "<none>");

    // No table at all: a stored variant is not consulted.
    qiv::Engine::Reset();
    qiv::test::TempDir empty;
    qiv::Assets::SetRoot(empty.path());
    qiv::Prefs::Instance().SetString("USEDATE_ABLVID", "B");
    EXPECT_EQ(QivDTesting::Instance().getABTestLevel(5).ID, "LOCAL");
    EXPECT_FALSE(QivDTesting::Instance().abLevelConfigs.has_value());
    EXPECT_EQ(Stored(), "B");

    // The reset writes LOCAL over the stored B even though no table is loaded.
    EXPECT_EQ(QivDTesting::Instance().resetABTestLevel().ID, "LOCAL");
    EXPECT_EQ(Stored(), "LOCAL");
}

TEST_F(ABLevelsTest, LoadingKeepsTheTableWhenTheAssetIsMissingOrBroken) {
    Table(R"({"ABLevel":[{"ID":"A","START":"3"},{"ID":"B","START":"5"}]})");
    QivDTesting& ab = QivDTesting::Instance();
    ab.getLocalABLevel();
    EXPECT_EQ(ab.getABLevelIndexByID("B"), 1);
    EXPECT_EQ(ab.getABLevelIndexByID("C"), -1);

    // The text is cut off inside the array. A load that dropped the old table before parsing would
    // lose B here.
    dir.Write("config/ABLevel.json", "{\"ABLevel\": [");
    qiv::LogCapture log;
    ab.getLocalABLevel();
    EXPECT_TRUE(log.Contains("not an A/B table"));
    EXPECT_EQ(ab.getABLevelIndexByID("B"), 1);

    qiv::test::TempDir empty;
    qiv::Assets::SetRoot(empty.path());
    ab.getLocalABLevel();
    EXPECT_EQ(ab.getABLevelIndexByID("A"), 0);
}

// Table is not called, so the asset root stays as the fixture found it and the packaged file is
// read.
TEST_F(ABLevelsTest, ThePackagedTableLoads) {
    QivDTesting& ab = QivDTesting::Instance();
    ab.getLocalABLevel();
    ASSERT_TRUE(ab.abLevelConfigs.has_value());
    EXPECT_EQ(ab.getABTestLevel(1).ID, "LOCAL");
}

}  // namespace
