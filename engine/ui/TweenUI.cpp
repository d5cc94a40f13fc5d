/*
 * Builds each tween by giving DoValue an owner, a getter, a setter, an end value and a duration.
 * The lambdas hold raw pointers to the component or transform, so they rely on the tween being
 * bound to the owner passed first. A null target gives back an empty tween, and DoFadeTree an
 * empty sequence.
 */
#include "engine/ui/TweenUI.h"

#include <vector>

#include "engine/core/Log.h"

namespace qiv {

Tween DoFade(Graphic* g, float to, float duration) {
    if (!g) return {};
    return DoValue<float>(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration);
}

Tween DoFade(CanvasGroup* cg, float to, float duration) {
    if (!cg) return {};
    return DoValue<float>(
        cg, [cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, to, duration);
}

Tween DoColor(Graphic* g, Color to, float duration) {
    if (!g) return {};
    return DoValue<Color>(
        g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration);
}

Tween DoFillAmount(Image* img, float to, float duration) {
    if (!img) return {};
    return DoValue<float>(
        img, [img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, to, duration);
}

Tween DoAnchorPos(TransformTarget t, Vec2 to, float duration) {
    if (!t.object) return {};
    Transform* tr = &t.object->transform();
    return DoValue<Vec2>(
        t.object, [tr] { return tr->anchoredPosition(); }, [tr](Vec2 v) { tr->SetAnchoredPosition(v); }, to,
        duration);
}

Tween DoAnchorPosX(TransformTarget t, float to, float duration) {
    if (!t.object) return {};
    // The transform belongs to the target object, so the raw pointer is good for as long as the
    // tween's owner lives. Only x is written, which lets an x and a y tween run side by side on
    // one object.
    Transform* tr = &t.object->transform();
    return DoValue<float>(
        t.object, [tr] { return tr->anchoredPosition().x; }, [tr](float v) { tr->SetAnchoredPositionX(v); },
        to, duration);
}

Tween DoAnchorPosY(TransformTarget t, float to, float duration) {
    if (!t.object) return {};
    Transform* tr = &t.object->transform();
    return DoValue<float>(
        t.object, [tr] { return tr->anchoredPosition().y; }, [tr](float v) { tr->SetAnchoredPositionY(v); },
        to, duration);
}

// The key is copied into both lambdas, as the parameter is gone by the time the tween runs. Only
// the material is checked for null; the owner is passed on as given.
Tween DoFloat(Object* owner, std::shared_ptr<Material> material, std::string key, float to, float duration) {
    if (!material) return {};
    Material* m = material.get();
    // The setter holds the material; the getter reads through it.
    return DoValue<float>(
        owner, [m, key] { return m->GetFloat(key); },
        [material, key](float v) { material->SetFloat(key, v); }, to, duration);
}

Sequence DoFadeTree(GameObject* root, float to, float duration) {
    if (!root) return {};
    std::vector<Graphic*> graphics;
    root->GetComponentsInChildren<Graphic>(graphics, false);
    Sequence s = NewSequence(root);
    int joined = 0;
    // The set is fixed at the call: graphics added or enabled later are not faded. Joined tweens
    // run together, so three graphics with a duration of 0.5 take 0.5 in all.
    for (Graphic* g : graphics)
        if (g->isActiveAndEnabled()) {
            s.Join(DoFade(g, to, duration));
            ++joined;
        }
    if (joined == 0) s.AppendInterval(duration);  // still takes its time, for a completion after it
    return s;
}

}  // namespace qiv
