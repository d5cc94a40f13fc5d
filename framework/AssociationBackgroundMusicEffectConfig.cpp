/*
 * Gives access to the shared background and music table, loading through LoadInstance.
 */
#include "framework/AssociationBackgroundMusicEffectConfig.h"

AssociationBackgroundMusicEffectConfig* AssociationBackgroundMusicEffectConfig::Instance() {
    return LoadInstance<AssociationBackgroundMusicEffectConfig>();
}
