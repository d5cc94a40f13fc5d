/*
 * Checks how an editor form becomes one line of level data and how that line reaches the disk.
 * Some tests compare exact text, others parse the line back with Tool_Data and compare it field by
 * field with the form or with the level file it came from. MakeForm takes the form from the
 * selected level, and BuildLine writes it, adding entries of the old word field that no row
 * covers. BuildLine also sets flags in the form it is given, so a form needed afterwards is copied
 * first. The last two tests run whole saves in a temporary asset root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/LevelEditor.h"
#include "editor/LevelEditorWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "framework/Tool_Data.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;
using Form = LevelEditorForm;

// Binary mode keeps line endings as they are stored, so comparisons see the exact bytes. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level line has thirteen card flags, and the tests set them by index, so the vector needs its
// full size from the start.
Form Empty() {
    Form form;
    form.PropToggles.assign(13, false);
    return form;
}

// Range leaves out its upper bound for integers, hence max + 1. With a min of 0 the result can be
// empty, which the callers use to cover blank fields.
std::string RandomLetters(int min, int max) {
    std::string s;
    for (int n = qiv::Random::Range(min, max + 1); n > 0; --n)
        s += static_cast<char>('A' + qiv::Random::Range(0, 26));
    return s;
}

// CAT is the one word with relations, so a board of C, A and T gives exactly one word row. The
// spaces after some commas are deliberate input: the editor shows KAT, not " KAT".
LevelEditor::Sources SmallDictionaries() {
    LevelEditor::Sources s;
    s.WordsAsset = "CAT\r\nACT\r\nAT";
    s.WordDic = "CAT,\"KITTY\",\"DOG\"";
    s.HomonymDic = "CAT, KAT";
    s.LoveDic = "CAT,FISH";
    s.HintDic = "CAT,WATER";
    s.NeedDic = "CAT, MILK";
    return s;
}

// The card relation of a parsed entry.
std::string Relation(const WordsInfo& info, int card) {
    // A strong card shares its relation with the plain one: 10 with 1, 11 with 2. For the optional
    // fields an absent value and an empty one both read as "", so they compare equal. Cards
    // without a relation, such as the letter cards 4 to 7, also give "".
    switch (card) {
        case 1:
        case 10:
            return info.m_Str_Synonym;
        case 2:
        case 11:
            return info.m_Str_Antonym;
        case 3:
            return info.m_Str_Homonym;
        case 8:
            return info.m_Str_Love.value_or("");
        case 9:
            return info.m_Str_Hate.value_or("");
        case 12:
            return info.m_Str_Need.value_or("");
        default:
            return {};
    }
}

}  // namespace

// Fixes the exact text, including the empty fields, which a parse-and-compare test could let slip.
TEST(LevelEditorWriter, GoldenLines) {
    struct Case {
        const char* name;
        Form form;
        const char* line;
    };
    Form twoHidden = Empty();
    // Hidden words need no row: each still gets an entry with flag 1 and blank relations.
    twoHidden.HideWords = {{"CAT", false}, {"DOG", false}};
    Form hiddenRow = Empty();
    hiddenRow.TargetText = "C";
    hiddenRow.CharPanText = "TAC";
    hiddenRow.PropToggles[1] = true;
    hiddenRow.WordRows = {{"CAT", "KITTY", "", "", "", "", ""}, {"ACT", "DEED", "", "", "", "", ""}};
    // CAT is a row and hidden, so its row entry gets the 1 and it is not repeated. AT has no row
    // and follows after the rows. ACT is a row only and keeps its 0.
    hiddenRow.HideWords = {{"AT", false}, {"CAT", false}};
    hiddenRow.Steps = {{"CAT", {1, 0, 0, 0}, {"", "", "", ""}}};
    Form emoji = Empty();
    emoji.GameModel = 1;
    // With game model 1 the target field must not reach the line; the targets come from
    // EmojiTargets, joined with bars.
    emoji.TargetText = "IGNORED";
    emoji.EmojiTargets = {"SNOW", "ICE"};
    emoji.CharPanText = "WISEONC";
    emoji.HideWordText = "NO E";
    // The first step has no cards at all and must still come out with four 0* slots. The second
    // shows card numbers with their inputs, 7*CI and 4*B.
    emoji.Steps = {{"SNOW", {}, {}}, {"CIE", {7, 4, 0, 0}, {"CI", "B", "", ""}}};
    emoji.Difficulty = 2;
    emoji.ResIndex = 14;
    const Case cases[] = {
        {"nothing entered", Empty(), ",,,0|0|0|0|0|0|0|0|0|0|0|0|0,,,0,0,0"},
        {"two hidden words without rows", twoHidden,
         ",,,0|0|0|0|0|0|0|0|0|0|0|0|0,1|CAT|||||&1|DOG|||||,,0,0,0"},
        {"a hidden word with a row, once", hiddenRow,
         "C,TAC,,0|1|0|0|0|0|0|0|0|0|0|0|0,1|CAT|KITTY|||||&0|ACT|DEED|||||&1|AT|||||,CAT|1*|0*|0*|0*,0,0,"
         "0"},
        {"an Emoji level, one step per target", emoji,
         "SNOW|ICE,WISEONC,NO E,0|0|0|0|0|0|0|0|0|0|0|0|0,,SNOW|0*|0*|0*|0*&CIE|7*CI|4*B|0*|0*,2,14,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const and BuildLine changes its argument, so it works on a copy.
        Form form = c.form;
        std::string line = LevelEditorWriter::BuildLine(form);
        EXPECT_EQ(line, c.line);
    }
    // The hidden word with a row is marked written; the other one is written on its own.
    Form form = hiddenRow;
    LevelEditorWriter::BuildLine(form);
    // AT stays false because no row wrote it; CAT, at index 1, turns true, which is what keeps it
    // from being written twice.
    EXPECT_FALSE(form.HideWords[0].second);
    EXPECT_TRUE(form.HideWords[1].second);
}

// The second argument of BuildLine is the word field as it was stored. Entries already covered by
// a row or a hidden word are skipped, and the rest are appended so that a save does not lose them.
TEST(LevelEditorWriter, KeptEntriesFollowTheRows) {
    Form form = Empty();
    form.WordRows = {{"DULL", "BORING", "SHARP", "", "", "", ""}};
    form.HideWords = {{"SAD", false}};
    // PULL and DAD are off the board: written back unchanged, DAD no longer hidden.
    std::string line = LevelEditorWriter::BuildLine(
        form, "0|DULL|BORING|SHARP||||&0|PULL||PUSH||||&1|DAD|FATHER|||||&1|SAD|||||");
    // Field 4 holds the word entries. The order is rows, then hidden words, then kept entries.
    // DULL and SAD appear once, and DAD loses its 1 because the form no longer hides it.
    EXPECT_EQ(Tool_Data::Split(line, ',')[4],
              "0|DULL|BORING|SHARP||||&1|SAD|||||&0|PULL||PUSH||||&0|DAD|FATHER|||||");
}

// Builds forms of random shape and checks that parsing the written line gives the same values
// back, blanks included.
TEST(LevelEditorWriter, RandomFormsParseBack) {
    // A fixed seed repeats the same thousand forms on each run, so a failing trial can be
    // reproduced.
    qiv::Random::Seed(48);
    for (int trial = 0; trial < 1000; ++trial) {
        Form form = Empty();
        form.GameModel = qiv::Random::Range(0, 2);
        // A normal level has one step per target letter, a picture level one step per target word.
        // Three targets therefore need three steps, however long the words are.
        std::size_t stepCount = 0;
        if (form.GameModel == 0) {
            form.TargetText = RandomLetters(1, 10);
            stepCount = form.TargetText.size();
        } else {
            for (int n = qiv::Random::Range(1, 5); n > 0; --n)
                form.EmojiTargets.push_back(RandomLetters(1, 10));
            stepCount = form.EmojiTargets.size();
        }
        form.CharPanText = RandomLetters(0, 10);
        // The space is always there, so the shortest condition is a single blank, and that has to
        // survive the round trip as well.
        form.HideWordText = RandomLetters(0, 3) + " " + RandomLetters(0, 3);
        for (std::size_t i = 0; i < 13; ++i) form.PropToggles[i] = qiv::Random::Range(0, 2) == 1;
        std::set<std::string> used;
        // Draws until the word is new. Parsed entries are keyed by word, so a repeated one would
        // merge two rows and make the comparisons below meaningless.
        auto fresh = [&] {
            std::string w;
            do w = RandomLetters(2, 8);
            while (!used.insert(w).second);
            return w;
        };
        for (int n = qiv::Random::Range(0, 6); n > 0; --n)
            form.WordRows.push_back({fresh(), RandomLetters(0, 6), RandomLetters(0, 6), RandomLetters(0, 6),
                                     RandomLetters(0, 6), RandomLetters(0, 6), RandomLetters(0, 6)});
        // About one row in three is hidden as well, which covers words that are both a row and
        // hidden. The next loop adds hidden words without a row.
        for (const auto& row : form.WordRows)
            if (qiv::Random::Range(0, 3) == 0) form.HideWords.emplace_back(row.word, false);
        for (int n = qiv::Random::Range(0, 4); n > 0; --n) form.HideWords.emplace_back(fresh(), false);
        for (std::size_t i = 0; i < stepCount; ++i) {
            Form::StepRow step;
            step.words = RandomLetters(0, 10);
            for (int s = 0; s < 4; ++s) {
                // Gives 0 to 12: no card or one of the card numbers.
                step.props[s] = qiv::Random::Range(0, 13);
                step.inputs[s] = RandomLetters(0, 2);
            }
            form.Steps.push_back(step);
        }
        form.Difficulty = qiv::Random::Range(0, 3);
        form.ResIndex = qiv::Random::Range(0, 15);

        // The copy takes the marks BuildLine sets, while the original stays as the reference for
        // the checks.
        Form written = form;
        const std::string line = LevelEditorWriter::BuildLine(written);
        std::string error;
        std::optional<LevelData> level = Tool_Data::ParsingLevelDataStr(line, &error);
        ASSERT_TRUE(level) << error << "\n" << line;
        SCOPED_TRACE(line);
        std::string target;
        for (const auto& t : form.EmojiTargets) target += (target.empty() ? "" : "|") + t;
        EXPECT_EQ(level->m_Str_Word, form.GameModel == 0 ? form.TargetText : target);
        EXPECT_EQ(level->m_Str_CharsPan, form.CharPanText);
        EXPECT_EQ(level->m_Str_HideCondition, form.HideWordText);
        for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(level->m_Array_PropState[i], form.PropToggles[i]);
        EXPECT_EQ(level->m_Int_Difficult, form.Difficulty);
        EXPECT_EQ(static_cast<int>(level->m_Int_ResIndex), form.ResIndex);
        EXPECT_EQ(static_cast<int>(level->m_GameModel), form.GameModel);
        // Counts every hidden word, with or without a row.
        EXPECT_EQ(level->hideWordCount, static_cast<int>(form.HideWords.size()));
        std::set<std::string> entries;
        for (const auto& row : form.WordRows) entries.insert(row.word);
        for (const auto& hidden : form.HideWords) entries.insert(hidden.first);
        // The set holds a word once even when it is both a row and hidden. Four rows and two
        // hidden words, one of them a row, make five entries.
        EXPECT_EQ(level->m_Dict_WordsInfo.size(), entries.size());
        for (const auto& row : form.WordRows) {
            const WordsInfo& info = level->m_Dict_WordsInfo.at(row.word);
            EXPECT_EQ(info.m_Str_Synonym, row.near);
            EXPECT_EQ(info.m_Str_Antonym, row.reverse);
            EXPECT_EQ(info.m_Str_Homonym, row.unison);
            // An optional without a value does not equal an empty string, so a blank love, hint or
            // need column must parse as present and empty.
            EXPECT_EQ(info.m_Str_Love, row.love);
            EXPECT_EQ(info.m_Str_Hate, row.hint);
            EXPECT_EQ(info.m_Str_Need, row.need);
        }
        for (const auto& [word, flag] : form.HideWords)
            EXPECT_TRUE(level->m_Dict_WordsInfo.at(word).m_Bool_IsHideWords);
        // Stops before the loop, which indexes the parsed steps by the form's count.
        ASSERT_EQ(level->m_Array_GetWordStep.size(), stepCount);
        for (std::size_t i = 0; i < stepCount; ++i) {
            const GetWordStep& step = level->m_Array_GetWordStep[i];
            EXPECT_EQ(step.m_Str_Words, form.Steps[i].words);
            for (std::size_t s = 0; s < 4; ++s) {
                EXPECT_EQ(static_cast<int>(step.m_Array_PropType[s]), form.Steps[i].props[s]);
                EXPECT_EQ(step.m_Array_PropStr[s], form.Steps[i].inputs[s]);
            }
        }
    }
}

// Loads the real level files, turns each into a form and back, and compares the result with the
// file. Opening and saving a level without an edit must not change what it means, though the text
// itself may differ.
TEST(LevelEditorWriter, ShippedLevelsKeepEverything) {
    int checked = 0;
    for (const char* folder : {"LevelConfig", "PacksConfig"}) {
        LevelEditor editor;
        editor.levelEditorConfig.m_EditorModel = LevelEditorConfig::E_EditorModel::关卡包;
        ASSERT_TRUE(editor.Start()) << editor.ErrorReport();
        // Levels present after Start are dropped and the chapter index reset, so that only the
        // named folder is checked.
        editor.LevelDataLists.clear();
        editor.m_ChapterIndex = -1;
        editor.LoadLevels(qiv::Assets::LoadFolder(folder), folder);
        ASSERT_TRUE(editor.errors.empty()) << editor.ErrorReport();
        for (int c = 0; c < static_cast<int>(editor.LevelDataLists.size()); ++c) {
            editor.SelectChapter(c);
            for (int id = 0; id < static_cast<int>(editor.LevelDataLists[c].size()); ++id) {
                // MakeForm reads the editor's current selection, so chapter and level have to be
                // selected first.
                editor.SelectLevel(id);
                const LevelEditor_LevelData& record = *editor.GetLevelData();
                SCOPED_TRACE(std::string(folder) + "/" + record.PathName);
                Form form = LevelEditorWriter::MakeForm(editor);
                // The stored word field goes in as well; without it, words that get no row in the
                // editor would vanish from the line.
                const std::string line = LevelEditorWriter::BuildLine(form, record.WordInfo);
                // The reference is the file itself rather than the record, so a loss while loading
                // shows up as well.
                std::string original =
                    ReadFile(*qiv::Assets::ResolveText(std::string(folder) + "/" + record.PathName));
                auto before = Tool_Data::ParsingLevelDataStr(original);
                auto after = Tool_Data::ParsingLevelDataStr(line);
                ASSERT_TRUE(before && after) << line;
                EXPECT_EQ(after->m_Str_Word, before->m_Str_Word);
                EXPECT_EQ(after->m_Str_CharsPan, before->m_Str_CharsPan);
                EXPECT_EQ(after->m_Str_HideCondition, before->m_Str_HideCondition);
                EXPECT_EQ(after->m_Array_PropState, before->m_Array_PropState);
                EXPECT_EQ(after->m_Int_Difficult, before->m_Int_Difficult);
                EXPECT_EQ(after->m_Int_ResIndex, before->m_Int_ResIndex);
                EXPECT_EQ(after->m_GameModel, before->m_GameModel);
                EXPECT_EQ(after->hideWordCount, before->hideWordCount);
                ASSERT_EQ(after->m_Array_GetWordStep.size(), before->m_Array_GetWordStep.size());
                for (std::size_t i = 0; i < before->m_Array_GetWordStep.size(); ++i) {
                    const auto& a = after->m_Array_GetWordStep[i];
                    const auto& b = before->m_Array_GetWordStep[i];
                    EXPECT_EQ(a.m_Str_Words, b.m_Str_Words);
                    // The form has four card slots per step, and a file may list fewer, so only
                    // the slots both sides have are compared.
                    for (std::size_t s = 0; s < b.m_Array_PropType.size() && s < 4; ++s) {
                        EXPECT_EQ(a.m_Array_PropType[s], b.m_Array_PropType[s]);
                        EXPECT_EQ(a.m_Array_PropStr[s], b.m_Array_PropStr[s]);
                    }
                }
                // Runs over the words of the file, so a lost word fails here while an extra one in
                // the new line does not.
                for (const auto& [word, info] : before->m_Dict_WordsInfo) {
                    SCOPED_TRACE(word);
                    auto it = after->m_Dict_WordsInfo.find(word);
                    ASSERT_NE(it, after->m_Dict_WordsInfo.end());
                    EXPECT_EQ(it->second.m_Bool_IsHideWords, info.m_Bool_IsHideWords);
                    // A word on the board with a relation for a card on shows as a row.
                    bool related = false;
                    // Card 12 is left out, so a word whose only active relation is the need word
                    // is not required to have a row.
                    for (int card : {1, 2, 3, 8, 9, 10, 11})
                        related = related || (before->m_Array_PropState[static_cast<std::size_t>(card)] &&
                                              !Relation(info, card).empty());
                    bool isRow = false;
                    for (const WordItem& row : editor.WordItems) isRow = isRow || row.wordTx == word;
                    // Off the board no row is expected; such a word travels through the kept
                    // entries instead.
                    if (related && WordsDB::IsContain(word, before->m_Str_CharsPan)) {
                        EXPECT_TRUE(isRow) << "no row";
                    }
                    for (int card = 1; card <= 12; ++card) {
                        // Relations are compared only for cards that are on. Those of switched-off
                        // cards may differ after a save.
                        if (!before->m_Array_PropState[static_cast<std::size_t>(card)]) continue;
                        if (card == 4 || card == 5 || card == 6 || card == 7) continue;
                        std::string expected = Relation(info, card);
                        // A strong card alone gives a word under four letters no relation.
                        const bool plain = before->m_Array_PropState[card == 10 ? 1u : card == 11 ? 2u : 0u];
                        bool rowWord = false;
                        for (const WordItem& row : editor.WordItems) rowWord = rowWord || row.wordTx == word;
                        // A three-letter row word with card 10 on and card 1 off is expected to
                        // lose its synonym; with card 1 on too it keeps it. A word without a row
                        // is written back unchanged and keeps it either way.
                        if ((card == 10 || card == 11) && !plain && word.size() < 4 && rowWord)
                            expected.clear();
                        EXPECT_EQ(Relation(it->second, card), expected) << "card " << card;
                    }
                }
                ++checked;
            }
        }
    }
    // Without a lower bound the test would pass on empty folders, having compared nothing.
    EXPECT_GE(checked, 80);
}

// Follows one editor through saves, new levels and chapters, a failed write and the read-only
// state. The steps share files and records, so their order matters.
TEST(LevelEditorWriter, SaveFile) {
    qiv::test::TempDir dir;
    qiv::Assets::SetRoot(dir.path());
    LevelEditor editor;
    editor.LoadDictionaries(SmallDictionaries());
    // Cards 3, 8, 9 and 12 are on, so CAT has a homonym, love, hint and need word to write. Its
    // entry ends in an additional bar, which the saved line no longer has.
    editor.LoadLevels({{"1-1",
                        "CAT,CAT,,0|0|0|1|0|0|0|0|1|1|0|0|1,0|CAT|||KATT|FISH|WATER|BOWL|&1|DAD|||||,"
                        "C|0*|0*|0*|0*&A|0*|0*|0*|0*&T|3*|0*|0*|0*,1,5,0"}},
                      "EditorLevelConfig");
    ASSERT_TRUE(editor.errors.empty()) << editor.ErrorReport();
    editor.SelectChapter(0);
    // DAD cannot be spelled from C, A and T, so it gets no row but must still be in the saved
    // file.
    ASSERT_EQ(editor.WordItems.size(), 1u);
    // Typed homonym and need words are written; the reload shows the dictionary's again.
    editor.WordItems[0].unisonWordInput1.text = "KATT";
    editor.WordItems[0].needWordInput.text = "BOWL";

    const std::string path = dir.path() + "/EditorLevelConfig/1-1.csv";
    // Created before the first save and kept to the end, so it catches both the saved path and the
    // later failure message.
    qiv::LogCapture log;
    ASSERT_TRUE(editor.SaveFile());
    EXPECT_TRUE(log.Contains(path));
    const std::string first = ReadFile(path);
    EXPECT_EQ(first,
              "CAT,CAT,,0|0|0|1|0|0|0|0|1|1|0|0|1,0|CAT|||KATT|FISH|WATER|BOWL&1|DAD|||||,"
              "C|0*|0*|0*|0*&A|0*|0*|0*|0*&T|3*|0*|0*|0*,1,5,0");
    // The line goes to a .tmp file that then replaces the target; after a successful save no .tmp
    // file may be left behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    const LevelEditor_LevelData& record = *editor.GetLevelData();
    // A save also refreshes the record in memory, so a restart would load the saved state and not
    // the one from before.
    EXPECT_EQ(record.WordInfo, "0|CAT|||KATT|FISH|WATER|BOWL&1|DAD|||||");
    EXPECT_EQ(record.hiddenWordCount, 1);
    EXPECT_EQ(record.ResIndex, 5);
    EXPECT_EQ(editor.WordItems[0].GetUnisonWordText(), "KAT");

    // Saving again without typing writes KAT and MILK: the reload put the dictionary's words back
    // into the row, and a save takes what the row shows.
    ASSERT_TRUE(editor.SaveFile());
    EXPECT_EQ(Tool_Data::Split(ReadFile(path), ',')[4], "0|CAT|||KAT|FISH|WATER|MILK&1|DAD|||||");

    // New levels and chapters are written at once, with one flag per toggle.
    ASSERT_TRUE(editor.CreateNewLevel());
    EXPECT_EQ(ReadFile(dir.path() + "/EditorLevelConfig/1-2.csv"), ",,,0|0|0|0|0|0|0|0|0|0|0|0|0,,,0,0,0");
    ASSERT_TRUE(editor.CreateNewChapter());
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/EditorLevelConfig/2-1.csv"));
    // Creating a chapter also selects it, so the failed save below is aimed at 2-1.
    EXPECT_EQ(editor.m_ChapterIndex, 1);
    EXPECT_EQ(editor.LevelDataLists[1][0].PathName, "2-1");

    // A failed write leaves the record as it was.
    std::filesystem::remove(dir.path() + "/EditorLevelConfig/2-1.csv");
    // A directory with something in it now stands at the target path, so the final replace cannot
    // succeed.
    std::filesystem::create_directories(dir.path() + "/EditorLevelConfig/2-1.csv/blocked");
    editor.TargetText = "DOG";
    EXPECT_FALSE(editor.SaveFile());
    // The record changes only after a successful write. Word is still empty although the form
    // already says DOG.
    EXPECT_EQ(editor.GetLevelData()->Word, "");
    EXPECT_TRUE(log.Contains("cannot replace"));

    // Read-only after a data error: nothing is created or saved.
    editor.errors.push_back({"LoveDic", 2, "fewer than two comma-separated parts"});
    EXPECT_FALSE(editor.SaveFile());
    EXPECT_FALSE(editor.CreateNewLevel());
    EXPECT_FALSE(editor.CreateNewChapter());
    EXPECT_EQ(editor.LevelDataLists.size(), 2u);
}

TEST(LevelEditorWriter, DeletedEmojiRowLeavesTheNextSave) {
    qiv::test::TempDir dir;
    qiv::Assets::SetRoot(dir.path());
    LevelEditor editor;
    editor.levelEditorConfig.m_EditorModel = LevelEditorConfig::E_EditorModel::关卡包;
    editor.LoadDictionaries(SmallDictionaries());
    // The card field is a lone 0 here. It loads without trouble and is saved as the full thirteen
    // flags.
    editor.LoadLevels(
        {{"1-1", "SNOW|ICE|CAT,WISEONCAT,,0,,SNOW|0*|0*|0*|0*&ICE|0*|0*|0*|0*&CAT|4*B|0*|0*|0*,0,0,1"}},
        "PacksConfig");
    editor.SelectChapter(0);
    ASSERT_EQ(editor.GetTargetItems2.size(), 3u);
    EXPECT_TRUE(editor.TargetText.empty());
    // Index 1 is ICE. Both its target and its step must go, or CAT would be paired with the step
    // of ICE.
    editor.GetTargetItems2[1].OnClick_Del();
    ASSERT_TRUE(editor.SaveFile());
    EXPECT_EQ(ReadFile(dir.path() + "/PacksConfig/1-1.csv"),
              "SNOW|CAT,WISEONCAT,,0|0|0|0|0|0|0|0|0|0|0|0|0,,SNOW|0*|0*|0*|0*&CAT|4*B|0*|0*|0*,0,0,1");
    // The reload builds one row per saved target.
    EXPECT_EQ(editor.GetTargetItems2.size(), 2u);
    // CAT has moved from index 2 to 1 and still has its 4*B step in the file.
    EXPECT_EQ(editor.GetTargetItems2[1].m_Input_TargetWords, "CAT");
}
