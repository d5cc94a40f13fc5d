#pragma once
// Configuration table "ExcelConfigs/ChapterBackgroundMusicEffectConfig": one row per chapter of the main map,
// read by position (chapter - 1).
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct ChapterBackgroundMusicEffectConfigData : BaseConfigData {
    std::int32_t Background =
        0;                  // background number: picture "gameBg/<n>" and effect "gameBg/effect_beij_<n>"
    std::string musicName;  // music clip played during the level
};
QIV_JSON_RECORD(ChapterBackgroundMusicEffectConfigData, id, Background, musicName)

class ChapterBackgroundMusicEffectConfig : public BaseConfig<ChapterBackgroundMusicEffectConfigData> {
  public:
    ChapterBackgroundMusicEffectConfig() : BaseConfig("ChapterBackgroundMusicEffectConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static ChapterBackgroundMusicEffectConfig* Instance();
};
