#pragma once
// One word row of the level editor: the relation choices that the level file stores for one word. Its
// dropdowns and inputs are plain state here (options, selection, shown flag, tint).
#include <string>
#include <vector>

class WordItem {
  public:
    struct Dropdown {
        std::vector<std::string> options;
        int value = 0;  // selected option
        bool active = false;
        bool lightBlue = false;  // an inapplicable strong choice
        std::string Selected() const;
    };
    struct Input {
        std::string text;
        bool active = false;
    };

    std::string wordTx;
    Dropdown nearWordDropdown;
    Dropdown reverseWordDropdown;
    Dropdown loveWordDropdown;
    Dropdown hintWordDropdown;
    Input unisonWordInput1;
    Input needWordInput;
    std::vector<std::string> nearWords;
    std::vector<std::string> reverseWords;
    int nearWordState = 0;  // 0 card off, 1 plain, 2 strong
    int reverseWordState = 0;

    void InitData(const std::string& wordStr, const std::vector<std::string>& nearWords,
                  const std::vector<std::string>& reverseWords, const std::string& unisonWord,
                  const std::vector<std::string>& loveWords, const std::vector<std::string>& hintWords,
                  const std::string& needWord);

    std::string GetNearWordText() const;
    std::string GetReverseWordText() const;
    std::string GetUnisonWordText() const;
    std::string GetLoveWordText() const;
    std::string GetHintWordText() const;
    std::string GetNeedWordText() const;

    void SetNearWordState(int state);
    void SetReverseWordState(int state);
    void SetUnisonWordState(bool isShow) { unisonWordInput1.active = isShow; }
    void SetLoveWordState(bool isShow) { loveWordDropdown.active = isShow; }
    void SetHintWordState(bool isShow) { hintWordDropdown.active = isShow; }
    void SetNeedWordState(bool isShow) { needWordInput.active = isShow; }

    // Selects the first option with that text; the selection stays when there is none.
    void SetNearWord(const std::string& nearWordStr);
    void SetReverseWord(const std::string& reverseWord);

    // The inputs keep letters only, upper-cased.
    void UnisonWord_ChangeInputValue();
    void NeedWord_ChangeInputValue();

  private:
    std::string StrongText(const Dropdown& dropdown, int state) const;
};
