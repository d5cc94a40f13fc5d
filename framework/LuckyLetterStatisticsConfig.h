#pragma once
// Configuration table "ExcelConfigs/LuckyLetterStatisticsConfig": 26 rows, A to Z, read by position (letter -
// 'A').
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct LuckyLetterStatisticsConfigData : BaseConfigData {
    std::string Statistics;  // share of players who pick the letter, as shown ("8.2%")
};
QIV_JSON_RECORD(LuckyLetterStatisticsConfigData, id, Statistics)

class LuckyLetterStatisticsConfig : public BaseConfig<LuckyLetterStatisticsConfigData> {
  public:
    LuckyLetterStatisticsConfig() : BaseConfig("LuckyLetterStatisticsConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static LuckyLetterStatisticsConfig* Instance();
};
