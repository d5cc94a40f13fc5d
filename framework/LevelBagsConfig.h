#pragma once
// Configuration table "ExcelConfigs/LevelBagsConfig": one row per theme pack and mini-game entry; the id
// equals the position.
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct LevelBagsConfigData : BaseConfigData {
    std::string
        Title;  // pack title; for an ordinary pack its letters (spaces removed) are awarded one per level
    std::string Describe;             // description; a backslash followed by n stands for a line break
    std::int32_t Count = 0;           // levels of an ordinary pack; 0 or less: no level count shown
    std::string Reward;               // chest content: "type=count" entries separated by "|"
    std::string Price;                // entry price: "gem=<n>" or "video=<n>"; empty: free
    std::int32_t BackgroundId = 0;    // card background picture and title font material
    std::string LimitedTimeFree;      // free-entry rule: "day=<n>" or "everyday=<n>"; empty: none
    std::int32_t Sorting = 0;         // listing weight; larger comes first
    std::string UnlockingConditions;  // unlock rule: "level=<index>"; empty: always unlocked
    std::string GameModel;  // "association", "collect", "sort", "trivia", "wordsearch"; else an ordinary pack
};
QIV_JSON_RECORD(LevelBagsConfigData, id, Title, Describe, Count, Reward, Price, BackgroundId, LimitedTimeFree,
                Sorting, UnlockingConditions, GameModel)

class LevelBagsConfig : public BaseConfig<LevelBagsConfigData> {
  public:
    LevelBagsConfig() : BaseConfig("LevelBagsConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static LevelBagsConfig* Instance();
};
