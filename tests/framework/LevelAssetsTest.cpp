// Every shipped level record: it parses, passes the checks, and each of its steps can be typed from the
// board and, with its cards applied as the level screen applies them, collects its letter (Words) or makes
// its target word (Picture). Also the set's data needs: tutorial levels, hidden words, lucky variants,
// chapter keys, every card somewhere, picture levels in the packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/GameObject.h"
#include "framework/ChapterBackgroundMusicEffectConfig.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_Config.h"
#include "framework/Tool_Load.h"

namespace {

// Word cards look up the whole word, so ApplyCards refuses them once another card has changed it.
// StrongSynonym and StrongAntonym are left out on purpose of that check: they read the same word
// table but may still follow another card.
bool IsWordCard(E_PropType type) {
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

// The board is taken by value because each matched letter is erased from it, so one button serves
// one letter. COOL needs two O buttons; with one, the second O is not found and the word fails. An
// empty word passes.
bool Typeable(const std::string& word, std::string board) {
    for (char c : word) {
        auto at = board.find(c);
        if (at == std::string::npos) return false;
        board.erase(at, 1);
    }
    return true;
}

// The typed word after the step's cards; nullopt (with the reason) when a card cannot act.
std::optional<std::string> ApplyCards(const Qiv_Config& config, const LevelData& level,
                                      const GetWordStep& step, std::string& why) {
    std::string word = step.m_Str_Words;
    bool changed = false;
    // Cards act in their listed order, each on the word the one before it left. The type and text
    // arrays are read with the same index, so they must have equal length.
    for (std::size_t i = 0; i < step.m_Array_PropType.size(); ++i) {
        const E_PropType type = step.m_Array_PropType[i];
        const std::string& text = step.m_Array_PropStr[i];
        // This stands before the card bar check, so a step may name LuckyLetter even when the bar
        // lacks it. Cards listed after it are not applied, and the word built so far is the
        // result.
        if (type == E_PropType::LuckyLetter) break;  // the hint stops here
        if (!level.HasProp(type)) {
            why = Tool_Data::GetPropName(type) + " is not on the card bar";
            return std::nullopt;
        }
        // The flag is set only after a card has acted, so a word card in first place passes. If
        // Mirror turns BOX into another word, an Antonym after it is refused here, before any
        // lookup.
        if (IsWordCard(type) && changed) {
            why = Tool_Data::GetPropName(type) + " is grey after another card changed the word";
            return std::nullopt;
        }
        switch (type) {
            case E_PropType::Synonym:
            case E_PropType::StrongSynonym:
            case E_PropType::Antonym:
            case E_PropType::StrongAntonym:
            case E_PropType::Homonym:
            case E_PropType::Love:
            case E_PropType::Hate:
            case E_PropType::Need: {
                // The lookup uses the current word, not the typed one, so a strong card after
                // another card needs an entry for the changed word. A missing entry and an empty
                // field both leave next empty and end in the same reason.
                auto it = level.m_Dict_WordsInfo.find(word);
                std::string next;
                if (it != level.m_Dict_WordsInfo.end()) {
                    const WordsInfo& info = it->second;
                    if (type == E_PropType::Synonym || type == E_PropType::StrongSynonym)
                        next = info.m_Str_Synonym;
                    if (type == E_PropType::Antonym || type == E_PropType::StrongAntonym)
                        next = info.m_Str_Antonym;
                    if (type == E_PropType::Homonym) next = info.m_Str_Homonym;
                    if (type == E_PropType::Love) next = info.m_Str_Love.value_or("");
                    if (type == E_PropType::Hate) next = info.m_Str_Hate.value_or("");
                    if (type == E_PropType::Need) next = info.m_Str_Need.value_or("");
                }
                if (next.empty()) {
                    why = Tool_Data::GetPropName(type) + " has no word for " + word;
                    return std::nullopt;
                }
                word = next;
                break;
            }
            case E_PropType::Mirror:
            case E_PropType::Rotate:
            case E_PropType::Separate: {
                // Only the first letter of the card's text counts, and only its first place in the
                // word is changed. An empty text gives npos, which leaves the replacement empty
                // and so fails below.
                auto at = text.empty() ? std::string::npos : word.find(text[0]);
                std::string replacement;
                if (at != std::string::npos) {
                    // A zero from the config means that the letter has no mirror form. It must not
                    // become a one-character string, since that would not be empty and would pass
                    // the check below.
                    if (type == E_PropType::Mirror && config.GetMirrorWord(text[0]))
                        replacement = std::string(1, config.GetMirrorWord(text[0]));
                    if (type == E_PropType::Rotate && config.GetRotateWord(text[0]))
                        replacement = std::string(1, config.GetRotateWord(text[0]));
                    if (type == E_PropType::Separate) replacement = config.GetSeparateWords(text[0]);
                }
                if (replacement.empty()) {
                    why = Tool_Data::GetPropName(type) + " cannot act on " + text + " in " + word;
                    return std::nullopt;
                }
                // One letter goes out and the whole replacement comes in, so Separate can make the
                // word longer while Mirror and Rotate keep its length.
                word.replace(at, 1, replacement);
                break;
            }
            case E_PropType::Combine: {
                // Two letters are needed. For a double letter the second search starts after the
                // first hit: OO in MOON gives a = 1 and b = 2, where a search from 0 would find
                // the same O twice. Different letters may stand in either order, so b can be
                // smaller than a.
                std::size_t a = text.size() >= 2 ? word.find(text[0]) : std::string::npos;
                std::size_t b =
                    a == std::string::npos ? a : word.find(text[1], text[0] == text[1] ? a + 1 : 0);
                // Zero stands for both a letter missing from the word and a pair the config cannot
                // join, so one test covers both.
                char joined = b == std::string::npos ? 0 : config.GetCombineWord(text[0], text[1]);
                if (!joined || a == b) {
                    why = "Combine cannot join " + text + " in " + word;
                    return std::nullopt;
                }
                // The higher index is erased first so that the lower one stays valid. With a = 3
                // and b = 1, position 3 goes, then position 1, and the joined letter is put in at
                // 1, the place of the earlier letter.
                const std::size_t lo = std::min(a, b), hi = std::max(a, b);
                word.erase(hi, 1);
                word.erase(lo, 1);
                word.insert(lo, 1, joined);
                break;
            }
            default:
                why = "card outside 0..12";
                return std::nullopt;
        }
        // Reached only when a card has acted, since the failing branches return; from here on the
        // plain word cards are grey.
        changed = true;
    }
    return word;
}

// Solvability of one level by its own steps; the empty text when it holds.
std::string CheckSolvable(const Qiv_Config& config, const LevelData& level) {
    if (level.m_Str_CharsPan.size() < 3) return "fewer than three letter buttons";
    std::vector<std::string> targets;
    // SUN|MOON gives two targets, SUN for step 0 and MOON for step 1. In a Words level the list
    // stays empty and each step is held to one letter of the level's word instead.
    if (level.m_GameModel == GameModel::Picture) {
        for (auto part : Tool_Data::Split(level.m_Str_Word, '|')) targets.emplace_back(part);
    }
    for (std::size_t i = 0; i < level.m_Array_GetWordStep.size(); ++i) {
        const GetWordStep& step = level.m_Array_GetWordStep[i];
        const std::string where = "step " + std::to_string(i) + " (" + step.m_Str_Words + "): ";
        // The full board is passed for each step, so letters used by one step are free again for
        // the next.
        if (!Typeable(step.m_Str_Words, level.m_Str_CharsPan))
            return where + "cannot be typed from the board";
        std::string why;
        auto result = ApplyCards(config, level, step, why);
        if (!result) return where + why;
        if (level.m_GameModel == GameModel::Picture) {
            // A picture step must give its target exactly, while a Words step only has to contain
            // its letter somewhere. Both are paired by step index, so the order of the steps
            // matters and there must be a target or letter for each one.
            if (*result != targets[i]) return where + "makes " + *result + ", not " + targets[i];
        } else if (result->find(level.m_Str_Word[i]) == std::string::npos) {
            return where + "makes " + *result + ", which lacks " + level.m_Str_Word[i];
        }
    }
    // Only entries flagged as hidden are held to the board. Other entries may exist just as
    // lookups for the cards, and their words need not be typeable.
    for (const auto& [word, info] : level.m_Dict_WordsInfo)
        if (info.m_Bool_IsHideWords && !Typeable(word, level.m_Str_CharsPan))
            return "hidden word " + word + " cannot be typed from the board";
    return "";
}

// The typed word after tapping the given buttons and dropping the first card of the bar.
std::string TutorialWord(const Qiv_Config& config, const LevelData& level, std::vector<std::size_t> buttons) {
    // The order decides which card counts as the first one, since the loop takes the first entry
    // that the level has. LuckyLetter leads, so on a level that offers it the typed letters would
    // come back unchanged.
    static const E_PropType kBarOrder[] = {
        E_PropType::LuckyLetter, E_PropType::Love,     E_PropType::StrongSynonym, E_PropType::StrongAntonym,
        E_PropType::Synonym,     E_PropType::Antonym,  E_PropType::Homonym,       E_PropType::Mirror,
        E_PropType::Rotate,      E_PropType::Separate, E_PropType::Combine,       E_PropType::Hate,
        E_PropType::Need};
    GetWordStep step;
    // Buttons are zero-based places on the board, taken in tapping order: {1, 0, 2} types the
    // second letter, then the first, then the third. A place past the end adds a question mark, so
    // the result differs from the expected word instead of reading out of range.
    for (auto b : buttons)
        step.m_Str_Words += b < level.m_Str_CharsPan.size() ? level.m_Str_CharsPan[b] : '?';
    for (auto type : kBarOrder) {
        if (!level.HasProp(type)) continue;
        step.m_Array_PropType = {type};
        // The card gets no letter text, so a word card can act, but Mirror, Rotate, Separate and
        // Combine fail and the function returns an empty string.
        step.m_Array_PropStr = {""};
        break;
    }
    std::string why;
    return ApplyCards(config, level, step, why).value_or("");
}

// The test framework builds a new fixture object for each test, so SetUp gives every test its own
// config component.
class LevelAssets : public ::testing::Test {
  protected:
    void SetUp() override { config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>(); }
    Qiv_Config* config = nullptr;
};

}  // namespace

// Three passes: the template list, which also holds the lucky variants, is parsed and solved; the
// plain map is searched for repeated words; and each plain level's chapter is looked up in the
// chapter table.
TEST_F(LevelAssets, EveryMainLineRecordIsValidAndSolvable) {
    ASSERT_GE(config->m_Int_LevelCount, 30);
    ASSERT_GE(config->m_List_MapLevelChapter.size(), 3u);
    std::set<int> cards;
    bool variants = false;
    int hidden = 0;
    for (const LevelInfo& info : config->m_List_LevelInfoTemplate) {
        SCOPED_TRACE(info.m_Str_AssetName);
        auto level = Tool_Load::ParseAsset(info.m_Str_LevelConfig, info.m_Str_AssetName, true);
        // The checks below dereference the level, so a record that fails to parse ends the test
        // here.
        ASSERT_TRUE(level);
        EXPECT_EQ(CheckSolvable(*config, *level), "");
        EXPECT_TRUE(level->m_Int_Difficult >= 0 && level->m_Int_Difficult <= 2) << level->m_Int_Difficult;
        EXPECT_LE(static_cast<int>(level->m_Int_ResIndex), static_cast<int>(MapLevelResIconType::Need));
        for (int t = 0; t < 13; ++t)
            if (level->HasProp(static_cast<E_PropType>(t))) cards.insert(t);
        hidden += level->hideWordCount;
        if (info.m_Str_LuckyLetters) {
            variants = true;
            EXPECT_TRUE(level->HasProp(E_PropType::LuckyLetter));
            // A variant's word holds at least one of its letters, so the lucky card helps there.
            EXPECT_NE(level->m_Str_Word.find_first_of(*info.m_Str_LuckyLetters), std::string::npos);
            // Ids start at 1 and the list at 0, so a variant with id 12 is compared with the plain
            // level at index 11. The two must share their place on the map.
            const LevelInfo& plain = config->m_List_LevelInfo[static_cast<std::size_t>(info.m_Int_Id - 1)];
            EXPECT_EQ(plain.m_Int_ChapterIndex, info.m_Int_ChapterIndex);
            EXPECT_EQ(plain.m_Int_LevelIndex, info.m_Int_LevelIndex);
            auto plainLevel = Tool_Load::GetLevelData(info.m_Int_Id - 1, Qiv_UIHelper::E_UIType::Main);
            ASSERT_TRUE(plainLevel);
            EXPECT_TRUE(plainLevel->HasProp(E_PropType::LuckyLetter));
        }
    }
    EXPECT_TRUE(variants);
    EXPECT_GT(hidden, 0);
    EXPECT_EQ(cards.size(), 13u) << "every card is offered somewhere";

    // No puzzle word comes back later on the map.
    std::set<std::string> words;
    for (int i = 0; i < config->m_Int_LevelCount; ++i) {
        auto level = Tool_Load::GetLevelData(i, Qiv_UIHelper::E_UIType::Main);
        ASSERT_TRUE(level);
        // The insert reports false for a word already in the set, which makes the later of two
        // equal levels the one named in the message.
        EXPECT_TRUE(words.insert(level->m_Str_Word).second) << level->m_Str_Word << " at level index " << i;
    }

    // Every chapter shipped has a row in the chapter table.
    auto* chapters = ChapterBackgroundMusicEffectConfig::Instance();
    ASSERT_TRUE(chapters);
    // Chapter indexes start at 1 while the table rows start at 0, hence the subtraction.
    for (const LevelInfo& info : config->m_List_LevelInfo)
        EXPECT_NE(chapters->GetDataByIndex(info.m_Int_ChapterIndex - 1), nullptr) << info.m_Str_AssetName;
}

TEST_F(LevelAssets, ChaptersEndOnAKeyAndHoldEnoughKeys) {
    int start = 0;
    // Each entry is the level index just past its chapter. Ends of 10 and 25 would mean levels 0
    // to 9 and then 10 to 24, with start carried over from the previous end.
    for (std::int32_t end : config->m_List_MapLevelChapter) {
        int keys = 0;
        for (int i = start; i < end; ++i) {
            auto level = Tool_Load::GetLevelData(i, Qiv_UIHelper::E_UIType::Main);
            ASSERT_TRUE(level);
            if (level->m_Int_ResIndex == MapLevelResIconType::Key) ++keys;
        }
        auto last = Tool_Load::GetLevelData(end - 1, Qiv_UIHelper::E_UIType::Main);
        EXPECT_EQ(last->m_Int_ResIndex, MapLevelResIconType::Key) << "chapter ending at " << end;
        // The count must match exactly: a spare key fails just as a missing one does.
        EXPECT_EQ(keys, config->m_Int_MapLevelKeyMaxCount) << "chapter ending at " << end;
        start = end;
    }
}

TEST_F(LevelAssets, TutorialLevelsMeetTheLessons) {
    auto first = Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Game);
    auto second = Tool_Load::GetLevelData(1, Qiv_UIHelper::E_UIType::Game);
    auto fourth = Tool_Load::GetLevelData(3, Qiv_UIHelper::E_UIType::Game);
    auto sixth = Tool_Load::GetLevelData(5, Qiv_UIHelper::E_UIType::Game);
    ASSERT_TRUE(first && second && fourth && sixth);
    for (const auto& level : {first, second, fourth}) {
        EXPECT_GE(level->m_Str_CharsPan.size(), 3u);
        EXPECT_TRUE(std::any_of(level->m_Array_PropState.begin(), level->m_Array_PropState.end(),
                                [](bool on) { return on; }));
        // LuckyLetter would be taken first by TutorialWord and would leave the typed letters as
        // they are, so the lesson words below could not come from another card.
        EXPECT_FALSE(level->HasProp(E_PropType::LuckyLetter));
    }
    EXPECT_EQ(TutorialWord(*config, *first, {0, 1}), "OUT");
    EXPECT_TRUE(first->HasProp(E_PropType::Antonym));
    EXPECT_TRUE(Typeable("COOL", second->m_Str_CharsPan));
    EXPECT_EQ(TutorialWord(*config, *fourth, {1, 0, 2}), "THIN");
    EXPECT_GT(sixth->hideWordCount, 0);
    // The hidden-words button and its lesson come at level index 5: no hidden word before it.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tool_Load::GetLevelData(i, Qiv_UIHelper::E_UIType::Main)->hideWordCount, 0) << i;
}

TEST_F(LevelAssets, EveryThemePackIsShippedValidAndSolvable) {
    auto* bags = LevelBagsConfig::Instance();
    ASSERT_TRUE(bags);
    int packs = 0, pictures = 0;
    // Counts only the rows that have level files, then reads every level index from 0 up to the
    // row's Count.
    for (const auto& row : bags->dataArray) {
        if (!row.GameModel.empty()) continue;  // mini-game entries have no level files
        ++packs;
        SCOPED_TRACE("pack " + std::to_string(row.id));
        ASSERT_GT(row.Count, 0);
        for (int i = 0; i < row.Count; ++i) {
            SCOPED_TRACE("PacksConfig/" + Tool_Load::LevelBagKey(row.id, i));
            auto level = Tool_Load::GetLevelBagData(row.id, i);
            ASSERT_TRUE(level);
            EXPECT_EQ(CheckSolvable(*config, *level), "");
            if (level->m_GameModel == GameModel::Picture) ++pictures;
            // The capture build reads the same levels from "Video/".
            EXPECT_EQ(qiv::Assets::LoadText("Video/" + Tool_Load::LevelBagKey(row.id, i)),
                      qiv::Assets::LoadText("PacksConfig/" + Tool_Load::LevelBagKey(row.id, i)));
        }
        // Levels are numbered from 0, so Count itself is the first index past the end: a pack of
        // 20 has files 0 to 19 and must have none at 20.
        EXPECT_FALSE(qiv::Assets::LoadText("PacksConfig/" + Tool_Load::LevelBagKey(row.id, row.Count)))
            << "more files than the pack's level count";
    }
    EXPECT_GE(packs, 6);
    EXPECT_GT(pictures, 0);
}

// Shows that CheckSolvable can fail: each record breaks one rule, and the reason must name that
// rule.
TEST(LevelSolver, CatchesBrokenSteps) {
    auto* config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>();
    struct Case {
        const char* record;
        const char* reason;
    };
    // In the first row the word is CAT and all three steps type CAS: C and A are found, and the
    // third step lacks T. In the last row the steps A and B hold, so the check gets as far as the
    // hidden word, and CAT has no T on the board ABC.
    const Case cases[] = {
        {"CAT,CAS,,0,,CAS|0*|0*&CAS|0*|0*&CAS|0*|0*", "lacks T"},
        {"CAT,CAS,,0,,CAT|0*|0*&CAS|0*|0*&CAS|0*|0*", "cannot be typed"},
        {"OUT,INX,,0|0|1,0|IN||OUT||||,IN|1*|0*&IN|2*|0*&IN|2*|0*", "not on the card bar"},
        {"DOT,DOX,,0|0|1|0|1,0|DOT||BOX||||,DOX|4*X|2*&DOX|0*|0*&DOX|0*|0*", "Mirror cannot act"},
        {"BOX,BOXA,,0|0|1|0|1,0|DOX||BOX||||,BOX|4*B|2*&BOX|0*|0*&BOX|0*|0*", "grey"},
        {"SUN|MOON,SUNMOO,,0,,SUN|0*|0*&MOO|0*|0*,0,0,1", "not MOON"},
        {"AB,ABC,,0,1|CAT|||||,A|0*|0*&B|0*|0*", "hidden word CAT"},
    };
    for (const auto& c : cases) {
        auto level = Tool_Data::ParsingLevelDataStr(c.record);
        // The record has to parse, so that the failure comes from the solver and not from the
        // parser.
        ASSERT_TRUE(level) << c.record;
        const std::string why = CheckSolvable(*config, *level);
        // A part of the text is searched because step reasons start with the step number and word.
        // A record wrongly found solvable gives an empty text, which fails here too.
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.record << ": " << why;
    }
}
