#pragma once
// Configuration table "ExcelConfigs/CollectBackgroundMusicEffectConfig": one row per ladder level of Words
// Collect, read by position.
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct CollectBackgroundMusicEffectConfigData : BaseConfigData {
    std::int32_t Background =
        0;                  // background number: picture "gameBg/<n>" and effect "gameBg/effect_beij_<n>"
    std::string musicName;  // music clip played while the screen is active
};
QIV_JSON_RECORD(CollectBackgroundMusicEffectConfigData, id, Background, musicName)

class CollectBackgroundMusicEffectConfig : public BaseConfig<CollectBackgroundMusicEffectConfigData> {
  public:
    CollectBackgroundMusicEffectConfig() : BaseConfig("CollectBackgroundMusicEffectConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static CollectBackgroundMusicEffectConfig* Instance();
};
