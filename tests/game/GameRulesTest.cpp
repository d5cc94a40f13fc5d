// The level screen's rules on the shipped level records and letter tables, and on small records where a
// shipped one does not show the case.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool_Load.h"
#include "game/GameRules.h"

namespace {

using Flight = GameRules::LetterFlight;

class GameRulesTest : public ::testing::Test {
  protected:
    // Builds a new config component for each test, before the body runs, because Shipped searches
    // its level list and the letter-card rules take it as an argument.
    void SetUp() override { config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>(); }

    // A shipped main-line record by its asset name ("1-3"), as the map reads it.
    std::shared_ptr<const LevelData> Shipped(const std::string& name) {
        // The loader wants an index, so the asset name is looked up in the level list first. Tests
        // can then name a record and stay valid if its position changes. An unknown name gives
        // null, which is why callers assert the result before using it.
        for (std::size_t i = 0; i < config->m_List_LevelInfo.size(); ++i)
            if (config->m_List_LevelInfo[i].m_Str_AssetName == "LevelConfig/" + name)
                return Tool_Load::GetLevelData(static_cast<int>(i), Qiv_UIHelper::E_UIType::Main);
        return nullptr;
    }

    // A record that does not parse is reported with the parser's message, and an empty level is
    // returned, so the caller can go on without reading an empty optional.
    static LevelData Parse(const std::string& record) {
        std::string error;
        auto level = Tool_Data::ParsingLevelDataStr(record, &error);
        EXPECT_TRUE(level) << error;
        return level.value_or(LevelData{});
    }

    Qiv_Config* config = nullptr;
};

// Keeps only the target slots, for checks where the source letter doesn't matter.
std::vector<int> To(const std::vector<Flight>& flights) {
    std::vector<int> out;
    for (const auto& f : flights) out.push_back(f.to);
    return out;
}

}  // namespace

// ---- Letter collection ----

TEST_F(GameRulesTest, EachTypedLetterCollectsEveryMissingCopyLeftToRight) {
    auto happy = Shipped("1-3");
    ASSERT_TRUE(happy);
    ASSERT_EQ(happy->m_Str_Word, "HAPPY");

    struct Case {
        std::string puzzle, typed;
        std::vector<bool> before;
        std::vector<Flight> flights;
    };
    // A flight pairs the index of the typed letter with the slot it fills. In HAPPY, typing PA
    // sends P (0) to slots 2 and 3 and then A (1) to slot 1, so the order follows the typed
    // letters first and the slots second. Slots already filled and letters not in the puzzle
    // produce no flight.
    const Case cases[] = {
        {happy->m_Str_Word, "PA", {}, {{0, 2}, {0, 3}, {1, 1}}},
        {"BANANA", "AN", {}, {{0, 1}, {0, 3}, {0, 5}, {1, 2}, {1, 4}}},
        {"BANANA", "NN", {}, {{0, 2}, {0, 4}}},  // the second N finds nothing left
        {"BANANA", "AX", {false, true, false, true, false, false}, {{0, 5}}},
        {"BANANA", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.puzzle + "/" + c.typed);
        std::vector<bool> complete = c.before;
        // The flags need one entry per puzzle letter, so an empty "before" is padded with false.
        // The call then marks the slots it fills in this same vector, which the loop below checks.
        complete.resize(c.puzzle.size(), false);
        auto flights = GameRules::ExecuteInputWords(c.typed, c.puzzle, complete);
        EXPECT_EQ(flights, c.flights);
        for (const auto& f : flights) EXPECT_TRUE(complete[static_cast<std::size_t>(f.to)]);
    }

    // Submitting the same word again collects nothing; with B collected too the word is complete.
    std::vector<bool> complete(6, false);
    GameRules::ExecuteInputWords("AN", "BANANA", complete);
    EXPECT_TRUE(GameRules::ExecuteInputWords("AN", "BANANA", complete).empty());
    EXPECT_FALSE(GameRules::IsGameComplete(complete));
    // AN has filled slots 1 to 5, so the B at slot 0 is the first one missing. Once B is typed
    // nothing is missing and the answer becomes -1.
    EXPECT_EQ(GameRules::FirstNoComplete(complete), 0);
    EXPECT_EQ(To(GameRules::ExecuteInputWords("B", "BANANA", complete)), std::vector<int>{0});
    EXPECT_TRUE(GameRules::IsGameComplete(complete));
    EXPECT_EQ(GameRules::FirstNoComplete(complete), -1);
}

TEST_F(GameRulesTest, AimerCollectsWithEveryActiveButtonInBoardOrder) {
    // Board "NAB": the hidden B button collects nothing; one button collects several letters.
    std::vector<bool> complete(6, false);
    // Slot 3 holds an A that is already collected. Button N (0) then fills slots 2 and 4, and
    // button A (1) fills 1 and 5. The inactive B leaves slot 0 open.
    complete[3] = true;
    auto flights = GameRules::GetKeyboardAreaLetters("NAB", {true, true, false}, "BANANA", complete);
    EXPECT_EQ(flights, (std::vector<Flight>{{0, 2}, {0, 4}, {1, 1}, {1, 5}}));
    EXPECT_FALSE(complete[0]);
}

TEST_F(GameRulesTest, SimulatedTypingTakesTheFirstFreeBoardButtonPerLetter) {
    // Board A B A C, the first A already in the row; the word ABAD: A -> 2, B -> 1, the second A has none
    // left, D has none.
    auto chosen = GameRules::ChooseTypingButtons("ABAD", "ABAC", {false, true, true, true});
    // Each pair is the letter's index in the word and the board button it uses. A button serves
    // one letter only, and a letter with no free button adds no pair.
    EXPECT_EQ(chosen, (std::vector<Flight>{{0, 2}, {1, 1}}));
}

// ---- Hidden words and picture stages ----

TEST_F(GameRulesTest, HiddenWordsAndPictureStages) {
    // Being in the level's dictionary is not enough: a word has to carry the hidden mark as well,
    // which is what separates RAID from AFRAID here.
    auto brave = Shipped("1-10");
    ASSERT_TRUE(brave);
    EXPECT_TRUE(GameRules::IsHiddenWord(*brave, "RAID"));
    EXPECT_FALSE(GameRules::IsHiddenWord(*brave, "AFRAID"));  // in the dictionary, not hidden
    EXPECT_FALSE(GameRules::IsHiddenWord(*brave, "FRAID"));

    // The bar separates the words of successive stages. A stage accepts its own word alone, in
    // full and in the same case, so DOG fails at stage 0. An index past the last stage, 2 here,
    // matches nothing and is not an error.
    auto targets = GameRules::SplitTargetWords("CAT|DOG");
    ASSERT_EQ(targets, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_TRUE(GameRules::MatchesStage(targets, 0, "CAT"));
    EXPECT_FALSE(GameRules::MatchesStage(targets, 0, "CATS"));
    EXPECT_FALSE(GameRules::MatchesStage(targets, 0, "DOG"));
    EXPECT_FALSE(GameRules::MatchesStage(targets, 0, "cat"));
    EXPECT_TRUE(GameRules::MatchesStage(targets, 1, "DOG"));
    EXPECT_FALSE(GameRules::MatchesStage(targets, 2, "DOG"));
}

// ---- Magic cards ----

TEST_F(GameRulesTest, WordCardLookupsTreatUnsetAndEmptyAsNone) {
    auto tour = Shipped("1-1");
    ASSERT_TRUE(tour);
    EXPECT_EQ(GameRules::GetCardWord(*tour, "IN", E_PropType::Synonym), "");
    EXPECT_EQ(GameRules::GetCardWord(*tour, "IN", E_PropType::StrongSynonym), "");
    // The hard Opposite card finds the same OUT as the plain one in this record. An empty string
    // stands for "no word", whether the entry, its field or the typed word itself is absent, or
    // the card works on letters.
    EXPECT_EQ(GameRules::GetCardWord(*tour, "IN", E_PropType::Antonym), "OUT");
    EXPECT_EQ(GameRules::GetCardWord(*tour, "IN", E_PropType::StrongAntonym), "OUT");
    EXPECT_EQ(GameRules::GetCardWord(*tour, "IN", E_PropType::Love), "");  // present and empty
    EXPECT_EQ(GameRules::GetCardWord(*tour, "NI", E_PropType::Antonym), "");
    EXPECT_EQ(GameRules::GetCardWord(*tour, "IN", E_PropType::Mirror), "");
    EXPECT_TRUE(GameRules::CanCardAct(*config, *tour, "IN", E_PropType::Antonym));
    EXPECT_FALSE(GameRules::CanCardAct(*config, *tour, "IN", E_PropType::Synonym));

    // An entry without love, hate and need parts, and one with all six.
    LevelData level = Parse(
        "SUN,SUNFO,,0|1,0|SUN|STAR|MOON|SON&0|FUN|JOY|BORE||PLAY|WORK|REST,"
        "SUN|1*|0*&SUN|0*|0*&SUN|0*|0*");
    struct Case {
        std::string typed;
        E_PropType type;
        std::string word;
    };
    // SUN's entry stops after its homonym, so love, hate and need come back empty. FUN leaves the
    // homonym blank between two bars, which keeps PLAY, WORK and REST in their own positions.
    const Case cases[] = {
        {"SUN", E_PropType::Synonym, "STAR"}, {"SUN", E_PropType::Antonym, "MOON"},
        {"SUN", E_PropType::Homonym, "SON"},  {"SUN", E_PropType::Love, ""},
        {"SUN", E_PropType::Hate, ""},        {"SUN", E_PropType::Need, ""},
        {"FUN", E_PropType::Homonym, ""},     {"FUN", E_PropType::Love, "PLAY"},
        {"FUN", E_PropType::Hate, "WORK"},    {"FUN", E_PropType::Need, "REST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " " + Tool_Data::GetPropName(c.type));
        EXPECT_EQ(GameRules::GetCardWord(level, c.typed, c.type), c.word);
        // For word cards, being able to act means just that the lookup finds a word, so the two
        // answers have to agree in each row.
        EXPECT_EQ(GameRules::CanCardAct(*config, level, c.typed, c.type), !c.word.empty());
    }
}

TEST_F(GameRulesTest, LetterCardsWithTheShippedLetterTables) {
    using Indexes = std::optional<std::vector<int>>;
    struct Candidates {
        std::string typed;
        E_PropType type;
        Indexes indexes;
    };
    const Candidates candidates[] = {
        {"BAD", E_PropType::Mirror, std::vector<int>{0, 2}},
        {"CAT", E_PropType::Mirror, std::nullopt},  // none, not an empty list
        {"DULL", E_PropType::Rotate, std::vector<int>{0, 1}},
        {"WAX", E_PropType::Separate, std::vector<int>{0}},
        {"", E_PropType::Separate, std::nullopt},
        {"NAIL", E_PropType::Combine, std::vector<int>{0, 2}},
        {"VVV", E_PropType::Combine, std::vector<int>{0, 1}},         // one letter pair, offered once
        {"VIVI", E_PropType::Combine, std::vector<int>{0, 1, 0, 2}},  // V+I, then V+V
        {"CAT", E_PropType::Combine, std::nullopt},
        {"BAD", E_PropType::Synonym, std::nullopt},
    };
    for (const auto& c : candidates) {
        SCOPED_TRACE(c.typed + " " + Tool_Data::GetPropName(c.type));
        // Combine has a lookup of its own because its result holds pairs of positions, while the
        // other letter cards give single ones.
        Indexes got = c.type == E_PropType::Combine
                          ? GameRules::GetCombineCandidates(*config, c.typed)
                          : GameRules::GetLetterCandidates(*config, c.typed, c.type);
        EXPECT_EQ(got, c.indexes);
        if (c.type != E_PropType::Synonym) {
            // An empty level is enough because letter cards depend on the config tables and the
            // typed word. Synonym is left out since its answer comes from the level's dictionary.
            EXPECT_EQ(GameRules::CanCardAct(*config, LevelData{}, c.typed, c.type), c.indexes.has_value());
        }
    }

    // Position b is used by Combine alone and is -1 elsewhere. The field "second" is 0 unless the
    // card turns one letter into two, as Separate does.
    struct Change {
        std::string typed;
        E_PropType type;
        int a, b;
        std::optional<std::string> word;
        char letter, second;
    };
    // Combine puts the new letter at the first position and removes the second: NAIL with 0 and 2
    // turns N into M and drops I, giving MAL. Separate makes the word one letter longer, WAX to
    // VVAX. A position outside the word, a letter with no partner or a pair given in reverse order
    // yields no result.
    const Change changes[] = {
        {"BAD", E_PropType::Mirror, 0, -1, "DAD", 'D', 0},
        {"BAD", E_PropType::Mirror, 2, -1, "BAB", 'B', 0},
        {"JAM", E_PropType::Mirror, 0, -1, "LAM", 'L', 0},
        {"DULL", E_PropType::Rotate, 0, -1, "PULL", 'P', 0},
        {"WAX", E_PropType::Separate, 0, -1, "VVAX", 'V', 'V'},
        {"W", E_PropType::Separate, 0, -1, "VV", 'V', 'V'},
        {"NAIL", E_PropType::Combine, 0, 2, "MAL", 'M', 0},
        {"VVV", E_PropType::Combine, 0, 1, "WV", 'W', 0},
        {"BAD", E_PropType::Mirror, 1, -1, std::nullopt, 0, 0},  // A has no mirror letter
        {"BAD", E_PropType::Mirror, -1, -1, std::nullopt, 0, 0},
        {"BAD", E_PropType::Rotate, 3, -1, std::nullopt, 0, 0},
        {"NAIL", E_PropType::Combine, 2, 0, std::nullopt, 0, 0},
        {"NAIL", E_PropType::Combine, 0, 1, std::nullopt, 0, 0},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.typed + " " + Tool_Data::GetPropName(c.type) + " " + std::to_string(c.a));
        std::optional<GameRules::LetterChange> got;
        if (c.type == E_PropType::Mirror) got = GameRules::MirrorWord(*config, c.typed, c.a);
        if (c.type == E_PropType::Rotate) got = GameRules::RotateWord(*config, c.typed, c.a);
        if (c.type == E_PropType::Separate) got = GameRules::SeparateWord(*config, c.typed, c.a);
        if (c.type == E_PropType::Combine) got = GameRules::CombineWord(*config, c.typed, c.a, c.b);
        // Presence is compared first and stops the test on a mismatch. After that, a result that
        // exists means an expected word exists too, so both can be read.
        ASSERT_EQ(got.has_value(), c.word.has_value());
        if (!got) continue;
        EXPECT_EQ(got->word, *c.word);
        EXPECT_EQ(got->letter, c.letter);
        EXPECT_EQ(got->second, c.second);
    }
}

TEST_F(GameRulesTest, CardEffectNamesSoundsAndSettleTimes) {
    // The clip and figure names are built from the letter before and the letter after, so these
    // strings have to match the asset names character for character.
    EXPECT_EQ(GameRules::MirrorClipName('B', 'D'), "Props_Mirror_BtoD");
    EXPECT_EQ(GameRules::MirrorFigureName('J', 'L'), "mirrorJtoL");
    EXPECT_EQ(GameRules::RotateClipName('D', 'P'), "Props_Rotate_DtoP");
    struct Mirror {
        char to;
        bool figure;
        float hammer;
    };
    // The letter that comes out decides, not the one that went in. L and J are shown by a figure
    // with a hammer delay of their own, while D uses no figure and has no delay.
    for (const Mirror& m : {Mirror{'L', true, 0.5f}, Mirror{'J', true, 0.8f}, Mirror{'D', false, 0.0f}}) {
        EXPECT_EQ(GameRules::MirrorUsesFigure(m.to), m.figure) << m.to;
        EXPECT_FLOAT_EQ(GameRules::MirrorHammerDelay(m.to), m.hammer) << m.to;
    }
    // Separate is looked up by the letter being cut, and a letter without a cut of its own gives
    // back just its name. Combine is looked up by the letter produced, W from V+V, and an unknown
    // letter gives an empty name.
    EXPECT_EQ(GameRules::SeparateAnimationName('W'), "CutVerticalW");
    EXPECT_EQ(GameRules::SeparateAnimationName('E'), "CutHorizontalE");
    EXPECT_EQ(GameRules::SeparateAnimationName('A'), "A");
    EXPECT_EQ(GameRules::CombineAnimationName('W'), "hechengV+V");
    EXPECT_EQ(GameRules::CombineAnimationName('M'), "hechengN+I");
    EXPECT_EQ(GameRules::CombineAnimationName('Z'), "");

    struct Card {
        E_PropType type;
        std::string clip, sound;
        float settle;
        bool greyAfterChange;
        E_PropType recorded;
    };
    // The hard cards have their own clips but are recorded as the plain Synonym and Antonym. The
    // last flag is true for the six plain word cards and false for the lucky letter, the letter
    // cards and the hard cards. The letter cards have no word clip here and settle sooner than the
    // word cards.
    const Card cards[] = {
        {E_PropType::LuckyLetter, "", "LuckyCardUse", 0.4f, false, E_PropType::LuckyLetter},
        {E_PropType::Synonym, "Props_Synonym", "GeneralCardUse", 0.4f, true, E_PropType::Synonym},
        {E_PropType::Antonym, "Props_Antonym", "GeneralCardUse", 0.4f, true, E_PropType::Antonym},
        {E_PropType::Homonym, "Props_Homonym", "GeneralCardUse", 0.4f, true, E_PropType::Homonym},
        {E_PropType::Mirror, "", "MirrorCardUse", 0.1f, false, E_PropType::Mirror},
        {E_PropType::Rotate, "", "RotateCardUse", 0.1f, false, E_PropType::Rotate},
        {E_PropType::Separate, "", "SeparateCardUse", 0.3f, false, E_PropType::Separate},
        {E_PropType::Combine, "", "CombineCardUse", 0.2f, false, E_PropType::Combine},
        {E_PropType::Love, "", "love", 0.4f, true, E_PropType::Love},
        {E_PropType::Hate, "", "hate", 0.4f, true, E_PropType::Hate},
        {E_PropType::StrongSynonym, "Props_Synonym_Hard", "GeneralCardUse", 0.4f, false, E_PropType::Synonym},
        {E_PropType::StrongAntonym, "Props_Antonym_Hard", "GeneralCardUse", 0.4f, false, E_PropType::Antonym},
        {E_PropType::Need, "Props_Need", "GeneralCardUse", 0.4f, true, E_PropType::Need},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(Tool_Data::GetPropName(c.type));
        EXPECT_EQ(GameRules::WordCardClipName(c.type), c.clip);
        EXPECT_EQ(GameRules::CardSound(c.type), c.sound);
        EXPECT_FLOAT_EQ(GameRules::CardSettleTime(c.type), c.settle);
        EXPECT_EQ(GameRules::IsChangingWordsCard(c.type), c.greyAfterChange);
        EXPECT_EQ(GameRules::RecordedType(c.type), c.recorded);
    }
    // End is the type used for steps made without a card, so it has no sound to play.
    EXPECT_EQ(GameRules::CardSound(E_PropType::End), "");
}

TEST_F(GameRulesTest, RefusalBanners) {
    const std::string empty = "No letters here, there should be at least one letter.";
    const std::string hardSimilar =
        "The hard Similar card can only be used when the length of words is greater or equal to 4.";
    const std::string hardOpposite =
        "The hard Opposite card can only be used when the length of words is greater or equal to 4.";
    struct Case {
        E_PropType type;
        std::string typed, banner;
    };
    // The empty row is checked before the length, so a hard card on no letters shows the general
    // banner. The limit includes 4: CAT is refused and CATS passes. Plain cards take a word of any
    // of the lengths tried here.
    const Case cases[] = {
        {E_PropType::Synonym, "", empty},
        {E_PropType::LuckyLetter, "", empty},
        {E_PropType::StrongSynonym, "", empty},
        {E_PropType::StrongSynonym, "CAT", hardSimilar},
        {E_PropType::StrongSynonym, "A", hardSimilar},
        {E_PropType::StrongAntonym, "CAT", hardOpposite},
        {E_PropType::StrongSynonym, "CATS", ""},
        {E_PropType::StrongAntonym, "HORSE", ""},
        {E_PropType::Synonym, "CAT", ""},
        {E_PropType::Mirror, "CAT", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameRules::RefusalBanner(c.type, c.typed), c.banner)
            << Tool_Data::GetPropName(c.type) << " on '" << c.typed << "'";
}

TEST_F(GameRulesTest, CardBarFollowsTheFixedOrder) {
    LevelData level;
    // The flags are indexed by card type and set here in another order than the bar shows, so the
    // result can't simply echo the order of setting.
    for (E_PropType t : {E_PropType::Need, E_PropType::Synonym, E_PropType::Love, E_PropType::LuckyLetter})
        level.m_Array_PropState[static_cast<std::size_t>(t)] = true;
    EXPECT_EQ(GameRules::GetCardBar(level),
              (std::vector<E_PropType>{E_PropType::LuckyLetter, E_PropType::Love, E_PropType::Synonym,
                                       E_PropType::Need}));
}

// ---- Step records ----

TEST_F(GameRulesTest, StepRecordsColourThePuzzleLettersAndAreNotRepeated) {
    const std::string g = "<color=#1c9812>", e = "</color>";
    // Each letter is wrapped by itself and coloured if the puzzle contains it anywhere, whatever
    // its position. O is not in THAT, so HOT keeps a plain O between two coloured letters.
    EXPECT_EQ(GameRules::ShowGainText("HAT", "THAT"), g + "H" + e + g + "A" + e + g + "T" + e);
    EXPECT_EQ(GameRules::ShowGainText("HOT", "THAT"), g + "H" + e + "O" + g + "T" + e);

    std::vector<GameCardOperationRecord> records;
    // The optional comes back empty when the step repeats one already in the list. The test adds
    // the returned step itself, and the later calls are compared against that list.
    auto mirror = GameRules::MakeStep(records, "BED", E_PropType::Mirror, "DED", false, "DOG");
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->m_Str_ShowGainText, g + "D" + e + "E" + g + "D" + e);
    EXPECT_EQ(mirror->m_Str_InputText, "BED");
    EXPECT_FALSE(mirror->m_Bool_HiddenWord);
    records.push_back(*mirror);

    // The same card step again is not recorded; another card or another input is.
    EXPECT_FALSE(GameRules::MakeStep(records, "BED", E_PropType::Mirror, "DED", false, "DOG"));
    // The result DED is the same as before, so it is the card, and in the next check the input,
    // that makes the step count as new.
    EXPECT_TRUE(GameRules::MakeStep(records, "BED", E_PropType::Rotate, "DED", false, "DOG"));
    EXPECT_TRUE(GameRules::MakeStep(records, "BAD", E_PropType::Mirror, "DED", false, "DOG"));

    // Hidden words keep their text plain and are never merged.
    auto hidden = GameRules::MakeStep(records, "", E_PropType::End, "DOE", true, "DOG");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->m_Str_ShowGainText, "DOE");
    records.push_back(*hidden);
    EXPECT_TRUE(GameRules::MakeStep(records, "", E_PropType::End, "DOE", true, "DOG"));

    // So far the list holds a mirror step and a hidden word, neither of which counts as a lucky
    // letter.
    EXPECT_FALSE(GameRules::HasLuckyLetterStep(records));
    records.push_back(*GameRules::MakeStep(records, "", E_PropType::LuckyLetter, "E", false, "DOG"));
    EXPECT_TRUE(GameRules::HasLuckyLetterStep(records));
}

// ---- Hints ----

TEST_F(GameRulesTest, HintStepAfterADrop) {
    GetWordStep step;
    step.m_Str_Words = "BED";
    // The two arrays run in parallel: the card at an index acts on the letters at the same index.
    // Word cards and the lucky letter have no target letters, so their text is empty.
    step.m_Array_PropType = {E_PropType::Mirror, E_PropType::Combine, E_PropType::Synonym,
                             E_PropType::LuckyLetter};
    step.m_Array_PropStr = {"B", "VV", "", ""};
    const int end = GameRules::kHintStepEnd;
    struct Case {
        int at;
        E_PropType dropped;
        std::string acted;
        int next;
    };
    // The hint moves on by one when both the card and its letters match. A wrong mirror letter or
    // another card leaves it where it is, but Combine on the wrong pair, VI in place of VV, ends
    // it. Once ended it stays ended.
    const Case cases[] = {
        {0, E_PropType::Mirror, "B", 1},
        {0, E_PropType::Mirror, "D", 0},  // wrong letter: same card again
        {0, E_PropType::Rotate, "B", 0},
        {1, E_PropType::Combine, "VV", 2},  // another card: unchanged
        {1, E_PropType::Combine, "VI", end},
        {1, E_PropType::Mirror, "V", 1},
        {2, E_PropType::Synonym, "", 3},
        {end, E_PropType::Synonym, "", end},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameRules::NextHintStep(step, c.at, c.dropped, c.acted), c.next)
            << c.at << " " << Tool_Data::GetPropName(c.dropped) << " " << c.acted;

    GetWordStep combine;
    combine.m_Array_PropType = {E_PropType::Combine};
    combine.m_Array_PropStr = {"ED"};
    // The pair is compared without regard to order, since the player may pick E and D either way
    // round.
    EXPECT_EQ(GameRules::NextHintStep(combine, 0, E_PropType::Combine, "DE"), 1);  // either order

    // A card is available only for an index inside the list whose type is not the lucky letter.
    // Index 4 is one past the four entries, and the end marker has no entry either.
    EXPECT_TRUE(GameRules::HintHasCard(step, 0));
    EXPECT_FALSE(GameRules::HintHasCard(step, 3));  // the lucky-letter card ends the hint
    EXPECT_FALSE(GameRules::HintHasCard(step, 4));
    EXPECT_FALSE(GameRules::HintHasCard(step, end));
    EXPECT_FALSE(GameRules::HintTargetMissing(step, 0, "BED"));
    EXPECT_TRUE(GameRules::HintTargetMissing(step, 0, "RED"));
    EXPECT_FALSE(GameRules::HintTargetMissing(step, 2, "RED"));  // word cards have no target
    // A letter card with no target text counts as missing its target even when the word is right,
    // unlike the word card above, where empty text is normal.
    GetWordStep noText = step;
    noText.m_Array_PropStr[0] = "";
    EXPECT_TRUE(GameRules::HintTargetMissing(noText, 0, "BED"));
    // Three letters take 0.6 s, which works out at 0.2 s a letter.
    EXPECT_FLOAT_EQ(GameRules::HintTypingTime("CAT"), 0.6f);
}

// ---- Win bookkeeping ----

TEST_F(GameRulesTest, MainLineWinKeysChapterResetAndLevel) {
    // The saved data is one shared object, so each case sets the fields it relies on before
    // applying the win and does not depend on what an earlier case left.
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const std::vector<std::int32_t> chapters = {10, 20, 30};  // chapters begin at 10 and 20; 30 levels
    LevelData key;
    key.m_Int_ResIndex = MapLevelResIconType::Key;
    LevelData plain;

    struct Case {
        std::string name;
        int saved, played, keysBefore;
        const LevelData* level;
        int keysAfter, curAfter;
        bool isNew;
    };
    // The first row would go from 2 keys to 3, but the new level 10 starts a chapter, so the count
    // drops to 0. Winning index 10 lands inside the chapter and keeps its third key. A replay
    // changes neither field. The last level still raises the saved level to 30, the level count,
    // but is not reported as new and adds no key.
    const Case cases[] = {
        {"key level before a chapter start", 9, 9, 2, &key, 0, 10, true},
        {"key level inside a chapter", 10, 10, 2, &key, 3, 11, true},
        {"plain level", 12, 12, 1, &plain, 1, 13, true},
        {"earlier level replayed", 12, 4, 1, &key, 1, 12, false},
        {"last level", 29, 29, 1, &key, 1, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the stored keys wiped, the HasKey check at the end can see nothing but a save made
        // during the win.
        qiv::Prefs::Instance().DeleteAll();
        data.m_Int_CurLevel = c.saved;
        data.m_Int_MapLevelKeyCount = c.keysBefore;
        // The last argument supplies the piggy item's text. Passing null is allowed and means no
        // bonus, even for a new win.
        auto win = GameRules::ApplyMainLineWin(data, c.played, *c.level, 30, chapters, nullptr);
        EXPECT_EQ(win.isNew, c.isNew);
        EXPECT_EQ(data.m_Int_MapLevelKeyCount, c.keysAfter);
        EXPECT_EQ(data.m_Int_CurLevel, c.curAfter);
        EXPECT_FALSE(win.reserveBonus);
        EXPECT_FALSE(qiv::Prefs::Instance().HasKey("a0"));  // the caller saves
    }
}

TEST_F(GameRulesTest, MainLineWinReserveBonusFromThePiggyItem) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    LevelData plain;
    struct Case {
        std::optional<std::string> coinAdd;
        std::optional<int> bonus;
        int reserve;
    };
    // The text has to be a whole number of at least 0: "25" raises the reserve from 100 to 125.
    // "0" is accepted and yields a bonus of zero, which differs from no bonus. Words, negative
    // numbers and fractions leave the reserve as it was.
    const Case cases[] = {{"25", 25, 125},          {"0", 0, 100},          {std::nullopt, std::nullopt, 100},
                         {"lots", std::nullopt, 100}, {"-5", std::nullopt, 100}, {"2.5", std::nullopt, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coinAdd.value_or("(no item)"));
        data.m_Int_CurLevel = 3;
        data.coinsReserveCount = 100;
        int asked = 0;
        qiv::LogCapture log;
        // The callback must run once and after the level has been raised from 3 to 4, since it may
        // read the saved data.
        auto win = GameRules::ApplyMainLineWin(data, 3, plain, 30, {10, 20, 30}, [&]() {
            ++asked;
            EXPECT_EQ(data.m_Int_CurLevel, 4);  // asked after the level was raised
            return c.coinAdd;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(win.reserveBonus, c.bonus);
        EXPECT_EQ(data.coinsReserveCount, c.reserve);
        // A message is expected only for text that is present but unusable. A missing item is an
        // ordinary case and stays silent.
        EXPECT_EQ(log.Contains("coin_add"), c.coinAdd && !c.bonus);
    }
    // A replayed level asks nothing.
    int asked = 0;
    // The loop has left the saved level at 4, so winning index 0 is a replay. The callback would
    // return a valid amount, which shows that it is never consulted.
    GameRules::ApplyMainLineWin(data, 0, plain, 30, {10, 20, 30}, [&]() {
        ++asked;
        return std::optional<std::string>("5");
    });
    EXPECT_EQ(asked, 0);
}

TEST_F(GameRulesTest, LevelBagWinAdvancesOnlyThePackRecordAtTheLevel) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // The record is reached by reference, so this sets pack 2 to be waiting at index 3. A win
    // there moves it to 4; a win at index 1 is a replay and returns false without moving it back.
    data.GetLevelBag(2).m_Int_LevelIndex = 3;
    EXPECT_TRUE(GameRules::ApplyLevelBagWin(data, 2, 3));
    EXPECT_EQ(data.GetLevelBag(2).m_Int_LevelIndex, 4);
    EXPECT_FALSE(GameRules::ApplyLevelBagWin(data, 2, 1));  // replayed
    EXPECT_EQ(data.GetLevelBag(2).m_Int_LevelIndex, 4);
    EXPECT_TRUE(GameRules::ApplyLevelBagWin(data, 5, 0));  // a pack without a record starts at 0
    EXPECT_EQ(data.GetLevelBag(5).m_Int_LevelIndex, 1);

    // The names are tied to the pack numbers, which have gaps: pack 6 has a name while pack 3 has
    // none and gives an empty string.
    EXPECT_EQ(GameRules::LevelBagEventName(0), "winter");
    EXPECT_EQ(GameRules::LevelBagEventName(1), "newYear");
    EXPECT_EQ(GameRules::LevelBagEventName(2), "feast");
    EXPECT_EQ(GameRules::LevelBagEventName(6), "humanity");
    EXPECT_EQ(GameRules::LevelBagEventName(3), "");
}

// ---- The look of a level ----

TEST_F(GameRulesTest, ChapterAndThemeRows) {
    struct Case {
        std::string name;
        std::optional<GameRules::LevelLook> look;
        int row, background;
        std::string music;
    };
    qiv::LogCapture log;
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        log.Clear();
        auto look = c.look;
        ASSERT_TRUE(look);
        EXPECT_EQ(look->row, c.row);
        EXPECT_EQ(look->Background, c.background);
        EXPECT_EQ(look->musicName, c.music);
        // One background number picks both assets: number 4 leads to the picture "gameBg/4" and
        // the effect "gameBg/effect_beij_4".
        EXPECT_EQ(look->BackgroundPicture(), "gameBg/" + std::to_string(c.background));
        EXPECT_EQ(look->EffectTemplate(), "gameBg/effect_beij_" + std::to_string(c.background));
    };
    // Chapters count from 1 and rows from 0, so chapter 3 reads row 2. Packs read a separate
    // table, which is why row 0 gives background 1 for a chapter and 4 for a pack. Packs 3 and 6
    // share row 3, so a pack number is not simply its row.
    check({"chapter 1", GameRules::GetChapterLook(1), 0, 1, "BGM_Play"});
    check({"chapter 3", GameRules::GetChapterLook(3), 2, 3, "BGM_Game2"});
    check({"pack 0", GameRules::GetThemeLook(0), 0, 4, "BGM_Winter"});
    check({"pack 3", GameRules::GetThemeLook(3), 3, 2, "BGM_Game2"});
    check({"pack 6", GameRules::GetThemeLook(6), 3, 2, "BGM_Game2"});
    EXPECT_FALSE(log.Contains("row 0 is used"));

    // Chapter 99 asks for row 98, which the table lacks, so row 0 is used and a message names the
    // row asked for. A pack number that is too high falls back to row 0 in the same way.
    auto past = GameRules::GetChapterLook(99);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->row, 0);
    EXPECT_EQ(past->musicName, "BGM_Play");
    EXPECT_TRUE(log.Contains("has no row 98; row 0 is used"));
    auto pastPack = GameRules::GetThemeLook(40);
    ASSERT_TRUE(pastPack);
    EXPECT_EQ(pastPack->row, 0);

    // A main-line level reads the row of its chapter in the level list.
    ASSERT_GT(config->m_List_LevelInfo.size(), 20u);
    EXPECT_EQ(GameRules::GetMainLineLook(*config, 0)->row, 0);
    EXPECT_EQ(GameRules::GetMainLineLook(*config, 20)->row,
              config->m_List_LevelInfo[20].m_Int_ChapterIndex - 1);
    // The check before this one follows whatever chapter the list gives; this one fixes the value,
    // placing level index 20 in chapter 3.
    EXPECT_EQ(GameRules::GetMainLineLook(*config, 20)->row, 2);
}

// ---- Geometry ----

TEST_F(GameRulesTest, RowLetterPositions) {
    struct Case {
        int count;
        std::vector<float> x;
    };
    // Neighbours stand 77 apart around the middle of the row. An even count is symmetric about 0
    // and an odd count about 0.5, so three letters lie at -76.5, 0.5 and 77.5.
    const Case cases[] = {
        {1, {0.5f}},
        {2, {-38.5f, 38.5f}},
        {3, {-76.5f, 0.5f, 77.5f}},
        {4, {-115.5f, -38.5f, 38.5f, 115.5f}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(GameRules::WordButtonPointX(i, c.count), c.x[static_cast<std::size_t>(i)])
                << c.count << " letters, letter " << i;
    // With 0 as the third argument the letters close up: the second of two moves from 38.5 to
    // 33.5.
    EXPECT_FLOAT_EQ(GameRules::WordButtonPointX(1, 2, 0), 33.5f);
}

TEST_F(GameRulesTest, DragTargetsACandidateLetter) {
    const std::vector<float> three = {-76.5f, 0.5f, 77.5f};
    struct Case {
        float x;
        int target;
    };
    // The switch does not happen halfway between two letters. The midpoint of the first two is
    // -38, yet -27.5 still picks the first and -27 the second; likewise 49.9 stays on the middle
    // letter although the next midpoint is 39. Points beyond either end pick the nearest end
    // letter.
    for (const Case& c : {Case{-200, 0}, Case{-50, 0}, Case{-40, 0}, Case{-27.5f, 0}, Case{-27, 1},
                          Case{20, 1}, Case{49.9f, 1}, Case{60, 2}, Case{500, 2}})
        EXPECT_EQ(GameRules::TargetCandidate(c.x, three), c.target) << c.x;
    // A single candidate is chosen wherever the finger is. With none at all the result is -1,
    // which callers must not use as an index.
    for (float x : {-500.0f, 0.0f, 500.0f}) EXPECT_EQ(GameRules::TargetCandidate(x, {38.5f}), 0) << x;
    EXPECT_EQ(GameRules::TargetCandidate(0, {}), -1);
}

TEST_F(GameRulesTest, CombinePanelSlotUnderAPoint) {
    // The x value is measured from the panel's centre. Three equal slots across 1080 are 360 wide,
    // with borders at -180 and 180, so -200 falls in slot 0 and 200 in slot 2.
    for (auto [x, slot] : {std::pair{-500.0f, 0}, {-200.0f, 0}, {0.0f, 1}, {200.0f, 2}, {500.0f, 2}})
        EXPECT_EQ(GameRules::CombineSlotIndex(x, 1080, 3), slot) << x;
    // A point at 600 is beyond the half width of 540 and still lands in the one slot there is.
    for (float x : {-600.0f, 0.0f, 600.0f}) EXPECT_EQ(GameRules::CombineSlotIndex(x, 1080, 1), 0) << x;
}

TEST_F(GameRulesTest, RecordBoxRows) {
    // The newest step sits at the top, at -10, and each older one is 61 lower: the first of three
    // is at -10 - 2 * 61 = -132. The content height is 61 per row plus 20, so 81 for one row and
    // 203 for three.
    EXPECT_FLOAT_EQ(GameRules::StepPointY(0, 1), -10);
    EXPECT_EQ(GameRules::RecordContentSize(1), (qiv::Vec2{623, 81}));
    EXPECT_FLOAT_EQ(GameRules::StepPointY(0, 3), -132);
    EXPECT_FLOAT_EQ(GameRules::StepPointY(1, 3), -71);
    EXPECT_FLOAT_EQ(GameRules::StepPointY(2, 3), -10);
    EXPECT_EQ(GameRules::RecordContentSize(3), (qiv::Vec2{623, 203}));
}

TEST_F(GameRulesTest, DraggedCardFollowsTheFinger) {
    // With the start point held (the finger at rest), the card settles short of the end point, about a
    // third of the way at 60 frames a second.
    const qiv::Vec2 start{0, 0}, end{300, 0};
    // The velocity is passed by reference and carried from one call to the next, so a new drag has
    // to start with it at zero, as the second part of the test does.
    qiv::Vec2 velocity{0, 0}, position;
    // The position is worked out afresh from the fixed start in each frame, so only the velocity
    // builds up. Two seconds of frames give it time to settle.
    for (int frame = 0; frame < 120; ++frame)
        position = GameRules::SmoothDampStep(start, end, velocity, 1.0f / 60);
    EXPECT_GT(position.x, 80);
    EXPECT_LT(position.x, 120);
    EXPECT_NEAR(position.y, 0, 1e-4);

    // Refreshing the start point each frame converges on the end point without passing it.
    velocity = {0, 0};
    position = start;
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        position = GameRules::SmoothDampStep(position, end, velocity, 1.0f / 60);
        // The largest x on the way is kept because an overshoot that swings back would not show in
        // the final position.
        farthest = std::max(farthest, position.x);
    }
    EXPECT_NEAR(position.x, 300, 0.5f);
    EXPECT_LE(farthest, 300);

    // A step that would pass the end point stops on it with no velocity left.
    velocity = {100000, 0};
    // At 100000 units a second one frame would cover more than 1600 units, with only 10 left to
    // go. Clearing the velocity matters as much as the clamp, since leftover speed would carry the
    // card past the end point in the next frame.
    EXPECT_EQ(GameRules::SmoothDampStep({290, 0}, end, velocity, 1.0f / 60), end);
    EXPECT_EQ(velocity, (qiv::Vec2{0, 0}));
}
