#pragma once
// The position, scale and rotation every scene object carries, with the rect values of the UI layer.
//
// Every object's transform is also its rect transform: anchors (in the parent's rect, 0..1), pivot (in its
// own rect, 0..1), anchored position (of the pivot, from the anchor reference point) and size delta (size
// beyond the anchors' span). The anchored position is what is stored; the local position follows from it and
// the parent's rect, so a parent's resize moves anchored children as expected. With the defaults (anchors and
// pivots at the centre) the local position equals the anchored position, as for a plain scene object.
//
// World space of overlay canvases is screen space: pixels, origin at the bottom-left corner, y up.
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"

namespace qiv {

class GameObject;

// 2D affine: world = parentWorld * T * R(z) * S.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    bool Invertible() const { return a * d - b * c != 0; }
};

// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() >= x && o.x <= xMax() && o.yMax() >= y && o.y <= yMax();
    }
    Rect Intersect(const Rect& o) const;
    constexpr bool operator==(const Rect&) const = default;
};

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    // Local position of the pivot in the parent's space (derived from the anchored position).
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    float localRotationZ() const { return localRotationZ_; }  // degrees
    void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }

    Affine2D LocalMatrix() const;
    Affine2D WorldMatrix() const;
    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotationZ() const;  // world degrees
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // Rect values.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 mn, Vec2 mx);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
    void SetAnchoredPositionX(float x) { anchoredPosition_.x = x; }
    void SetAnchoredPositionY(float y) { anchoredPosition_.y = y; }
    void SetSizeDelta(Vec2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size along one axis (0 = x, 1 = y), keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rect in local space (pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // Screen <-> world is the identity for overlay canvases; kept apart so callers say what they mean.
    static Vec2 ScreenToWorld(Vec2 screen) { return screen; }
    static Vec2 WorldToScreen(Vec2 world) { return world; }
    // Screen point into this rect's local space; false when the transform cannot be inverted (zero scale).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;
    Vec2 LocalToScreen(Vec2 local) const { return WorldToScreen(TransformPoint(local)); }
    bool ContainsScreenPoint(Vec2 screen) const;
    // Screen rect: from the screen point of the bottom-left world corner to that of the top-right one.
    Rect ScreenRect() const;

    // Local matrix and size given the parent's size and pivot (fast tree walks).
    Affine2D LocalMatrixIn(Vec2 parentSize, Vec2 parentPivot, bool hasParent) const;
    Vec2 SizeIn(Vec2 parentSize, bool hasParent) const;

    // Bumped when a value that layout reads changes (size, anchors); layout groups compare it.
    std::uint32_t layoutVersion() const { return layoutVersion_; }
    void BumpLayoutVersion() { ++layoutVersion_; }

    // Copies every value (Instantiate).
    void CopyValuesFrom(const Transform& o);

    // A slot the UI layer keeps its per-object lookups in (opaque here).
    std::shared_ptr<void>& uiCache() const { return uiCache_; }

  private:
    Vec2 AnchorReference() const;

    GameObject* owner_;
    Vec2 anchoredPosition_{};
    float z_ = 0;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
    std::uint32_t layoutVersion_ = 0;
    mutable std::shared_ptr<void> uiCache_;
};

// Every transform carries the rect values.
using RectTransform = Transform;

}  // namespace qiv
