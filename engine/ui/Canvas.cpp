/*
 * Answers questions about the canvas tree by walking the parent objects on each call, and fits a
 * root canvas to the screen. Nested canvases take their scale from the root, and their order from
 * an ancestor unless they override it. Fitting rewrites the root's anchors, pivot, size, scale and
 * position, so values set there by hand do not last.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/UISystem.h"

namespace qiv {

Canvas* Canvas::parentCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* cv = FindUI<Canvas>(g, kCanvas)) return cv;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return parentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* p = c->parentCanvas();
        if (!p) break;
        c = p;
    }
    return c->sortingOrder_;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float s) {
    scaleFactor_ = s > 0 ? s : 1;
    FitToScreen();
}

void Canvas::FitToScreen() {
    if (!gameObject() || !isRootCanvas()) return;
    UISystem& ui = UISystem::Get();
    float w = static_cast<float>(ui.screenWidth()), h = static_cast<float>(ui.screenHeight());
    // An enabled scaler replaces a factor set by hand at each fit.
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor_ = scaler->ComputeScale(w, h);
    float s = scaleFactor_ > 0 ? scaleFactor_ : 1;
    Transform& t = transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({w / s, h / s});
    // Divides out the parent's world scale so that one canvas unit covers s pixels: with s = 2
    // under a parent scaled by 4, the local scale is 0.5. A zero parent scale is left out of the
    // division.
    Vec3 ps = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    t.SetLocalScale({ps.x ? s / ps.x : s, ps.y ? s / ps.y : s, 1});
    t.SetLocalRotationZ(0);
    t.SetPosition({w / 2, h / 2, t.localPosition().z});
}

void Canvas::ForceUpdateCanvases() {
    UISystem& ui = UISystem::Get();
    // Canvases are fitted first so that the layouts are rebuilt against current canvas sizes.
    ui.FitCanvases();
    ui.layout().RebuildDirty();
}

void Canvas::OnEnable() {
    UISystem::Get().RegisterCanvas(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (Engine::Live()) UISystem::Get().UnregisterCanvas(this);
}

}  // namespace qiv
