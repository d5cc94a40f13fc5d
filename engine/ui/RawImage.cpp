/*
 * Fits the rect to the texture part shown: 200 pixels at uvRect width 0.5 give 100.
 */
#include "engine/ui/RawImage.h"

namespace qiv {

void RawImage::SetNativeSize() {
    if (!texture_ || texture_->width <= 0 || texture_->height <= 0) return;
    Transform& t = transform();
    t.SetAnchorMax(t.anchorMin());
    t.SetSizeDelta({texture_->width * uvRect_.width, texture_->height * uvRect_.height});
}

}  // namespace qiv
