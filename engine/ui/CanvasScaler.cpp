/*
 * Computes the scale a canvas uses when it fits itself to the screen. Each setter stores its value
 * and then asks an active canvas on the same object to refit, which calls back into ComputeScale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace qiv {

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    mode_ = m;
    Refit();
}
void CanvasScaler::SetReferenceResolution(Vec2 r) {
    reference_ = r;
    Refit();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    match_ = m;
    Refit();
}
void CanvasScaler::SetMatchWidthOrHeight(float v) {
    matchWidthOrHeight_ = Clamp01(v);
    Refit();
}
void CanvasScaler::SetScaleFactor(float s) {
    constantScale_ = s > 0 ? s : 1;
    Refit();
}

float CanvasScaler::ComputeScale(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Guards the divisions and logarithms below against zero or negative sizes.
    if (reference_.x <= 0 || reference_.y <= 0 || w <= 0 || h <= 0) return 1;
    float sx = w / reference_.x, sy = h / reference_.y;
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending exponents treats doubling and halving as equal steps: ratios 2 and 0.5 at a
            // match of 0.5 give logs 1 and -1, so the scale is 1, where a plain average would give
            // 1.25.
            float lw = std::log2(sx), lh = std::log2(sy);
            return std::pow(2.0f, Lerp(lw, lh, matchWidthOrHeight_));
        }
    }
}

void CanvasScaler::Refit() {
    if (!gameObject()) return;
    if (auto* c = gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) c->FitToScreen();
}

}  // namespace qiv
