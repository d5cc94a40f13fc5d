#pragma once
// Tween kinds on the UI: fades (graphic, canvas group, a whole subtree), colour, fill amount, anchored
// moves and material floats. Each tween's target is the component it changes (the scene object for
// anchored moves and subtree fades), so it dies with it and kill-by-target finds it.
#include <memory>
#include <string>

#include "engine/motion/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

namespace qiv {

// Alpha of an image, a text or any other graphic; red, green and blue stay.
Tween DoFade(Graphic* graphic, float to, float duration);
Tween DoFade(CanvasGroup* group, float to, float duration);
Tween DoColor(Graphic* graphic, Color to, float duration);
Tween DoFillAmount(Image* image, float to, float duration);
// Anchored position of the object's rect.
Tween DoAnchorPos(TransformTarget t, Vec2 to, float duration);
Tween DoAnchorPosX(TransformTarget t, float to, float duration);
Tween DoAnchorPosY(TransformTarget t, float to, float duration);
// A float of a material (kept alive by the tween), owned by `owner` (the graphic using it).
Tween DoFloat(Object* owner, std::shared_ptr<Material> material, std::string key, float to, float duration);
// Fades every active graphic under the object (itself included) to the alpha, one tween each, joined in a
// sequence bound to the object.
Sequence DoFadeTree(GameObject* root, float to, float duration);

}  // namespace qiv
