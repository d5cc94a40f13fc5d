#pragma once
// A canvas: the root of a drawn UI tree. A root canvas covers the screen (its rect is the screen divided by
// the scale factor, its world space is screen pixels); a nested canvas draws with its parent unless it
// overrides the sorting, in which case it sorts by its own order among all canvases.
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class Canvas : public UIBehaviour {
    QIV_COMPONENT(Canvas)
  public:
    unsigned uiKind() const override { return kCanvas; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    // Order this canvas draws at: its own when root or overriding, else its parent canvas's.
    int effectiveSortingOrder() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    Canvas* parentCanvas() const;

    // Scale from canvas units to pixels (set by a scaler, or by hand without one).
    float scaleFactor() const;
    void SetScaleFactor(float s);

    // Fits a root canvas to the screen now (also done when enabled and at every frame's layout).
    void FitToScreen();
    // Lays out every dirty layout and fits the canvases now.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
};

}  // namespace qiv
