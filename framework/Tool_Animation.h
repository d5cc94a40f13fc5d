#pragma once
// Shared motion of the screens: the curved flight of a letter or card with a scale pulse, the fade of a
// whole widget tree and a zoom pulse.
//
//   Tool_Animation::Move(&letter->transform(), slot->transform().position(), 1.0f, 0.4f, [this] { Land(); });
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/motion/Tween.h"

class Tool_Animation {
  public:
    using Action = std::function<void()>;

    // The middle point of the flight from p0 to target: halfway, moved a third of the horizontal distance
    // further towards the target; the height halfway; the depth of p0.
    static qiv::Vec3 MiddlePoint(qiv::Vec3 p0, qiv::Vec3 target);

    // One sequence owned by the moved object: a Catmull-Rom path through its position, the middle point and
    // the target (resolution 10, quintic in-out) over pathDuration; the scale to 1.06 x targetScale over two
    // thirds of it (cubic in) and back to targetScale over the last third (cubic out); then the completion.
    static qiv::Sequence Move(qiv::Transform* transform, qiv::Vec3 targetPoint, qiv::Vec3 targetScale,
                              float pathDuration, Action completion = {});
    static qiv::Sequence Move(qiv::Transform* transform, qiv::Vec3 targetPoint, float targetScale,
                              float pathDuration, Action completion = {}) {
        return Move(transform, targetPoint, qiv::Vec3{targetScale, targetScale, targetScale}, pathDuration,
                    std::move(completion));
    }

    // Fades the alpha of every active graphic under the object (itself included) to opacity; colours stay.
    static void DoOpacity(qiv::GameObject* gameObject, float opacity, float duration);

    // From the current x scale s to s x zoomScale in 0.3 s, then back to s in 0.3 s. The last argument is
    // not read.
    static void ZoomInAndOut(qiv::Transform* transform, float zoomScale, float unused = 0);
};
