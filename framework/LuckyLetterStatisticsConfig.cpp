/*
 * Fetches the letter table through LoadInstance, which keeps one slot per table type.
 */
#include "framework/LuckyLetterStatisticsConfig.h"

LuckyLetterStatisticsConfig* LuckyLetterStatisticsConfig::Instance() {
    return LoadInstance<LuckyLetterStatisticsConfig>();
}
