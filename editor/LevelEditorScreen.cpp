/*
 * Binds the level editor's widgets to a headless LevelEditor model. Handlers put the user's input
 * into the model, and Refresh copies the model back into the fields, toggles and rows, both after
 * most handlers and once a frame. The copy uses setters that do not notify, so showing a value
 * does not start its handler again. Row objects are rebuilt when a count, a version or the
 * selected chapter or play model differs from what was last built, and otherwise only refilled.
 * The hidden-word panel at the end works on its own copy of the hidden set, loaded when it is
 * enabled and written back at each change and when it closes.
 */
#include "editor/LevelEditorScreen.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"

using qiv::GameObject;

namespace {

// Shared by all screens in the process. While it is empty, a screen keeps its own m_EditorModel.
std::optional<int>& ModelOverride() {
    static std::optional<int> model;
    return model;
}

// Writing only on a difference matters because Refresh runs each frame and also from inside the
// fields' own change handlers; a notifying write would re-enter them.
void SetInput(qiv::InputField* input, const std::string& text) {
    if (input && input->text() != text) input->SetTextWithoutNotify(text);
}

void SetLabel(qiv::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

void SetDropdown(qiv::Dropdown* dropdown, int value) {
    if (dropdown && dropdown->value() != value) dropdown->SetValueWithoutNotify(value);
}

// Compares the object's own active flag, so an inactive parent does not cause repeated writes.
void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The forward walk needs Destroy to leave a child in its slot for now. The loops that read these
// lists later therefore skip children that report destroying().
void DestroyChildren(GameObject* parent) {
    if (!parent) return;
    for (std::size_t i = 0; i < parent->childCount(); ++i) GameObject::Destroy(parent->GetChild(i));
}

// The clone is switched on explicitly, so the prototype itself may stay inactive in the scene.
// Callers stop building their list on null.
template <class Row>
Row* MakeRow(GameObject* prototype, GameObject* parent) {
    if (!prototype || !parent) return nullptr;
    GameObject* object = GameObject::Instantiate(prototype, parent);
    object->SetActive(true);
    return object->GetComponent<Row>();
}

// The references are weak, so a row that has already gone is skipped rather than destroyed twice.
template <class Row>
void DestroyRows(std::vector<qiv::WeakRef<Row>>& rows) {
    for (auto& row : rows)
        if (Row* r = row.get()) GameObject::Destroy(r->gameObject());
    rows.clear();
}

}  // namespace

// Read in Awake only: a screen that is already awake keeps the folder it has.
void LevelEditorScreen::SetEditorModelOverride(int model) {
    ModelOverride() = model;
}

void LevelEditorScreen::ClearEditorModelOverride() {
    ModelOverride().reset();
}

GameObject* LevelEditorScreen::EmojiContent() const {
    GameObject* panel = EmojiPlayContent.get();
    return panel ? panel->Find("Scroll View/Viewport/Content") : nullptr;
}

void LevelEditorScreen::Awake() {
    // The choice must reach the model's configuration here, before Start loads the files. An
    // override of 1 selects "EditorLevelConfig"; an override of 0 selects "PacksConfig".
    if (ModelOverride()) m_EditorModel = *ModelOverride();
    m_Editor.levelEditorConfig.m_EditorModel = static_cast<LevelEditorConfig::E_EditorModel>(m_EditorModel);
    // Word rows report a changed choice on the bus; the step tips follow at the next frame.
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::GemChange, gameObject(),
                                              [this](const qiv::ValueList&) { m_Editor.m_IsChange = true; });
    // The confirmation panel stays hidden until ShowTip opens it.
    if (GameObject* sure = UISure.get()) sure->SetActive(false);
}

void LevelEditorScreen::Start() {
    // A failed load does not stop the screen: it still shows what the model holds, and the status
    // line gives the first error.
    if (!m_Editor.Start())
        qiv::LogError("LevelEditor: " + std::to_string(m_Editor.errors.size()) +
                      " data errors; the editor is read-only");
    Refresh();
}

// The order matters: the model's deferred rebuilds come first, then the tips of changed steps, so
// that the Refresh after them shows both in the same frame.
void LevelEditorScreen::Update() {
    m_Editor.Update();
    auto refreshRows = [](auto& rows) {
        for (auto& row : rows)
            if (row.m_IsChange) {
                // Cleared before the update, so a change flagged while the tip is being made is
                // kept for the next frame.
                row.m_IsChange = false;
                row.UpdateTipText();
            }
    };
    // Only the rows of the current play model are updated; a flag in the other list waits until
    // that model is selected.
    if (m_Editor.IsEmojiModel())
        refreshRows(m_Editor.GetTargetItems2);
    else
        refreshRows(m_Editor.GetTargetItems1);
    Refresh();
    LiftOpenLists();
}

void LevelEditorScreen::LiftOpenLists() {
    // A row's drop-down list opens inside the row's scroll view, whose mask would cut it; it is drawn from
    // the screen's top instead (it still closes with its drop-down).
    auto lift = [this](qiv::Dropdown* dropdown) {
        if (!dropdown || !dropdown->IsExpanded()) return;
        GameObject* list = dropdown->list();
        // After the move the list's parent is the screen, so this test fails on later frames and
        // each opened list is moved once.
        if (list && list->parent() == dropdown->gameObject()) list->SetParent(gameObject(), true);
    };
    for (auto& row : wordRows_)
        if (WordItemRow* r = row.get())
            for (auto* d : {r->nearWordDropdown.get(), r->reverseWordDropdown.get(), r->loveWordDropdown.get(),
                            r->hintWordDropdown.get()})
                lift(d);
    for (auto& row : stepRows_)
        if (Item_GetTargetRow* r = row.get())
            for (auto& d : r->m_Dropdown_Prop) lift(d.get());
}

// ---- handlers ----

void LevelEditorScreen::ToggleEndProp(int index) {
    if (index < 0 || index >= static_cast<int>(PropToggleArr.size())) return;
    qiv::Toggle* toggle = PropToggleArr[static_cast<std::size_t>(index)].get();
    if (!toggle) return;
    // Passes the widget's state instead of flipping the model's, so the two cannot drift apart.
    // The model applies its card rules, and Refresh then shows their result on every toggle.
    m_Editor.SetPropToggle(index, toggle->isOn());
    Refresh();
}

// No rebuild is asked for here: Refresh sees that builtEmoji_ no longer matches the model and
// replaces the step rows itself.
void LevelEditorScreen::ChangePlayModel(int index) {
    m_Editor.GameModelDropdown = index;
    Refresh();
}

void LevelEditorScreen::ChangeDifficulty(int index) {
    m_Editor.DifficultyToggle = index;
}

void LevelEditorScreen::ChangeResIndex(int index) {
    m_Editor.ResDropdown = index;
}

void LevelEditorScreen::TargetWord_ChangeInputValue(const std::string& text) {
    m_Editor.TargetWord_ChangeInputValue(text);
    Refresh();
}

// The filter is given a limit of 10 and no spaces. Refresh then puts the filtered text back in the
// field, so rejected characters vanish as they are typed.
void LevelEditorScreen::CharsPan_ChangeInputValue(const std::string& text) {
    m_Editor.CharPanText = LevelEditor::ReplaceNoLetterWord(text, 10, false);
    Refresh();
}

void LevelEditorScreen::HideState_ChangeInputValue(const std::string& text) {
    m_Editor.HideWordText = LevelEditor::ReplaceNoLetterWord(text, -1, true);
    Refresh();
}

// The word list is rebuilt when editing ends, not at each keystroke. The argument is ignored
// because CharPanText already holds the filtered letters.
void LevelEditorScreen::InputEndCharsPan(const std::string&) {
    m_Editor.UpdateWordsContent();
    Refresh();
}

void LevelEditorScreen::InputChangeLevelIndex(const std::string& text) {
    // The model's handler takes no argument and works on LevelText, so the text has to be stored
    // first.
    m_Editor.LevelText = text;
    m_Editor.InputChangeLevelIndex();
    Refresh();
}

void LevelEditorScreen::CreateNewChapter() {
    m_Editor.CreateNewChapter();
    Refresh();
}

void LevelEditorScreen::CreateNewLevel() {
    if (m_Editor.CreateNewLevel()) {
        // The new level's row is made by the Refresh below, so the scroll to the end of the list
        // has to wait until that row exists.
        Tool::IE_WaitFrameFunc(this, [this] {
            if (qiv::ScrollRect* scroll = LevelScrollRect.get()) scroll->SetVerticalNormalizedPosition(0);
        });
    }
    Refresh();
}

// The result is not tested here: the model keeps it in saveStatus and saveFailed, which ShowStatus
// displays.
void LevelEditorScreen::SaveFile() {
    m_Editor.SaveFile();
    Refresh();
}

void LevelEditorScreen::ClearLevelData() {
    m_Editor.ClearLevelData();
    Refresh();
}

void LevelEditorScreen::OnClickRestarLevel() {
    m_Editor.OnClickRestarLevel();
    Refresh();
}

void LevelEditorScreen::OnClick_DisruptionCharsPan() {
    m_Editor.OnClick_DisruptionCharsPan();
    Refresh();
}

// Activating the panel runs its OnEnable, which loads the words and the hidden set afresh.
void LevelEditorScreen::OnClick_OpenHideWordUI() {
    if (EditorHideWord* panel = editorHideWord.get()) panel->gameObject()->SetActive(true);
}

void LevelEditorScreen::OnClick_AddEmojiTargetWords() {
    m_Editor.OnClick_AddEmojiTargetWords();
    Refresh();
}

// Opens the confirmation panel with a small bounce: the scale goes from 0 to 1.1, then settles at
// 1.0. Both buttons close the panel, but only SureButton runs callBack, which may be empty.
void LevelEditorScreen::ShowTip(const std::string& tip, std::function<void()> callBack) {
    GameObject* panel = UISure.get();
    if (!panel) return;
    panel->SetActive(true);
    panel->transform().SetLocalScale({0, 0, 1});
    qiv::Sequence s = qiv::NewSequence(panel);
    s.Append(qiv::DoScale(panel, 1.1f, 0.15f)).Append(qiv::DoScale(panel, 1.0f, 0.1f));
    // The click listeners outlive this call, so they hold the panel weakly and test it before use.
    qiv::WeakRef<GameObject> target(panel);
    if (qiv::Button* quit = QuitButton.get()) {
        // The one panel serves every tip; without this, the listeners of earlier tips would run
        // again on the next click.
        quit->onClick().RemoveAllListeners();
        quit->onClick().AddListener(this, [target] {
            if (GameObject* p = target.get()) p->SetActive(false);
        });
    }
    if (qiv::Button* sure = SureButton.get()) {
        sure->onClick().RemoveAllListeners();
        sure->onClick().AddListener(this, [target, callBack] {
            if (callBack) callBack();
            if (GameObject* p = target.get()) p->SetActive(false);
        });
    }
    SetLabel(TipText.get(), tip);
}

// ---- row handlers ----

void LevelEditorScreen::SelectChapterRow(int chapterIndex) {
    m_Editor.SelectChapter(chapterIndex);
    Refresh();
}

void LevelEditorScreen::SelectLevelRow(int id) {
    m_Editor.SelectLevel(id);
    Refresh();
}

// The value of which follows the array below: 0 near, 1 reverse, 2 love, 3 hint. The event sets
// the model's m_IsChange through the listener registered in Awake, so the step tips follow at the
// next frame.
void LevelEditorScreen::WordRowDropdown(int row, int which, int value) {
    if (row < 0 || row >= static_cast<int>(m_Editor.WordItems.size())) return;
    WordItem& item = m_Editor.WordItems[static_cast<std::size_t>(row)];
    WordItem::Dropdown* dropdowns[] = {&item.nearWordDropdown, &item.reverseWordDropdown, &item.loveWordDropdown,
                                       &item.hintWordDropdown};
    if (which < 0 || which > 3) return;
    dropdowns[which]->value = value;
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::GemChange);
}

void LevelEditorScreen::WordRowInput(int row, bool need, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(m_Editor.WordItems.size())) return;
    WordItem& item = m_Editor.WordItems[static_cast<std::size_t>(row)];
    // In both branches the raw text goes into the item before its handler runs, since the handler
    // takes no argument. Refresh then shows whatever the handler left there.
    if (need) {
        item.needWordInput.text = text;
        item.NeedWord_ChangeInputValue();
    } else {
        item.unisonWordInput1.text = text;
        item.UnisonWord_ChangeInputValue();
    }
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::GemChange);
    Refresh();
}

// Finds the step behind a row in the list of the current play model, or null when the index is out
// of range. The pointer refers to a vector element, so it must not be kept across a change of that
// list.
Item_GetTarget* LevelEditorScreen::StepModel(int row) {
    if (row < 0) return nullptr;
    const auto r = static_cast<std::size_t>(row);
    if (m_Editor.IsEmojiModel()) return r < m_Editor.GetTargetItems2.size() ? &m_Editor.GetTargetItems2[r] : nullptr;
    return r < m_Editor.GetTargetItems1.size() ? &m_Editor.GetTargetItems1[r] : nullptr;
}

void LevelEditorScreen::StepRowWords(int row, const std::string& text) {
    if (Item_GetTarget* item = StepModel(row)) item->ChangeWords(text);
    Refresh();
}

// Only raises the flag; the screen's Update recomputes the tip and clears it.
void LevelEditorScreen::StepRowEnterWords(int row) {
    if (Item_GetTarget* item = StepModel(row)) item->m_IsChange = true;
}

void LevelEditorScreen::StepRowProp(int row, int step, int value) {
    if (Item_GetTarget* item = StepModel(row)) {
        // Only the row is checked by StepModel; step must already be a valid index of
        // m_Dropdown_Prop.
        item->m_Dropdown_Prop[static_cast<std::size_t>(step)] = value;
        item->m_IsChange = true;
    }
}

void LevelEditorScreen::StepRowInput(int row, int step, const std::string& text) {
    if (Item_GetTarget* item = StepModel(row)) item->SetTipText_ChangeInputValue(step, text);
    Refresh();
}

void LevelEditorScreen::StepRowTargetWords(int row, const std::string& text) {
    // Target words exist only on emoji steps, so the call does nothing in the normal model.
    if (m_Editor.IsEmojiModel() && row >= 0 && row < static_cast<int>(m_Editor.GetTargetItems2.size()))
        m_Editor.GetTargetItems2[static_cast<std::size_t>(row)].ChangeTargetWords(text);
    Refresh();
}

void LevelEditorScreen::StepRowDelete(int row) {
    if (row >= 0 && row < static_cast<int>(m_Editor.GetTargetItems2.size()))
        m_Editor.GetTargetItems2[static_cast<std::size_t>(row)].OnClick_Del();
    Refresh();
}

// ---- showing the model ----

void LevelEditorScreen::RebuildChapterRows() {
    DestroyRows(chapterRows_);
    for (std::size_t c = 0; c < m_Editor.LevelDataLists.size(); ++c) {
        auto* row = MakeRow<EditorChapterItem>(ChapterItem.get(), ChapterContent.get());
        if (!row) break;
        // Each button captures its own copy of the index. The index stays right because
        // chapterRows_ is rebuilt when the number of chapters changes.
        const int index = static_cast<int>(c);
        row->UpdateUI(index, static_cast<int>(m_Editor.LevelDataLists[c].size()));
        if (auto* button = row->gameObject()->GetComponent<qiv::Button>())
            button->onClick().AddListener(row, [this, index] { SelectChapterRow(index); });
        chapterRows_.emplace_back(row);
    }
}

void LevelEditorScreen::RebuildLevelRows() {
    DestroyRows(levelRows_);
    // Recorded before the range check, so that with no chapter selected (-1) Refresh finds a match
    // and does not rebuild on every frame.
    builtChapter_ = m_Editor.m_ChapterIndex;
    builtLevelCount_ = 0;
    if (builtChapter_ < 0 || builtChapter_ >= static_cast<int>(m_Editor.LevelDataLists.size())) return;
    const auto& list = m_Editor.LevelDataLists[static_cast<std::size_t>(builtChapter_)];
    // Takes the size of the data, not the number of rows made, so a missing prototype does not
    // cause a rebuild at each Refresh.
    builtLevelCount_ = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* row = MakeRow<EditorLevelItem>(LevelItem.get(), levelItemContent.get());
        if (!row) break;
        const int id = static_cast<int>(i);
        if (auto* button = row->gameObject()->GetComponent<qiv::Button>())
            button->onClick().AddListener(row, [this, id] { SelectLevelRow(id); });
        levelRows_.emplace_back(row);
    }
}

void LevelEditorScreen::RebuildWordRows() {
    DestroyRows(wordRows_);
    // Copying the version marks these rows as current; Refresh rebuilds them once the model's
    // number moves on.
    builtWordsVersion_ = m_Editor.wordsVersion;
    for (std::size_t i = 0; i < m_Editor.WordItems.size(); ++i) {
        auto* row = MakeRow<WordItemRow>(WItem.get(), WordsContent.get());
        if (!row) break;
        // A row knows its item by position. After an insertion or removal the later positions
        // shift, which is why the rows are rebuilt and not patched.
        row->Bind(this, static_cast<int>(i), m_Editor.WordItems[i]);
        wordRows_.emplace_back(row);
    }
}

void LevelEditorScreen::RebuildStepRows() {
    DestroyRows(stepRows_);
    builtStepsVersion_ = m_Editor.stepsVersion;
    // The model is remembered beside the version because a switch of play model changes the list,
    // the prototype and the container without needing a new stepsVersion.
    builtEmoji_ = m_Editor.IsEmojiModel();
    const bool emoji = builtEmoji_;
    const std::size_t count = emoji ? m_Editor.GetTargetItems2.size() : m_Editor.GetTargetItems1.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* row = MakeRow<Item_GetTargetRow>(emoji ? EmojiGetTargetItem.get() : GetTargetItem.get(),
                                               emoji ? EmojiContent() : GetTargetContent.get());
        if (!row) break;
        row->Bind(this, static_cast<int>(i), emoji);
        stepRows_.emplace_back(row);
    }
}

// Shows one message by priority: data errors first, then the last save's result, and the folder
// with its chapter count when there is neither.
void LevelEditorScreen::ShowStatus() {
    std::string status;
    if (m_Editor.IsReadOnly()) {
        status = "只读 read-only: " + std::to_string(m_Editor.errors.size()) + " data errors; first: " +
                 m_Editor.errors.front().file +
                 (m_Editor.errors.front().line > 0 ? " line " + std::to_string(m_Editor.errors.front().line)
                                                   : std::string()) +
                 ": " + m_Editor.errors.front().reason;
    } else if (!m_Editor.saveStatus.empty()) {
        status = (m_Editor.saveFailed ? "保存失败 not saved: " : "已保存 saved: ") + m_Editor.saveStatus;
    } else {
        status = std::string(m_Editor.levelEditorConfig.Folder()) + ": " +
                 std::to_string(m_Editor.LevelDataLists.size()) + " chapters";
    }
    SetLabel(StatusText.get(), status);
    if (qiv::Text* label = StatusText.get())
        label->SetColor(m_Editor.IsReadOnly() || m_Editor.saveFailed ? EditorColors::kDifficult
                                                                      : EditorColors::kPlain);
}

// Can be called at any time and any number of times, as it changes no model data. For each list
// the rebuild comes before the fill, so the fill works on rows that match the model's current
// items.
void LevelEditorScreen::Refresh() {
    LevelEditor& e = m_Editor;
    // Fields, dropdowns, toggles, panels.
    SetInput(LevelText.get(), e.LevelText);
    SetInput(TargetText.get(), e.TargetText);
    SetInput(CharPanText.get(), e.CharPanText);
    SetInput(HideWordText.get(), e.HideWordText);
    SetInput(WordsInputField.get(), e.WordsInputField);
    SetDropdown(DifficultyToggle.get(), e.DifficultyToggle);
    SetDropdown(ResDropdown.get(), e.ResDropdown);
    SetDropdown(GameModelDropdown.get(), e.GameModelDropdown);
    for (std::size_t i = 0; i < PropToggleArr.size() && i < e.PropToggleArr.size(); ++i)
        if (qiv::Toggle* toggle = PropToggleArr[i].get())
            if (toggle->isOn() != e.PropToggleArr[i]) toggle->SetIsOnWithoutNotify(e.PropToggleArr[i]);
    // Any value other than 0 or 1 leaves both panels as they are.
    if (e.GameModelDropdown == 1) {
        SetShown(EmojiPlayContent.get(), true);
        SetShown(NormalPlayContent.get(), false);
    } else if (e.GameModelDropdown == 0) {
        SetShown(EmojiPlayContent.get(), false);
        SetShown(NormalPlayContent.get(), true);
    }

    // Chapter rows.
    if (chapterRows_.size() != e.LevelDataLists.size()) RebuildChapterRows();
    // A rebuild makes at most one row per chapter, so c is also a valid index into LevelDataLists.
    for (std::size_t c = 0; c < chapterRows_.size(); ++c)
        if (EditorChapterItem* row = chapterRows_[c].get()) {
            row->UpdateUI(static_cast<int>(c), static_cast<int>(e.LevelDataLists[c].size()));
            row->SetState(static_cast<int>(c) == e.m_ChapterIndex);
        }

    // Level rows of the selected chapter.
    const bool chapterOk = e.m_ChapterIndex >= 0 && e.m_ChapterIndex < static_cast<int>(e.LevelDataLists.size());
    // Rebuilds for another chapter or a changed number of levels: with 20 rows built, adding a
    // level gives 20 against 21. Edits inside a level need only the fill below. chapterOk must be
    // tested before the list is indexed.
    if (builtChapter_ != e.m_ChapterIndex ||
        (chapterOk && builtLevelCount_ != e.LevelDataLists[static_cast<std::size_t>(e.m_ChapterIndex)].size()))
        RebuildLevelRows();
    if (chapterOk) {
        const auto& list = e.LevelDataLists[static_cast<std::size_t>(e.m_ChapterIndex)];
        for (std::size_t i = 0; i < levelRows_.size() && i < list.size(); ++i)
            if (EditorLevelItem* row = levelRows_[i].get()) {
                const LevelEditor_LevelData& r = list[i];
                // An absent SubLuckyLetters is passed as null; otherwise the pointer refers into
                // the level record itself.
                row->Init(static_cast<int>(i), r.LevelIndex, r.Word, r.IsDifficultyLevel,
                          r.SubLuckyLetters ? &*r.SubLuckyLetters : nullptr, r.hiddenWordCount);
                row->SetResIndex(r.ResIndex);
                row->SetState(static_cast<int>(i) == e.m_Id);
            }
    }

    // Word rows, letter counts.
    if (builtWordsVersion_ != e.wordsVersion) RebuildWordRows();
    for (std::size_t i = 0; i < wordRows_.size() && i < e.WordItems.size(); ++i)
        if (WordItemRow* row = wordRows_[i].get()) row->Show(e.WordItems[i]);
    // The labels are found by name, counted from 1: index 0 is "Text (1)" and index 25 is "Text
    // (26)". An empty string hides its label.
    if (GameObject* counts = WordCountContent.get())
        for (std::size_t i = 0; i < 26; ++i) {
            GameObject* label = counts->FindChild("Text (" + std::to_string(i + 1) + ")");
            if (!label) continue;
            const std::string& text = e.wordCount.labels[i];
            SetShown(label, !text.empty());
            if (!text.empty()) SetLabel(label->GetComponent<qiv::Text>(), text);
        }

    // Step rows of the current model.
    if (builtStepsVersion_ != e.stepsVersion || builtEmoji_ != e.IsEmojiModel()) RebuildStepRows();
    // The size tests cover a row without a step behind it. Emoji rows also get their target-words
    // field; normal rows get null for it.
    for (std::size_t i = 0; i < stepRows_.size(); ++i) {
        Item_GetTargetRow* row = stepRows_[i].get();
        if (!row) continue;
        if (e.IsEmojiModel() && i < e.GetTargetItems2.size())
            row->Show(e.GetTargetItems2[i], &e.GetTargetItems2[i].m_Input_TargetWords);
        else if (!e.IsEmojiModel() && i < e.GetTargetItems1.size())
            row->Show(e.GetTargetItems1[i], nullptr);
    }
    ShowStatus();
}

QIV_REGISTER_COMPONENT(LevelEditorScreen)

// ---- hidden-word panel ----

void EditorHideWord::AddWordToggle(const std::string& word) {
    auto* item = MakeRow<Editor_Item_HideWord>(hideWordItem.get(), hideWordContent.get());
    if (!item) return;
    bool hidden = false;
    std::string upper = LevelEditor::ReplaceNoLetterWord(word, -1, false);
    // The starting state comes from the panel's own set, so words keep their marks when the list
    // is rebuilt for another length filter.
    for (const auto& entry : hideWordDict) hidden = hidden || entry.first == upper;
    item->SetData(word, hidden, this);
}

// The hidden set is copied first because AddWordToggle reads it. The words then fill countDict
// with each length once, all shown: CAT, DOG and BIRD give lengths 3 and 4, hence two length
// toggles.
void EditorHideWord::OnEnable() {
    LevelEditorScreen* screen = levelEditorScript.get();
    if (!screen) return;
    hideWordDict = screen->Editor().hideWordDict;
    DestroyChildren(hideWordContent.get());
    DestroyChildren(hideWordLengthContent.get());
    countDict.clear();
    for (const std::string& word : screen->Editor().CreatedWordList) {
        AddWordToggle(word);
        SetLengthShown(static_cast<int>(word.size()), true);
    }
    for (const auto& [length, shown] : countDict)
        if (auto* item = MakeRow<Editor_Toggle_HideLength>(hideLengthItem.get(), hideWordLengthContent.get()))
            item->SetData(length, true, this);
    UpdateHideWordCount();
    // The lists are new and the count is already requested, so requests left from an earlier
    // opening are dropped.
    isUpdateUI = false;
    isUpdateHideWordCount = false;
}

void EditorHideWord::OnDisable() {
    LevelEditorScreen* screen = levelEditorScript.get();
    if (!screen) return;
    LevelEditor::HideWordSet set;
    if (GameObject* content = hideWordContent.get())
        for (std::size_t i = content->childCount(); i-- > 0;) {
            GameObject* child = content->GetChild(i);
            // Rows replaced by a rebuild may still be listed here; their old toggles must not
            // count.
            if (child->destroying()) continue;
            auto* item = child->GetComponent<Editor_Item_HideWord>();
            if (!item || !item->toggle || !item->toggle->isOn() || !item->text) continue;
            const std::string word = item->text->text();
            // Keeps each word once. The false flag means the entry was not written by a save.
            if (std::none_of(set.begin(), set.end(), [&](const auto& e) { return e.first == word; }))
                set.emplace_back(word, false);
        }
    screen->Editor().hideWordDict = std::move(set);
    hideWordDict.clear();
}

// The flags gather several clicks into one rebuild or one count per frame, done outside the
// toggles' own callbacks.
void EditorHideWord::Update() {
    if (isUpdateUI) {
        isUpdateUI = false;
        UpdateUI();
    }
    if (isUpdateHideWordCount) {
        isUpdateHideWordCount = false;
        UpdateHideWordCount();
    }
}

void EditorHideWord::UpdateUI() {
    LevelEditorScreen* screen = levelEditorScript.get();
    if (!screen) return;
    DestroyChildren(hideWordContent.get());
    // countDict is kept as it is, since it holds the length filter being applied.
    for (const std::string& word : screen->Editor().CreatedWordList)
        if (LengthShown(static_cast<int>(word.size()))) AddWordToggle(word);
    UpdateHideWordCount();
}

void EditorHideWord::UpdateHideWordCount() {
    // Counts a frame later, when the rows just made or destroyed have settled; rows still being
    // destroyed are skipped.
    Tool::IE_WaitFrameFunc(this, [this] {
        int on = 0;
        if (GameObject* content = hideWordContent.get())
            for (std::size_t i = 0; i < content->childCount(); ++i) {
                GameObject* child = content->GetChild(i);
                if (child->destroying()) continue;
                auto* item = child->GetComponent<Editor_Item_HideWord>();
                if (item && item->toggle && item->toggle->isOn()) ++on;
            }
        SetLabel(hideWordCount.get(), std::to_string(on));
    });
}

void EditorHideWord::OnClick_Close() {
    // Deactivating the panel runs OnDisable, which stores the set in the editor.
    gameObject()->SetActive(false);
}

// A length that was never entered counts as not shown.
bool EditorHideWord::LengthShown(int length) const {
    for (const auto& [l, shown] : countDict)
        if (l == length) return shown;
    return false;
}

// Updates the length's entry or appends a new one, so a length occurs once and the toggles keep
// the order in which the lengths were first met.
void EditorHideWord::SetLengthShown(int length, bool shown) {
    for (auto& entry : countDict)
        if (entry.first == length) {
            entry.second = shown;
            return;
        }
    countDict.emplace_back(length, shown);
}

void EditorHideWord::SetHidden(const std::string& word, bool hidden) {
    auto it = std::find_if(hideWordDict.begin(), hideWordDict.end(), [&](const auto& e) { return e.first == word; });
    // Adding needs the word to be absent and removing needs it to be present, so repeating a call
    // changes nothing and no word is stored twice.
    if (hidden && it == hideWordDict.end()) hideWordDict.emplace_back(word, false);
    if (!hidden && it != hideWordDict.end()) hideWordDict.erase(it);
    // The editor's set follows at once, as the panel works on it.
    if (LevelEditorScreen* screen = levelEditorScript.get()) screen->Editor().hideWordDict = hideWordDict;
}

QIV_REGISTER_COMPONENT(EditorHideWord)

void Editor_Item_HideWord::SetData(const std::string& str, bool isSelect, EditorHideWord* panel) {
    editorHideWord = panel;
    SetLabel(text.get(), str);
    // Set without notifying, so that building a row does not run OnClick_ToggleChange and alter
    // the hidden set.
    if (qiv::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(isSelect);
}

void Editor_Item_HideWord::OnClick_ToggleChange() {
    EditorHideWord* panel = editorHideWord.get();
    if (!panel || !toggle || !text) return;
    panel->isUpdateHideWordCount = true;
    // The label's text is the key of the hidden set, so it must stay the plain word.
    panel->SetHidden(text->text(), toggle->isOn());
}

QIV_REGISTER_COMPONENT(Editor_Item_HideWord)

void Editor_Toggle_HideLength::SetData(int length, bool isSelect, EditorHideWord* panel) {
    editorHideWord = panel;
    count = length;
    SetLabel(text.get(), std::to_string(length));
    if (qiv::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(isSelect);
}

void Editor_Toggle_HideLength::OnClick_ToggleChange() {
    EditorHideWord* panel = editorHideWord.get();
    if (!panel || !toggle) return;
    panel->SetLengthShown(count, toggle->isOn());
    // The word rows are replaced in the panel's next Update, where several length changes cost one
    // rebuild.
    panel->isUpdateUI = true;
}

QIV_REGISTER_COMPONENT(Editor_Toggle_HideLength)
