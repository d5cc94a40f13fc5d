#pragma once
// Level records: the game-wide enumerations, the parsed level and its parts, the level-list entry, the
// level-chest setting, and the parser of the one-line level record.
//
// A record is up to nine comma-separated fields (no quoting, no trimming):
//   word, letter board, hide condition, card flags, word dictionary, steps[, difficulty[, map icon[, model]]]
// card flags   "1|0|1"                      one flag per E_PropType, "1" exactly is on (at most 13)
// dictionary   "hidden|KEY|syn|ant|hom[|love[|hate[|need]]]" entries joined by "&"
// steps        "WORD|type*text|type*text[|type*text[|type*text]]" joined by "&", one per letter (Words)
//              or per target word (Picture)
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/ResInfo.h"

// The magic cards; the numbers are stored in level records and the save record.
enum class E_PropType : std::int32_t {
    LuckyLetter = 0,
    Synonym = 1,
    Antonym = 2,
    Homonym = 3,
    Mirror = 4,
    Rotate = 5,
    Separate = 6,
    Combine = 7,
    Love = 8,
    Hate = 9,
    StrongSynonym = 10,
    StrongAntonym = 11,
    Need = 12,
    End = 13,  // count of card kinds
};

// The play model of a level.
enum class GameModel : std::int32_t {
    Words = 0,    // one puzzle word, one step per character
    Picture = 1,  // target words joined by "|", one step per target
};

// How the level screen was entered.
enum class GameEntrance : std::int32_t {
    Normal = 0,    // a main-line level from the map
    LevelBag = 1,  // a theme-pack level
};

// The reward icon the map shows on a level; a card icon is the E_PropType value plus 2.
enum class MapLevelResIconType : std::int32_t {
    Normal = 0,
    Key = 1,
    LuckyLetter = 2,
    Synonym = 3,
    Antonym = 4,
    Homonym = 5,
    Mirror = 6,
    Rotate = 7,
    Separate = 8,
    Combine = 9,
    Love = 10,
    Hate = 11,
    StrongSynonym = 12,
    StrongAntonym = 13,
    Need = 14,
};

// One entry of a level's word dictionary. Love, hate and need are unset when the entry does not carry
// them, which is not the same as an empty part.
struct WordsInfo {
    bool m_Bool_IsHideWords = false;
    std::string m_Str_Synonym;
    std::string m_Str_Antonym;
    std::string m_Str_Homonym;
    std::optional<std::string> m_Str_Love;
    std::optional<std::string> m_Str_Hate;
    std::optional<std::string> m_Str_Need;
};

// One solution step: the word to type, then the cards to apply in order with the letters each acts on.
// Both arrays have one slot fewer than the step has "|"-parts; an unfilled slot is LuckyLetter with no text.
struct GetWordStep {
    std::string m_Str_Words;
    std::vector<E_PropType> m_Array_PropType;
    std::vector<std::string> m_Array_PropStr;
};

// One parsed level. Shared and read-only once cached.
struct LevelData {
    std::string m_Str_Word;
    std::string m_Str_CharsPan;
    std::string m_Str_HideCondition;
    std::array<bool, static_cast<std::size_t>(E_PropType::End)> m_Array_PropState{};
    std::vector<GetWordStep> m_Array_GetWordStep;
    std::unordered_map<std::string, WordsInfo> m_Dict_WordsInfo;
    // The dictionary's words in the record's order, each once.
    std::vector<std::string> m_List_DictWords;
    std::int32_t m_Int_Difficult = 0;  // 0 normal, 1 hard, 2 super hard
    MapLevelResIconType m_Int_ResIndex = MapLevelResIconType::Normal;
    GameModel m_GameModel = GameModel::Words;
    std::int32_t hideWordCount = 0;

    bool HasProp(E_PropType type) const {
        auto i = static_cast<std::size_t>(type);
        return i < m_Array_PropState.size() && m_Array_PropState[i];
    }
};

// One packaged main-line record of the level list.
struct LevelInfo {
    std::int32_t m_Int_Id = 0;  // plain level: its index; lucky-letter variant: that index + 1
    std::int32_t m_Int_ChapterIndex = 0;
    std::int32_t m_Int_LevelIndex = 0;
    std::optional<std::string> m_Str_LuckyLetters;  // unset for a two-part name
    std::string m_Str_LevelConfig;
    std::string m_Str_AssetName;  // the asset's name, for error lines
};

// Levels per level chest and the chest's prizes.
struct LevelChestConfig {
    std::int32_t m_Int_LevelCount = 0;
    std::vector<ResInfo> m_List_ResInfo;
};

class Tool_Data {
  public:
    static constexpr std::size_t kMaxBoardLetters = 10;

    // Parses and checks one record. On a record that breaks the grammar the result is empty and `error`
    // (when given) says why.
    static std::optional<LevelData> ParsingLevelDataStr(std::string_view text, std::string* error = nullptr);

    // Parses one step target "type*text" into a slot of the two parallel arrays; false when the type is
    // not a decimal integer (the slot is then left as it was).
    static bool ParsingGetTargetInfo(std::vector<E_PropType>& types, std::vector<std::string>& texts,
                                     std::size_t slot, std::string_view target);

    // The card's display name; the empty text for a value outside 0..12.
    static std::string GetPropName(E_PropType type);

    // The level count at which the next level chest opens, or -1 when none is left.
    static int GetTargetLevelChest(int levelsPerChest, int chestsTaken, int levelCount);
    // The same from the configuration and the save record; -1 while either is missing.
    static int GetTargetLevelChest();

    // A decimal integer (optional sign, digits, nothing else).
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    // Splits at every occurrence of the separator; empty parts count, so "" gives one empty part.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};
