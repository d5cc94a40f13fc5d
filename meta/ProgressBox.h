#pragma once
// A count out of a total: a fill bar, the label "n/total" and a completion figure shown while the box is
// full. Filling to full plays the figure's "animation" once.
//
//   box->SetProgress(7, 15);                       // at once
//   box->ToProgress(15, 15, [this] { OpenChest(); });  // 0.3 s fill, figure, then the callback
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ProgressBox : public qiv::Component {
    QIV_COMPONENT(ProgressBox)

  public:
    static constexpr float kFillTime = 0.3f;
    static constexpr const char* kOkAnimation = "animation";

    qiv::WeakRef<qiv::Image> progressImg;  // filled
    qiv::WeakRef<qiv::Text> progressTxMP;
    qiv::WeakRef<qiv::SkeletonAnimation> m_SkeletonGraphic_Ok;
    // The chest picture; reward flights aim at it.
    qiv::WeakRef<qiv::GameObject> chestGObj;

    void SetProgress(int progress, int totalProgress);
    void ToProgress(int progress, int totalProgress, std::function<void()> func = {});

    QIV_FIELDS(ProgressBox, progressImg, progressTxMP, m_SkeletonGraphic_Ok, chestGObj)
};
