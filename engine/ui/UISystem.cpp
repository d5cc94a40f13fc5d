/*
 * Runs the UI's part of a frame and turns the scene into drawing and hit-test order. Collect finds
 * the topmost canvases and walks down from them, filing one entry per graphic into batches.
 * BuildDrawList reads the sorted batches forwards and RaycastAll backwards, so what is drawn last
 * is hit first. The batch arrays are members reused between calls, and each Collect replaces the
 * results of the one before.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace qiv {

namespace {
UISystem* g_current = nullptr;
}  // namespace

UISystem::UISystem()
    : metrics_(std::make_shared<FixedWidthMetrics>()),
      input_(std::make_unique<InputState>()),
      events_(std::make_unique<EventSystem>()),
      layout_(std::make_unique<LayoutSystem>()) {
    g_current = this;
}

UISystem::~UISystem() {
    // A system built later may already have taken the pointer, so it is cleared only if it is
    // still this one.
    if (g_current == this) g_current = nullptr;
}

UISystem& UISystem::Get() {
    if (g_current && Engine::Live()) return *g_current;
    return Engine::Instance().System<UISystem>();
}

int Screen::width() {
    return UISystem::Get().screenWidth();
}
int Screen::height() {
    return UISystem::Get().screenHeight();
}
void Screen::SetSize(int w, int h) {
    UISystem::Get().SetScreenSize(w, h);
}

void UISystem::SetScreenSize(int w, int h) {
    // A zero or negative side leaves the previous size in force.
    if (w <= 0 || h <= 0) {
        LogWarning("Screen: ignoring size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    screenWidth_ = w;
    screenHeight_ = h;
    FitCanvases();
}

void UISystem::SetTextMetrics(std::shared_ptr<TextMetrics> metrics) {
    // Null falls back to the estimate, so textMetrics() can dereference without a check.
    metrics_ = metrics ? std::move(metrics) : std::make_shared<FixedWidthMetrics>();
    // Holders of measured text can compare this number to learn that their widths are out of date.
    ++metricsVersion_;
}

bool UISystem::SpriteSize(const std::string& path, Vec2& size) const {
    // Without a source the answer is false and size is left untouched.
    return spriteSizes_ && spriteSizes_(path, size);
}

void UISystem::RegisterCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UISystem::UnregisterCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

void UISystem::FitCanvases() {
    // Fitting a canvas may add or remove others, so a copy is walked, and each pointer is looked
    // up in the live list before it is used.
    auto list = canvases_;
    for (Canvas* c : list)
        if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end() && c->isActiveAndEnabled())
            c->FitToScreen();
}

void UISystem::PreUpdate() {
    // The frame's input has to be started first, because the event system reads it right after.
    input_->BeginFrame();
    events_->Process(*input_);
}

void UISystem::AfterLateUpdate() {
    // Canvases are fitted before layouts are rebuilt, so the layouts work from the current screen
    // size.
    FitCanvases();
    layout_->RebuildDirty();
}

// ---- the drawing-order walk ----

namespace {
struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    bool mask = false, showMaskGraphic = true, rectMask = false;
};

// Sorts an object's enabled UI components into the roles Walk needs, in one pass over the cached
// node. If there are several graphics, the first one counts.
Parts PartsOf(const GameObject* g) {
    Parts p;
    const UINode& n = UINodeOf(g);
    if (!n.allKinds) return p;
    for (std::size_t i = 0; i < n.ui.size(); ++i) {
        UIBehaviour* u = n.ui[i];
        unsigned k = n.kinds[i];
        if (!u->isActiveAndEnabled()) continue;
        if (k & UIBehaviour::kCanvas) p.canvas = static_cast<Canvas*>(u);
        if (k & UIBehaviour::kCanvasGroup) p.group = static_cast<CanvasGroup*>(u);
        if ((k & UIBehaviour::kGraphic) && !p.graphic) p.graphic = static_cast<Graphic*>(u);
        if (k & UIBehaviour::kMask) {
            p.mask = true;
            p.showMaskGraphic = static_cast<Mask*>(u)->showMaskGraphic();
        }
        if (k & UIBehaviour::kRectMask) p.rectMask = true;
    }
    return p;
}

// Maps all four corners and takes their extremes, because a rotated rect is no longer aligned to
// the axes. A 10 by 10 square turned by 45 degrees gives a box about 14.1 wide.
Rect Bounds(const Affine2D& m, const Rect& r) {
    Vec2 c[4] = {m.Apply(r.min()), m.Apply({r.xMin(), r.yMax()}), m.Apply(r.max()),
                 m.Apply({r.xMax(), r.yMin()})};
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Rect::MinMax(mn, mx);
}
}  // namespace

void UISystem::Collect() {
    // The inner lists are emptied but kept, so their memory serves the next walk; there may be
    // more of them than batches.
    for (auto& b : batchEntries_) b.clear();
    batches_.clear();
    for (auto& r : Engine::Instance().roots())
        if (!r->destroying()) FindCanvases(r.get());
    batchOrder_.resize(batches_.size());
    for (std::size_t i = 0; i < batches_.size(); ++i) batchOrder_[i] = i;
    // Indices are sorted, so batches_ and batchEntries_ stay matched by position. The sort is
    // stable to keep hierarchy order among equals: orders 0, 5, 0 give the sequence 0, 2, 1.
    std::stable_sort(batchOrder_.begin(), batchOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return batches_[a].order < batches_[b].order; });
}

void UISystem::FindCanvases(GameObject* g) {
    if (!g->activeInHierarchy()) return;
    if (auto* cv = FindUI<Canvas>(g, UIBehaviour::kCanvas)) {
        // The search ends at the first enabled canvas on a branch; canvases below it are handled
        // by Walk.
        StartBatch(g, cv, nullptr);
        return;
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) FindCanvases(g->GetChild(i));
}

void UISystem::StartBatch(GameObject* g, Canvas* canvas, const WalkState* parent) {
    std::size_t index = batches_.size();
    batches_.push_back({canvas->sortingOrder()});
    if (batchEntries_.size() <= index) batchEntries_.emplace_back();
    WalkState s;
    if (parent) {
        // A nested canvas keeps the matrix, alpha, blocking and clip it was reached with, so
        // sorting it elsewhere does not free it from its parents' groups and masks.
        s = *parent;
    } else {
        // A topmost canvas may still sit under plain objects, which the walk has not visited;
        // their transform and group effects are looked up from the parent instead.
        Transform* pt = g->transform().parent();
        s.world = pt ? pt->WorldMatrix() : Affine2D{};
        s.size = pt ? pt->size() : Vec2{};
        s.pivot = pt ? pt->pivot() : Vec2{};
        s.alpha = g->parent() ? CanvasGroup::EffectiveAlpha(g->parent()) : 1;
        s.blocks = g->parent() ? CanvasGroup::EffectiveBlocksRaycasts(g->parent()) : true;
        s.hasClip = false;
    }
    Walk(g, s, index);
}

void UISystem::Walk(GameObject* g, const WalkState& ps, std::size_t batch) {
    if (!g->activeInHierarchy()) return;
    Parts p = PartsOf(g);
    const Transform& t = g->transform();
    bool hasParent = g->parent() != nullptr;
    WalkState s = ps;
    // The parent's size and pivot are passed down, since an anchored rect is placed and sized
    // relative to them.
    s.world = ps.world * t.LocalMatrixIn(ps.size, ps.pivot, hasParent);
    s.size = t.SizeIn(ps.size, hasParent);
    s.pivot = t.pivot();
    if (p.group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // starts afresh, and the same one gives 0.5.
        if (p.group->ignoreParentGroups()) {
            s.alpha = p.group->alpha();
            s.blocks = p.group->blocksRaycasts();
        } else {
            s.alpha *= p.group->alpha();
            s.blocks = s.blocks && p.group->blocksRaycasts();
        }
    }
    // Local space has its origin at the pivot: a 100 by 40 rect with pivot (0.5, 0.5) starts at
    // (-50, -20).
    Rect local{-s.pivot.x * s.size.x, -s.pivot.y * s.size.y, s.size.x, s.size.y};
    if (p.graphic) {
        // A mask graphic that is not shown still gets an entry, so it can be hit although it is
        // not drawn.
        bool draws = p.graphic->drawsMesh() && !(p.mask && !p.showMaskGraphic);
        // The clip comes from the parent state, so a mask limits its children and not its own
        // graphic. A graphic that is not maskable ignores it.
        batchEntries_[batch].push_back({p.graphic, s.world, local, s.alpha, s.blocks, draws,
                                        ps.hasClip && p.graphic->maskable(), ps.clip});
    }
    if (p.mask || p.rectMask) {
        // Both mask kinds clip to the upright box around their rect, and nested masks narrow it to
        // the overlap.
        Rect b = Bounds(s.world, local);
        s.clip = ps.hasClip ? ps.clip.Intersect(b) : b;
        s.hasClip = true;
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        GameObject* ch = g->GetChild(i);
        if (!ch->activeInHierarchy()) continue;
        Canvas* cv = FindUI<Canvas>(ch, UIBehaviour::kCanvas);
        // Only a canvas that overrides sorting gets a batch of its own; any other nested canvas is
        // drawn at its place in the hierarchy.
        if (cv && cv->overrideSorting())
            StartBatch(ch, cv, &s);
        else
            Walk(ch, s, batch);
    }
}

void UISystem::BuildDrawList(DrawList& out) {
    out.clear();
    Collect();
    for (std::size_t bi : batchOrder_) {
        int order = batches_[bi].order;
        for (const Entry& e : batchEntries_[bi]) {
            if (!e.draws) continue;
            Color c = e.graphic->color(), tn = e.graphic->tint();
            c = {c.r * tn.r, c.g * tn.g, c.b * tn.b, c.a * tn.a};
            DrawItem d;
            d.graphic = e.graphic;
            // A graphic that is none of the three types below keeps Kind::Other, with only the
            // general pointer set.
            if (auto* img = dynamic_cast<const Image*>(e.graphic)) {
                d.kind = DrawItem::Kind::Image;
                d.image = img;
            } else if (auto* raw = dynamic_cast<const RawImage*>(e.graphic)) {
                d.kind = DrawItem::Kind::RawImage;
                d.rawImage = raw;
            } else if (auto* txt = dynamic_cast<const Text*>(e.graphic)) {
                d.kind = DrawItem::Kind::Text;
                d.text = txt;
            }
            d.world = e.world;
            d.rect = e.rect;
            d.groupAlpha = e.alpha;
            // Alpha is the product of colour, tint and groups: 0.8 with tint 0.5 and group alpha
            // 0.5 gives 0.2.
            d.color = {c.r, c.g, c.b, c.a * e.alpha};
            d.clipped = e.hasClip;
            d.clip = e.clip;
            d.sortingOrder = order;
            // Applies to drawing alone: RaycastAll makes no colour test of its own, so a
            // transparent graphic can remain a target.
            if (d.color.a <= 0) continue;  // nothing to see
            out.push_back(d);
        }
    }
}

void UISystem::RaycastAll(Vec2 point, std::vector<RaycastResult>& out) {
    out.clear();
    Collect();
    // Clips and matrices are in world space, so the point is converted once for the whole loop.
    Vec2 w = Transform::ScreenToWorld(point);
    for (std::size_t k = batchOrder_.size(); k-- > 0;) {
        std::size_t bi = batchOrder_[k];
        auto& list = batchEntries_[bi];
        for (std::size_t i = list.size(); i-- > 0;) {
            const Entry& e = list[i];
            if (!e.blocks || !e.graphic->raycastTarget()) continue;
            if (e.hasClip && !e.clip.Contains(w)) continue;
            // A matrix that flattens the rect, such as one with zero scale, has no inverse and
            // cannot be hit.
            if (!e.world.Invertible()) continue;
            // The point is taken into the graphic's local space, which keeps the test exact for
            // rotated rects.
            if (!e.rect.Contains(e.world.Inverse().Apply(w))) continue;
            if (!e.graphic->IsRaycastLocationValid(point)) continue;
            out.push_back({e.graphic->gameObject(), e.graphic, batches_[bi].order});
        }
    }
}

GameObject* UISystem::Raycast(Vec2 point) {
    std::vector<RaycastResult> hits;
    RaycastAll(point, hits);
    // RaycastAll puts the topmost hit first.
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace qiv
