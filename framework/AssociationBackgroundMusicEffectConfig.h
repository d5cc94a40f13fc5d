#pragma once
// Configuration table "ExcelConfigs/AssociationBackgroundMusicEffectConfig": one row per ladder level of
// Words Association and Words Sort, read by position.
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct AssociationBackgroundMusicEffectConfigData : BaseConfigData {
    std::int32_t Background =
        0;                  // background number: picture "gameBg/<n>" and effect "gameBg/effect_beij_<n>"
    std::string musicName;  // music clip played while the screen is active
};
QIV_JSON_RECORD(AssociationBackgroundMusicEffectConfigData, id, Background, musicName)

class AssociationBackgroundMusicEffectConfig : public BaseConfig<AssociationBackgroundMusicEffectConfigData> {
  public:
    AssociationBackgroundMusicEffectConfig() : BaseConfig("AssociationBackgroundMusicEffectConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static AssociationBackgroundMusicEffectConfig* Instance();
};
