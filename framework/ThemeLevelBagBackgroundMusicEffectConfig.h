#pragma once
// Configuration table "ExcelConfigs/ThemeLevelBagBackgroundMusicEffectConfig": one row per theme pack, read
// by position (the pack id; pack 6 reads row 3).
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct ThemeLevelBagBackgroundMusicEffectConfigData : BaseConfigData {
    std::int32_t Background =
        0;                  // background number: picture "gameBg/<n>" and effect "gameBg/effect_beij_<n>"
    std::string musicName;  // music clip played during the level
};
QIV_JSON_RECORD(ThemeLevelBagBackgroundMusicEffectConfigData, id, Background, musicName)

class ThemeLevelBagBackgroundMusicEffectConfig
    : public BaseConfig<ThemeLevelBagBackgroundMusicEffectConfigData> {
  public:
    ThemeLevelBagBackgroundMusicEffectConfig() : BaseConfig("ThemeLevelBagBackgroundMusicEffectConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static ThemeLevelBagBackgroundMusicEffectConfig* Instance();
};
