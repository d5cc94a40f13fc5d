// The level editor's screen, headless, driven by taps and typed text: loading a level into the widgets, the
// target field and its step rows, the level-number clamp, restart, the card toggles, picture targets, the
// hidden-word panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "editor/EditorScreen.h"
#include "engine/ui/Image.h"

using namespace qiv;
using namespace qiv::test;

namespace {

// Comma-separated fields in order: target, board letters, hide condition, thirteen card flags,
// word entries, steps, difficulty, resource index, game model. 1-1 has flag 1 on and reaches its A
// by putting BIG through card 1. 1-3 has game model 1 and two targets, and 2-1 starts a second
// chapter.
const Files kLevels = {
    {"1-1", "CAT,CATBIGS,,0|1|0|0|0|0|0|0|0|0|0|0|0,0|BIG|LARGE|SMALL|||||,"
            "CAT|0*|0*|0*|0*&BIG|1*|0*|0*|0*&CAT|0*|0*|0*|0*,1,1,0"},
    {"1-2", "DOG,DOGSUN,,0|0|0|0|0|0|0|0|0|0|0|0|0,,,0,0,0"},
    {"1-3", "SUN|SEA,SUNEAB,,0|0|0|0|0|0|0|0|0|0|0|0|0,,SUN|0*|0*|0*|0*&SEA|0*|0*|0*|0*,0,0,1"},
    {"2-1", "BEE,BEEHIVE,,0|0|0|0|0|0|0|0|0|0|0|0|0,,,0,0,0"},
};

// Reads the step rows from the model, not from the widgets, as letter:word. For 1-1 the second
// entry is "A:BIG", and a row without a word ends in the colon.
std::vector<std::string> Letters(EditorScreen& ed) {
    std::vector<std::string> out;
    for (const auto& row : ed.M().GetTargetItems1) out.push_back(row.m_Tx_Word + ":" + row.m_Input_Words);
    return out;
}

// Reads the widgets' own state, so a caller can compare it with the model's flags. Empty slots in
// the array are skipped.
std::set<int> OnToggles(EditorScreen& ed) {
    std::set<int> on;
    for (std::size_t i = 0; i < ed.S().PropToggleArr.size(); ++i) {
        Toggle* t = ed.S().PropToggleArr[i].get();
        if (t && t->isOn()) on.insert(static_cast<int>(i));
    }
    return on;
}

}  // namespace

// Nothing is tapped before the first checks, so they also show that the editor opens with the
// first chapter and its first level selected. The taps near the end then move to another level and
// another chapter.
TEST(LevelEditorScreen, ALevelFillsEveryWidget) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    ASSERT_TRUE(ed.loaded());
    LevelEditorScreen& s = ed.S();
    // A data error makes the editor read-only, and then saving is refused. Stopping here prints
    // the report instead of a run of unrelated widget failures.
    ASSERT_FALSE(ed.M().IsReadOnly()) << ed.M().ErrorReport();

    // The number before the dash groups the levels: 1-1, 1-2 and 1-3 make a chapter of three, 2-1
    // a chapter of one.
    ASSERT_EQ(s.editorChapterItems().size(), 2u);
    EXPECT_EQ(s.editorChapterItems()[0]->ChapterIndex->text(), "章节 1");
    EXPECT_EQ(s.editorChapterItems()[0]->LevelCount->text(), "关卡数 3");
    EXPECT_EQ(s.editorChapterItems()[1]->LevelCount->text(), "关卡数 1");
    EXPECT_EQ(s.editorChapterItems()[0]->bgImg->color(), EditorColors::kSelected);

    ASSERT_EQ(s.LevelItems().size(), 3u);
    EditorLevelItem* first = s.LevelItems()[0].get();
    EXPECT_EQ(first->TargetWordsText->text(), "CAT");
    // The colour follows the difficulty field, which is 1 for this level and 0 for 1-2, checked
    // below as kPlain.
    EXPECT_EQ(first->LevelIndexText->color(), EditorColors::kDifficult);
    EXPECT_TRUE(first->keyImg->gameObject()->activeSelf());
    EXPECT_FALSE(first->CardImg->gameObject()->activeSelf());
    EXPECT_EQ(s.LevelItems()[1]->LevelIndexText->color(), EditorColors::kPlain);

    EXPECT_EQ(s.LevelText->text(), "1");
    EXPECT_EQ(s.TargetText->text(), "CAT");
    EXPECT_EQ(s.CharPanText->text(), "CATBIGS");
    // This value and the two after it come from the last three fields of the line, "1,1,0".
    EXPECT_EQ(s.DifficultyToggle->value(), 1);
    EXPECT_EQ(s.ResDropdown->value(), 1);
    EXPECT_EQ(s.GameModelDropdown->value(), 0);
    EXPECT_TRUE(s.NormalPlayContent->activeSelf());
    EXPECT_FALSE(s.EmojiPlayContent->activeSelf());
    EXPECT_EQ(OnToggles(ed), (std::set<int>{1}));

    // The word row of BIG shows the saved synonym; the other relation widgets are hidden.
    WordItemRow* big = nullptr;
    // The row is found by its text, so the checks do not depend on the order in which the rows are
    // built.
    for (auto& row : s.WordItems())
        if (row->wordTx->text() == "BIG") big = row.get();
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->nearWordDropdown->gameObject()->activeSelf());
    EXPECT_EQ(big->nearWordDropdown->captionText()->text(), "LARGE");
    EXPECT_FALSE(big->reverseWordDropdown->gameObject()->activeSelf());
    EXPECT_FALSE(big->unisonWordInput1->gameObject()->activeSelf());

    // One step row per letter, loaded and previewed: BIG through Synonym gives LARGE, which holds the A.
    ASSERT_EQ(s.GetTargetItems().size(), 3u);
    // Row 1 belongs to the second letter of CAT. Its saved step is BIG with card 1 in the first
    // slot and 0 in the other three.
    Item_GetTargetRow* a = s.GetTargetItems()[1].get();
    EXPECT_EQ(a->m_Tx_Word->text(), "A");
    EXPECT_EQ(a->m_Input_Words->text(), "BIG");
    EXPECT_EQ(a->m_Dropdown_Prop[0]->value(), 1);
    EXPECT_EQ(a->m_Dropdown_Prop[0]->captionText()->text(), "近义");
    EXPECT_EQ(a->m_Text_TipArr[0]->text(), "LARGE");
    // The second slot holds 0, no card, so it has no result to preview.
    EXPECT_EQ(a->m_Text_TipArr[1]->text(), "");
    // CAT holds both C and T, and LARGE holds A, so each step yields its letter and no row is
    // highlighted. A step that misses its letter turns kLightBlue, as the HUGE case further down
    // shows.
    for (auto& row : s.GetTargetItems()) EXPECT_EQ(row->bgImg->color(), EditorColors::kUnselected);

    // A level with picture targets shows the picture panel with one row per target.
    ed.Tap(s.LevelItems()[2].get());
    EXPECT_EQ(s.LevelItems()[2]->bgImg->color(), EditorColors::kSelected);
    EXPECT_EQ(s.LevelItems()[0]->bgImg->color(), EditorColors::kUnselected);
    EXPECT_TRUE(s.EmojiPlayContent->activeSelf());
    EXPECT_FALSE(s.NormalPlayContent->activeSelf());
    // In a picture level the targets live in their rows, so the shared target field stays blank.
    EXPECT_EQ(s.TargetText->text(), "");
    ASSERT_EQ(s.GetTargetItems().size(), 2u);
    EXPECT_EQ(s.GetTargetItems()[1]->m_Input_TargetWords->text(), "SEA");
    // The parent matters as well as the text: a row attached to the normal panel would sit under
    // an inactive object and stay invisible.
    EXPECT_EQ(s.GetTargetItems()[1]->gameObject()->parent(), s.EmojiContent());

    // Another chapter lists its levels.
    ed.Tap(s.editorChapterItems()[1].get());
    ASSERT_EQ(s.LevelItems().size(), 1u);
    // Tapping a chapter also selects its first level, so the fields already show 2-1 without a tap
    // on the level.
    EXPECT_EQ(s.TargetText->text(), "BEE");
}

// A single inserted or deleted letter must keep the work done on the other rows, while a
// replacement starts over. Every stage below continues from the text the previous one left, so
// their order matters.
TEST(LevelEditorScreen, TheTargetFieldKeepsItsStepRowsInStep) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    LevelEditorScreen& s = ed.S();
    using V = std::vector<std::string>;
    ASSERT_EQ(Letters(ed), (V{"C:CAT", "A:BIG", "T:CAT"}));

    // Typed at the end: one row more, the others kept.
    ed.Type(s.TargetText.get(), "s");
    EXPECT_EQ(s.TargetText->text(), "CATS");
    EXPECT_EQ(Letters(ed), (V{"C:CAT", "A:BIG", "T:CAT", "S:"}));
    EXPECT_EQ(s.GetTargetItems().size(), 4u);
    EXPECT_EQ(s.GetTargetItems()[3]->m_Tx_Word->text(), "S");

    // A letter put in the middle: one row inserted there, the others kept, on screen in list order.
    s.TargetText->SetText("CAXTS");
    ed.Frames(1);
    EXPECT_EQ(Letters(ed), (V{"C:CAT", "A:BIG", "X:", "T:CAT", "S:"}));
    ASSERT_EQ(s.GetTargetItems().size(), 5u);
    EXPECT_EQ(s.GetTargetItems()[2]->m_Tx_Word->text(), "X");
    EXPECT_EQ(s.GetTargetItems()[3]->m_Input_Words->text(), "CAT");
    // The A row still has its card, so the insertion kept the whole row and not just its word.
    EXPECT_EQ(s.GetTargetItems()[1]->m_Dropdown_Prop[0]->value(), 1);

    // One letter deleted from the end drops its row.
    ed.Type(s.TargetText.get(), "\b");
    EXPECT_EQ(Letters(ed), (V{"C:CAT", "A:BIG", "X:", "T:CAT"}));

    // A replaced letter rebuilds every row empty.
    s.TargetText->SetText("CAYT");
    ed.Frames(1);
    EXPECT_EQ(Letters(ed), (V{"C:", "A:", "Y:", "T:"}));
    EXPECT_EQ(s.GetTargetItems()[1]->m_Input_Words->text(), "");
    EXPECT_EQ(s.GetTargetItems()[1]->m_Dropdown_Prop[0]->value(), 0);
    // Only letters, upper-cased, at most ten.
    s.TargetText->SetText("ab1-cdefghijklm");
    ed.Frames(1);
    EXPECT_EQ(s.TargetText->text(), "ABCDEFGHIJ");
}

// Chapter 1 has three levels, so the field must end up between 1 and 3 whatever is typed,
// including nothing at all.
TEST(LevelEditorScreen, TheLevelNumberStaysInTheChapter) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"0", "1"}, {"99", "3"}, {"2", "2"}, {"", "1"}, {"-4", "1"}};
    // One editor serves all the cases, so each starts from the level the previous one selected;
    // "2", for example, is typed while level 3 is showing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ed.Retype(ed.S().LevelText.get(), c.typed);
        EXPECT_EQ(ed.S().LevelText->text(), c.shown);
    }
}

// Edits a text field, the hide condition, a card, a step and the difficulty, and first checks that
// the edits took effect. Without that, the checks after the restart would pass even if no edit had
// landed.
TEST(LevelEditorScreen, RestartDropsEveryEdit) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    LevelEditorScreen& s = ed.S();
    ed.Retype(s.CharPanText.get(), "xyz");
    ed.Type(s.HideWordText.get(), "no a");
    ed.Tap(s.PropToggleArr[4].get());
    // Three backspaces erase the CAT of the first step.
    ed.Type(s.GetTargetItems()[0]->m_Input_Words.get(), "\b\b\b");
    ed.Choose(s.DifficultyToggle.get(), 0);
    EXPECT_EQ(s.CharPanText->text(), "XYZ");
    EXPECT_EQ(s.HideWordText->text(), "NO A");
    EXPECT_EQ(OnToggles(ed), (std::set<int>{1, 4}));
    EXPECT_EQ(s.GetTargetItems()[0]->m_Input_Words->text(), "");
    // The model is checked here as well as the dropdown, since the choice has to reach the data
    // that a save would write.
    EXPECT_EQ(ed.M().DifficultyToggle, 0);

    // Restart fills the widgets from the stored record, which edits leave alone until a save.
    ed.Tap("Level/Restart");
    EXPECT_EQ(s.CharPanText->text(), "CATBIGS");
    EXPECT_EQ(s.HideWordText->text(), "");
    EXPECT_EQ(OnToggles(ed), (std::set<int>{1}));
    EXPECT_EQ(s.GetTargetItems()[0]->m_Input_Words->text(), "CAT");
    EXPECT_EQ(s.DifficultyToggle->value(), 1);

    // Clear empties the fields and switches every card off; the record stays until a save.
    ed.Tap("Level/Clear");
    EXPECT_EQ(s.TargetText->text(), "");
    EXPECT_EQ(s.CharPanText->text(), "");
    EXPECT_TRUE(OnToggles(ed).empty());
    EXPECT_TRUE(s.WordItems().empty());
    EXPECT_EQ(ed.M().GetLevelData()->CharsPan, "CATBIGS");

    // The shuffle keeps the letters.
    ed.Tap("Level/Restart");
    ed.Tap("Level/Shuffle");
    std::string shuffled = s.CharPanText->text();
    // The shuffled order is random, so the letters are sorted before comparing: CATBIGS gives
    // ABCGIST.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, "ABCGIST");
}

// At most four cards may be on, and 1 excludes 10 just as 2 excludes 11. In a clash the card
// already on wins and the new one switches back off. In the first case card 1 is on from the
// level, 0, 4 and 5 make four, and 6 is refused.
TEST(LevelEditorScreen, CardTogglesFollowTheirRules) {
    struct Case {
        const char* name;
        std::vector<int> taps;  // on the level whose Synonym card is on
        std::set<int> on;
    } cases[] = {
        {"a fifth card switches straight off", {0, 4, 5, 6}, {0, 1, 4, 5}},
        {"strong synonym beside synonym", {10}, {1}},
        {"synonym beside strong synonym", {1, 10, 1}, {10}},
        {"antonym then strong antonym", {2, 11}, {1, 2}},
        {"strong antonym then antonym", {11, 2}, {1, 11}},
        {"switching off", {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh editor per case puts every tap sequence back at the saved state, with only card
        // 1 on.
        EditorAssets assets(kLevels);
        EditorScreen ed(assets);
        for (int i : c.taps) ed.Tap(ed.S().PropToggleArr[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(OnToggles(ed), c.on);
        // The model has to agree with the widgets: a refused card that looked off but stayed set
        // in the model would still be saved as on.
        std::set<int> model;
        for (int i = 0; i < 13; ++i)
            if (ed.M().PropToggleArr[static_cast<std::size_t>(i)]) model.insert(i);
        EXPECT_EQ(model, c.on);
    }

    // Letter cards leave the word rows as they are; a relation card rebuilds them at the next frame.
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    // Kept only to compare addresses. After a rebuild the old row is gone, so this pointer must
    // not be dereferenced.
    const WordItemRow* before = ed.S().WordItems().at(0).get();
    ed.Tap(ed.S().PropToggleArr[4].get());
    EXPECT_EQ(ed.S().WordItems().at(0).get(), before);
    // Card 2 is the antonym card, so the rebuilt rows all have to show the antonym dropdown.
    ed.Tap(ed.S().PropToggleArr[2].get());
    ASSERT_FALSE(ed.S().WordItems().empty());
    EXPECT_NE(ed.S().WordItems().at(0).get(), before);
    for (auto& row : ed.S().WordItems()) EXPECT_EQ(row->reverseWordDropdown->gameObject()->activeSelf(), true);
}

// Targets and steps are written as two separate lists matched by position, so adding and deleting
// rows must keep both in the same order.
TEST(LevelEditorScreen, PictureTargetsAddedAndDeletedAreSavedInRowOrder) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    LevelEditorScreen& s = ed.S();
    ed.Tap(s.LevelItems()[2].get());
    ASSERT_EQ(s.GetTargetItems().size(), 2u);

    ed.Tap("Steps/EmojiPlayContent/Add");
    ed.Tap("Steps/EmojiPlayContent/Add");
    ASSERT_EQ(s.GetTargetItems().size(), 4u);
    ed.Type(s.GetTargetItems()[2]->m_Input_TargetWords.get(), "bee");
    // BEE passes although the board SUNEAB has a single E: the field filters by which letters
    // exist, not by how many there are.
    ed.Type(s.GetTargetItems()[2]->m_Input_Words.get(), "beez");  // Z is not on the board
    ed.Type(s.GetTargetItems()[3]->m_Input_TargetWords.get(), "ban");
    ed.Type(s.GetTargetItems()[3]->m_Input_Words.get(), "ban");
    EXPECT_EQ(s.GetTargetItems()[2]->m_Input_Words->text(), "BEE");
    // Deleting SUN moves SEA to index 0 and the two new rows to 1 and 2.
    ed.Tap(s.GetTargetItems()[0]->m_Btn_Del.get());
    ASSERT_EQ(s.GetTargetItems().size(), 3u);
    EXPECT_EQ(s.GetTargetItems()[0]->m_Input_TargetWords->text(), "SEA");

    ed.Tap("Level/Save");
    // SUN has gone from the targets and from the steps alike, and the three remaining names appear
    // in the same order in both fields.
    EXPECT_EQ(assets.Read("PacksConfig/1-3.csv"),
              "SEA|BEE|BAN,SUNEAB,,0|0|0|0|0|0|0|0|0|0|0|0|0,,"
              "SEA|0*|0*|0*|0*&BEE|0*|0*|0*|0*&BAN|0*|0*|0*|0*,0,0,1");
    EXPECT_EQ(s.StatusText->text(), "已保存 saved: " + assets.root() + "/PacksConfig/1-3.csv");
    // Reloaded from the save: the same rows.
    ASSERT_EQ(s.GetTargetItems().size(), 3u);
    EXPECT_EQ(s.GetTargetItems()[2]->m_Input_TargetWords->text(), "BAN");
    // The entry in the level list is refreshed by the save too, not just the editing fields.
    EXPECT_EQ(s.LevelItems()[2]->TargetWordsText->text(), "SEA|BEE|BAN");
}

TEST(LevelEditorScreen, HiddenWordPanel) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    LevelEditorScreen& s = ed.S();
    EditorHideWord* panel = s.editorHideWord.get();
    ASSERT_TRUE(panel);
    // Searches the children afresh on each call, because switching a length on or off changes
    // which word items exist. A stored list could hold items that are gone.
    auto words = [&] {
        std::vector<Editor_Item_HideWord*> out;
        panel->hideWordContent->GetComponentsInChildren(out);
        return out;
    };
    auto lengths = [&] {
        std::vector<Editor_Toggle_HideLength*> out;
        panel->hideWordLengthContent->GetComponentsInChildren(out);
        return out;
    };

    // No hidden word: every word off, every length on, the count 0 two frames later.
    panel->hideWordCount->SetText("?");
    ed.Tap("Level/HideWords");  // the click lands on the second of its frames
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->hideWordCount->text(), "?");
    ed.Frames(1);
    const std::vector<std::string>& created = ed.M().CreatedWordList;
    ASSERT_GE(created.size(), 3u);
    ASSERT_EQ(words().size(), created.size());
    for (auto* w : words()) EXPECT_FALSE(w->toggle->isOn()) << w->text->text();
    ASSERT_GE(lengths().size(), 2u);
    for (auto* l : lengths()) EXPECT_TRUE(l->toggle->isOn());
    // The words run from longest to shortest, so the first length toggle carries the length of the
    // first word.
    EXPECT_EQ(lengths()[0]->count, static_cast<int>(created.front().size()));
    EXPECT_EQ(panel->hideWordCount->text(), "0");

    // Tick the longest word and a shortest one, then switch the longest length off.
    const std::string longWord = created.front(), shortWord = created.back();
    // With equal lengths, switching one length off would remove both ticked words and the later
    // count of 1 could not hold.
    ASSERT_NE(longWord.size(), shortWord.size());
    for (auto* w : words())
        if (w->text->text() == longWord || w->text->text() == shortWord) ed.Tap(w);
    ed.Frames(2);
    EXPECT_EQ(panel->hideWordCount->text(), "2");
    // Switching a length off takes its words out of the list and also unticks them, so the count
    // drops from 2 to 1.
    ed.Tap(lengths()[0]);
    ed.Frames(2);
    for (auto* w : words()) EXPECT_NE(w->text->text().size(), longWord.size());
    EXPECT_EQ(panel->hideWordCount->text(), "1");

    ed.Tap("EditorHideWord/Panel/Close");
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    // Only the short word is left in the model: the long one was dropped together with its length.
    ASSERT_EQ(ed.M().hideWordDict.size(), 1u);
    EXPECT_EQ(ed.M().hideWordDict[0].first, shortWord);

    // Saved: the hidden word lands in the dictionary field.
    ed.Tap("Level/Save");
    // The leading 1 of an entry marks it as hidden; an ordinary word row starts with 0.
    EXPECT_NE(assets.Read("PacksConfig/1-1.csv").find("1|" + shortWord + "|"), std::string::npos);
    EXPECT_EQ(s.LevelItems()[0]->HideenWordCountText->text(), "1");
}

// One dropdown choice has to arrive in two places: the preview of the step that uses the word, and
// the saved line.
TEST(LevelEditorScreen, WordRowChoicesReachTheStepTipsAndTheFile) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    LevelEditorScreen& s = ed.S();
    WordItemRow* big = nullptr;
    for (auto& row : s.WordItems())
        if (row->wordTx->text() == "BIG") big = row.get();
    ASSERT_TRUE(big);
    ed.Choose(big->nearWordDropdown.get(), 1);  // HUGE
    ed.Frames(1);
    Item_GetTargetRow* a = s.GetTargetItems()[1].get();
    EXPECT_EQ(a->m_Text_TipArr[0]->text(), "HUGE");
    // HUGE has no A, so this step no longer yields its letter and the row is highlighted.
    EXPECT_EQ(a->bgImg->color(), EditorColors::kLightBlue);
    ed.Tap("Level/Save");
    // HUGE takes the place of LARGE as the saved synonym of BIG.
    EXPECT_NE(assets.Read("PacksConfig/1-1.csv").find("BIG|HUGE|"), std::string::npos);
}

// Both buttons close the panel, but only the confirming one runs the callback. The counter shows
// that it runs exactly once.
TEST(LevelEditorScreen, ConfirmationPanel) {
    EditorAssets assets(kLevels);
    EditorScreen ed(assets);
    LevelEditorScreen& s = ed.S();
    int sure = 0;
    s.ShowTip("删除?", [&] { ++sure; });
    EXPECT_TRUE(s.UISure->activeSelf());
    EXPECT_EQ(s.TipText->text(), "删除?");
    // The panel grows to full size over some frames, so the test lets that finish before it taps a
    // button.
    ed.Frames(30);
    EXPECT_NEAR(s.UISure->transform().localScale().x, 1.0f, 1e-4);
    ed.Tap(s.QuitButton.get());
    EXPECT_FALSE(s.UISure->activeSelf());
    EXPECT_EQ(sure, 0);
    // Reopening after a cancel must use the new callback alone; if the cancelled one were still
    // held, the counter would reach 2.
    s.ShowTip("再来", [&] { ++sure; });
    ed.Frames(30);
    ed.Tap(s.SureButton.get());
    EXPECT_EQ(sure, 1);
    EXPECT_FALSE(s.UISure->activeSelf());
}
