/*
 * Hands out the one shared table, which the base class loads.
 */
#include "framework/ThemeLevelBagBackgroundMusicEffectConfig.h"

ThemeLevelBagBackgroundMusicEffectConfig* ThemeLevelBagBackgroundMusicEffectConfig::Instance() {
    return LoadInstance<ThemeLevelBagBackgroundMusicEffectConfig>();
}
