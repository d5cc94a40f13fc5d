#pragma once
// Writes the selected level of the editor as one line of the level record:
//   target, board, hide condition, card flags, dictionary, steps, difficulty, map icon, play model
// The form is what the line is built from: the editing screen's widgets, read as LevelEditor::SaveFile
// reads them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/LevelEditor.h"

struct LevelEditorForm {
    struct WordRow {
        std::string word, near, reverse, unison, love, hint, need;
    };
    struct StepRow {
        std::string words;
        std::array<int, 4> props{};
        std::array<std::string, 4> inputs{};
    };

    int GameModel = 0;                      // 0 Normal, else Emoji
    std::string TargetText;                 // the target word (Normal)
    std::vector<std::string> EmojiTargets;  // the picture-target rows' words, in row order (Emoji)
    std::string CharPanText;
    std::string HideWordText;
    std::vector<bool> PropToggles;  // one per toggle, in array order
    std::vector<WordRow> WordRows;  // in word-list order
    LevelEditor::HideWordSet HideWords;
    std::vector<StepRow> Steps;  // the rows of the current model
    int Difficulty = 0;
    int ResIndex = 0;
};

class LevelEditorWriter {
  public:
    // The form as the editor's widgets hold it now.
    static LevelEditorForm MakeForm(const LevelEditor& editor);
    // The nine fields. Entries of `recordWordInfo` (the dictionary of the file being replaced) that no word
    // row or hidden word covers follow unchanged, so a card chain through a word off the board survives;
    // their hidden flag follows the hidden-word set. Marks the hidden words written with a row.
    static std::vector<std::string> BuildFields(LevelEditorForm& form, std::string_view recordWordInfo = {});
    static std::string BuildLine(LevelEditorForm& form, std::string_view recordWordInfo = {});
    // Asset root / folder / PathName.csv; empty when the name is not a plain file name.
    static std::string FilePath(const LevelEditorConfig& config, const LevelEditor_LevelData& record);
    // Writes a temporary file beside the path and renames it over the old one, making missing folders.
    static bool WriteFile(const std::string& path, std::string_view line, std::string* error = nullptr);
};
