#pragma once
// The title word of the pack details screen, spelled in letter pictures: one child image per letter, a
// space as a gap of 89 units, the row centred and the whole scaled to 920 units wide.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"

class LevelBag_TargetWordContent : public qiv::Component {
    QIV_COMPONENT(LevelBag_TargetWordContent)

  public:
    static constexpr int kSpaceGap = 89;
    static constexpr float kWidth = 920;

    std::vector<qiv::WeakRef<qiv::Image>> wordImgs;  // made on demand, reused
    std::string wordsStr;

    void InitData(const std::string& word);

};
