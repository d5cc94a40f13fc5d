/*
 * Exercises the level editor's data layer without widgets: the letter-matching word list, the
 * dictionary loader, the level-file loader, and the start-up that runs them against an asset
 * folder. Most tests are tables of cases, where a small valid input is altered in one respect and
 * loaded into a fresh editor. Text goes in through a sources struct or a list of name and content
 * pairs, and results are read back from the editor's public fields. Problems gather in one shared
 * error list, and an entry there turns the editor read-only. Only the last two tests go through
 * Start and so read assets from disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LevelEditor.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

// The smallest input that loads without an error, which lets the error tests expect exactly one
// after a single edit. Spacing matters here: the homonym and need values may follow a space, but a
// space before a love value is an error.
LevelEditor::Sources Minimal() {
    LevelEditor::Sources s;
    s.WordsAsset = "CAT\r\nACT";
    s.WordDic = "CAT,\"KITTY\",\"DOG\"";
    s.HomonymDic = "SUN, SON";
    s.LoveDic = "CAT,FISH";
    s.HintDic = "CAT,WATER";
    s.NeedDic = "CAR, FUEL";
    return s;
}

}  // namespace

// The board TAE holds one of each letter, so TEE fails for want of a second E, and "Tea" fails
// because matching is case-sensitive. The expected order is not the list's: EAT comes before TEA
// although it was given after it.
TEST(LevelEditorData, WordsTheBoardCanSpell) {
    WordsDB db({"A", "", "AT", "TEA", "EAT", "TEE", "Tea", "LEE", "ELK"});
    EXPECT_EQ(db.ContainWords("TAE"), (Strings{"AT", "EAT", "TEA"}));  // one letter and empty lines never
    // The word comes first and the available letters second. Letters are counted, not just looked
    // up: LEE needs two Es, ELK has one and EELK has two.
    EXPECT_FALSE(WordsDB::IsContain("LEE", "ELK"));
    EXPECT_TRUE(WordsDB::IsContain("LEE", "EELK"));
    EXPECT_TRUE(WordsDB::IsContain("", "ELK"));
    EXPECT_FALSE(WordsDB::IsContain("elk", "ELK"));
}

TEST(LevelEditorData, Dictionaries) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*edit)(LevelEditor::Sources&);
        const char* word;
        Strings synonyms, antonyms, loves, hints;
        std::string homonym, need;
    };
    // Fields a case leaves alone keep their Minimal values, which is why FISH and WATER recur in
    // cases that edit something else.
    const Case cases[] = {
        {"a word-dictionary line", [](auto&) {}, "CAT", {"KITTY"}, {"DOG"}, {"FISH"}, {"WATER"}, "", ""},
        {"homonyms both ways, the value trimmed",
         [](auto& s) { s.HomonymDic = "PAIR, PEAR"; },
         "PEAR",
         {},
         {},
         {},
         {},
         "PAIR",
         ""},
        {"need both ways", [](auto&) {}, "FUEL", {}, {}, {}, {}, "", "CAR"},
        {"CR LF word dictionary reads as LF",
         [](auto& s) { s.WordDic = "CAT,\"KITTY,PUSS\",\"\"\r\nDOG,\"HOUND\",\"CAT\""; },
         "CAT",
         {"KITTY", "PUSS"},
         {},
         {"FISH"},
         {"WATER"},
         "",
         ""},
        {"two love values keep the first",
         [](auto& s) { s.LoveDic = "CAT,FISH,MILK"; },
         "CAT",
         {"KITTY"},
         {"DOG"},
         {"FISH"},
         {"WATER"},
         "",
         ""},
        {"a love-only word",
         [](auto& s) {
             // BEE is missing from the word dictionary, so its entry must come from these lines
             // alone, with synonyms and antonyms left empty.
             s.LoveDic = "BEE,HONEY";
             s.HintDic = "BEE,SMOKE";
         },
         "BEE",
         {},
         {},
         {"HONEY"},
         {"SMOKE"},
         "",
         ""},
        {"a hint file with an empty first line is skipped",
         [](auto& s) { s.HintDic = "\r\nCAT,WATER"; },
         "CAT",
         {"KITTY"},
         {"DOG"},
         {"FISH"},
         {},
         "",
         ""},
        {"a later line replaces",
         [](auto& s) { s.WordDic += "\nCAT,\"PUSS\",\"\""; },
         "CAT",
         {"PUSS"},
         {},
         {"FISH"},
         {"WATER"},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelEditor::Sources sources = Minimal();
        c.edit(sources);
        LevelEditor editor;
        editor.LoadDictionaries(sources);
        // This covers the skipped hint file too: it yields no hints, yet it is not reported as an
        // error.
        EXPECT_EQ(editor.errors.size(), 0u) << editor.ErrorReport();
        auto it = editor.WordInfoDict.find(c.word);
        // The iterator is dereferenced below, so a missing word has to end the test here.
        ASSERT_NE(it, editor.WordInfoDict.end());
        EXPECT_EQ(it->second.Synonyms, c.synonyms);
        EXPECT_EQ(it->second.Antonyms, c.antonyms);
        EXPECT_EQ(it->second.Loves, c.loves);
        EXPECT_EQ(it->second.Hints, c.hints);
        EXPECT_EQ(it->second.Homonym, c.homonym);
        EXPECT_EQ(it->second.Need, c.need);
    }
}

TEST(LevelEditorData, DictionaryErrorsAreCollected) {
    struct Case {
        void (*edit)(LevelEditor::Sources&);
        const char* file;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {[](auto& s) { s.LoveDic = "CAT,FISH\r\nDOG"; }, "LoveDic", 2, "fewer than two"},
        {[](auto& s) { s.NeedDic = ""; }, "NeedDic", 1, "fewer than two"},
        {[](auto& s) { s.WordDic = "CAT,\"KITTY\"\nDOG,\"HOUND\",\"\""; }, "WordDic", 1,
         "three double quotes"},
        {[](auto& s) { s.WordDic = "CAT,\"KITTY, PUSS\",\"\""; }, "WordDic", 1, "outside A-Z"},
        {[](auto& s) { s.LoveDic = "CAT, FISH"; }, "LoveDic", 1, "outside A-Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LevelEditor::Sources sources = Minimal();
        c.edit(sources);
        LevelEditor editor;
        // The capture must exist before loading, because the log lines checked below are written
        // during the load.
        qiv::LogCapture log;
        editor.LoadDictionaries(sources);
        ASSERT_EQ(editor.errors.size(), 1u) << editor.ErrorReport();
        EXPECT_EQ(editor.errors[0].file, c.file);
        EXPECT_EQ(editor.errors[0].line, c.line);
        EXPECT_NE(editor.errors[0].reason.find(c.reason), std::string::npos) << editor.errors[0].reason;
        EXPECT_TRUE(editor.IsReadOnly());
        EXPECT_TRUE(log.Contains(c.file));
    }
}

TEST(LevelEditorData, LevelFiles) {
    const std::string five = "CAT,ACT,,0|1|0,0|CAT|KITTY||||||&1|ACT|||||";
    // The files are deliberately out of order, with chapter 2 first, so grouping by chapter and
    // sorting by level have to come from the loader.
    std::vector<qiv::Assets::Entry> files = {
        {"2-1", "DOG,GOD,,0,,DOG|0*|0*|0*|0*,1,3,0"},
        {"1-2", "TOUR,INR,,0|0|1,0|IN||OUT||||,IN|2*|0*|0*|0*,0,4,1"},
        {"1-1", five},
        {"1-1-AB", five},
        {"1-10", "A,B,,0,,"},
    };
    LevelEditor editor;
    editor.LoadLevels(files, "PacksConfig");
    EXPECT_TRUE(editor.errors.empty()) << editor.ErrorReport();
    ASSERT_EQ(editor.LevelDataLists.size(), 2u);
    const auto& first = editor.LevelDataLists[0];
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].LevelIndex, 1);
    EXPECT_EQ(first[2].PathName, "1-2");
    EXPECT_EQ(first[3].PathName, "1-10");  // numeric order

    // Five fields: no steps, zeros, the Normal model; two hidden flags of which one is "1".
    const LevelEditor_LevelData& plain = first[0].SubLuckyLetters ? first[1] : first[0];
    // 1-1 and 1-1-AB carry the same level number and their relative order is left open, so the two
    // are told apart by whether the third name part is set.
    const LevelEditor_LevelData& lucky = first[0].SubLuckyLetters ? first[0] : first[1];
    EXPECT_FALSE(plain.SubLuckyLetters);
    EXPECT_EQ(lucky.SubLuckyLetters, std::optional<std::string>("AB"));
    EXPECT_FALSE(plain.GetTarget);
    EXPECT_EQ(plain.IsDifficultyLevel, 0);
    EXPECT_EQ(plain.ResIndex, 0);
    EXPECT_EQ(plain.e_PlayModel, LevelEditor_LevelData::E_PlayModel::Normal);
    EXPECT_EQ(plain.hiddenWordCount, 1);
    EXPECT_EQ(plain.WordInfo, "0|CAT|KITTY||||||&1|ACT|||||");

    // Split at the commas, the 1-2 record ends in 0,4,1: difficulty 0, resource index 4 and play
    // model 1, which is Emoji. Its one dictionary row starts with flag 0, so no hidden word is
    // counted.
    const LevelEditor_LevelData& full = first[2];
    EXPECT_EQ(full.Word, "TOUR");
    EXPECT_EQ(full.CharsPan, "INR");
    EXPECT_EQ(full.PropState, "0|0|1");
    EXPECT_EQ(full.GetTarget, std::optional<std::string>("IN|2*|0*|0*|0*"));
    EXPECT_EQ(full.ResIndex, 4);
    EXPECT_EQ(full.e_PlayModel, LevelEditor_LevelData::E_PlayModel::Emoji);
    EXPECT_EQ(full.hiddenWordCount, 0);
    EXPECT_EQ(first[3].hiddenWordCount, 0);  // an empty dictionary field
    EXPECT_EQ(editor.LevelDataLists[1][0].IsDifficultyLevel, 1);
}

TEST(LevelEditorData, LevelFileErrorsMakeTheEditorReadOnly) {
    struct Case {
        qiv::Assets::Entry file;
        const char* reason;
    };
    // The first record has four fields. The trailing comma in the name cases supplies an empty
    // fifth, so those records fail on the name alone.
    const Case cases[] = {
        {{"1-2", "A,B,,0"}, "at least 5"},
        {{"x-2", "A,B,,0,"}, "two integers"},
        {{"1", "A,B,,0,"}, "two integers"},
        {{"1-2", "A,B,,0,,A|0*|0*,hard"}, "difficulty"},
        {{"1-2", "A,B,,0,,A|0*|0*,0,0,pic"}, "play model"},
        {{"3-1", "A,B,,0,"}, "does not follow chapter 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LevelEditor editor;
        // A valid 1-1 precedes the bad file, so the expected single chapter shows that good data
        // survives an error. It also gives 3-1 a chapter to skip past.
        editor.LoadLevels({{"1-1", "A,B,,0,"}, c.file}, "EditorLevelConfig");
        ASSERT_EQ(editor.errors.size(), 1u) << editor.ErrorReport();
        EXPECT_EQ(editor.errors[0].file, "EditorLevelConfig/" + c.file.name);
        EXPECT_NE(editor.errors[0].reason.find(c.reason), std::string::npos) << editor.errors[0].reason;
        EXPECT_EQ(editor.LevelDataLists.size(), 1u);
        EXPECT_TRUE(editor.IsReadOnly());
    }
}

TEST(LevelEditorData, StartReadsTheModesFolderAndSelectsTheFirstLevel) {
    qiv::test::TempDir dir;
    const LevelEditor::Sources s = Minimal();
    dir.Write("LevelEditor/Words.txt", s.WordsAsset);
    dir.Write("LevelEditor/WordDic.txt", s.WordDic);
    dir.Write("LevelEditor/HomonymDic.txt", s.HomonymDic);
    dir.Write("LevelEditor/LoveDic.txt", s.LoveDic);
    dir.Write("LevelEditor/HintDic.txt", s.HintDic);
    dir.Write("LevelEditor/NeedDic.txt", s.NeedDic);
    dir.Write("EditorLevelConfig/1-1.csv", "CAT,TAC,,0|1,,C|0*|0*|0*|0*&A|0*|0*|0*|0*&T|0*|0*|0*|0*");
    dir.Write("EditorLevelConfig/2-1.csv", "DOG,GOD,,0,,");
    dir.Write("PacksConfig/1-1.csv", "SNOW|ICE,WISEONC,,0,,SNOW|0*|0*|0*|0*&ICE|0*|0*|0*|0*,0,0,1");
    // The root has to point at the folder before Start, which finds the dictionaries and levels
    // beneath it.
    qiv::Assets::SetRoot(dir.path());

    struct Case {
        LevelEditorConfig::E_EditorModel model;
        std::size_t chapters;
        std::string target;
        std::size_t rows;
    };
    // The two folders differ in chapter count, target and steps, so the results reveal which one
    // was read. The chapter level has three steps for CAT and the pack level two, SNOW and ICE.
    // The undefined value 7 behaves like the pack mode.
    const Case cases[] = {
        {LevelEditorConfig::E_EditorModel::章节, 2, "CAT", 3},
        {LevelEditorConfig::E_EditorModel::关卡包, 1, "", 2},
        {static_cast<LevelEditorConfig::E_EditorModel>(7), 1, "", 2},
    };
    for (const Case& c : cases) {
        LevelEditor editor;
        // Set before Start, since the mode decides which level folder is read.
        editor.levelEditorConfig.m_EditorModel = c.model;
        EXPECT_TRUE(editor.Start()) << editor.ErrorReport();
        EXPECT_EQ(editor.LevelDataLists.size(), c.chapters);
        EXPECT_EQ(editor.m_ChapterIndex, 0);
        EXPECT_EQ(editor.m_Id, 0);
        EXPECT_EQ(editor.TargetText, c.target);
        // The two row lists are added together, so the check does not depend on which of them a
        // mode fills.
        EXPECT_EQ(editor.GetTargetItems1.size() + editor.GetTargetItems2.size(), c.rows);
    }

    // A missing dictionary is an error.
    qiv::test::TempDir empty;
    qiv::Assets::SetRoot(empty.path());
    LevelEditor editor;
    EXPECT_FALSE(editor.Start());
    // The fifth dictionary, the hints, adds no second error because an empty first line there is
    // skipped.
    EXPECT_EQ(editor.errors.size(), 6u + 4u) << editor.ErrorReport();  // six assets, four empty dictionaries
    EXPECT_TRUE(editor.LevelDataLists.empty());
    // With no levels loaded there is no current record, so callers must expect null.
    EXPECT_EQ(editor.GetLevelData(), nullptr);
}

TEST(LevelEditorData, ShippedDictionariesLoadClean) {
    LevelEditor editor;
    editor.levelEditorConfig.m_EditorModel = LevelEditorConfig::E_EditorModel::关卡包;
    EXPECT_TRUE(editor.Start()) << editor.ErrorReport();
    // The sizes are lower bounds, so words, entries and chapters can be added to the assets
    // without touching this test.
    EXPECT_GE(editor.Words.Words.size(), 1000u);
    EXPECT_GE(editor.WordInfoDict.size(), 300u);
    EXPECT_EQ(editor.WordInfoDict.at("SUN").Homonym, "SON");
    EXPECT_EQ(editor.WordInfoDict.at("SON").Homonym, "SUN");
    EXPECT_EQ(editor.WordInfoDict.at("BIRD").Need, "NEST");
    EXPECT_GE(editor.LevelDataLists.size(), 6u);
}
