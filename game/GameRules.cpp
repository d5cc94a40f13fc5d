/*
 * Holds the rules of play as functions that take their state as arguments: matching letters to the
 * puzzle word, working out what a card does to the typed word, recording steps, following hints,
 * saving wins, choosing a level's look and computing positions. A card's path runs from the
 * candidate functions and CanCardAct to the function that builds the new word, then to MakeStep
 * and NextHintStep. An empty string, an empty optional or -1 stands for no result. Functions
 * taking a non-const reference, such as the completion flags or the saved data, change the
 * caller's copy.
 */
#include "game/GameRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "framework/ChapterBackgroundMusicEffectConfig.h"
#include "framework/Qiv_Config.h"
#include "framework/ThemeLevelBagBackgroundMusicEffectConfig.h"

namespace {

bool InWord(std::string_view word, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < word.size();
}

// The index must already have passed InWord. The replacement may be longer than the one letter it
// displaces, which is how SeparateWord lengthens the word.
std::string Replace(std::string_view word, int index, std::string_view with) {
    std::string out(word);
    out.replace(static_cast<std::size_t>(index), 1, with);
    return out;
}

}  // namespace

// ---- Letter collection ----

int GameRules::GetNoCompleteWordIndex(std::string_view puzzle, const std::vector<bool>& complete,
                                      char letter) {
    // Flags missing from a short list count as not yet complete, so the search works before the
    // list has been sized to the puzzle.
    for (std::size_t j = 0; j < puzzle.size(); ++j) {
        bool done = j < complete.size() && complete[j];
        if (puzzle[j] == letter && !done) return static_cast<int>(j);
    }
    return -1;
}

std::vector<GameRules::LetterFlight> GameRules::ExecuteInputWords(std::string_view typed,
                                                                  std::string_view puzzle,
                                                                  std::vector<bool>& complete) {
    if (complete.size() < puzzle.size()) complete.resize(puzzle.size(), false);
    std::vector<LetterFlight> flights;
    std::size_t i = 0;
    // After a match i stays put, so one typed letter fills every open place it fits. For the
    // puzzle LEVEL, a typed E gives the pairs 0,1 and 0,3 before i moves on. The loop ends because
    // each match closes one place.
    while (i < typed.size()) {
        int j = GetNoCompleteWordIndex(puzzle, complete, typed[i]);
        if (j < 0) {
            ++i;
            continue;
        }
        complete[static_cast<std::size_t>(j)] = true;
        flights.push_back({static_cast<int>(i), j});
    }
    return flights;
}

// The pairs run from board button to puzzle position. The inner loop has no break, so one active
// button can serve several open places; once filled, a place is closed to later buttons with the
// same letter. A button without an entry in active is treated as inactive.
std::vector<GameRules::LetterFlight> GameRules::GetKeyboardAreaLetters(std::string_view letters,
                                                                       const std::vector<bool>& active,
                                                                       std::string_view puzzle,
                                                                       std::vector<bool>& complete) {
    if (complete.size() < puzzle.size()) complete.resize(puzzle.size(), false);
    std::vector<LetterFlight> flights;
    for (std::size_t b = 0; b < letters.size(); ++b) {
        if (b >= active.size() || !active[b]) continue;
        for (std::size_t j = 0; j < puzzle.size(); ++j) {
            if (complete[j] || puzzle[j] != letters[b]) continue;
            complete[j] = true;
            flights.push_back({static_cast<int>(b), static_cast<int>(j)});
        }
    }
    return flights;
}

// An empty list counts as complete, so the flags have to be sized to the puzzle before the answer
// means anything.
bool GameRules::IsGameComplete(const std::vector<bool>& complete) {
    return std::all_of(complete.begin(), complete.end(), [](bool b) { return b; });
}

int GameRules::FirstNoComplete(const std::vector<bool>& complete) {
    for (std::size_t i = 0; i < complete.size(); ++i)
        if (!complete[i]) return static_cast<int>(i);
    return -1;
}

// Pairs each letter of the word with a button of its own, the first free one on the board. ALL
// over the buttons L, A, L gives 0,1 then 1,0 then 2,2. A letter without a free button is left
// out, so a result shorter than the word means it cannot be typed in full.
std::vector<GameRules::LetterFlight> GameRules::ChooseTypingButtons(std::string_view word,
                                                                    std::string_view letters,
                                                                    const std::vector<bool>& onBoard) {
    std::vector<bool> taken(letters.size(), false);
    std::vector<LetterFlight> chosen;
    for (std::size_t j = 0; j < word.size(); ++j) {
        for (std::size_t b = 0; b < letters.size(); ++b) {
            if (taken[b] || letters[b] != word[j] || b >= onBoard.size() || !onBoard[b]) continue;
            taken[b] = true;
            chosen.push_back({static_cast<int>(j), static_cast<int>(b)});
            break;
        }
    }
    return chosen;
}

// ---- Hidden words and picture stages ----

bool GameRules::IsHiddenWord(const LevelData& level, std::string_view typed) {
    auto it = level.m_Dict_WordsInfo.find(std::string(typed));
    return it != level.m_Dict_WordsInfo.end() && it->second.m_Bool_IsHideWords;
}

std::vector<std::string> GameRules::SplitTargetWords(std::string_view levelWord) {
    std::vector<std::string> targets;
    for (auto part : Tool_Data::Split(levelWord, '|')) targets.emplace_back(part);
    return targets;
}

bool GameRules::MatchesStage(const std::vector<std::string>& targets, int stage, std::string_view typed) {
    return stage >= 0 && static_cast<std::size_t>(stage) < targets.size() &&
           targets[static_cast<std::size_t>(stage)] == typed;
}

// ---- Magic cards ----

const std::array<E_PropType, 13>& GameRules::CardBarOrder() {
    static const std::array<E_PropType, 13> kOrder = {
        E_PropType::LuckyLetter, E_PropType::Love,     E_PropType::StrongSynonym, E_PropType::StrongAntonym,
        E_PropType::Synonym,     E_PropType::Antonym,  E_PropType::Homonym,       E_PropType::Mirror,
        E_PropType::Rotate,      E_PropType::Separate, E_PropType::Combine,       E_PropType::Hate,
        E_PropType::Need};
    return kOrder;
}

// The order comes from CardBarOrder, not from the level, so a card type missing from that table
// would never appear in the bar.
std::vector<E_PropType> GameRules::GetCardBar(const LevelData& level) {
    std::vector<E_PropType> bar;
    for (E_PropType type : CardBarOrder())
        if (level.HasProp(type)) bar.push_back(type);
    return bar;
}

bool GameRules::IsChangingWordsCard(E_PropType type) {
    switch (type) {
        case E_PropType::Synonym:
        case E_PropType::Antonym:
        case E_PropType::Homonym:
        case E_PropType::Love:
        case E_PropType::Hate:
        case E_PropType::Need:
            return true;
        default:
            return false;
    }
}

// Every type accepted here needs a case in GetCardWord, because CanCardAct sends these types there
// and takes an empty answer as a refusal.
bool GameRules::IsWordCard(E_PropType type) {
    return IsChangingWordsCard(type) || type == E_PropType::StrongSynonym ||
           type == E_PropType::StrongAntonym;
}

// Folds the hard cards into their plain forms. MakeStep compares types exactly, so recording
// through this makes the same change by either card count as one step.
E_PropType GameRules::RecordedType(E_PropType type) {
    if (type == E_PropType::StrongSynonym) return E_PropType::Synonym;
    if (type == E_PropType::StrongAntonym) return E_PropType::Antonym;
    return type;
}

// An empty result covers three cases alike: a typed word the level does not know, a word with no
// entry for this card, and a card that does not work on whole words.
std::string GameRules::GetCardWord(const LevelData& level, std::string_view typed, E_PropType type) {
    auto it = level.m_Dict_WordsInfo.find(std::string(typed));
    if (it == level.m_Dict_WordsInfo.end()) return "";
    const WordsInfo& info = it->second;
    switch (type) {
        case E_PropType::Synonym:
        case E_PropType::StrongSynonym:
            return info.m_Str_Synonym;
        case E_PropType::Antonym:
        case E_PropType::StrongAntonym:
            return info.m_Str_Antonym;
        case E_PropType::Homonym:
            return info.m_Str_Homonym;
        case E_PropType::Love:
            return info.m_Str_Love.value_or("");
        case E_PropType::Hate:
            return info.m_Str_Hate.value_or("");
        case E_PropType::Need:
            return info.m_Str_Need.value_or("");
        default:
            return "";
    }
}

// Lists the positions whose letter the card can change. No match gives an empty optional, never an
// empty list, so a caller holding a value can read its first element.
std::optional<std::vector<int>> GameRules::GetLetterCandidates(const Qiv_Config& config,
                                                               std::string_view typed, E_PropType type) {
    std::vector<int> list;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        bool hit = false;
        if (type == E_PropType::Mirror) hit = config.m_Dict_MirrorWords.count(c) > 0;
        if (type == E_PropType::Rotate) hit = config.m_Dict_RotateWords.count(c) > 0;
        if (type == E_PropType::Separate) hit = config.m_Dict_SeparateWords.count(c) > 0;
        if (hit) list.push_back(static_cast<int>(i));
    }
    if (list.empty()) return std::nullopt;
    return list;
}

// The list is flat: positions 0 and 1 form the first pair, 2 and 3 the next, with the left letter
// first in each. Pairs with an equal key are offered once, so if D joins with D, the word DDD
// gives only 0,1 and not 0,2 or 1,2.
std::optional<std::vector<int>> GameRules::GetCombineCandidates(const Qiv_Config& config,
                                                                std::string_view typed) {
    std::vector<int> list;
    std::vector<Qiv_Config::CombineKey> seen;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        for (std::size_t j = i + 1; j < typed.size(); ++j) {
            auto key = Qiv_Config::MakeCombineKey(typed[i], typed[j]);
            if (!config.m_Dict_CombineWords.count(key)) continue;
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            list.push_back(static_cast<int>(i));
            list.push_back(static_cast<int>(j));
        }
    }
    if (list.empty()) return std::nullopt;
    return list;
}

bool GameRules::CanCardAct(const Qiv_Config& config, const LevelData& level, std::string_view typed,
                           E_PropType type) {
    if (IsWordCard(type)) return !GetCardWord(level, typed, type).empty();
    switch (type) {
        case E_PropType::Mirror:
        case E_PropType::Rotate:
        case E_PropType::Separate:
            return GetLetterCandidates(config, typed, type).has_value();
        case E_PropType::Combine:
            return GetCombineCandidates(config, typed).has_value();
        default:
            return false;
    }
}

// An empty result means there is nothing to refuse here. The empty word is tested first, so it
// gets its own message even for a hard card. Three letters are too few for the hard cards and four
// are enough.
std::string GameRules::RefusalBanner(E_PropType type, std::string_view typed) {
    if (typed.empty()) return "No letters here, there should be at least one letter.";
    if (typed.size() <= 3 && type == E_PropType::StrongSynonym)
        return "The hard Similar card can only be used when the length of words is greater or equal to 4.";
    if (typed.size() <= 3 && type == E_PropType::StrongAntonym)
        return "The hard Opposite card can only be used when the length of words is greater or equal to 4.";
    return "";
}

std::optional<GameRules::LetterChange> GameRules::MirrorWord(const Qiv_Config& config, std::string_view typed,
                                                             int index) {
    // A config answer of zero means the letter has no mirror form. The last value of the change is
    // 0 because only one letter comes out; SeparateWord is the one that fills it.
    if (!InWord(typed, index)) return std::nullopt;
    char to = config.GetMirrorWord(typed[static_cast<std::size_t>(index)]);
    if (!to) return std::nullopt;
    return LetterChange{Replace(typed, index, std::string(1, to)), to, 0};
}

std::optional<GameRules::LetterChange> GameRules::RotateWord(const Qiv_Config& config, std::string_view typed,
                                                             int index) {
    if (!InWord(typed, index)) return std::nullopt;
    char to = config.GetRotateWord(typed[static_cast<std::size_t>(index)]);
    if (!to) return std::nullopt;
    return LetterChange{Replace(typed, index, std::string(1, to)), to, 0};
}

std::optional<GameRules::LetterChange> GameRules::SeparateWord(const Qiv_Config& config,
                                                               std::string_view typed, int index) {
    if (!InWord(typed, index)) return std::nullopt;
    std::string parts = config.GetSeparateWords(typed[static_cast<std::size_t>(index)]);
    // Only a split into exactly two letters is accepted, since the change has room for two. The
    // word grows by one: if B splits into DD, then BE at index 0 becomes DDE.
    if (parts.size() != 2) return std::nullopt;
    return LetterChange{Replace(typed, index, parts), parts[0], parts[1]};
}

std::optional<GameRules::LetterChange> GameRules::CombineWord(const Qiv_Config& config,
                                                              std::string_view typed, int a, int b) {
    // Needs a to be left of b, the order GetCombineCandidates produces; equal or swapped positions
    // are refused.
    if (!InWord(typed, a) || !InWord(typed, b) || a >= b) return std::nullopt;
    char joined =
        config.GetCombineWord(typed[static_cast<std::size_t>(a)], typed[static_cast<std::size_t>(b)]);
    if (!joined) return std::nullopt;
    std::string word(typed);
    // Erasing the right letter first keeps a valid. If D and D give B, then CDAD with 1 and 3
    // becomes CDA and then CBA.
    word.erase(static_cast<std::size_t>(b), 1);
    word[static_cast<std::size_t>(a)] = joined;
    return LetterChange{word, joined, 0};
}

std::string GameRules::MirrorClipName(char from, char to) {
    // The prefix has to be a std::string before the letter is added, as adding a char to a literal
    // would move the pointer instead. J to L gives Props_Mirror_JtoL.
    return std::string("Props_Mirror_") + from + "to" + to;
}

std::string GameRules::MirrorFigureName(char from, char to) {
    return std::string("mirror") + from + "to" + to;
}

bool GameRules::MirrorUsesFigure(char to) {
    return to == 'L' || to == 'J';
}

// Only L and J, the letters MirrorUsesFigure accepts, have a delay; keep the two functions in
// step.
float GameRules::MirrorHammerDelay(char to) {
    return to == 'L' ? 0.5f : to == 'J' ? 0.8f : 0.0f;
}

std::string GameRules::RotateClipName(char from, char to) {
    return std::string("Props_Rotate_") + from + "to" + to;
}

// G gives CutVerticalG and B gives CutHorizontalB. The two letter sets do not overlap, so the
// second test cannot overwrite the first; a letter in neither set gives a name that is just the
// letter.
std::string GameRules::SeparateAnimationName(char letter) {
    constexpr std::string_view kVertical = "GMNUW";
    constexpr std::string_view kHorizontal = "BEFPY";
    std::string prefix;
    if (kVertical.find(letter) != std::string_view::npos) prefix = "CutVertical";
    if (kHorizontal.find(letter) != std::string_view::npos) prefix = "CutHorizontal";
    return prefix + letter;
}

// The names spell the two parts rather than the result, so they cannot be built from the joined
// letter and need this table.
std::string GameRules::CombineAnimationName(char joined) {
    switch (joined) {
        case 'B':
            return "hechengD+D";
        case 'E':
            return "hechengC+C";
        case 'F':
            return "hechengC+I";
        case 'G':
            return "hechengC+J";
        case 'M':
            return "hechengN+I";
        case 'P':
            return "hechengD+I";
        case 'U':
            return "hechengI+J";
        case 'W':
            return "hechengV+V";
        case 'Y':
            return "hechengV+I";
        default:
            return "";
    }
}

std::string GameRules::WordCardClipName(E_PropType type) {
    switch (type) {
        case E_PropType::Synonym:
            return "Props_Synonym";
        case E_PropType::Antonym:
            return "Props_Antonym";
        case E_PropType::Homonym:
            return "Props_Homonym";
        case E_PropType::StrongSynonym:
            return "Props_Synonym_Hard";
        case E_PropType::StrongAntonym:
            return "Props_Antonym_Hard";
        case E_PropType::Need:
            return "Props_Need";
        default:
            return "";
    }
}

std::string GameRules::CardSound(E_PropType type) {
    switch (type) {
        case E_PropType::LuckyLetter:
            return "LuckyCardUse";
        case E_PropType::Synonym:
        case E_PropType::Antonym:
        case E_PropType::Homonym:
        case E_PropType::StrongSynonym:
        case E_PropType::StrongAntonym:
        case E_PropType::Need:
            return "GeneralCardUse";
        case E_PropType::Mirror:
            return "MirrorCardUse";
        case E_PropType::Rotate:
            return "RotateCardUse";
        case E_PropType::Separate:
            return "SeparateCardUse";
        case E_PropType::Combine:
            return "CombineCardUse";
        case E_PropType::Love:
            return "love";
        case E_PropType::Hate:
            return "hate";
        default:
            return "";
    }
}

float GameRules::CardSettleTime(E_PropType type) {
    switch (type) {
        case E_PropType::Mirror:
        case E_PropType::Rotate:
            return 0.1f;
        case E_PropType::Separate:
            return 0.3f;
        case E_PropType::Combine:
            return 0.2f;
        default:
            return 0.4f;
    }
}

// ---- Step records ----

std::string GameRules::ShowGainText(std::string_view gain, std::string_view levelWord) {
    std::string out;
    // Each matching letter gets its own pair of tags, so the result is for display only;
    // comparisons need the plain text that MakeStep stores beside it.
    for (char c : gain) {
        if (levelWord.find(c) != std::string_view::npos) {
            out += "<color=#1c9812>";
            out += c;
            out += "</color>";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<GameCardOperationRecord> GameRules::MakeStep(
    const std::vector<GameCardOperationRecord>& records, const std::string& input, E_PropType type,
    const std::string& gain, bool hidden, std::string_view levelWord) {
    // An ordinary step is refused when the same input, result and card are already recorded.
    // Hidden words skip this test, so a caller that wants each one listed once has to check for
    // itself. The function does not append; the caller adds the returned record.
    if (!hidden) {
        for (const auto& r : records)
            if (r.m_Str_InputText == input && r.m_Str_GainText == gain && r.m_E_ProType == type)
                return std::nullopt;
    }
    GameCardOperationRecord record;
    record.m_Str_InputText = input;
    record.m_E_ProType = type;
    record.m_Str_GainText = gain;
    record.m_Str_ShowGainText = hidden ? gain : ShowGainText(gain, levelWord);
    record.m_Bool_HiddenWord = hidden;
    return record;
}

bool GameRules::HasLuckyLetterStep(const std::vector<GameCardOperationRecord>& records) {
    return std::any_of(records.begin(), records.end(),
                       [](const auto& r) { return r.m_E_ProType == E_PropType::LuckyLetter; });
}

// ---- Hints ----

bool GameRules::HintHasCard(const GetWordStep& step, int hintStep) {
    return hintStep >= 0 && static_cast<std::size_t>(hintStep) < step.m_Array_PropType.size() &&
           step.m_Array_PropType[static_cast<std::size_t>(hintStep)] != E_PropType::LuckyLetter;
}

namespace {
// Returns a reference, so the empty case needs a string that outlives the call. The texts are
// checked against their own array, which may be shorter than the array of card types.
const std::string& StepText(const GetWordStep& step, int hintStep) {
    static const std::string kEmpty;
    if (hintStep < 0 || static_cast<std::size_t>(hintStep) >= step.m_Array_PropStr.size()) return kEmpty;
    return step.m_Array_PropStr[static_cast<std::size_t>(hintStep)];
}
}  // namespace

// Only the cards that act on one letter are tested, and only by the first letter of the hint text.
// An empty text counts as missing; every other card reports false.
bool GameRules::HintTargetMissing(const GetWordStep& step, int hintStep, std::string_view typed) {
    if (!HintHasCard(step, hintStep)) return false;
    E_PropType type = step.m_Array_PropType[static_cast<std::size_t>(hintStep)];
    if (type != E_PropType::Mirror && type != E_PropType::Rotate && type != E_PropType::Separate)
        return false;
    const std::string& text = StepText(step, hintStep);
    return text.empty() || typed.find(text[0]) == std::string_view::npos;
}

// Dropping a card other than the hinted one leaves the step unchanged. The right one-letter card
// on the wrong letter also keeps the step, so the hint can be tried again. Combine accepts its two
// letters in either order: for the text DI, acted ID moves on, but DD ends the hint with
// kHintStepEnd. Any other card moves on whatever it acted on.
int GameRules::NextHintStep(const GetWordStep& step, int hintStep, E_PropType dropped,
                            std::string_view acted) {
    if (hintStep < 0 || static_cast<std::size_t>(hintStep) >= step.m_Array_PropType.size()) return hintStep;
    if (step.m_Array_PropType[static_cast<std::size_t>(hintStep)] != dropped) return hintStep;
    const std::string& text = StepText(step, hintStep);
    switch (dropped) {
        case E_PropType::Mirror:
        case E_PropType::Rotate:
        case E_PropType::Separate:
            return !text.empty() && !acted.empty() && acted[0] == text[0] ? hintStep + 1 : hintStep;
        case E_PropType::Combine: {
            if (text.size() >= 2 && acted.size() >= 2 &&
                ((acted[0] == text[0] && acted[1] == text[1]) ||
                 (acted[0] == text[1] && acted[1] == text[0])))
                return hintStep + 1;
            return kHintStepEnd;
        }
        default:
            return hintStep + 1;
    }
}

float GameRules::HintTypingTime(std::string_view word) {
    // A word of four letters takes 0.7 seconds.
    return 0.3f + static_cast<float>(word.size()) * 0.1f;
}

// ---- Win bookkeeping ----

GameRules::MainLineWin GameRules::ApplyMainLineWin(
    Qiv_LocalData& data, int level, const LevelData& played, int levelCount,
    const std::vector<std::int32_t>& chapters,
    const std::function<std::optional<std::string>()>& reserveItem) {
    MainLineWin win;
    const int saved = data.GetCurLevel();
    // Only the level the player has reached counts; replaying an earlier one changes nothing and
    // returns the default result.
    if (level != saved) return win;
    // The last level moves the saved index past the list but skips the key, the bonus and isNew.
    // With 100 levels, winning index 99 saves 100 and returns there, while winning index 98 runs
    // the full path below.
    if (level + 1 == levelCount) {
        data.m_Int_CurLevel = saved + 1;
        return win;
    }
    if (level + 1 > levelCount) return win;

    // The key is counted before the chapter test, so one won on the last level of a chapter is
    // cleared with the rest instead of carrying over.
    if (played.m_Int_ResIndex == MapLevelResIconType::Key) ++data.m_Int_MapLevelKeyCount;
    for (std::int32_t start : chapters) {
        // Stopping here relies on the chapter starts being in ascending order. With starts 0, 10
        // and 25, winning level 9 reaches 10 and resets the key count.
        if (start > saved + 1) break;
        if (start == saved + 1) data.m_Int_MapLevelKeyCount = 0;
    }
    data.m_Int_CurLevel = saved + 1;
    win.isNew = true;

    // Asked only after a new win, and the function itself may be empty. No item gives no bonus
    // without a message, while text that is not a whole number of 0 or more is logged.
    if (reserveItem) {
        if (auto text = reserveItem()) {
            if (auto n = Tool_Data::ParseInt(*text); n && *n >= 0) {
                // Added in a wider type and then clamped, since the sum could overflow an int:
                // 2147483640 plus 20 is stored as 2147483647. reserveBonus still reports the full
                // 20.
                const long long sum = static_cast<long long>(data.coinsReserveCount) + *n;
                data.coinsReserveCount = static_cast<int>(std::clamp<long long>(
                    sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
                win.reserveBonus = *n;
            } else {
                qiv::LogWarning("ps_piggy: coin_add \"" + *text +
                                "\" is not a whole number of 0 or more; no reserve bonus");
            }
        }
    }
    return win;
}

bool GameRules::ApplyLevelBagWin(Qiv_LocalData& data, int bagId, int bagIndex) {
    Qiv_LocalData::LevelBag& bag = data.GetLevelBag(bagId);
    // Only the bag's current level moves it on. With 4 saved, winning 4 saves 5 and returns true,
    // while winning 2 again returns false.
    if (bag.m_Int_LevelIndex != bagIndex) return false;
    ++bag.m_Int_LevelIndex;
    return true;
}

std::string GameRules::LevelBagEventName(int bagId) {
    switch (bagId) {
        case 0:
            return "winter";
        case 1:
            return "newYear";
        case 2:
            return "feast";
        case 6:
            return "humanity";
        default:
            return "";
    }
}

// ---- The look of a level ----

std::string GameRules::LevelLook::BackgroundPicture() const {
    return "gameBg/" + std::to_string(Background);
}

std::string GameRules::LevelLook::EffectTemplate() const {
    return "gameBg/effect_beij_" + std::to_string(Background);
}

namespace {
template <class Table>
std::optional<GameRules::LevelLook> LookAt(Table* table, int row, const std::string& what) {
    // A missing or empty table yields no look at all, but a row outside the table falls back to
    // row 0 with a warning. The returned look carries the row actually used, not the one asked
    // for. The name in what is needed only when there is no table to ask.
    if (!table || table->dataArray.empty()) {
        qiv::LogError("level look: no rows in " + (table ? table->TableName() : what));
        return std::nullopt;
    }
    if (row < 0 || static_cast<std::size_t>(row) >= table->dataArray.size()) {
        qiv::LogWarning("level look: " + table->TableName() + " has no row " + std::to_string(row) +
                        "; row 0 is used");
        row = 0;
    }
    const auto& data = table->dataArray[static_cast<std::size_t>(row)];
    return GameRules::LevelLook{row, data.Background, data.musicName};
}
}  // namespace

// Chapters count from 1 and rows from 0, so chapter 1 reads row 0. Chapter 0 would ask for row -1
// and get row 0 through the fallback.
std::optional<GameRules::LevelLook> GameRules::GetChapterLook(int chapter) {
    return LookAt(ChapterBackgroundMusicEffectConfig::Instance(), chapter - 1,
                  "ChapterBackgroundMusicEffectConfig");
}

// Bag ids serve as row numbers except for 6, whose look is in row 3.
std::optional<GameRules::LevelLook> GameRules::GetThemeLook(int bagId) {
    return LookAt(ThemeLevelBagBackgroundMusicEffectConfig::Instance(), bagId == 6 ? 3 : bagId,
                  "ThemeLevelBagBackgroundMusicEffectConfig");
}

std::optional<GameRules::LevelLook> GameRules::GetMainLineLook(const Qiv_Config& config, int level) {
    // Stays at the first chapter when the level is outside the list, so the caller still gets a
    // look if the table has rows.
    int chapter = 1;
    if (level >= 0 && static_cast<std::size_t>(level) < config.m_List_LevelInfo.size()) {
        chapter = config.m_List_LevelInfo[static_cast<std::size_t>(level)].m_Int_ChapterIndex;
    } else {
        qiv::LogWarning("level look: level " + std::to_string(level) + " is outside the level list");
    }
    return GetChapterLook(chapter);
}

// ---- Geometry ----

float GameRules::WordButtonPointX(int index, int count, int space) {
    // Half the row's full width to the left of centre. With slots 100 wide and a space of 10, two
    // letters give -105, and their centres fall at -55 and 55. The integer division can leave an
    // odd width half a unit off centre.
    const int left = -(kRowSlotWidth * count + space * (count - 1)) / 2;  // truncated toward zero
    return static_cast<float>(left) + (static_cast<float>(index) + 0.5f) * kRowSlotWidth +
           static_cast<float>(index * space);
}

// Expects the candidates from left to right. Each one's zone starts 27.5 before its own x and runs
// to the start of the next zone. With candidates at 0 and 100, x 72 still picks the first and 80
// the second.
int GameRules::TargetCandidate(float x, const std::vector<float>& candidateX) {
    if (candidateX.empty()) return -1;
    // Takes everything left of the first candidate and up to 30 past it, so no x falls before the
    // first zone.
    if (candidateX[0] > x - 30.0f) return 0;
    for (std::size_t k = 0; k < candidateX.size(); ++k) {
        if (k + 1 == candidateX.size()) return static_cast<int>(k);
        if (candidateX[k] - 27.5f <= x && x < candidateX[k + 1] - 27.5f) return static_cast<int>(k);
    }
    return static_cast<int>(candidateX.size()) - 1;
}

int GameRules::CombineSlotIndex(float x, int screenWidth, int slots) {
    const int half = (screenWidth - 250 * slots) / 2;
    const int r = static_cast<int>(std::floor(
        (static_cast<float>(half) - (x + static_cast<float>(screenWidth / 2)) + 250.0f * slots) / 250.0f));
    if (r < 0) return slots - 1;
    if (r < slots) return slots - 1 - r;
    return 0;
}

// Rows are 61 apart and the last one always lands at -10, whatever the count. Three rows sit at
// -132, -71 and -10, so each added row pushes the older ones down by 61.
float GameRules::StepPointY(int index, int rows) {
    return static_cast<float>(61 * index - 61 * rows + 51);
}

// Uses the same 61 per row as StepPointY, so change both together; three rows need a height of
// 203.
qiv::Vec2 GameRules::RecordContentSize(int rows) {
    return {623.0f, static_cast<float>(61 * rows + 20)};
}

// One frame of a damped spring towards end. The velocity is both read and updated, so the caller
// must keep it between frames and start it at zero. From 0 to 10 with dt 0.1 and smoothTime 0.2,
// the first step reaches about 2.6 with a velocity near 37. A dt of zero changes nothing.
qiv::Vec2 GameRules::SmoothDampStep(qiv::Vec2 start, qiv::Vec2 end, qiv::Vec2& velocity, float dt,
                                    float smoothTime) {
    // The lower bound keeps a smoothTime of zero from dividing by zero.
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the motion stable when a frame is long.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const qiv::Vec2 c = start - end;
    const qiv::Vec2 t = (velocity + c * omega) * dt;
    velocity = (velocity - t * omega) * e;
    qiv::Vec2 position = end + (c + t) * e;
    const qiv::Vec2 toEnd = end - start;
    const qiv::Vec2 past = position - end;
    // A positive dot product means the step went past the target, as with 10.4 on the way from 0
    // to 10. Snapping to end and clearing the velocity prevents a swing back.
    if (toEnd.x * past.x + toEnd.y * past.y > 0) {
        position = end;
        velocity = {0, 0};
    }
    return position;
}
