#pragma once
// The theme packs of the events page as the game reads them from the pack table (LevelBagsConfig): the pack
// kind, the entry price, the free-entry rule and the unlock rule parsed from their cells, the lock test and
// the listing order. The events page names these types SubUI_Main_PersonalData::ThemeInfo and so on.
//
//   SubUI_Main_PersonalData_ThemeInfo info(*LevelBagsConfig::Instance()->GetDataByID(3));
//   if (!info.IsLock() && info.gameModel == SubUI_Main_PersonalData_GameModel::Trivia) OpenTrivia();
//
// A cell that cannot be read (a filled rule without "=", a count that is not a whole number, an empty reward
// entry) is logged with the pack id and the column and reads as empty; in the reward only that entry is
// skipped. An unknown word is no error: it gives the column's default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LevelBagsConfig.h"
#include "framework/ResInfo.h"

// The kind of a pack: a pack of puzzle levels or one of the mini-games. Not the level's play model
// (GameModel of the level records).
enum class SubUI_Main_PersonalData_GameModel : std::int32_t {
    Normal = 0,
    Association = 1,
    Collect = 2,
    Trivia = 3,
    Sort = 4,
    WordSearch = 5,
};

// How a pack is bought: with coins, or by watching a rewarded video.
enum class SubUI_Main_PersonalData_EntryType : std::int32_t { Gem = 0, Video = 1 };
// Free for n days from the first showing, or one free entry a day.
enum class SubUI_Main_PersonalData_TimeType : std::int32_t { Day = 0, EveryDay = 1 };
enum class SubUI_Main_PersonalData_UnlockType : std::int32_t { Level = 0 };

struct SubUI_Main_PersonalData_EntryCondition {
    SubUI_Main_PersonalData_EntryType entryType = SubUI_Main_PersonalData_EntryType::Gem;
    std::int32_t count = 0;  // the coin price of the whole pack
};

struct SubUI_Main_PersonalData_LimitedTimeFree {
    SubUI_Main_PersonalData_TimeType timeType = SubUI_Main_PersonalData_TimeType::Day;
    std::int32_t count = 0;  // days free, for Day
};

struct SubUI_Main_PersonalData_UnlockCondition {
    SubUI_Main_PersonalData_UnlockType unlockType = SubUI_Main_PersonalData_UnlockType::Level;
    std::int32_t count = 0;  // the current level index that opens the pack
};

class SubUI_Main_PersonalData_ThemeInfo {
  public:
    std::int32_t id = 0;
    std::string title;
    std::string describe;  // with its line breaks
    std::int32_t levelCount = 0;
    std::optional<std::vector<ResInfo>> reward;
    std::optional<SubUI_Main_PersonalData_EntryCondition> entryCondition;
    std::int32_t backgroundId = 0;
    std::optional<SubUI_Main_PersonalData_LimitedTimeFree> limitedTimeFree;
    std::int32_t sorting = 0;
    std::optional<SubUI_Main_PersonalData_UnlockCondition> unlockCondition;
    SubUI_Main_PersonalData_GameModel gameModel = SubUI_Main_PersonalData_GameModel::Normal;

    SubUI_Main_PersonalData_ThemeInfo() = default;
    explicit SubUI_Main_PersonalData_ThemeInfo(const LevelBagsConfigData& row);

    // Locked while the player's current level index is below the pack's unlock level; asked afresh each time.
    bool IsLock() const;

    // The listing order: an unlocked pack before a locked one, then the larger sorting first. Negative when a
    // lists before b, positive when b lists before a, 0 when neither.
    static int Compare(const SubUI_Main_PersonalData_ThemeInfo& a,
                       const SubUI_Main_PersonalData_ThemeInfo& b);
    // Strict form of Compare for sorting.
    static bool ListsBefore(const SubUI_Main_PersonalData_ThemeInfo& a,
                            const SubUI_Main_PersonalData_ThemeInfo& b) {
        return Compare(a, b) < 0;
    }
    // Sorts into the listing order; packs that compare equal keep their order.
    static void Sort(std::vector<SubUI_Main_PersonalData_ThemeInfo*>& packs);

    // The pack kind of a GameModel cell ("association", "collect", "sort", "trivia", "wordsearch", exactly;
    // anything else is Normal).
    static SubUI_Main_PersonalData_GameModel ParseGameModel(std::string_view cell);
    // The prizes of a Reward cell in text order: "hint" gives hints, every other word coins. Unreadable
    // entries are logged under the pack id and column and skipped.
    static std::vector<ResInfo> ParseReward(std::string_view cell, int packId,
                                            std::string_view column = "Reward");
};

// The prizes of the pack chest: the Reward cell of the pack row at position packId, read as ParseReward does.
// Empty (logged) when the table or the row is missing.
std::vector<ResInfo> UI_OpenChest_GetLevelBagChestReward(int packId);
