/*
 * Fetches the collect table through LoadInstance, which keeps one slot per table type.
 */
#include "framework/CollectBackgroundMusicEffectConfig.h"

CollectBackgroundMusicEffectConfig* CollectBackgroundMusicEffectConfig::Instance() {
    return LoadInstance<CollectBackgroundMusicEffectConfig>();
}
