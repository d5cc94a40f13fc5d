#pragma once
// The level editor's one screen: the editor model (LevelEditor) bound to the widgets of the scene object.
// The model holds every rule and the state of the selected level; the screen hands each widget change to
// the model and shows the model's state back each frame, rebuilding its row objects when the model rebuilt
// its rows. Handlers are bound in the scene file (assets/Scenes/LevelEditor.json); the rows' widgets are
// connected in code as the rows are made.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorRows.h"
#include "editor/LevelEditor.h"
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class EditorHideWord;

class LevelEditorScreen : public qiv::Component {
    QIV_COMPONENT(LevelEditorScreen)
  public:
    // The editor mode of the scene (0 level pack, 1 chapter); an override set before the scene loads wins.
    int m_EditorModel = 0;
    static void SetEditorModelOverride(int model);
    static void ClearEditorModelOverride();

    // Widgets.
    std::vector<qiv::WeakRef<qiv::Toggle>> PropToggleArr;
    qiv::WeakRef<qiv::Dropdown> DifficultyToggle;
    qiv::WeakRef<qiv::Dropdown> ResDropdown;
    qiv::WeakRef<qiv::Dropdown> GameModelDropdown;
    qiv::WeakRef<qiv::InputField> LevelText;
    qiv::WeakRef<qiv::InputField> TargetText;
    qiv::WeakRef<qiv::InputField> CharPanText;
    qiv::WeakRef<qiv::InputField> HideWordText;
    qiv::WeakRef<qiv::InputField> WordsInputField;
    qiv::WeakRef<qiv::GameObject> NormalPlayContent;
    qiv::WeakRef<qiv::GameObject> EmojiPlayContent;
    qiv::WeakRef<qiv::GameObject> levelItemContent;
    qiv::WeakRef<qiv::ScrollRect> LevelScrollRect;
    qiv::WeakRef<qiv::GameObject> LevelItem;  // level-row template
    qiv::WeakRef<qiv::GameObject> ChapterContent;
    qiv::WeakRef<qiv::GameObject> ChapterItem;  // chapter-row template
    qiv::WeakRef<qiv::GameObject> WordsContent;
    qiv::WeakRef<qiv::GameObject> WItem;  // word-row template
    qiv::WeakRef<qiv::GameObject> WordCountContent;
    qiv::WeakRef<qiv::GameObject> GetTargetContent;
    qiv::WeakRef<qiv::GameObject> GetTargetItem;       // Normal step-row template
    qiv::WeakRef<qiv::GameObject> EmojiGetTargetItem;  // Emoji step-row template
    qiv::WeakRef<EditorHideWord> editorHideWord;
    qiv::WeakRef<qiv::GameObject> UISure;
    qiv::WeakRef<qiv::Text> TipText;
    qiv::WeakRef<qiv::Button> SureButton;
    qiv::WeakRef<qiv::Button> QuitButton;
    qiv::WeakRef<qiv::Text> StatusText;

    LevelEditor& Editor() { return m_Editor; }
    const LevelEditor& Editor() const { return m_Editor; }

    // Rows on screen, in the model's order.
    const std::vector<qiv::WeakRef<EditorChapterItem>>& editorChapterItems() const { return chapterRows_; }
    const std::vector<qiv::WeakRef<EditorLevelItem>>& LevelItems() const { return levelRows_; }
    const std::vector<qiv::WeakRef<WordItemRow>>& WordItems() const { return wordRows_; }
    const std::vector<qiv::WeakRef<Item_GetTargetRow>>& GetTargetItems() const { return stepRows_; }
    // The step-row list of the Emoji model ("Scroll View/Viewport/Content" under EmojiPlayContent).
    qiv::GameObject* EmojiContent() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Handlers bound in the scene.
    void ToggleEndProp(int index);
    void ChangePlayModel(int index);
    void ChangeDifficulty(int index);
    void ChangeResIndex(int index);
    void TargetWord_ChangeInputValue(const std::string& text);
    void CharsPan_ChangeInputValue(const std::string& text);
    void HideState_ChangeInputValue(const std::string& text);
    void InputEndCharsPan(const std::string& text);
    void InputChangeLevelIndex(const std::string& text);
    void CreateNewChapter();
    void CreateNewLevel();
    void SaveFile();
    void ClearLevelData();
    void OnClickRestarLevel();
    void OnClick_DisruptionCharsPan();
    void OnClick_OpenHideWordUI();
    void OnClick_AddEmojiTargetWords();

    // The confirmation panel: Sure runs callBack (when given) and hides it, Quit hides it.
    void ShowTip(const std::string& tip, std::function<void()> callBack);

    // Row handlers (the rows connect their widgets to these).
    void SelectChapterRow(int chapterIndex);
    void SelectLevelRow(int id);
    void WordRowDropdown(int row, int which, int value);  // which: 0 near, 1 reverse, 2 love, 3 hate
    void WordRowInput(int row, bool need, const std::string& text);
    void StepRowWords(int row, const std::string& text);
    void StepRowEnterWords(int row);
    void StepRowProp(int row, int step, int value);
    void StepRowInput(int row, int step, const std::string& text);
    void StepRowTargetWords(int row, const std::string& text);
    void StepRowDelete(int row);

    // Shows the model's state on every widget (run after each change and each frame).
    void Refresh();

    QIV_FIELDS(LevelEditorScreen, m_EditorModel, PropToggleArr, DifficultyToggle, ResDropdown, GameModelDropdown,
               LevelText, TargetText, CharPanText, HideWordText, WordsInputField, NormalPlayContent,
               EmojiPlayContent, levelItemContent, LevelScrollRect, LevelItem, ChapterContent, ChapterItem,
               WordsContent, WItem, WordCountContent, GetTargetContent, GetTargetItem, EmojiGetTargetItem,
               editorHideWord, UISure, TipText, SureButton, QuitButton, StatusText)
    QIV_HANDLERS(LevelEditorScreen, ToggleEndProp, ChangePlayModel, ChangeDifficulty, ChangeResIndex,
                 TargetWord_ChangeInputValue, CharsPan_ChangeInputValue, HideState_ChangeInputValue,
                 InputEndCharsPan, InputChangeLevelIndex, CreateNewChapter, CreateNewLevel, SaveFile,
                 ClearLevelData, OnClickRestarLevel, OnClick_DisruptionCharsPan, OnClick_OpenHideWordUI,
                 OnClick_AddEmojiTargetWords)

  private:
    Item_GetTarget* StepModel(int row);
    void RebuildChapterRows();
    void RebuildLevelRows();
    void RebuildWordRows();
    void RebuildStepRows();
    void ShowStatus();
    void LiftOpenLists();

    LevelEditor m_Editor;
    std::vector<qiv::WeakRef<EditorChapterItem>> chapterRows_;
    std::vector<qiv::WeakRef<EditorLevelItem>> levelRows_;
    std::vector<qiv::WeakRef<WordItemRow>> wordRows_;
    std::vector<qiv::WeakRef<Item_GetTargetRow>> stepRows_;
    int builtChapter_ = -2;
    std::size_t builtLevelCount_ = 0;
    int builtWordsVersion_ = -1;
    int builtStepsVersion_ = -1;
    bool builtEmoji_ = false;
};

// The hidden-word panel: a toggle per word the board can spell and one per word length.
class EditorHideWord : public qiv::Component {
    QIV_COMPONENT(EditorHideWord)
  public:
    qiv::WeakRef<LevelEditorScreen> levelEditorScript;
    qiv::WeakRef<qiv::GameObject> hideWordContent;
    qiv::WeakRef<qiv::GameObject> hideWordLengthContent;
    qiv::WeakRef<qiv::GameObject> hideWordItem;    // word-toggle template
    qiv::WeakRef<qiv::GameObject> hideLengthItem;  // length-toggle template
    qiv::WeakRef<qiv::Text> hideWordCount;
    bool isUpdateUI = false;
    bool isUpdateHideWordCount = false;
    LevelEditor::HideWordSet hideWordDict;
    std::vector<std::pair<int, bool>> countDict;  // word length -> shown, in first-seen order

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void UpdateUI();
    void UpdateHideWordCount();
    void OnClick_Close();
    bool LengthShown(int length) const;
    void SetLengthShown(int length, bool shown);
    void SetHidden(const std::string& word, bool hidden);

    QIV_FIELDS(EditorHideWord, levelEditorScript, hideWordContent, hideWordLengthContent, hideWordItem,
               hideLengthItem, hideWordCount)
    QIV_HANDLERS(EditorHideWord, OnClick_Close)

  private:
    void AddWordToggle(const std::string& word);
};

class Editor_Item_HideWord : public qiv::Component {
    QIV_COMPONENT(Editor_Item_HideWord)
  public:
    qiv::WeakRef<qiv::Toggle> toggle;
    qiv::WeakRef<qiv::Text> text;
    qiv::WeakRef<EditorHideWord> editorHideWord;

    void SetData(const std::string& str, bool isSelect, EditorHideWord* panel);
    void OnClick_ToggleChange();

    QIV_FIELDS(Editor_Item_HideWord, toggle, text)
    QIV_HANDLERS(Editor_Item_HideWord, OnClick_ToggleChange)
};

class Editor_Toggle_HideLength : public qiv::Component {
    QIV_COMPONENT(Editor_Toggle_HideLength)
  public:
    qiv::WeakRef<qiv::Toggle> toggle;
    qiv::WeakRef<qiv::Text> text;
    qiv::WeakRef<EditorHideWord> editorHideWord;
    int count = 0;

    void SetData(int length, bool isSelect, EditorHideWord* panel);
    void OnClick_ToggleChange();

    QIV_FIELDS(Editor_Toggle_HideLength, toggle, text)
    QIV_HANDLERS(Editor_Toggle_HideLength, OnClick_ToggleChange)
};
