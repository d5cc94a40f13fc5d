#pragma once
// The level editor's model: the word list and relation dictionaries, the level files of one folder grouped
// by chapter, the selected level's widgets as plain state, the card-toggle and word-list rules, the
// card-effect preview and the step rows. No widgets: every rule runs headless; a screen binds to this.
//
// Data errors in the dictionaries or the level files are collected (file, line, reason); after any of them
// the editor is read-only: it creates and saves nothing, since a new level could overwrite a file it did
// not read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "editor/Item_GetTarget.h"
#include "editor/LevelEditorConfig.h"
#include "editor/LevelEditor_LevelData.h"
#include "editor/WordItem.h"
#include "editor/WordsDB.h"
#include "engine/platform/Assets.h"

class Qiv_Config;

class LevelEditor {
  public:
    // Relations of one dictionary word.
    class WordInfo {
      public:
        std::vector<std::string> Synonyms;
        std::vector<std::string> Antonyms;
        std::vector<std::string> Loves;
        std::vector<std::string> Hints;  // hate words
        std::string Homonym;
        std::string Need;

        WordInfo(std::string_view synonymsStr, std::string_view antonymsStr, std::string homonymStr,
                 std::string_view loveStr, std::string_view hintStr, std::string needStr);
    };

    struct LoadError {
        std::string file;
        int line = 0;  // 1-based; 0 for the file as a whole
        std::string reason;
    };

    // The six dictionary texts.
    struct Sources {
        std::string WordsAsset, WordDic, HomonymDic, LoveDic, HintDic, NeedDic;
    };
    static constexpr const char* kDictionaryFolder = "LevelEditor";

    // The hidden-word set, in insertion order; the flag marks an entry written during a save.
    using HideWordSet = std::vector<std::pair<std::string, bool>>;

    // What the letter counts show.
    struct WordCount {
        std::array<int, 26> counts{};
        std::array<std::string, 26> labels{};  // "" for a hidden label
        std::string missing;                   // the missing letters, alphabetical
    };

    LevelEditorConfig levelEditorConfig;
    const Qiv_Config* config = nullptr;  // letter tables; the running configuration when null

    WordsDB Words;
    std::unordered_map<std::string, WordInfo> WordInfoDict;
    std::vector<std::vector<LevelEditor_LevelData>> LevelDataLists;
    std::vector<LoadError> errors;

    // The widgets of the selected level.
    std::array<bool, 13> PropToggleArr{};
    std::string LevelText, TargetText, CharPanText, HideWordText, WordsInputField;
    int DifficultyToggle = 0;
    int ResDropdown = 0;
    int GameModelDropdown = 0;
    std::string m_OldTargetWords;
    int m_ChapterIndex = -1;  // selected chapter row
    int m_Id = -1;            // selected level row

    std::vector<std::string> CreatedWordList;
    std::vector<WordItem> WordItems;
    HideWordSet hideWordDict;
    std::vector<Item_GetTarget> GetTargetItems1;
    std::vector<Item_EmojiGetTarget> GetTargetItems2;
    bool isUpdateWordsContent = false;
    bool m_IsChange = false;
    WordCount wordCount;
    // Raised each time the word rows or the step rows are rebuilt, inserted or removed, so that a screen
    // knows when to rebuild its row objects.
    int wordsVersion = 0;
    int stepsVersion = 0;
    // The last save: the file's path, or why nothing was written.
    std::string saveStatus;
    bool saveFailed = false;

    // Loading: the dictionaries from "LevelEditor/", then every file of the mode's folder; selects the
    // first chapter. False when a data error was found (the editor is then read-only).
    bool Start();
    void LoadDictionaries(const Sources& sources);
    void LoadLevels(const std::vector<qiv::Assets::Entry>& files, std::string_view folder);
    bool IsReadOnly() const { return !errors.empty(); }
    // The errors, one per line.
    std::string ErrorReport() const;

    static std::string GetDicValue(const std::unordered_map<std::string, std::string>& dic,
                                   const std::string& key);

    // Selection.
    LevelEditor_LevelData* GetLevelData();
    void SelectChapter(int chapterIndex);
    void SelectLevel(int id);
    void OnClickRestarLevel();
    void ClearLevelData();
    // Puts the board's letters in a random order (the engine's random source); the word list stays.
    void OnClick_DisruptionCharsPan();

    // Field filters and the level number.
    static std::string ReplaceNoLetterWord(std::string_view str, int maxLenth, bool isHaveSpace);
    void InputChangeLevelIndex();

    // New chapters and levels (written at once); refused while read-only.
    LevelEditor_LevelData& CreateNewLevel(std::vector<LevelEditor_LevelData>& levelDataList, int chapterIndex,
                                          int levelId);
    bool CreateNewLevel();
    bool CreateNewChapter();

    // Card toggles: switches one, runs its rules and its row handler when the state changes.
    void SetPropToggle(int index, bool isOn);
    void ToggleEndProp(int index);
    // The next frame: the deferred rebuilds.
    void Update();

    // The word list, the hidden-word set and the letter counts.
    void UpdateWordsContent();
    void SetWordItemData(WordItem& wordItem, const std::string& wordStr);
    void UpdateWordCountContent();
    bool HiddenContains(const std::string& word) const;
    void WordsChange() { m_IsChange = true; }

    // The card-effect preview and the step rows.
    std::string GetTargetLetter(int propType, std::string_view inputStr, std::string_view findStr) const;
    void InitGetTargetContent();
    void TargetWord_ChangeInputValue(std::string_view text);
    void OnClick_AddEmojiTargetWords();
    static void ParseGetTragetInfo(int& dropdown, std::string& inputField, std::string_view data);
    bool IsEmojiModel() const { return GameModelDropdown != 0; }
    void UpdateTipTexts();

    // Writes the selected level (see LevelEditorWriter); false when refused or the write failed.
    bool SaveFile();

  private:
    void RunToggleHandler(int index);
    void LoadSteps(const LevelEditor_LevelData& record);
    void AddError(std::string file, int line, std::string reason);
    bool CheckRelationWords(const std::string& file, int line, const std::vector<std::string>& words);
    const Qiv_Config* Config() const;
};
