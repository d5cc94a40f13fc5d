#pragma once
// The chest picture of the chest screen: four stacked parts (box, closed lid, open lid, light) whose
// sprites follow one look.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"

class Chest : public qiv::Component {
    QIV_COMPONENT(Chest)

  public:
    enum class ChestType : int { Gray = 0, Green = 1, Normal = 2 };

    qiv::WeakRef<qiv::Image> bodyImg;
    qiv::WeakRef<qiv::Image> openImg;
    qiv::WeakRef<qiv::Image> closeImg;
    qiv::WeakRef<qiv::Image> topImg;
    // Sprite paths by look.
    std::vector<std::string> bodys;
    std::vector<std::string> opens;
    std::vector<std::string> closes;
    std::vector<std::string> tops;

    // Every part takes its sprite of that look; a look without a sprite leaves the part as it is.
    void SetType(ChestType type);

    QIV_FIELDS(Chest, bodyImg, openImg, closeImg, topImg, bodys, opens, closes, tops)
};
QIV_ENUM_NAMES(Chest::ChestType, Gray, Green, Normal)
