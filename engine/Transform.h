#pragma once
// The position, scale and rotation every scene object carries. The UI layer adds rect values on top.
#include "engine/Math.h"

namespace qiv {

class GameObject;

// 2D affine: world = parentWorld * T * R(z) * S.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
};

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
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

  private:
    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
};

}  // namespace qiv
