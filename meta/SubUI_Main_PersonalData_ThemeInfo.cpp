/*
 * Turns one row of the pack table into typed values and answers the questions that depend on them:
 * whether the pack is locked, and where it is listed. The constructor reads the text cells, and
 * the rule cells and reward entries share ReadWordCount, which logs what it cannot read. The lock
 * state is not stored but worked out from the saved level on each call, so the listing order can
 * change between two sorts of the same packs.
 */
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool_Data.h"

namespace {

void LogBadCell(int packId, std::string_view column, std::string_view cell, std::string_view why) {
    qiv::LogError("LevelBagsConfig: pack " + std::to_string(packId) + " column " + std::string(column) +
                  " \"" + std::string(cell) + "\": " + std::string(why) + "; read as empty");
}

// "word=count": the word and the count; nullopt (logged) when there is no "=" or the count is not whole.
struct WordCount {
    // A view into the cell's text, so it must not outlive the row it was read from.
    std::string_view word;
    std::int32_t count = 0;
};
// Cuts at every "=" and uses the first two parts: "video=3" gives the word "video" and the count
// 3. The word is not checked here; each caller decides what an unknown one means.
std::optional<WordCount> ReadWordCount(std::string_view cell, int packId, std::string_view column) {
    const std::vector<std::string_view> parts = Tool_Data::Split(cell, '=');
    if (parts.size() < 2) {
        LogBadCell(packId, column, cell, "no \"=\"");
        return std::nullopt;
    }
    const std::optional<std::int32_t> count = Tool_Data::ParseInt(parts[1]);
    if (!count) {
        LogBadCell(packId, column, cell, "the count is not a whole number");
        return std::nullopt;
    }
    return WordCount{parts[0], *count};
}

}  // namespace

// An unreadable rule cell leaves its optional without a value. The reward differs: it has a value
// whenever its cell has text, so it can hold an empty list if no entry was readable.
SubUI_Main_PersonalData_ThemeInfo::SubUI_Main_PersonalData_ThemeInfo(const LevelBagsConfigData& row)
    : id(row.id),
      title(row.Title),
      levelCount(row.Count),
      backgroundId(row.BackgroundId),
      sorting(row.Sorting),
      gameModel(ParseGameModel(row.GameModel)) {
    describe.reserve(row.Describe.size());
    // The table writes a line break as a backslash followed by the letter n. Both characters
    // become one newline, and the extra step of i skips the n; a backslash at the very end is
    // copied as it is.
    for (std::size_t i = 0; i < row.Describe.size(); ++i) {
        if (row.Describe[i] == '\\' && i + 1 < row.Describe.size() && row.Describe[i + 1] == 'n') {
            describe += '\n';
            ++i;
        } else {
            describe += row.Describe[i];
        }
    }
    if (!row.Reward.empty()) reward = ParseReward(row.Reward, id);
    if (!row.Price.empty())
        if (auto wc = ReadWordCount(row.Price, id, "Price"))
            entryCondition = SubUI_Main_PersonalData_EntryCondition{
                wc->word == "video" ? SubUI_Main_PersonalData_EntryType::Video
                                    : SubUI_Main_PersonalData_EntryType::Gem,
                wc->count};
    if (!row.LimitedTimeFree.empty())
        if (auto wc = ReadWordCount(row.LimitedTimeFree, id, "LimitedTimeFree"))
            limitedTimeFree = SubUI_Main_PersonalData_LimitedTimeFree{
                wc->word == "everyday" ? SubUI_Main_PersonalData_TimeType::EveryDay
                                       : SubUI_Main_PersonalData_TimeType::Day,
                wc->count};
    // The word before "=" is not looked at, because Level is the sole unlock type; only the count
    // matters.
    if (!row.UnlockingConditions.empty())
        if (auto wc = ReadWordCount(row.UnlockingConditions, id, "UnlockingConditions"))
            unlockCondition =
                SubUI_Main_PersonalData_UnlockCondition{SubUI_Main_PersonalData_UnlockType::Level, wc->count};
}

// A pack without an unlock rule is open from the start. With a count of 30, level index 29 is
// still locked and 30 is open.
bool SubUI_Main_PersonalData_ThemeInfo::IsLock() const {
    return unlockCondition && unlockCondition->unlockType == SubUI_Main_PersonalData_UnlockType::Level &&
           Qiv_LocalData::GetInstance().GetCurLevel() < unlockCondition->count;
}

// Subtracting b from a's side puts the larger sorting first: 5 against 3 gives 3 - 5 = -2, so a
// lists before b.
int SubUI_Main_PersonalData_ThemeInfo::Compare(const SubUI_Main_PersonalData_ThemeInfo& a,
                                               const SubUI_Main_PersonalData_ThemeInfo& b) {
    const bool lockA = a.IsLock(), lockB = b.IsLock();
    if (lockA != lockB) return lockA ? 1 : -1;
    return b.sorting - a.sorting;
}

void SubUI_Main_PersonalData_ThemeInfo::Sort(std::vector<SubUI_Main_PersonalData_ThemeInfo*>& packs) {
    // The lock state is read once per pack: it comes from the save record, which sorting does not change.
    std::vector<std::pair<bool, SubUI_Main_PersonalData_ThemeInfo*>> keyed;
    keyed.reserve(packs.size());
    for (auto* p : packs) keyed.emplace_back(p->IsLock(), p);
    // This must give the same order as Compare. Unlocked 10, locked 50 and unlocked 20 end up as
    // 20, 10, 50. Equal packs must yield false both ways, as std::stable_sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return !x.first;
        return x.second->sorting > y.second->sorting;
    });
    for (std::size_t i = 0; i < packs.size(); ++i) packs[i] = keyed[i].second;
}

SubUI_Main_PersonalData_GameModel SubUI_Main_PersonalData_ThemeInfo::ParseGameModel(std::string_view cell) {
    using M = SubUI_Main_PersonalData_GameModel;
    if (cell == "association") return M::Association;
    if (cell == "collect") return M::Collect;
    if (cell == "sort") return M::Sort;
    if (cell == "trivia") return M::Trivia;
    if (cell == "wordsearch") return M::WordSearch;
    return M::Normal;
}

// "hint=2|gem=100" gives two entries, Hint 2 and then Gem 100. One bad entry does not cost the
// player the others.
std::vector<ResInfo> SubUI_Main_PersonalData_ThemeInfo::ParseReward(std::string_view cell, int packId,
                                                                    std::string_view column) {
    std::vector<ResInfo> out;
    if (cell.empty()) return out;
    for (std::string_view entry : Tool_Data::Split(cell, '|')) {
        if (entry.empty()) {
            // The whole cell is logged here, since the empty entry itself would show nothing;
            // ReadWordCount logs just the entry it was given.
            LogBadCell(packId, column, cell, "an empty entry");
            continue;
        }
        if (auto wc = ReadWordCount(entry, packId, column))
            out.emplace_back(wc->word == "hint" ? E_ResType::Hint : E_ResType::Gem, wc->count);
    }
    return out;
}

// Here packId is an index into dataArray, not a row id to search for, and log lines from
// ParseReward show that index.
std::vector<ResInfo> UI_OpenChest_GetLevelBagChestReward(int packId) {
    LevelBagsConfig* table = LevelBagsConfig::Instance();
    // The order of the tests matters: the table is checked before it is used, and a negative
    // position is refused before the cast would make it a huge one.
    if (!table || packId < 0 || static_cast<std::size_t>(packId) >= table->dataArray.size()) {
        qiv::LogError("LevelBagsConfig: no pack row at position " + std::to_string(packId) +
                      " for its chest");
        return {};
    }
    return SubUI_Main_PersonalData_ThemeInfo::ParseReward(
        table->dataArray[static_cast<std::size_t>(packId)].Reward, packId);
}
