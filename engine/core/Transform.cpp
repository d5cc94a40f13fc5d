/*
 * Lays out 2D rectangles from anchors, which are fractions of the parent's size, plus an offset
 * and a size delta, and turns them into local and world matrices. Sizes, positions and matrices
 * are worked out anew on each call by walking up the parents, so a change to a parent shows at
 * once in its children. The setters for anchors, pivot and size raise layoutVersion_ when the
 * value really changes, while moving alone does not.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace qiv {

// The right operand applies first: parent * child takes a point from the child's space through the
// parent's.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on one axis is enough to get here. The zero matrix sends every point to the
    // origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone in inverse-scaled units: scale 2 with tx 10 inverts to scale 0.5 with
    // tx -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Disjoint inputs give zero extent, not a negative one: spans 0..10 and 20..30 give x 20,
    // width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec2 Transform::SizeIn(Vec2 parentSize, bool hasParent) const {
    Vec2 s = sizeDelta_;
    if (hasParent) {
        // With anchors 0 and 1, a parent width of 200 and a delta of -20 give 180.
        s.x += (anchorMax_.x - anchorMin_.x) * parentSize.x;
        s.y += (anchorMax_.y - anchorMin_.y) * parentSize.y;
    }
    return s;
}

Vec2 Transform::size() const {
    Transform* p = parent();
    // Equal anchors take nothing from the parent's size, so the walk up can stop here.
    if (!p || (anchorMin_ == anchorMax_)) return sizeDelta_;
    return SizeIn(p->size(), true);
}

// The point that anchoredPosition_ is measured from, relative to the parent's pivot. With anchors
// 0 and 1, pivot 0.5, parent width 200 and parent pivot 0, x is 200 * (0.5 - 0) = 100.
Vec2 Transform::AnchorReference() const {
    Transform* p = parent();
    if (!p) return {};
    Vec2 ps = p->size();
    Vec2 pp = p->pivot_;
    return {ps.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x - pp.x),
            ps.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y - pp.y)};
}

Vec3 Transform::localPosition() const {
    Vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, z_};
}

void Transform::SetLocalPosition(Vec3 p) {
    anchoredPosition_ = p.xy() - AnchorReference();
    z_ = p.z;
}

// Uses the same reference point as AnchorReference, but takes the parent's size and pivot as
// arguments, so a caller that already has them needs no further walk up.
Affine2D Transform::LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot, bool hasParent) const {
    Vec2 pos = anchoredPosition_;
    if (hasParent) {
        pos.x += parentSize.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x - parentPivot.x);
        pos.y += parentSize.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y - parentPivot.y);
    }
    if (localRotationZ_ == 0) return {localScale_.x, 0, 0, localScale_.y, pos.x, pos.y};
    float r = localRotationZ_ * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y, pos.x, pos.y};
}

Affine2D Transform::LocalMatrix() const {
    Transform* p = parent();
    return p ? LocalMatrixIn(p->size(), p->pivot_, true) : LocalMatrixIn({}, {}, false);
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    // Each ancestor goes on the left, so the nearest one acts first and the root last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    Vec3 lp = localPosition();
    Vec2 w = p ? p->WorldMatrix().Apply(lp.xy()) : lp.xy();
    // Depth is passed through as it is; parents' z values are not added.
    return {w.x, w.y, lp.z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    Vec2 l = p ? p->WorldMatrix().Inverse().Apply(world.xy()) : world.xy();
    SetLocalPosition({l.x, l.y, world.z});
}

// Multiplies the scales axis by axis and ignores rotation, so it can differ from the world matrix
// under a rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

float Transform::rotationZ() const {
    float r = localRotationZ_;
    // The sum is not wrapped: 350 under 20 gives 370.
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotationZ_;
    return r;
}

void Transform::SetAnchorMin(Vec2 v) {
    if (anchorMin_ == v) return;
    anchorMin_ = v;
    ++layoutVersion_;
}

void Transform::SetAnchorMax(Vec2 v) {
    if (anchorMax_ == v) return;
    anchorMax_ = v;
    ++layoutVersion_;
}

void Transform::SetAnchors(Vec2 mn, Vec2 mx) {
    SetAnchorMin(mn);
    SetAnchorMax(mx);
}

void Transform::SetPivot(Vec2 v) {
    if (pivot_ == v) return;
    pivot_ = v;
    ++layoutVersion_;
}

void Transform::SetSizeDelta(Vec2 v) {
    if (sizeDelta_ == v) return;
    sizeDelta_ = v;
    ++layoutVersion_;
}

Vec2 Transform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 Transform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
            anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower corner and keeps offsetMax where it is. With pivot 0.5, size 100 and position 0,
// setting -30 gives d = 20, size 80 and position 10, so the upper offset stays 50. The difference
// must be taken before the size changes.
void Transform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    SetSizeDelta(sizeDelta_ - d);
    anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
}

void Transform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    SetSizeDelta(sizeDelta_ + d);
    anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
}

// Solves SizeIn for the delta, so that size() gives s on that axis: 180 stretched across a parent
// of 200 stores -20. Axis 0 is width; any other value means height.
void Transform::SetSizeWithCurrentAnchors(int axis, float s) {
    Transform* p = parent();
    Vec2 ps = p ? p->size() : Vec2{};
    Vec2 sd = sizeDelta_;
    if (axis == 0)
        sd.x = s - (p ? ps.x * (anchorMax_.x - anchorMin_.x) : 0);
    else
        sd.y = s - (p ? ps.y * (anchorMax_.y - anchorMin_.y) : 0);
    SetSizeDelta(sd);
}

Rect Transform::rect() const {
    Vec2 s = size();
    // Local (0, 0) is the pivot: width 100 with pivot 0.25 spans -25 to 75.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void Transform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    Affine2D m = WorldMatrix();
    // The order goes around the rectangle from its minimum corner; ScreenRect relies on 0 and 2
    // being opposite.
    out[0] = m.Apply({r.xMin(), r.yMin()});
    out[1] = m.Apply({r.xMin(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect Transform::worldRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    Vec2 mn = c[0], mx = c[0];
    // All four corners count, since under rotation any of them can be the extreme one.
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Rect::MinMax(mn, mx);
}

bool Transform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Affine2D m = WorldMatrix();
    // A collapsed transform has no local point to give, so local is left untouched and
    // ContainsScreenPoint reports a miss.
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(ScreenToWorld(screen));
    return true;
}

bool Transform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 l;
    return ScreenPointToLocal(screen, l) && rect().Contains(l);
}

Rect Transform::ScreenRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    Vec2 bl = WorldToScreen(c[0]), tr = WorldToScreen(c[2]);
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

// The owner, and with it the parent, stays as it was. The version rises even when the values were
// equal.
void Transform::CopyValuesFrom(const Transform& o) {
    anchoredPosition_ = o.anchoredPosition_;
    z_ = o.z_;
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    sizeDelta_ = o.sizeDelta_;
    localScale_ = o.localScale_;
    localRotationZ_ = o.localRotationZ_;
    ++layoutVersion_;
}

}  // namespace qiv
