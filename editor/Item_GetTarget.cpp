/*
 * Holds one solution row: the typed words are run through four card steps, and the row is tinted
 * when the result misses its target. A normal row wants its letter somewhere in the result, while
 * an emoji row wants the exact target words. The card effects come from the owning LevelEditor,
 * whose word rows must be up to date first.
 */
#include "editor/Item_GetTarget.h"

#include "editor/LevelEditor.h"

void Item_GetTarget::Init(const std::string& char_Word, LevelEditor* script_LevelEditor) {
    m_Script_LevelEditor = script_LevelEditor;
    m_IsChange = false;
    m_Tx_Word = char_Word;
    m_Input_Words.clear();
}

std::string Item_GetTarget::RunSteps() {
    std::string t = m_Input_Words;
    for (std::size_t i = 0; i < 4; ++i) {
        if (m_Script_LevelEditor)
            t = m_Script_LevelEditor->GetTargetLetter(m_Dropdown_Prop[i], t, m_InputField[i]);
        // A step without a card passes the text on unchanged but shows no tip.
        m_Text_TipArr[i] = m_Dropdown_Prop[i] != 0 ? t : std::string();
    }
    return t;
}

void Item_GetTarget::UpdateTipText() {
    std::string t = RunSteps();
    lightBlue = m_Tx_Word.empty() || t.find(m_Tx_Word[0]) == std::string::npos;
}

void Item_GetTarget::ChangeWords(std::string_view text) {
    std::string words = LevelEditor::ReplaceNoLetterWord(text, 10, false);
    const std::string board = m_Script_LevelEditor ? m_Script_LevelEditor->CharPanText : std::string();
    // Going backwards, the last cut made is at the first missing letter: with board "CAT", "CART"
    // becomes "CA".
    for (std::size_t i = words.size(); i-- > 0;)
        if (board.find(words[i]) == std::string::npos) words.resize(i);
    m_Input_Words = words;
}

void Item_GetTarget::SetTipText_ChangeInputValue(int step, std::string_view text) {
    if (step < 0 || step > 3) return;
    m_InputField[static_cast<std::size_t>(step)] = LevelEditor::ReplaceNoLetterWord(text, 2, false);
}

void Item_EmojiGetTarget::Init(const std::string& char_Word, LevelEditor* script_LevelEditor) {
    m_Script_LevelEditor = script_LevelEditor;
    m_IsChange = false;
    m_Input_TargetWords = char_Word;
    m_Input_Words.clear();
}

void Item_EmojiGetTarget::UpdateTipText() {
    lightBlue = RunSteps() != m_Input_TargetWords;
}

void Item_EmojiGetTarget::ChangeTargetWords(std::string_view text) {
    m_Input_TargetWords = LevelEditor::ReplaceNoLetterWord(text, 10, false);
}

void Item_EmojiGetTarget::OnClick_Del() {
    if (!m_Script_LevelEditor) return;
    auto& rows = m_Script_LevelEditor->GetTargetItems2;
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (&*it == this) {
            // Counted before the erase, since this object must not be used after it.
            ++m_Script_LevelEditor->stepsVersion;
            rows.erase(it);
            return;
        }
}
