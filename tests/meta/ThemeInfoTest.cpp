/*
 * Parses level-pack rows into Info objects and checks the fields, the lock state, the list order
 * and the chest reward read from the same reward text. Before each test the fixture resets the
 * engine, opens in-memory preferences and installs a player record at level 0, so a test that
 * depends on the level sets its own. The first four tests fill rows by hand; the last two walk the
 * shipped table and fail when its contents break the rules. A bad cell is expected to leave its
 * field empty or shortened and to be logged, so the log is captured around the parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Prefs.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_LocalData.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

using Info = SubUI_Main_PersonalData_ThemeInfo;
using Kind = SubUI_Main_PersonalData_GameModel;

namespace {

class ThemeInfo : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        SetLevel(0);
    }
    void TearDown() override { qiv::Engine::Reset(); }
    // Replaces the whole record, so its other fields return to their defaults. IsLock reads the
    // level from this shared instance, so packs built earlier see the change too.
    static void SetLevel(int level) {
        Qiv_LocalData record;
        record.m_Int_CurLevel = level;
        Qiv_LocalData::SetInstance(record);
    }
    // Sets only the id; tests rely on the untouched text columns reading as empty.
    static LevelBagsConfigData Row(int id = 4) {
        LevelBagsConfigData r;
        r.id = id;
        return r;
    }
    // "Gem 50 Hint 2" for a prize list.
    static std::string Text(const std::vector<ResInfo>& list) {
        std::string out;
        // Everything that is not a Hint prints as Gem, so a third resource type would not stand
        // out in the compared text.
        for (const ResInfo& r : list)
            out += std::string(out.empty() ? "" : " ") +
                   (r.m_E_ResType == E_ResType::Hint ? "Hint " : "Gem ") + std::to_string(r.m_Int_ResCount);
        return out;
    }
};

}  // namespace

TEST_F(ThemeInfo, CellsReadAsTheirRules) {
    struct Case {
        const char* what;
        const char* column;
        const char* cell;
        const char* expect;  // the parsed field as text; "none" for an empty one
        bool logged;
    };
    // Unknown words fall back silently: coins=30 reads as Gem and weekly=2 as Day. Kinds are
    // case-sensitive, so WordSearch gives 0 like an empty cell while wordsearch gives 5. A missing
    // = or a count that is not whole is logged and loses only that entry: hint|gem=5 still yields
    // Gem 5.
    const Case cases[] = {
        {"kind, capitals", "GameModel", "WordSearch", "kind 0", false},
        {"kind", "GameModel", "wordsearch", "kind 5", false},
        {"kind", "GameModel", "trivia", "kind 3", false},
        {"kind, empty", "GameModel", "", "kind 0", false},
        {"price, unknown word", "Price", "coins=30", "Gem 30", false},
        {"price", "Price", "video=1", "Video 1", false},
        {"price, empty", "Price", "", "none", false},
        {"price without =", "Price", "gem", "none", true},
        {"price not whole", "Price", "gem=2.5", "none", true},
        {"free, unknown word", "LimitedTimeFree", "weekly=2", "Day 2", false},
        {"free", "LimitedTimeFree", "everyday=1", "EveryDay 1", false},
        {"free not whole", "LimitedTimeFree", "day=x", "none", true},
        {"unlock", "UnlockingConditions", "level=12", "Level 12", false},
        {"unlock without =", "UnlockingConditions", "level", "none", true},
        {"reward, two in order", "Reward", "gem=50|hint=2", "Gem 50 Hint 2", false},
        {"reward, gold", "Reward", "gold=50", "Gem 50", false},
        {"reward, empty", "Reward", "", "none", false},
        {"reward, trailing |", "Reward", "hint=2|", "Hint 2", true},
        {"reward, entry without =", "Reward", "hint|gem=5", "Gem 5", true},
        {"reward, count not whole", "Reward", "hint=two|gem=5", "Gem 5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBagsConfigData row = Row(4);
        const std::string column = c.column;
        // The column text must match one of these five names exactly, here and in the reading
        // below; an unmatched name fills nothing and leaves got at "none".
        if (column == "GameModel") row.GameModel = c.cell;
        if (column == "Price") row.Price = c.cell;
        if (column == "LimitedTimeFree") row.LimitedTimeFree = c.cell;
        if (column == "UnlockingConditions") row.UnlockingConditions = c.cell;
        if (column == "Reward") row.Reward = c.cell;
        // The capture has to exist before Info is built, because the constructor does the parsing
        // and logging.
        qiv::LogCapture log;
        const Info info(row);
        std::string got = "none";
        // Printed as the enum's number, so reordering the enum changes the expected texts.
        if (column == "GameModel") got = "kind " + std::to_string(static_cast<int>(info.gameModel));
        if (column == "Price" && info.entryCondition)
            got = std::string(info.entryCondition->entryType == SubUI_Main_PersonalData_EntryType::Video
                                  ? "Video "
                                  : "Gem ") +
                  std::to_string(info.entryCondition->count);
        if (column == "LimitedTimeFree" && info.limitedTimeFree)
            got = std::string(info.limitedTimeFree->timeType == SubUI_Main_PersonalData_TimeType::EveryDay
                                  ? "EveryDay "
                                  : "Day ") +
                  std::to_string(info.limitedTimeFree->count);
        if (column == "UnlockingConditions" && info.unlockCondition)
            got = "Level " + std::to_string(info.unlockCondition->count);
        if (column == "Reward" && info.reward) got = Text(*info.reward);
        EXPECT_EQ(got, c.expect);
        // Checked in both directions: a bad cell must name its pack and column, and a good one
        // must not. The 4 is the row's id.
        EXPECT_EQ(log.Contains("pack 4 column " + column), c.logged);
    }
}

TEST_F(ThemeInfo, TextsAndNumbersAreCopiedAndLineBreaksPutIn) {
    LevelBagsConfigData row = Row(2);
    row.Title = "HARVEST FEAST";
    // The doubled backslashes put a backslash and an n into the cell, and the parse turns each
    // such pair into one line break. The backslash followed by a space must survive.
    row.Describe = "one\\ntwo\\nthree \\ back";
    row.Count = 8;
    row.BackgroundId = 5;
    row.Sorting = 70;
    const Info info(row);
    EXPECT_EQ(info.id, 2);
    EXPECT_EQ(info.title, "HARVEST FEAST");
    EXPECT_EQ(info.describe, "one\ntwo\nthree \\ back");
    EXPECT_EQ(info.levelCount, 8);
    EXPECT_EQ(info.backgroundId, 5);
    EXPECT_EQ(info.sorting, 70);
    EXPECT_FALSE(info.reward);
    EXPECT_FALSE(info.entryCondition);
}

TEST_F(ThemeInfo, LockFollowsTheCurrentLevelAtEveryCall) {
    LevelBagsConfigData never = Row(0), twelve = Row(1), none = Row(2);
    never.UnlockingConditions = "level=0";
    twelve.UnlockingConditions = "level=12";
    // Built once, before the loop moves the level, so a lock state cached at construction would
    // fail.
    const Info a(never), b(twelve), c(none);
    for (int level : {0, 5, 11, 12, 20}) {
        SCOPED_TRACE(level);
        SetLevel(level);
        EXPECT_FALSE(a.IsLock());
        // The bound is inclusive: level 11 is still locked, level 12 is open.
        EXPECT_EQ(b.IsLock(), level < 12);
        EXPECT_FALSE(c.IsLock());
    }
}

TEST_F(ThemeInfo, UnlockedFirstThenLargerSortingThenTableOrder) {
    SetLevel(4);
    // A negative unlock leaves the condition out, while 0 writes level=0; both must count as
    // unlocked.
    auto make = [](int id, int sorting, int unlock) {
        LevelBagsConfigData r;
        r.id = id;
        r.Sorting = sorting;
        if (unlock >= 0) r.UnlockingConditions = "level=" + std::to_string(unlock);
        return Info(r);
    };
    std::vector<Info> packs = {make(0, 10, 9),  // locked, high weight
                               make(1, 3, -1), make(2, 5, 2), make(3, 3, 4),
                               make(4, 10, 6), make(5, 3, 0), make(6, 5, -1)};
    EXPECT_LT(Info::Compare(packs[1], packs[0]), 0);  // unlocked 3 before locked 10
    EXPECT_EQ(Info::Compare(packs[1], packs[3]), 0);
    // A sort predicate has to be strict, so equal packs must give false in spite of being
    // interchangeable.
    EXPECT_FALSE(Info::ListsBefore(packs[1], packs[3]));
    std::vector<Info*> order;
    // Sorting moves these pointers and not the packs, so the vector must not grow while they are
    // in use.
    for (auto& p : packs) order.push_back(&p);
    Info::Sort(order);
    std::string ids;
    for (auto* p : order) ids += std::to_string(p->id);
    // At level 4, packs 0 and 4 need 9 and 6 and go last. Among the open ones, 2 and 6 weigh 5,
    // then 1, 3 and 5 weigh 3; ties keep table order.
    EXPECT_EQ(ids, "2613504");
}

TEST_F(ThemeInfo, EveryShippedRowParsesAndItsIdIsItsPosition) {
    qiv::Assets::Reset();
    qiv::LogCapture log;
    LevelBagsConfig* table = LevelBagsConfig::Instance();
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->dataArray.empty());
    for (std::size_t i = 0; i < table->dataArray.size(); ++i) {
        const LevelBagsConfigData& row = table->dataArray[i];
        SCOPED_TRACE(row.Title);
        // The chest reward is looked up by position, so an id that differs from it would point at
        // another pack's row.
        EXPECT_EQ(row.id, static_cast<int>(i));
        const Info info(row);
        // A filled cell must parse and an empty one must stay empty, so a malformed shipped cell
        // fails here as well as in the log check.
        EXPECT_EQ(info.reward.has_value(), !row.Reward.empty());
        EXPECT_EQ(info.entryCondition.has_value(), !row.Price.empty());
        EXPECT_EQ(info.limitedTimeFree.has_value(), !row.LimitedTimeFree.empty());
        EXPECT_EQ(info.unlockCondition.has_value(), !row.UnlockingConditions.empty());
        if (info.gameModel == Kind::Normal) {
            EXPECT_GT(info.levelCount, 0);
        }
    }
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
}

TEST_F(ThemeInfo, PackChestRewardIsReadFromTheRowAtThePackPosition) {
    qiv::Assets::Reset();
    LevelBagsConfig* table = LevelBagsConfig::Instance();
    ASSERT_NE(table, nullptr);
    for (std::size_t i = 0; i < table->dataArray.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(UI_OpenChest_GetLevelBagChestReward(static_cast<int>(i))),
                  Text(Info::ParseReward(table->dataArray[i].Reward, static_cast<int>(i))));
    }
    EXPECT_EQ(Text(Info::ParseReward("gold=50|hint=2", 0)), "Gem 50 Hint 2");
    // The unknown word counts as gems but stays its own entry: 7 and 1 are not added up.
    EXPECT_EQ(Text(Info::ParseReward("gem=7|lucky=1|hint=3", 0)), "Gem 7 Gem 1 Hint 3");
    qiv::LogCapture log;
    // The table's size is the first position past its end. Both this and -1 give an empty reward
    // and one log line each, hence the count of 2.
    EXPECT_TRUE(UI_OpenChest_GetLevelBagChestReward(static_cast<int>(table->dataArray.size())).empty());
    EXPECT_TRUE(UI_OpenChest_GetLevelBagChestReward(-1).empty());
    EXPECT_EQ(log.Count("no pack row"), 2);
}
