#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/LevelEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Qiv_Config.h"

namespace {

using Strings = std::vector<std::string>;

// An editor on small dictionaries with one level selected.
struct Editor {
    LevelEditor e;
    explicit Editor(std::string level = "CAT,CATS,,0,,C|0*|0*|0*|0*&A|0*|0*|0*|0*&T|0*|0*|0*|0*") {
        LevelEditor::Sources s;
        s.WordsAsset = "AT\r\nAS\r\nACT\r\nCAT\r\nSAT\r\nCATS\r\nTA";
        s.WordDic = "CAT,\"KITTY,PUSS\",\"DOG\"\nACT,\"DEED\",\"\"\nAT,\"BY\",\"\"\nCATS,\"PETS\",\"DOGS\"";
        s.HomonymDic = "SAT, SET";
        s.LoveDic = "CAT,FISH";
        s.HintDic = "CAT,WATER";
        s.NeedDic = "AS, WHEN";
        e.LoadDictionaries(s);
        e.LoadLevels({{"1-1", level}}, "EditorLevelConfig");
        e.SelectChapter(0);
    }
    Strings Listed() const {
        Strings words;
        for (const WordItem& row : e.WordItems) words.push_back(row.wordTx);
        return words;
    }
};

const Qiv_Config* MakeConfig() {
    return qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>();
}

}  // namespace

TEST(LevelEditorRules, CardToggles) {
    Editor ed;
    LevelEditor& e = ed.e;
    e.isUpdateWordsContent = false;
    // Plain and strong exclude each other, both ways.
    struct Pair {
        int first, second;
    };
    for (Pair p : {Pair{1, 10}, Pair{10, 1}, Pair{2, 11}, Pair{11, 2}}) {
        e.SetPropToggle(p.first, true);
        e.SetPropToggle(p.second, true);
        EXPECT_TRUE(e.PropToggleArr[p.first]);
        EXPECT_FALSE(e.PropToggleArr[p.second]) << p.first << " then " << p.second;
        e.SetPropToggle(p.first, false);
    }
    // The five letter cards leave the word list alone.
    e.isUpdateWordsContent = false;
    for (int card : {0, 4, 5, 6}) e.SetPropToggle(card, true);
    EXPECT_FALSE(e.isUpdateWordsContent);
    // A fifth card is refused without a rebuild.
    for (int card : {7, 1}) {
        e.SetPropToggle(card, true);
        EXPECT_FALSE(e.PropToggleArr[card]);
        EXPECT_FALSE(e.isUpdateWordsContent);
    }
    e.SetPropToggle(0, false);
    e.SetPropToggle(1, true);
    EXPECT_TRUE(e.PropToggleArr[1]);
    EXPECT_TRUE(e.isUpdateWordsContent);

    // A record with five flags and a plain/strong pair on loads with the later ones off.
    Editor loaded("CAT,CATS,,1|1|0|0|1|1|0|0|0|0|1|1|0,,C|0*|0*|0*|0*&A|0*|0*|0*|0*&T|0*|0*|0*|0*");
    const std::array<bool, 13> expected = {true, true, false, false, true, true};
    EXPECT_EQ(loaded.e.PropToggleArr, expected);
}

TEST(LevelEditorRules, WordList) {
    Editor ed;
    LevelEditor& e = ed.e;
    EXPECT_TRUE(ed.Listed().empty());
    // A need word alone never lists a word.
    e.SetPropToggle(12, true);
    e.Update();
    EXPECT_TRUE(ed.Listed().empty());
    // Longest first: the three-letter words before AT (TA has no entry, SAT only a homonym).
    e.SetPropToggle(1, true);
    e.Update();
    ASSERT_EQ(ed.Listed().size(), 4u);
    EXPECT_EQ(ed.Listed()[0], "CATS");
    EXPECT_EQ(ed.Listed()[3], "AT");
    EXPECT_EQ(e.CreatedWordList.size(), 7u);
    e.SetPropToggle(3, true);
    e.Update();
    EXPECT_EQ(ed.Listed().size(), 5u);  // SAT by its homonym
    // The row's need input follows the Need card; the letter counts see it.
    const WordItem& as = e.WordItems.back();
    EXPECT_EQ(as.wordTx, "AT");
    EXPECT_EQ(as.GetNeedWordText(), "");
    EXPECT_EQ(as.GetNearWordText(), "BY");
}

TEST(LevelEditorRules, ChoicesAndHiddenWordsFromTheRecord) {
    Editor ed(
        "CAT,CATS,,0|1|1|0,0|CAT|PUSS|||||&1|ACT|||||&1|TA|||||&0|CATS||DOGS|||||,C|0*|0*|0*|0*&A|0*|0*|0*|0*"
        "&T|"
        "0*|0*|0*|0*");
    LevelEditor& e = ed.e;
    ASSERT_EQ(e.hideWordDict.size(), 2u);
    EXPECT_EQ(e.hideWordDict[0].first, "ACT");
    EXPECT_EQ(e.hideWordDict[1].first, "TA");
    const WordItem* cat = nullptr;
    const WordItem* cats = nullptr;
    for (const WordItem& row : e.WordItems) {
        if (row.wordTx == "CAT") cat = &row;
        if (row.wordTx == "CATS") cats = &row;
    }
    ASSERT_TRUE(cat && cats);
    EXPECT_EQ(cat->GetNearWordText(), "PUSS");
    EXPECT_EQ(cat->GetReverseWordText(), "");  // the empty option chosen in the file
    EXPECT_EQ(cats->GetNearWordText(), "");
    EXPECT_EQ(cats->GetReverseWordText(), "DOGS");
    // Love, hate, homonym and need start from the dictionary.
    EXPECT_EQ(cat->loveWordDropdown.options, Strings{"FISH"});
}

TEST(LevelEditorRules, WordItemGetters) {
    struct Case {
        const char* name;
        std::string word;
        Strings near;
        int state;
        bool hidden;
        std::string text;
        bool lightBlue;
    };
    const Case cases[] = {
        {"plain card", "CAT", {"KITTY"}, 1, false, "KITTY", false},
        {"strong card on three letters", "CAT", {"KITTY"}, 2, false, "", true},
        {"strong card on four letters", "CATS", {"PETS"}, 2, false, "PETS", false},
        {"no options", "CAT", {}, 1, false, "", false},
        {"card off", "CAT", {"KITTY"}, 0, false, "", false},
        {"hidden widget", "CAT", {"KITTY"}, 1, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordItem row;
        row.InitData(c.word, c.near, c.near, "SAT", {"FISH"}, {}, "NEST");
        row.SetNearWordState(c.state);
        row.SetReverseWordState(c.state);
        if (c.hidden) {
            row.nearWordDropdown.active = false;
            row.reverseWordDropdown.active = false;
        }
        EXPECT_EQ(row.GetNearWordText(), c.text);
        EXPECT_EQ(row.GetReverseWordText(), c.text);
        EXPECT_EQ(row.nearWordDropdown.lightBlue, c.lightBlue);
    }
    WordItem row;
    row.InitData("CAT", {"KITTY", "PUSS"}, {}, "SAT", {"FISH"}, {}, "NEST");
    row.SetNearWordState(1);
    EXPECT_EQ(row.nearWordDropdown.options, (Strings{"KITTY", "PUSS", ""}));
    row.SetNearWord("PUSS");
    EXPECT_EQ(row.GetNearWordText(), "PUSS");
    row.SetNearWord("DOG");  // not an option: the selection stays
    EXPECT_EQ(row.GetNearWordText(), "PUSS");
    row.SetNearWord("");
    EXPECT_EQ(row.GetNearWordText(), "");
    EXPECT_EQ(row.GetLoveWordText(), "");  // hidden until the Love card shows it
    row.SetLoveWordState(true);
    row.SetHintWordState(true);
    EXPECT_EQ(row.GetLoveWordText(), "FISH");
    EXPECT_EQ(row.GetHintWordText(), "");  // no options
    EXPECT_EQ(row.GetUnisonWordText(), "");
    row.SetUnisonWordState(true);
    row.unisonWordInput1.text = "s-e t2";
    row.UnisonWord_ChangeInputValue();
    EXPECT_EQ(row.GetUnisonWordText(), "SET");
}

TEST(LevelEditorRules, LetterCounts) {
    Editor ed("CAT,CAT,,0|1|0|0|0|0|0|0|0|0|0|0|0,,C|0*|0*|0*|0*&A|0*|0*|0*|0*&T|0*|0*|0*|0*");
    LevelEditor& e = ed.e;
    // CAT gives KITTY, ACT gives DEED, AT gives BY: K, I, Y, D, E, B missing; T is on the board.
    ASSERT_EQ(e.WordItems.size(), 3u);
    e.WordItems[0].SetNearWord("KITTY");
    e.UpdateWordCountContent();
    EXPECT_EQ(e.WordsInputField, "BDEIKY");
    EXPECT_EQ(e.wordCount.labels['K' - 'A'], "<color=#ff0000>K</color>-1");
    EXPECT_EQ(e.wordCount.counts['T' - 'A'], 1);  // once per row however often it occurs
    EXPECT_EQ(e.wordCount.labels['T' - 'A'], "");

    // A letter needed by three rows counts 3.
    for (WordItem& row : e.WordItems) {
        row.SetNeedWordState(true);
        row.needWordInput.text = "ZZ";
    }
    e.UpdateWordCountContent();
    EXPECT_EQ(e.wordCount.labels['Z' - 'A'], "<color=#ff0000>Z</color>-3");
}

TEST(LevelEditorRules, GetTargetLetter) {
    Editor ed;
    LevelEditor& e = ed.e;
    e.config = MakeConfig();  // mirror B-D, J-L ...; separate B to DD, M to NI; combine the reverse
    e.SetPropToggle(1, true);
    e.Update();
    e.WordItems[1].nearWordDropdown.active = false;  // the second row: CAT or ACT, its synonym hidden
    const std::string hiddenWord = e.WordItems[1].wordTx;
    struct Case {
        int card;
        std::string input, find, result;
    };
    const Case cases[] = {
        {0, "BAD", "B", "BAD"},   // no card
        {13, "BAD", "B", "BAD"},  // outside the cards
        {4, "BAD", "", ""},       // Mirror with no letters: any table letter empties it
        {4, "CAT", "B", "CAT"},   // no table letter: unchanged
        {4, "ABC", "B", "ACD"},   // a middle letter goes to the end, mirrored
        {4, "BAD", "D", "BAB"},   // the letter asked for, not the first table letter
        {5, "UP", "U", "PC"},     // Rotate
        {6, "ABC", "B", "ACDD"},  // Separate: one longer
        {7, "NIX", "N", ""},      // Combine with one letter
        {7, "NIX", "IN", "XM"},   // a reversed pair combined
        {7, "CAT", "CA", "CAT"},  // no pair in the table
        {1, "CATS", "", "PETS"},  // a relation of a listed word
        {1, "DOG", "", ""},       // a relation on an unlisted word
        {1, hiddenWord, "", ""},  // its widget hidden
        {3, "CATS", "", ""},      // Homonym card off: the input hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " " + c.input + " " + c.find);
        EXPECT_EQ(e.GetTargetLetter(c.card, c.input, c.find), c.result);
    }
}

TEST(LevelEditorRules, StepRows) {
    Editor ed("CAT,CATS,,0|1,0|CATS|PETS||||||,CATS|1*|0*|0*|0*&AT|1*|0*|0*|0*&T|0*|0*|0*|0*,0,0,0");
    LevelEditor& e = ed.e;
    ASSERT_EQ(e.GetTargetItems1.size(), 3u);
    const Item_GetTarget& c = e.GetTargetItems1[0];
    EXPECT_EQ(c.m_Input_Words, "CATS");
    EXPECT_EQ(c.m_Text_TipArr, (std::array<std::string, 4>{"PETS", "", "", ""}));
    EXPECT_TRUE(c.lightBlue);  // PETS holds no C
    EXPECT_EQ(e.GetTargetItems1[1].m_Text_TipArr[0], "BY");
    EXPECT_TRUE(e.GetTargetItems1[1].lightBlue);
    EXPECT_FALSE(e.GetTargetItems1[2].lightBlue);  // T, no card

    // The words input keeps the leading letters the board holds.
    Item_GetTarget& row = e.GetTargetItems1[0];
    struct Cut {
        const char* typed;
        const char* kept;
    };
    for (Cut cut : {Cut{"cats", "CATS"}, Cut{"CAXT", "CA"}, Cut{"XCAT", ""}, Cut{"TTTT", "TTTT"},
                    Cut{"CATSCATSCATS", "CATSCATSCA"}}) {
        row.ChangeWords(cut.typed);
        EXPECT_EQ(row.m_Input_Words, cut.kept) << cut.typed;
    }
    row.SetTipText_ChangeInputValue(0, "b1cd");
    EXPECT_EQ(row.m_InputField[0], "BC");

    // Typing one letter in the middle inserts one row and keeps the others' steps.
    e.TargetWord_ChangeInputValue("COAT");
    ASSERT_EQ(e.GetTargetItems1.size(), 4u);
    EXPECT_EQ(e.GetTargetItems1[1].m_Tx_Word, "O");
    EXPECT_EQ(e.GetTargetItems1[1].m_Input_Words, "");
    EXPECT_EQ(e.GetTargetItems1[2].m_Input_Words, "AT");
    e.TargetWord_ChangeInputValue("COT");
    ASSERT_EQ(e.GetTargetItems1.size(), 3u);
    EXPECT_EQ(e.GetTargetItems1[2].m_Input_Words, "T");  // the A row went, T kept its words
    EXPECT_EQ(e.GetTargetItems1[1].m_Tx_Word, "O");
    // Replacing a letter rebuilds every row empty.
    e.TargetWord_ChangeInputValue("CUT");
    ASSERT_EQ(e.GetTargetItems1.size(), 3u);
    EXPECT_EQ(e.GetTargetItems1[0].m_Input_Words, "");

    // A step text beyond the rows is ignored with an error; a card outside 0-12 reads as 0.
    qiv::LogCapture log;
    Editor extra("AB,AB,,0,,A|0*|0*|0*|0*&B|14*X|0*&C|0*|0*|0*|0*");
    EXPECT_EQ(extra.e.GetTargetItems1[1].m_Dropdown_Prop[0], 0);
    EXPECT_EQ(extra.e.GetTargetItems1[1].m_InputField[0], "X");
    EXPECT_TRUE(log.Contains("not a card 0-12"));
    EXPECT_TRUE(log.Contains("step 3 \"C|0*|0*|0*|0*\" has no row"));
}

TEST(LevelEditorRules, FieldsAndLevelNumbers) {
    struct Filter {
        const char* in;
        int max;
        bool spaces;
        const char* out;
    };
    for (Filter f : {Filter{"a1 b-C", -1, false, "ABC"}, Filter{"a1 b-C", -1, true, "A BC"},
                     Filter{"abcdefghijkl", 10, false, "ABCDEFGHIJ"}, Filter{"xyz", 2, false, "XY"},
                     Filter{"\xC3\xA9t\xC3\xA9", -1, false, "T"}}) {
        EXPECT_EQ(LevelEditor::ReplaceNoLetterWord(f.in, f.max, f.spaces), f.out) << f.in;
    }

    Editor ed;
    LevelEditor& e = ed.e;
    for (int i = 2; i <= 12; ++i) e.CreateNewLevel(e.LevelDataLists[0], 0, i);
    struct Number {
        const char* typed;
        const char* shown;
    };
    for (Number n :
         {Number{"", "1"}, Number{"0", "1"}, Number{"-3", "1"}, Number{"99", "12"}, Number{"7", "7"}}) {
        e.LevelText = n.typed;
        e.InputChangeLevelIndex();
        EXPECT_EQ(e.LevelText, n.shown) << n.typed;
    }
    const LevelEditor_LevelData& made = e.LevelDataLists[0].back();
    EXPECT_EQ(made.PathName, "1-12");
    EXPECT_EQ(made.PropState, "0|0|0|0|0|0|0|0");
    EXPECT_TRUE(made.Word.empty());
    EXPECT_FALSE(made.GetTarget);
}
