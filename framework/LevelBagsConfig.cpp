/*
 * Fetches the pack table through LoadInstance, which keeps one slot per table type.
 */
#include "framework/LevelBagsConfig.h"

LevelBagsConfig* LevelBagsConfig::Instance() {
    return LoadInstance<LevelBagsConfig>();
}
