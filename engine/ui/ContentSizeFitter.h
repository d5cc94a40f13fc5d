#pragma once
// Sizes its own rect to its min or preferred size on each axis (a label that grows with its text, a list's
// content that grows with its rows).
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class ContentSizeFitter : public UIBehaviour {
    QIV_COMPONENT(ContentSizeFitter)
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    unsigned uiKind() const override { return kSizeFitter; }

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m);

    void SetLayout(int axis);
    void OnEnable() override;

  private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace qiv
