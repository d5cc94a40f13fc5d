/*
 * Fetches the chapter table through LoadInstance, which keeps one slot per table type.
 */
#include "framework/ChapterBackgroundMusicEffectConfig.h"

ChapterBackgroundMusicEffectConfig* ChapterBackgroundMusicEffectConfig::Instance() {
    return LoadInstance<ChapterBackgroundMusicEffectConfig>();
}
