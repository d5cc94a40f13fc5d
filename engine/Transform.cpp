/*
 * Derives world values from local ones by walking up the parents of the owning objects. Nothing is
 * cached, so each query reflects the current local values and costs more the deeper the object
 * sits.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace qiv {

// The right-hand matrix is applied first, so a parent's matrix belongs on the left.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis has no inverse. The all-zero matrix sends each point to the
    // origin, so SetPosition under such a parent stores local x and y as 0.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Affine2D Transform::LocalMatrix() const {
    float r = localRotationZ_ * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y,
            cs * localScale_.y, localPosition_.x,   localPosition_.y};
}

Affine2D Transform::WorldMatrix() const {
    Affine2D m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    Vec2 w = p ? p->WorldMatrix().Apply(localPosition_.xy()) : localPosition_.xy();
    return {w.x, w.y, localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    Vec2 l = p ? p->WorldMatrix().Inverse().Apply(world.xy()) : world.xy();
    // Depth is not affected by the parents: z is stored as given, just as position() returns it.
    localPosition_ = {l.x, l.y, world.z};
}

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
    // Degrees are summed without wrapping, so 350 under a parent at 20 reads as 370.
    for (Transform* p = parent(); p; p = p->parent()) r += p->localRotationZ_;
    return r;
}

}  // namespace qiv
