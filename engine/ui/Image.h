#pragma once
// A sprite (by asset path) or a plain colour. Filled images show a part of the sprite by fill method and
// amount; the native size comes from the sprite's size (UISystem's sprite size source).
#include <string>

#include "engine/ui/Graphic.h"

namespace qiv {

class Image : public Graphic {
    QIV_COMPONENT(Image)
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial: 0 bottom, 1 left/right, 2 top, 3
    // right.
    unsigned uiKind() const override { return kGraphic | kLayoutElement | kImage; }

    const std::string& sprite() const { return sprite_; }
    bool hasSprite() const { return !sprite_.empty(); }
    void SetSprite(std::string path);

    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v);

    // The sprite's size in pixels; false when there is no sprite or its size is unknown.
    bool GetSpriteSize(Vec2& out) const;
    // Gives the rect the sprite's size; without a known sprite size the rect is kept.
    void SetNativeSize();

    // Layout: preferred size is the sprite's size.
    Vec2 preferredSize() const;

  private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace qiv
