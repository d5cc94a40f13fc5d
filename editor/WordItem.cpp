/*
 * Keeps the choices of one word row and hands them back as text. InitData supplies the word and
 * the dropdown options, the state setters decide which controls are shown, and the getters give
 * text only for a shown control. The selection setters search the current options, so InitData has
 * to run before them.
 */
#include "editor/WordItem.h"

#include "editor/LevelEditor.h"

namespace {

// The options of a synonym or antonym dropdown: the words and one empty option, or none at all.
std::vector<std::string> WithEmptyOption(const std::vector<std::string>& words) {
    std::vector<std::string> options = words;
    // The empty entry goes last and lets the row choose no word: two words give three options,
    // with index 2 empty. An empty list stays empty.
    if (!options.empty()) options.emplace_back();
    return options;
}

void Select(WordItem::Dropdown& dropdown, const std::string& text) {
    for (std::size_t i = 0; i < dropdown.options.size(); ++i)
        if (dropdown.options[i] == text) {
            dropdown.value = static_cast<int>(i);
            return;
        }
}

}  // namespace

std::string WordItem::Dropdown::Selected() const {
    // The range is tested on the signed value before the cast, because a negative index would turn
    // into a huge unsigned one. A hidden dropdown gives an empty string but keeps its selection.
    if (!active || options.empty() || value < 0 || value >= static_cast<int>(options.size())) return {};
    return options[static_cast<std::size_t>(value)];
}

void WordItem::InitData(const std::string& wordStr, const std::vector<std::string>& near,
                        const std::vector<std::string>& reverse, const std::string& unisonWord,
                        const std::vector<std::string>& loveWords, const std::vector<std::string>& hintWords,
                        const std::string& needWord) {
    wordTx = wordStr;
    nearWords = near;
    reverseWords = reverse;
    // Only the options are replaced; the selected index and the shown flag stay as they were. An
    // index past the end of a shorter new list reads as empty in Selected.
    nearWordDropdown.options = WithEmptyOption(near);
    reverseWordDropdown.options = WithEmptyOption(reverse);
    loveWordDropdown.options = loveWords;
    hintWordDropdown.options = hintWords;
    unisonWordInput1.text = unisonWord;
    needWordInput.text = needWord;
}

std::string WordItem::StrongText(const Dropdown& dropdown, int state) const {
    // A strong relation counts only for words of at least four characters: with state 2 a
    // three-letter word gives an empty string whatever is selected, while state 1 returns the
    // selection.
    if (state == 2 && wordTx.size() < 4) return {};
    return dropdown.Selected();
}

std::string WordItem::GetNearWordText() const {
    return StrongText(nearWordDropdown, nearWordState);
}

std::string WordItem::GetReverseWordText() const {
    return StrongText(reverseWordDropdown, reverseWordState);
}

std::string WordItem::GetLoveWordText() const {
    return loveWordDropdown.Selected();
}

std::string WordItem::GetHintWordText() const {
    return hintWordDropdown.Selected();
}

std::string WordItem::GetUnisonWordText() const {
    return unisonWordInput1.active ? unisonWordInput1.text : std::string();
}

std::string WordItem::GetNeedWordText() const {
    return needWordInput.active ? needWordInput.text : std::string();
}

void WordItem::SetNearWordState(int state) {
    nearWordState = state;
    // The tint marks the same words that StrongText rejects. It is worked out from wordTx at this
    // moment, so a later change of the word does not refresh it.
    nearWordDropdown.lightBlue = state == 2 && wordTx.size() <= 3;
    nearWordDropdown.active = state != 0;
}

void WordItem::SetReverseWordState(int state) {
    reverseWordState = state;
    reverseWordDropdown.lightBlue = state == 2 && wordTx.size() <= 3;
    reverseWordDropdown.active = state != 0;
}

void WordItem::SetNearWord(const std::string& nearWordStr) {
    Select(nearWordDropdown, nearWordStr);
}

void WordItem::SetReverseWord(const std::string& reverseWord) {
    Select(reverseWordDropdown, reverseWord);
}

void WordItem::UnisonWord_ChangeInputValue() {
    unisonWordInput1.text = LevelEditor::ReplaceNoLetterWord(unisonWordInput1.text, -1, false);
}

void WordItem::NeedWord_ChangeInputValue() {
    needWordInput.text = LevelEditor::ReplaceNoLetterWord(needWordInput.text, -1, false);
}
