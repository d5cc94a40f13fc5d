#pragma once
// The level editor's row objects: a chapter row, a level row, a word row and a solution-step row. Each shows
// one entry of the editor model (LevelEditor) and hands the designer's changes back to the screen.
#include <string>
#include <vector>

#include "editor/Item_GetTarget.h"
#include "editor/WordItem.h"
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class LevelEditorScreen;

// Row colours.
namespace EditorColors {
inline constexpr qiv::Color kSelected{178 / 255.0f, 66 / 255.0f, 66 / 255.0f, 1};
inline constexpr qiv::Color kUnselected{1, 1, 1, 1};
inline constexpr qiv::Color kLightBlue{0.5f, 0.7f, 1, 1};
inline constexpr qiv::Color kDifficult{1, 0, 0, 1};
inline constexpr qiv::Color kPlain{0.19f, 0.19f, 0.19f, 1};
inline constexpr qiv::Color kInk{0x2A / 255.0f, 0x3A / 255.0f, 0x66 / 255.0f, 1};
inline constexpr qiv::Color kMuted{0x66 / 255.0f, 0x72 / 255.0f, 0x8A / 255.0f, 1};
}  // namespace EditorColors

class EditorChapterItem : public qiv::Component {
    QIV_COMPONENT(EditorChapterItem)
  public:
    qiv::WeakRef<qiv::Text> ChapterIndex;
    qiv::WeakRef<qiv::Text> LevelCount;
    qiv::WeakRef<qiv::Image> bgImg;
    int m_ChapterIndex = 0;

    void UpdateUI(int chapterIndex, int levelCount);
    void SetState(bool isSelect);

    QIV_FIELDS(EditorChapterItem, ChapterIndex, LevelCount, bgImg)
};

class EditorLevelItem : public qiv::Component {
    QIV_COMPONENT(EditorLevelItem)
  public:
    qiv::WeakRef<qiv::Text> LevelIndexText;
    qiv::WeakRef<qiv::Text> TargetWordsText;
    qiv::WeakRef<qiv::Text> HideenWordCountText;
    qiv::WeakRef<qiv::Image> bgImg;
    qiv::WeakRef<qiv::Image> keyImg;
    qiv::WeakRef<qiv::Image> CardImg;
    int m_Id = 0;
    int m_LevelIndex = 0;

    void Init(int id, int levelId, const std::string& words, int diffict, const std::string* luckyletterName,
              int hiddenWordCount);
    void SetDifficultyLevel(int IsDifficulty);
    void SetResIndex(int resIndex);
    void SetHideenWordCount(int hiddenWordCount);
    void SetState(bool isSelect);
    void SetLeveIndexText(const std::string& index);
    void SetTargetWordsText(const std::string& words);

    QIV_FIELDS(EditorLevelItem, LevelIndexText, TargetWordsText, HideenWordCountText, bgImg, keyImg, CardImg)
};

// The widgets of one word row (WordItem holds its state).
class WordItemRow : public qiv::Component {
    QIV_COMPONENT(WordItemRow)
  public:
    qiv::WeakRef<qiv::Text> wordTx;
    qiv::WeakRef<qiv::Dropdown> nearWordDropdown;
    qiv::WeakRef<qiv::Dropdown> reverseWordDropdown;
    qiv::WeakRef<qiv::Dropdown> loveWordDropdown;
    qiv::WeakRef<qiv::Dropdown> hintWordDropdown;
    qiv::WeakRef<qiv::InputField> unisonWordInput1;
    qiv::WeakRef<qiv::InputField> needWordInput;

    // Fills the options and connects the widgets to row `index` of the screen's editor.
    void Bind(LevelEditorScreen* screen, int index, const WordItem& item);
    // Shows the row's state: selections, inputs, which widgets are shown, the tints.
    void Show(const WordItem& item);

    QIV_FIELDS(WordItemRow, wordTx, nearWordDropdown, reverseWordDropdown, loveWordDropdown, hintWordDropdown,
               unisonWordInput1, needWordInput)
};

// The widgets of one solution-step row, Normal (a letter label) or Emoji (a target-words input and a delete
// button).
class Item_GetTargetRow : public qiv::Component {
    QIV_COMPONENT(Item_GetTargetRow)
  public:
    qiv::WeakRef<qiv::Image> bgImg;
    qiv::WeakRef<qiv::Text> m_Tx_Word;
    qiv::WeakRef<qiv::InputField> m_Input_Words;
    qiv::WeakRef<qiv::InputField> m_Input_TargetWords;
    qiv::WeakRef<qiv::Button> m_Btn_Del;
    std::vector<qiv::WeakRef<qiv::Dropdown>> m_Dropdown_Prop;  // A to D
    std::vector<qiv::WeakRef<qiv::InputField>> m_InputField;  // A to D
    std::vector<qiv::WeakRef<qiv::Text>> m_Text_TipArr;       // A to D

    // The thirteen card labels, by E_PropType (0 = none).
    static const std::vector<std::string>& PropLabels();
    void InitDropdown(qiv::Dropdown* dropdown);

    void Bind(LevelEditorScreen* screen, int index, bool emoji);
    void Show(const Item_GetTarget& item, const std::string* targetWords);

    QIV_FIELDS(Item_GetTargetRow, bgImg, m_Tx_Word, m_Input_Words, m_Input_TargetWords, m_Btn_Del, m_Dropdown_Prop,
               m_InputField, m_Text_TipArr)
};
