#pragma once
// A sprite (by asset path) or a plain colour. Filled images show a part of the sprite by fill method and
// amount; the native size comes from the sprite's size (UISystem's sprite size source).
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace qiv {

// Widths of the four edges of a sprite that a sliced image does not stretch, in the sprite's native units.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorder&) const = default;
};
// "left top right bottom" (spaces or commas between); nullopt unless four numbers, none negative.
std::optional<SpriteBorder> ParseBorder(std::string_view text);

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
    // A border of its own for sliced and tiled drawing, in place of the sprite's.
    const std::optional<SpriteBorder>& border() const { return border_; }
    void SetBorder(std::optional<SpriteBorder> b);
    // The template's form, "left top right bottom"; an empty text clears it, an unreadable one is logged.
    void SetBorderText(std::string text);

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
    std::optional<SpriteBorder> border_;
};

}  // namespace qiv
