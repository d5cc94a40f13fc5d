/*
 * Builds movement, fade and zoom effects from engine tweens: Move bends its path through
 * MiddlePoint and runs a scale pulse beside it, while ZoomInAndOut starts its second tween when
 * the first completes.
 */
#include "framework/Tool_Animation.h"

#include "engine/ui/TweenUI.h"

qiv::Vec3 Tool_Animation::MiddlePoint(qiv::Vec3 p0, qiv::Vec3 target) {
    // From x 0 to x 6 this gives 3 + 2 = 5, so the bend lies close to the target.
    return {(p0.x + target.x) / 2 + (target.x - p0.x) / 3, (p0.y + target.y) / 2, p0.z};
}

qiv::Sequence Tool_Animation::Move(qiv::Transform* transform, qiv::Vec3 targetPoint, qiv::Vec3 targetScale,
                                   float pathDuration, Action completion) {
    if (!transform) return {};
    qiv::GameObject* g = transform->gameObject();
    const qiv::Vec3 p0 = transform->position();
    const float pulse = pathDuration * 2 / 3;
    qiv::Sequence s = qiv::NewSequence(g);
    s.Insert(0, qiv::DoPath(g, {p0, MiddlePoint(p0, targetPoint), targetPoint}, pathDuration,
                            qiv::PathType::CatmullRom, 10)
                    .SetEase(qiv::Ease::InOutQuint));
    // Growth starts together with the path; with 0.6 s it ends at 0.4 and the settling fills the
    // last 0.2, so scale and path finish together.
    s.Insert(0, qiv::DoScale(g, targetScale * 1.06f, pulse).SetEase(qiv::Ease::InCubic));
    s.Insert(pulse, qiv::DoScale(g, targetScale, pathDuration - pulse).SetEase(qiv::Ease::OutCubic));
    if (completion) s.AppendCallback(std::move(completion));
    return s;
}

void Tool_Animation::DoOpacity(qiv::GameObject* gameObject, float opacity, float duration) {
    qiv::DoFadeTree(gameObject, opacity, duration);
}

void Tool_Animation::ZoomInAndOut(qiv::Transform* transform, float zoomScale, float) {
    if (!transform) return;
    qiv::GameObject* g = transform->gameObject();
    const float s = transform->localScale().x;
    // The object may be gone after the first 0.3 s, hence the weak reference.
    qiv::DoScale(g, s * zoomScale, 0.3f).OnComplete([weak = qiv::WeakRef<qiv::GameObject>(g), s] {
        if (qiv::GameObject* o = weak.get()) qiv::DoScale(o, s, 0.3f);
    });
}
