/*
 * Turns pointer drags, wheel input and leftover velocity into moves of a content rect, measured in
 * the local space of the view. UpdateBounds caches the view and content boxes, and CalculateOffset
 * reads that cache to find the correction back to the edges, so the bounds must be fresh before an
 * offset is asked for. The drag and wheel handlers move the content when their events arrive.
 * LateUpdate then applies spring or glide, samples the drag velocity and raises the change event.
 * SetNormalizedPosition is the one path that writes the local position instead of the anchored
 * one.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UISystem.h"

namespace qiv {

// Critically damped spring step: moves current towards target in about smoothTime and updates
// velocity in place, so the caller must pass the same velocity back on the next step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x). It stays between 0 and 1 for any positive step, so a
    // long frame does not make the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance also limits the speed. With an infinite maxSpeed, as LateUpdate
    // passes, this changes nothing.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step would land on or beyond the real target. The result then snaps to it and
    // the velocity becomes 0, so there is no oscillation.
    if ((originalTo - current > 0.0f) == (out > originalTo)) {
        out = originalTo;
        velocity = dt > 0 ? (out - originalTo) / dt : 0;
    }
    return out;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, dt)};
}

namespace {
// Maps an overshoot to the smaller distance shown, keeping its sign. The result approaches
// viewSize but does not reach it: in a view of 200, an overshoot of 100 shows as about 43.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

Transform& ScrollRect::viewRect() const {
    return viewport_ ? viewport_->transform() : transform();
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Transform* c = content();
    if (!c) return {};
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space lets the content sit under any parent. All four corners are needed
    // because a rotated content has its extremes at different corners.
    Affine2D toView = viewRect().WorldMatrix().Inverse();
    // Starts as an inverted box, so the first corner replaces both limits.
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{-mn.x, -mn.y};
    for (auto& p : corners) {
        Vec2 l = toView.Apply(p);
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    return {mn, mx};
}

// Const because it refreshes only the mutable cache, which lets the normalised position getters
// call it. Without content the content box stays zero-sized.
void ScrollRect::UpdateBounds() const {
    Rect vr = viewRect().rect();
    viewBounds_ = {vr.min(), vr.max()};
    contentBounds_ = ContentBounds();
    Transform* c = content();
    if (!c) return;
    // Content smaller than the view counts as filling it, placed by its pivot.
    Vec2 size = contentBounds_.size();
    Vec2 centre = (contentBounds_.min + contentBounds_.max) * 0.5f;
    Vec2 excess = viewBounds_.size() - size;
    Vec2 pivot = c->pivot();
    if (excess.x > 0) {
        // With view 100, content 60 and pivot 0, the excess is 40 and the centre moves by +20. The
        // widened box then keeps the content's left edge and grows to the right. Pivot 1 keeps the
        // right edge instead.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes a gap between view and content edges once the content has
// moved by delta. UpdateBounds has made the content box at least as large as the view, so a gap
// can exist on only one side of an axis. Disabled axes and unrestricted movement give 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        float maxOffset = viewBounds_.max.x - mx.x;
        float minOffset = viewBounds_.min.x - mn.x;
        // The content's left edge lies inside the view, so the negative offset pulls it back left.
        // The small tolerance keeps rounding noise from counting as a gap.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        float maxOffset = viewBounds_.max.y - mx.y;
        float minOffset = viewBounds_.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    Transform* c = content();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    // A disabled axis keeps its current value, whatever the caller computed for it.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p != cur) {
        c->SetAnchoredPosition(p);
        // The cached content box moved with the content, and later CalculateOffset calls depend on
        // it.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing on a gliding view stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    // If the pointer can't be mapped into the view, dragging_ stays false and OnDrag ignores the
    // gesture.
    if (!viewRect().ScreenPointToLocal(e.position, pointerStartLocal_)) return;
    contentStartPosition_ = content()->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content()) return;
    Vec2 local;
    if (!viewRect().ScreenPointToLocal(e.position, local)) return;
    UpdateBounds();
    // Computed from the start of the drag and not from the last event, so the edge resistance is
    // applied once to the whole pull and does not build up.
    Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(pos - content()->anchoredPosition());
    // Puts the content exactly on the edge. For clamped movement that is the final position.
    pos += offset;
    if (movementType_ == MovementType::Elastic) {
        // Gives back part of the overshoot. Dragged 100 too far in a view of 200, offset.x is -100
        // and the content ends about 43 past the edge.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, so LateUpdate can carry on with the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    UpdateBounds();
    Vec2 delta = e.scrollDelta;
    // A positive wheel delta lowers the content's y.
    delta.y *= -1;
    if (vertical_ && !horizontal_) {
        // With one axis enabled, the stronger wheel direction drives it. In a vertical view a
        // delta of (3, -1) after the flip becomes (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (dragging_) scrolling_ = true;
    Vec2 pos = content()->anchoredPosition() + delta * scrollSensitivity_;
    // Only clamped movement is corrected here. Elastic content may pass the edge and is pulled
    // back by LateUpdate.
    if (movementType_ == MovementType::Clamped) pos += CalculateOffset(pos - content()->anchoredPosition());
    SetContentAnchoredPosition(pos);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    Transform* c = content();
    if (!c) return;
    // Pending layout changes can resize the content, so they must be settled before the bounds are
    // measured.
    UISystem::Get().layout().RebuildDirty();
    UpdateBounds();
    // Unscaled time keeps scrolling alive while the game's time scale is 0.
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (dt > 0 && !dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? pos.x : pos.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType_ == MovementType::Elastic && off != 0) {
                float speed = v;
                float smooth = elasticity_ * (scrolling_ ? 3 : 1);
                // The target is the current position plus the correction, that is, the edge
                // itself. The velocity carries over, so a fast glide runs into the spring
                // smoothly.
                p = SmoothDamp(p, p + off, speed, smooth, std::numeric_limits<float>::infinity(), dt);
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia_) {
                // The power makes the slowdown independent of frame rate. At a rate of 0.135,
                // 13.5% of the speed is left after one second and about 37% after half a second.
                v *= std::pow(decelerationRate_, dt);
                // The decay alone would not reach zero, so speeds below one unit per second are
                // cut off.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The bounds still describe the old position, so the planned move is passed as the
            // delta.
            Vec2 o = CalculateOffset(pos - c->anchoredPosition());
            pos += o;
        }
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia_ && dt > 0) {
        Vec2 nv = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in the measured speed to even out jitter between frames. At 60 frames per second
        // each frame contributes about 17%, and from 0.1 seconds upwards the new value replaces
        // the old.
        velocity_ = Lerp(velocity_, nv, std::min(1.0f, dt * 10));
    }
    scrolling_ = false;
    UpdateBounds();
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        c->anchoredPosition() != prevPosition_) {
        // Stored before the listeners run, so a move made by a listener is seen as a change on the
        // next LateUpdate.
        UpdatePrevData();
        onValueChanged_.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    Transform* c = content();
    prevPosition_ = c ? c->anchoredPosition() : Vec2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Nothing is hidden, so there is no range to divide by and the result is either 0 or 1.
    if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // With a view of 100 and content of 300 whose left edge lies 50 left of the view's, this gives
    // 50 / 200 = 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || std::fabs(cs - vs) < 1e-4f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    // One axis at a time: the second call measures the bounds again after the first has moved the
    // content.
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

// Inverse of the getters: finds where the content's minimum edge must lie and shifts the content
// there. The value is not clamped, and the horizontal and vertical switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Transform* c = content();
    if (!c) return;
    UISystem::Get().layout().RebuildDirty();
    UpdateBounds();
    float hidden = axis == 0 ? contentBounds_.size().x - viewBounds_.size().x
                             : contentBounds_.size().y - viewBounds_.size().y;
    float viewMin = axis == 0 ? viewBounds_.min.x : viewBounds_.min.y;
    float contentMin = axis == 0 ? contentBounds_.min.x : contentBounds_.min.y;
    float targetMin = viewMin - value * hidden;
    // The content's position moves by the same amount in the view's space; map it back through scales.
    Vec3 lp = c->localPosition();
    float delta = targetMin - contentMin;
    Transform* cp = c->parent();
    float scale = 1;
    if (cp) {
        Vec3 viewScale = viewRect().lossyScale(), parentScale = cp->lossyScale();
        float ps = axis == 0 ? parentScale.x : parentScale.y;
        float vs = axis == 0 ? viewScale.x : viewScale.y;
        // If the view's scale is 2 and the parent's is 1, a move of 10 in the view needs 20 in the
        // parent. A parent scale of 0 falls back to 1 to avoid the division.
        scale = ps != 0 ? vs / ps : 1;
    }
    float newLocal = (axis == 0 ? lp.x : lp.y) + delta * scale;
    if (std::fabs((axis == 0 ? lp.x : lp.y) - newLocal) > 0.01f) {
        if (axis == 0)
            lp.x = newLocal;
        else
            lp.y = newLocal;
        c->SetLocalPosition(lp);
        // Stops the glide on this axis, which would otherwise carry the content away from the
        // position just set.
        if (axis == 0)
            velocity_.x = 0;
        else
            velocity_.y = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate with content raise the change event even if nothing moved.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling must not resume when the object is enabled again.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::OnCloned(const CloneMap& map) {
    content_ = map.Remap(content_);
    viewport_ = map.Remap(viewport_);
    onValueChanged_.Remap(map);
    // The clone starts at rest, even if its source was copied in the middle of a drag.
    dragging_ = false;
    velocity_ = {};
    hasPrev_ = false;
}

}  // namespace qiv
