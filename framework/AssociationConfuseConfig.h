#pragma once
// Configuration table "ExcelConfigs/AssociationConfuseConfig": groups of look-alike items for Words
// Association.
#include <cstdint>
#include <string>

#include "framework/BaseConfig.h"

struct AssociationConfuseConfigData : BaseConfigData {
    std::string SimilarWords;  // look-alike items separated by "/"
};
QIV_JSON_RECORD(AssociationConfuseConfigData, id, SimilarWords)

class AssociationConfuseConfig : public BaseConfig<AssociationConfuseConfigData> {
  public:
    AssociationConfuseConfig() : BaseConfig("AssociationConfuseConfig") {}
    // Loaded on first use and kept; null while the asset is missing (the next use tries again).
    static AssociationConfuseConfig* Instance();
};
