/*
 * Moves editor state into row widgets and sends the designer's edits back to the
 * LevelEditorScreen. Bind fills dropdown options and attaches listeners that capture the row's
 * index, so the screen learns which row was edited; Show writes the model's state into the same
 * widgets and can be repeated. The file-local helpers skip unset widgets, and apart from
 * SetOptions they also skip values that are already shown. Inputs and dropdowns are written
 * without notification, which keeps a refresh from coming back to the screen as an edit. The
 * chapter and level rows have no listeners here and are display only.
 */
#include "editor/EditorRows.h"

#include "editor/LevelEditorScreen.h"
#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "framework/Tool_Data.h"
#include "framework/Tool_Load.h"

using qiv::Color;

namespace {

// An unset label is skipped and an equal text is not written again, so a full refresh touches just
// the labels that changed.
void SetLabel(qiv::Text* label, const std::string& text) {
    if (label && label->text() != text) label->SetText(text);
}

void SetColor(qiv::Graphic* graphic, Color color) {
    if (graphic && graphic->color() != color) graphic->SetColor(color);
}

// Switches the whole game object that carries the widget, so whatever else sits on that object
// appears and disappears with it.
void SetShown(qiv::Component* widget, bool shown) {
    if (widget && widget->gameObject()->activeSelf() != shown) widget->gameObject()->SetActive(shown);
}

// Written without notification: the listeners from Bind would otherwise report the shown text to
// the screen as if the designer had typed it.
void SetInput(qiv::InputField* input, const std::string& text) {
    if (input && input->text() != text) input->SetTextWithoutNotify(text);
}

void SetDropdown(qiv::Dropdown* dropdown, int value) {
    if (dropdown && dropdown->value() != value) dropdown->SetValueWithoutNotify(value);
}

// Replaces the whole option list on each call without comparing first, which is why it belongs in
// Bind and not in the repeated Show.
void SetOptions(qiv::Dropdown* dropdown, const std::vector<std::string>& texts) {
    if (!dropdown) return;
    std::vector<qiv::Dropdown::OptionData> options;
    for (const std::string& t : texts) options.push_back({t, ""});
    dropdown->SetOptions(std::move(options));
}

}  // namespace

// ---- chapter row ----

void EditorChapterItem::UpdateUI(int chapterIndex, int levelCount) {
    m_ChapterIndex = chapterIndex;
    // The index counts from 0 and the label from 1, so index 0 is shown as chapter 1.
    SetLabel(ChapterIndex.get(), "章节 " + std::to_string(chapterIndex + 1));
    SetLabel(LevelCount.get(), "关卡数 " + std::to_string(levelCount));
}

void EditorChapterItem::SetState(bool isSelect) {
    SetColor(bgImg.get(), isSelect ? EditorColors::kSelected : EditorColors::kUnselected);
    // The labels stay readable on the selected colour.
    SetColor(ChapterIndex.get(), isSelect ? EditorColors::kUnselected : EditorColors::kInk);
    SetColor(LevelCount.get(), isSelect ? EditorColors::kUnselected : EditorColors::kMuted);
}

QIV_REGISTER_COMPONENT(EditorChapterItem)

// ---- level row ----

void EditorLevelItem::Init(int id, int levelId, const std::string& words, int diffict,
                           const std::string* luckyletterName, int hiddenWordCount) {
    m_Id = id;
    m_LevelIndex = levelId;
    // A null name means no suffix: level 12 shows "12", and with the name "B" it shows "12-B". The
    // test is on the pointer, so an empty string would still add the dash.
    SetLeveIndexText(luckyletterName ? std::to_string(levelId) + "-" + *luckyletterName
                                     : std::to_string(levelId));
    SetTargetWordsText(words);
    SetDifficultyLevel(diffict);
    SetHideenWordCount(hiddenWordCount);
}

// Any value other than 0 counts as difficult and colours both the index and the words.
void EditorLevelItem::SetDifficultyLevel(int IsDifficulty) {
    const Color c = IsDifficulty != 0 ? EditorColors::kDifficult : EditorColors::kPlain;
    SetColor(LevelIndexText.get(), c);
    SetColor(TargetWordsText.get(), c);
}

// Shows the card for 2 to 11, the key for 1 and neither for 0; another value leaves both widgets
// as they were. Init does not call this, so a caller that fills a row has to set the icon
// separately.
void EditorLevelItem::SetResIndex(int resIndex) {
    if (resIndex >= 2 && resIndex <= 11) {
        if (qiv::Image* card = CardImg.get()) {
            // The range test above comes before this cast, so only 2 to 11 reach the icon lookup.
            // The sprite is changed before the card is shown, so the card does not appear with its
            // former icon.
            std::string icon = Tool_Load::LoadMapLevelCardIcon(static_cast<MapLevelResIconType>(resIndex));
            if (card->sprite() != icon) card->SetSprite(icon);
        }
        SetShown(CardImg.get(), true);
        SetShown(keyImg.get(), false);
    } else if (resIndex == 1) {
        SetShown(keyImg.get(), true);
        SetShown(CardImg.get(), false);
    } else if (resIndex == 0) {
        SetShown(keyImg.get(), false);
        SetShown(CardImg.get(), false);
    }
}

void EditorLevelItem::SetHideenWordCount(int hiddenWordCount) {
    SetLabel(HideenWordCountText.get(), std::to_string(hiddenWordCount));
}

void EditorLevelItem::SetState(bool isSelect) {
    SetColor(bgImg.get(), isSelect ? EditorColors::kSelected : EditorColors::kUnselected);
}

void EditorLevelItem::SetLeveIndexText(const std::string& index) {
    SetLabel(LevelIndexText.get(), index);
}

void EditorLevelItem::SetTargetWordsText(const std::string& words) {
    SetLabel(TargetWordsText.get(), words);
}

QIV_REGISTER_COMPONENT(EditorLevelItem)

// ---- word row ----

void WordItemRow::Bind(LevelEditorScreen* screen, int index, const WordItem& item) {
    // The options go in before Show runs at the end, because Show selects entries by their
    // position in these lists.
    SetOptions(nearWordDropdown.get(), item.nearWordDropdown.options);
    SetOptions(reverseWordDropdown.get(), item.reverseWordDropdown.options);
    SetOptions(loveWordDropdown.get(), item.loveWordDropdown.options);
    SetOptions(hintWordDropdown.get(), item.hintWordDropdown.options);
    // The position in this array is the number the screen receives as `which`: 0 near, 1 reverse,
    // 2 love, 3 hint. Reordering it changes what WordRowDropdown is told.
    qiv::Dropdown* dropdowns[] = {nearWordDropdown.get(), reverseWordDropdown.get(), loveWordDropdown.get(),
                                  hintWordDropdown.get()};
    // The listeners keep the screen as a raw pointer and the index by value. The screen must
    // outlive them, and a row that moves to another position needs a new binding.
    for (int which = 0; which < 4; ++which)
        if (dropdowns[which])
            dropdowns[which]->onValueChanged().AddListener(
                this, [screen, index, which](int value) { screen->WordRowDropdown(index, which, value); });
    // The bool tells the screen which of the two inputs changed: false for this one, true for
    // needWordInput.
    if (qiv::InputField* input = unisonWordInput1.get())
        input->onValueChanged().AddListener(
            this, [screen, index](std::string text) { screen->WordRowInput(index, false, text); });
    if (qiv::InputField* input = needWordInput.get())
        input->onValueChanged().AddListener(
            this, [screen, index](std::string text) { screen->WordRowInput(index, true, text); });
    Show(item);
}

void WordItemRow::Show(const WordItem& item) {
    SetLabel(wordTx.get(), item.wordTx);
    // The null test has to come first because the tint below goes through dropdown->gameObject().
    // The tint is put on the Image of that same object, if it has one.
    auto show = [](qiv::Dropdown* dropdown, const WordItem::Dropdown& state) {
        if (!dropdown) return;
        SetShown(dropdown, state.active);
        SetDropdown(dropdown, state.value);
        if (auto* image = dropdown->gameObject()->GetComponent<qiv::Image>())
            SetColor(image, state.lightBlue ? EditorColors::kLightBlue : EditorColors::kUnselected);
    };
    show(nearWordDropdown.get(), item.nearWordDropdown);
    show(reverseWordDropdown.get(), item.reverseWordDropdown);
    show(loveWordDropdown.get(), item.loveWordDropdown);
    show(hintWordDropdown.get(), item.hintWordDropdown);
    SetShown(unisonWordInput1.get(), item.unisonWordInput1.active);
    SetInput(unisonWordInput1.get(), item.unisonWordInput1.text);
    SetShown(needWordInput.get(), item.needWordInput.active);
    SetInput(needWordInput.get(), item.needWordInput.text);
}

QIV_REGISTER_COMPONENT(WordItemRow)

// ---- step row ----

const std::vector<std::string>& Item_GetTargetRow::PropLabels() {
    // The position is the card number stored in m_Dropdown_Prop, so the order must stay in step
    // with GetTargetLetter: entry 4 is mirror, 5 rotate, 6 separate, 7 combine. The list is built
    // once and shared by reference.
    static const std::vector<std::string> labels = {"空",   "近义", "反义", "同音", "镜像",   "旋转",  "分离",
                                                    "合并", "喜欢", "讨厌", "强近义", "强反义", "需要"};
    return labels;
}

void Item_GetTargetRow::InitDropdown(qiv::Dropdown* dropdown) {
    if (!dropdown) return;
    SetOptions(dropdown, PropLabels());
    // SetDropdown skips a dropdown whose value is already 0, so Show would not refresh the caption
    // of a row without cards; it is written here instead.
    if (qiv::Text* caption = dropdown->captionText()) caption->SetText(PropLabels()[0]);
}

void Item_GetTargetRow::Bind(LevelEditorScreen* screen, int index, bool emoji) {
    // The size tests let a row carry fewer than four step widgets; steps without a widget are
    // simply not connected.
    for (int step = 0; step < 4; ++step) {
        if (step < static_cast<int>(m_Dropdown_Prop.size()))
            if (qiv::Dropdown* dropdown = m_Dropdown_Prop[static_cast<std::size_t>(step)].get()) {
                InitDropdown(dropdown);
                dropdown->onValueChanged().AddListener(
                    this, [screen, index, step](int value) { screen->StepRowProp(index, step, value); });
            }
        if (step < static_cast<int>(m_InputField.size()))
            if (qiv::InputField* input = m_InputField[static_cast<std::size_t>(step)].get())
                input->onValueChanged().AddListener(this, [screen, index, step](std::string text) {
                    screen->StepRowInput(index, step, text);
                });
    }
    if (qiv::InputField* words = m_Input_Words.get()) {
        words->onValueChanged().AddListener(this,
                                            [screen, index](std::string text) { screen->StepRowWords(index, text); });
        // The text is ignored here because onValueChanged has already delivered it; the end of
        // editing is passed on as an event of its own.
        words->onEndEdit().AddListener(this, [screen, index](std::string) { screen->StepRowEnterWords(index); });
    }
    if (emoji) {
        if (qiv::InputField* target = m_Input_TargetWords.get())
            target->onValueChanged().AddListener(
                this, [screen, index](std::string text) { screen->StepRowTargetWords(index, text); });
        // Deleting a row moves the later ones up by one, so the indexes captured by their
        // listeners no longer fit and those rows must be bound again.
        if (qiv::Button* del = m_Btn_Del.get())
            del->onClick().AddListener(this, [screen, index] { screen->StepRowDelete(index); });
    }
}

void Item_GetTargetRow::Show(const Item_GetTarget& item, const std::string* targetWords) {
    SetLabel(m_Tx_Word.get(), item.m_Tx_Word);
    // Null means the row has no target words to show, and the input is left untouched.
    if (targetWords) SetInput(m_Input_TargetWords.get(), *targetWords);
    SetInput(m_Input_Words.get(), item.m_Input_Words);
    for (std::size_t step = 0; step < 4; ++step) {
        if (step < m_Dropdown_Prop.size()) SetDropdown(m_Dropdown_Prop[step].get(), item.m_Dropdown_Prop[step]);
        if (step < m_InputField.size()) SetInput(m_InputField[step].get(), item.m_InputField[step]);
        if (step < m_Text_TipArr.size()) SetLabel(m_Text_TipArr[step].get(), item.m_Text_TipArr[step]);
    }
    SetColor(bgImg.get(), item.lightBlue ? EditorColors::kLightBlue : EditorColors::kUnselected);
}

QIV_REGISTER_COMPONENT(Item_GetTargetRow)
