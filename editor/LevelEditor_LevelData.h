#pragma once
// The level editor's copy of one level file: the nine fields of the level record and the parts of its name.
#include <cstdint>
#include <optional>
#include <string>

struct LevelEditor_LevelData {
    enum class E_PlayModel : std::int32_t {
        Normal = 0,  // one target word spelled letter by letter
        Emoji = 1,   // picture level with several target words
    };

    int ChapterIndex = 0;  // first part of the file name, from 1
    int LevelIndex = 0;    // second part of the file name
    int hiddenWordCount = 0;
    std::optional<std::string> SubLuckyLetters;     // third part of the file name, when there is one
    std::string Word;                               // field 0
    std::string CharsPan;                           // field 1
    std::string HideCondition;                      // field 2
    std::string PropState;                          // field 3
    std::string WordInfo;                           // field 4
    std::optional<std::string> GetTarget;           // field 5, when the file has it
    int IsDifficultyLevel = 0;                      // field 6
    int ResIndex = 0;                               // field 7
    std::string PathName;                           // the file name without extension
    E_PlayModel e_PlayModel = E_PlayModel::Normal;  // field 8
};
