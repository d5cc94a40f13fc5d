#pragma once
// The level screen's rules as plain functions: letter collection, hidden words and picture stages, what the
// magic cards do to the typed word, step records, hints, the bookkeeping of a win, the look of a level, and
// the geometry the widgets and the drag handling share. Nothing here touches the scene; the level screen and
// its widgets call these and animate the results.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool_Data.h"
#include "game/GameCardOperationRecord.h"

class Qiv_Config;

class GameRules {
  public:
    // ---- Letter collection ----

    // One letter that flies into the puzzle word: from a typed letter (or a board button, for the aimer)
    // to a puzzle position.
    struct LetterFlight {
        int from = 0;
        int to = 0;
        bool operator==(const LetterFlight&) const = default;
    };

    // Seconds between the starts of two flights of one submission.
    static constexpr float kFlightGap = 0.15f;

    // The first puzzle position holding the letter that is not collected yet, or -1.
    static int GetNoCompleteWordIndex(std::string_view puzzle, const std::vector<bool>& complete,
                                      char letter);
    // Every typed letter collects every missing copy of itself, left to right; a letter typed twice collects
    // nothing the second time. Marks the collected positions and returns the flights in order.
    static std::vector<LetterFlight> ExecuteInputWords(std::string_view typed, std::string_view puzzle,
                                                       std::vector<bool>& complete);
    // The aimer: every active button (board-text order) collects each missing puzzle letter equal to its
    // letter. `active` runs parallel to `letters`; a missing entry counts as inactive.
    static std::vector<LetterFlight> GetKeyboardAreaLetters(std::string_view letters,
                                                            const std::vector<bool>& active,
                                                            std::string_view puzzle,
                                                            std::vector<bool>& complete);
    static bool IsGameComplete(const std::vector<bool>& complete);
    // The first position not collected yet, or -1.
    static int FirstNoComplete(const std::vector<bool>& complete);

    // Typing by simulated taps: for each letter of the word, the first button (board-text order) with that
    // letter that is on the board and not taken by an earlier letter. Letters without one are skipped.
    // Result: (letter index of the word, button index) pairs.
    static std::vector<LetterFlight> ChooseTypingButtons(std::string_view word, std::string_view letters,
                                                         const std::vector<bool>& onBoard);

    // ---- Hidden words and picture stages ----

    static bool IsHiddenWord(const LevelData& level, std::string_view typed);
    // The targets of a Picture level (the level word split at '|').
    static std::vector<std::string> SplitTargetWords(std::string_view levelWord);
    // The typed word equals the current target exactly; false for a stage past the end.
    static bool MatchesStage(const std::vector<std::string>& targets, int stage, std::string_view typed);

    // ---- Magic cards ----

    // The cards of the bar in their fixed order.
    static const std::array<E_PropType, 13>& CardBarOrder();
    // The level's cards in bar order.
    static std::vector<E_PropType> GetCardBar(const LevelData& level);

    // Synonym, Antonym, Homonym, Love, Hate, Need: greyed after a card changed the typed word.
    static bool IsChangingWordsCard(E_PropType type);
    // The whole-word cards (the six above and the two hard cards).
    static bool IsWordCard(E_PropType type);
    // The type a step record carries: the hard cards record Synonym and Antonym.
    static E_PropType RecordedType(E_PropType type);

    // The word a word card makes of the typed word: the field of the typed word's dictionary entry, or the
    // empty text when there is no entry or the field is unset or empty. Other cards give the empty text.
    static std::string GetCardWord(const LevelData& level, std::string_view typed, E_PropType type);
    // Mirror, Rotate, Separate: the typed positions whose letter the card's map holds; none when there is
    // no such letter. Other cards give none.
    static std::optional<std::vector<int>> GetLetterCandidates(const Qiv_Config& config,
                                                               std::string_view typed, E_PropType type);
    // Combine: flat pairs (i, j), i < j, in the order of i then j, each letter pair once (the first found).
    static std::optional<std::vector<int>> GetCombineCandidates(const Qiv_Config& config,
                                                                std::string_view typed);
    // Whether a dropped word or letter card can act on the typed word. The lucky-letter card depends on the
    // balance and is the screen's to decide; it and values outside 1..12 give false.
    static bool CanCardAct(const Qiv_Config& config, const LevelData& level, std::string_view typed,
                           E_PropType type);
    // The banner of a refused card, or the empty text for a silent refusal.
    static std::string RefusalBanner(E_PropType type, std::string_view typed);

    // A letter card's result: the new typed word and the letter (two letters for Separate) it puts in.
    struct LetterChange {
        std::string word;
        char letter = 0;
        char second = 0;  // Separate only
    };
    // Replace, split or join letters; none when an index is outside the word or the map has no entry.
    static std::optional<LetterChange> MirrorWord(const Qiv_Config& config, std::string_view typed,
                                                  int index);
    static std::optional<LetterChange> RotateWord(const Qiv_Config& config, std::string_view typed,
                                                  int index);
    static std::optional<LetterChange> SeparateWord(const Qiv_Config& config, std::string_view typed,
                                                    int index);
    // Joins the letters at a < b: the letter at b is removed and the one at a replaced.
    static std::optional<LetterChange> CombineWord(const Qiv_Config& config, std::string_view typed, int a,
                                                   int b);

    // Effect names of the letter cards.
    static std::string MirrorClipName(char from, char to);    // "Props_Mirror_BtoD"
    static std::string MirrorFigureName(char from, char to);  // "mirrorJtoL", for results L and J
    static bool MirrorUsesFigure(char to);                    // L and J play the figure
    static float MirrorHammerDelay(char to);                  // 0.5 s for L, 0.8 s for J, else 0
    static std::string RotateClipName(char from, char to);    // "Props_Rotate_DtoP"
    static std::string SeparateAnimationName(char letter);    // "CutVerticalW", "CutHorizontalE", "A"
    static std::string CombineAnimationName(char joined);     // "hechengV+V" for W, "" for others
    // The clip of a whole-word card on the shared animator ("" for Love, Hate and the letter cards).
    static std::string WordCardClipName(E_PropType type);
    // The sound played when the card acts, and the delay from its completion to play again.
    static std::string CardSound(E_PropType type);
    static float CardSettleTime(E_PropType type);

    // ---- Step records ----

    // The result as shown: each letter that occurs in the level word coloured, the others plain.
    static std::string ShowGainText(std::string_view gain, std::string_view levelWord);
    // The record AddStep adds, or none when a card step with the same input, gain and type exists already
    // (hidden words are never merged).
    static std::optional<GameCardOperationRecord> MakeStep(
        const std::vector<GameCardOperationRecord>& records, const std::string& input, E_PropType type,
        const std::string& gain, bool hidden, std::string_view levelWord);
    // Whether a win counts for the lucky-letter statistics (some step used the lucky-letter card).
    static bool HasLuckyLetterStep(const std::vector<GameCardOperationRecord>& records);

    // ---- Hints ----

    // The card index past any list: the hint ends at its next check.
    static constexpr int kHintStepEnd = 10000;
    // Whether the step has a card to show at that index (the lucky-letter card is never shown).
    static bool HintHasCard(const GetWordStep& step, int hintStep);
    // A Mirror, Rotate or Separate card whose target letter is not in the typed word ends the hint.
    static bool HintTargetMissing(const GetWordStep& step, int hintStep, std::string_view typed);
    // The card index after an accepted drop during a hint. `acted` is the letter the card acted on (Mirror,
    // Rotate, Separate) or the two letters of the chosen pair (Combine).
    static int NextHintStep(const GetWordStep& step, int hintStep, E_PropType dropped,
                            std::string_view acted);
    // Seconds from the start of the typing to the first card check.
    static float HintTypingTime(std::string_view word);

    // ---- Win bookkeeping ----

    struct MainLineWin {
        bool isNew = false;
        std::optional<int> reserveBonus;  // the coin-reserve bonus granted, for the map page
    };
    // A main-line win: keys, chapter reset, current level, then the reserve bonus when the saved current
    // level was won and is not the last; the last level raises the current level only. Saves nothing (the
    // caller saves once when the whole win is booked). `reserveItem` answers the piggy item's "coin_add" text, or
    // none when there is no item.
    static MainLineWin ApplyMainLineWin(Qiv_LocalData& data, int level, const LevelData& played,
                                        int levelCount, const std::vector<std::int32_t>& chapters,
                                        const std::function<std::optional<std::string>()>& reserveItem);
    // A theme-pack win: the pack's record advances when it points at the level won. Returns isNew.
    static bool ApplyLevelBagWin(Qiv_LocalData& data, int bagId, int bagIndex);
    // The "text_2" of a theme pack's level events, or the empty text for a pack without one.
    static std::string LevelBagEventName(int bagId);

    // ---- The look of a level ----

    struct LevelLook {
        int row = 0;
        int Background = 0;
        std::string musicName;
        std::string BackgroundPicture() const;  // "gameBg/<n>"
        std::string EffectTemplate() const;     // "gameBg/effect_beij_<n>"
    };
    // The chapter table's row chapter - 1, and the theme table's row of the pack (pack 6 reads row 3). A row
    // past the end reads row 0 with a warning; none when the table is missing or empty.
    static std::optional<LevelLook> GetChapterLook(int chapter);
    static std::optional<LevelLook> GetThemeLook(int bagId);
    // The chapter row of a main-line level, through the configuration's level list.
    static std::optional<LevelLook> GetMainLineLook(const Qiv_Config& config, int level);

    // ---- Geometry ----

    // The typed-word row: slot width and letter scale.
    static constexpr int kRowSlotWidth = 67;
    static constexpr float kRowLetterScale = 0.45f;
    // The x of letter i of n in the row with the gap s.
    static float WordButtonPointX(int index, int count, int space = 10);
    // The candidate (position in the list) that a drag at row x targets, given the candidates' x; -1 for an
    // empty list.
    static int TargetCandidate(float x, const std::vector<float>& candidateX);
    // The combine panel's slot under a local x, for n 250-wide slots on a screen W pixels wide.
    static int CombineSlotIndex(float x, int screenWidth, int slots);
    // The record box: y of row i (oldest first) of n rows, and the content size.
    static float StepPointY(int index, int rows);
    static qiv::Vec2 RecordContentSize(int rows);
    // One critically damped step from start towards end with the velocity carried between frames.
    static qiv::Vec2 SmoothDampStep(qiv::Vec2 start, qiv::Vec2 end, qiv::Vec2& velocity, float dt,
                                    float smoothTime = 0.04f);
};
