/*
 * A hit test checks the rect first, so overrides of the shape test see only points inside it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace qiv {

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    return transform().ContainsScreenPoint(screenPoint) && IsRaycastLocationValid(screenPoint);
}

}  // namespace qiv
