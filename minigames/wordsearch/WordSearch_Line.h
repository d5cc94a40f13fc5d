#pragma once
// A selection bar drawn under the traced letters: a rounded bar from a start cell to an end point, as thick as
// DefaultSize, tinted in its colour.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"

class WordSearch_Line : public qiv::Component {
    QIV_COMPONENT(WordSearch_Line)

  public:
    static constexpr float DefaultSize = 201;

    qiv::WeakRef<qiv::Image> image;

    // From the cell `a` to `entPosition` (the grid view's local coordinates); at `a`'s own position a dot.
    void SetPosition(const qiv::Transform& a, qiv::Vec2 entPosition);
    void SetColor(qiv::Color color, float a);
    // The colour at alpha 1.
    qiv::Color GetColor() const;
    float GetAlpha() const;

    QIV_FIELDS(WordSearch_Line, image)
};
