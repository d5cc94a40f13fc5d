#pragma once
// Scales a root canvas: a constant factor, or from the screen size against a reference resolution, matching
// the width (0), the height (1) or a blend between them (logarithmic, so 0.5 keeps the area's balance).
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class CanvasScaler : public UIBehaviour {
    QIV_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r);
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v);
    float scaleFactor() const { return constantScale_; }  // ConstantPixelSize
    void SetScaleFactor(float s);

    // The scale for a screen of the given size.
    float ComputeScale(float screenWidth, float screenHeight) const;

    void OnEnable() override { Refit(); }
    void OnDisable() override { Refit(); }

  private:
    void Refit();
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float constantScale_ = 1;
};

}  // namespace qiv
