#pragma once
// A texture drawn into the rect (a screenshot, say), with the part of it given by uvRect.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace qiv {

class RawImage : public Graphic {
    QIV_COMPONENT(RawImage)
  public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) {
        texture_ = std::move(t);
        SetDirty();
    }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) {
        uvRect_ = r;
        SetDirty();
    }
    void SetNativeSize();

  private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace qiv
