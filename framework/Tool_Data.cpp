/*
 * Turns a one-line level record into a LevelData, and answers small questions about cards and
 * level chests. ParsingLevelDataStr hands the text to ParseRecord, which cuts it with Split at
 * nested separators: commas between fields, "&" between entries, "|" between parts and "*" inside
 * a card. Numbers go through ParseInt, and cards through ParsingGetTargetInfo. The first broken
 * rule ends the parse, with its reason carried out through the error pointer, so a caller gets
 * either a complete level or none.
 */
#include "framework/Tool_Data.h"

#include <charconv>

#include "engine/core/Text.h"

#include "framework/LocalDataAccess.h"
#include "framework/Qiv_Config.h"

namespace {

constexpr std::size_t kPropCount = static_cast<std::size_t>(E_PropType::End);

// Returns false so that a check can report and leave in one statement; with a null error pointer
// the reason is dropped.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads an integer field; false (with the reason) when it is not a decimal integer.
bool ReadIntField(std::string_view text, const char* what, std::int32_t& out, std::string* error) {
    auto value = Tool_Data::ParseInt(text);
    if (!value) return Fail(error, std::string(what) + " " + Quote(text) + " is not a decimal integer");
    out = *value;
    return true;
}

// Fills the level field by field, so after a failure it may be half filled; the caller must then
// discard it. Fields beyond the ninth are ignored.
bool ParseRecord(std::string_view text, LevelData& level, std::string* error) {
    auto fields = Tool_Data::Split(text, ',');
    if (fields.size() < 6)
        return Fail(error, "the record has " + std::to_string(fields.size()) + " fields, at least 6 needed");

    // The play model first: it decides the step count.
    if (fields.size() >= 9) {
        // Read into a local first, because the number must be checked before it becomes a
        // GameModel. A record with fewer than nine fields keeps the default, Words.
        std::int32_t model = 0;
        if (!ReadIntField(fields[8], "play model", model, error)) return false;
        if (model != 0 && model != 1)
            return Fail(error, "play model " + std::to_string(model) + " is neither 0 nor 1");
        level.m_GameModel = static_cast<GameModel>(model);
    }

    level.m_Str_Word = std::string(fields[0]);
    level.m_Str_CharsPan = std::string(fields[1]);
    level.m_Str_HideCondition = std::string(fields[2]);
    // Letters are counted as characters, so a word or board must be well-formed UTF-8.
    if (!qiv::IsValidUtf8(fields[0]))
        return Fail(error, "the word " + Quote(fields[0]) + " is not valid UTF-8");
    if (!qiv::IsValidUtf8(fields[1]))
        return Fail(error, "the letter board " + Quote(fields[1]) + " is not valid UTF-8");
    // The limit counts characters, not bytes: ten two-byte letters take 20 bytes and still pass.
    // The UTF-8 check has to come before this count.
    if (qiv::Utf8Length(level.m_Str_CharsPan) > Tool_Data::kMaxBoardLetters)
        return Fail(error, "the letter board " + Quote(fields[1]) + " has more than 10 letters");

    auto flags = Tool_Data::Split(fields[3], '|');
    // This bound keeps the index below inside m_Array_PropState. A shorter list is fine: with
    // "1|0|1" the cards 0 and 2 are on and those from 3 up stay off.
    if (flags.size() > kPropCount)
        return Fail(error, "the card flags have " + std::to_string(flags.size()) + " parts, at most 13");
    for (std::size_t i = 0; i < flags.size(); ++i) level.m_Array_PropState[i] = flags[i] == "1";

    // An empty dictionary field has to be skipped here, since Split would turn it into one empty
    // entry, which fails the five-part check.
    if (!fields[4].empty()) {
        for (auto entry : Tool_Data::Split(fields[4], '&')) {
            auto parts = Tool_Data::Split(entry, '|');
            if (parts.size() < 5)
                return Fail(error, "the dictionary entry " + Quote(entry) + " has fewer than 5 parts");
            WordsInfo info;
            info.m_Bool_IsHideWords = parts[0] == "1";
            if (info.m_Bool_IsHideWords) ++level.hideWordCount;
            info.m_Str_Synonym = std::string(parts[2]);
            info.m_Str_Antonym = std::string(parts[3]);
            info.m_Str_Homonym = std::string(parts[4]);
            if (parts.size() >= 6) info.m_Str_Love = std::string(parts[5]);
            if (parts.size() >= 7) info.m_Str_Hate = std::string(parts[6]);
            if (parts.size() >= 8) info.m_Str_Need = std::string(parts[7]);
            // When a word appears twice, the later entry replaces the earlier information, but the
            // word keeps its first place in m_List_DictWords and is not listed again.
            auto [at, added] = level.m_Dict_WordsInfo.insert_or_assign(std::string(parts[1]), std::move(info));
            if (added) level.m_List_DictWords.push_back(at->first);
        }
    }

    // The word "CAT" needs three steps in the Words model, while "CAT|DOG" needs two in the
    // Picture model. An empty word in the Words model is refused below, because it needs 0 steps
    // and even an empty field splits into one.
    const std::size_t stepCount = level.m_GameModel == GameModel::Picture
                                      ? Tool_Data::Split(level.m_Str_Word, '|').size()
                                      : qiv::Utf8Length(level.m_Str_Word);
    auto steps = Tool_Data::Split(fields[5], '&');
    if (steps.size() != stepCount)
        return Fail(error, "field 5 has " + std::to_string(steps.size()) + " steps, the word " +
                               Quote(level.m_Str_Word) + " needs " + std::to_string(stepCount));
    level.m_Array_GetWordStep.resize(stepCount);
    for (std::size_t i = 0; i < stepCount; ++i) {
        auto parts = Tool_Data::Split(steps[i], '|');
        if (parts.size() < 3) return Fail(error, "the step " + Quote(steps[i]) + " has fewer than 3 parts");
        GetWordStep& step = level.m_Array_GetWordStep[i];
        step.m_Str_Words = std::string(parts[0]);
        // Part 0 is the word and part p goes to slot p - 1, so "CAT|1*A|3*B" gives two slots. No
        // more than four cards are read: a step with seven parts gets six slots, of which the last
        // two keep these defaults.
        step.m_Array_PropType.assign(parts.size() - 1, E_PropType::LuckyLetter);
        step.m_Array_PropStr.assign(parts.size() - 1, std::string());
        const std::size_t parsed = std::min<std::size_t>(parts.size(), 5);
        for (std::size_t p = 1; p < parsed; ++p) {
            if (!Tool_Data::ParsingGetTargetInfo(step.m_Array_PropType, step.m_Array_PropStr, p - 1,
                                                 parts[p]))
                return Fail(error, "the card of " + Quote(parts[p]) + " in the step " + Quote(steps[i]) +
                                       " is not a decimal integer");
            // ParsingGetTargetInfo accepts any integer as a card type, so the range is checked
            // here, before the value can be used as an index. End itself (13) is refused.
            auto type = static_cast<std::int32_t>(step.m_Array_PropType[p - 1]);
            if (type < 0 || type >= static_cast<std::int32_t>(kPropCount))
                return Fail(error, "the card " + std::to_string(type) + " in the step " + Quote(steps[i]) +
                                       " is outside 0..12");
        }
    }

    // A missing field keeps its default, but one that is present and empty fails, because ParseInt
    // refuses an empty text. The same holds for the map icon and the play model.
    if (fields.size() >= 7 && !ReadIntField(fields[6], "difficulty", level.m_Int_Difficult, error))
        return false;
    if (fields.size() >= 8) {
        std::int32_t icon = 0;
        if (!ReadIntField(fields[7], "map icon", icon, error)) return false;
        level.m_Int_ResIndex = static_cast<MapLevelResIconType>(icon);
    }
    return true;
}

}  // namespace

// The digits are checked before the conversion so that a lone sign or a second one, as in "+-5",
// is refused; once the plus is cut off, the conversion alone would read that as -5.
std::optional<std::int32_t> Tool_Data::ParseInt(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // std::from_chars takes a leading minus but no plus, so the plus is removed: "+7" becomes "7".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values that do not fit 32 bits end here, for example 2147483648.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> Tool_Data::Split(std::string_view text, char separator) {
    return qiv::Split(text, separator);
}

std::optional<LevelData> Tool_Data::ParsingLevelDataStr(std::string_view text, std::string* error) {
    LevelData level;
    if (!ParseRecord(text, level, error)) return std::nullopt;
    return level;
}

// Reads "1*ABC" as Synonym with the text "ABC", and "7" as Combine with an empty text; whatever
// follows a second "*" is ignored. Both arrays must already have the slot, as nothing is resized
// here.
bool Tool_Data::ParsingGetTargetInfo(std::vector<E_PropType>& types, std::vector<std::string>& texts,
                                     std::size_t slot, std::string_view target) {
    if (slot >= types.size() || slot >= texts.size()) return false;
    auto parts = Split(target, '*');
    auto type = ParseInt(parts[0]);
    if (!type) return false;
    types[slot] = static_cast<E_PropType>(*type);
    texts[slot] = parts.size() > 1 ? std::string(parts[1]) : std::string();
    return true;
}

// The texts differ from the enumerator names in places, such as "Similar" for Synonym, so one
// cannot be derived from the other.
std::string Tool_Data::GetPropName(E_PropType type) {
    switch (type) {
        case E_PropType::LuckyLetter:
            return "Lucky";
        case E_PropType::Synonym:
            return "Similar";
        case E_PropType::Antonym:
            return "Opposite";
        case E_PropType::Homonym:
            return "Homonym";
        case E_PropType::Mirror:
            return "Mirror";
        case E_PropType::Rotate:
            return "Rotate";
        case E_PropType::Separate:
            return "Separate";
        case E_PropType::Combine:
            return "Combine";
        case E_PropType::Love:
            return "Love";
        case E_PropType::Hate:
            return "Hate";
        case E_PropType::StrongSynonym:
            return "Hard Similar";
        case E_PropType::StrongAntonym:
            return "Hard Opposite";
        case E_PropType::Need:
            return "Need";
        default:
            return "";
    }
}

int Tool_Data::GetTargetLevelChest(int levelsPerChest, int chestsTaken, int levelCount) {
    // With 20 levels per chest and 100 levels, 2 chests taken give 40 < 100 and so 60; after 5
    // chests 100 < 100 fails and the result is -1. The product is widened to 64 bits so that it
    // cannot overflow in the comparison.
    if (static_cast<std::int64_t>(chestsTaken) * levelsPerChest < levelCount)
        return levelsPerChest * (chestsTaken + 1);
    return -1;
}

int Tool_Data::GetTargetLevelChest() {
    Qiv_Config* config = Qiv_Config::GetInstance();
    const auto& access = LocalDataAccess::Get();
    // GetLevelChestIndex is a callable that may be unset, so it is tested before the call; its
    // result serves as the number of chests taken.
    if (!config || !access.GetLevelChestIndex) return -1;
    return GetTargetLevelChest(config->m_Config_LevelChest.m_Int_LevelCount, access.GetLevelChestIndex(),
                               config->m_Int_LevelCount);
}
