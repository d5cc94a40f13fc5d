#pragma once
// Clipping of children to a rect. Mask clips to the rect of its object's graphic (drawn unless
// showMaskGraphic is off); RectMask2D clips to its own rect without needing a graphic. Children outside the
// clip neither draw nor take pointer events there.
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class Mask : public UIBehaviour {
    QIV_COMPONENT(Mask)
  public:
    unsigned uiKind() const override { return kMask; }
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

  private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public UIBehaviour {
    QIV_COMPONENT(RectMask2D)
  public:
    unsigned uiKind() const override { return kRectMask; }
};

}  // namespace qiv
