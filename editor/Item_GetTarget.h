#pragma once
// A solution step row: the words the player types and up to four cards, each with the letters it acts on,
// previewed step by step. Item_EmojiGetTarget is the row of one target word of a picture level.
#include <array>
#include <string>
#include <string_view>

class LevelEditor;

class Item_GetTarget {
  public:
    virtual ~Item_GetTarget() = default;

    std::string m_Tx_Word;                       // the target letter (Normal model)
    std::string m_Input_Words;                   // the words the player types
    std::array<int, 4> m_Dropdown_Prop{};        // card of step A to D; 0 none, else the E_PropType
    std::array<std::string, 4> m_InputField{};   // letters each step acts on
    std::array<std::string, 4> m_Text_TipArr{};  // the text after each step ("" without a card)
    bool lightBlue = false;                      // the row's result misses its target
    LevelEditor* m_Script_LevelEditor = nullptr;
    bool m_IsChange = false;

    virtual void Init(const std::string& char_Word, LevelEditor* script_LevelEditor);
    virtual void UpdateTipText();

    // The words input: letters only, at most 10, upper case, then cut before the first letter missing
    // from the board.
    void ChangeWords(std::string_view text);
    // Step input i (0 for A … 3 for D): letters only, at most two, upper case.
    void SetTipText_ChangeInputValue(int step, std::string_view text);

  protected:
    // Runs the four steps over the words; the final text.
    std::string RunSteps();
};

class Item_EmojiGetTarget : public Item_GetTarget {
  public:
    std::string m_Input_TargetWords;  // the target words of the row

    void Init(const std::string& char_Word, LevelEditor* script_LevelEditor) override;
    void UpdateTipText() override;
    void ChangeTargetWords(std::string_view text);
    // Removes the row from the editor's picture-target rows (the row is gone afterwards).
    void OnClick_Del();
};
