/*
 * Computes world placement on demand by walking up the parent chain. Only the local position,
 * rotation and scale are stored, so moving a parent needs no update of its children. World setters
 * turn the given value into the parent's space and write the local fields. Hierarchy calls go
 * through the scene objects, and SetParent joins the two sides by reading world values before the
 * move and writing them back after it.
 */
#include "platform/Scene/Transform.h"

#include <climits>

#include "platform/Scene/SceneObject.h"

namespace Engine {

namespace {
Matrix4x4 InverseTRS(Vector3 p, const Quaternion& q, Vector3 s) {
    // A zero scale has no inverse, so it maps to 0 instead of infinity: scale (2, 0, 4) gives
    // factors 0.5, 0 and 0.25.
    auto inv = [](float v) { return v == 0.0f ? 0.0f : 1.0f / v; };
    // Undoes TRS in reverse order; the rightmost factor acts on a point first, so translation goes
    // first and scale last.
    return Matrix4x4::Scale({inv(s.x), inv(s.y), inv(s.z)}) * Matrix4x4::Rotate(Quaternion::Inverse(q)) *
           Matrix4x4::Translate(-p);
}
} // namespace

Transform* Transform::parent() const {
    SceneObject* p = sceneObject()->parent();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 pos) {
    Transform* p = parent();
    localPosition_ = p ? p->worldToLocalMatrix().MultiplyPoint3x4(pos) : pos;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Transform* p = parent();
    // Since world = parent * local, the local part is inverse(parent) * world; the factors cannot
    // be swapped.
    localRotation_ = p ? Quaternion::Inverse(p->rotation()) * q : q;
}

void Transform::SetPositionAndRotation(Vector3 p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPositionAndRotation(Vector3 p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q;
}

Vector3 Transform::lossyScale() const {
    Matrix4x4 m = localToWorldMatrix();
    // The matrix columns are the local axes as seen in the world. Turning them back by the world
    // rotation leaves scale on the diagonal, and the off-diagonal rest is the skew that gets
    // dropped.
    Quaternion inv = Quaternion::Inverse(rotation());
    Vector3 cx = inv * Vector3(m.m00, m.m10, m.m20);
    Vector3 cy = inv * Vector3(m.m01, m.m11, m.m21);
    Vector3 cz = inv * Vector3(m.m02, m.m12, m.m22);
    return {cx.x, cy.y, cz.z};
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    Matrix4x4 inv = InverseTRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? inv * p->worldToLocalMatrix() : inv;
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 f = worldPosition - position();
    // Too short a direction has no heading, so the rotation stays as it is.
    if (f.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(f, worldUp));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) localRotation_ = localRotation_ * q;
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) localRotation_ = localRotation_ * Quaternion::AngleAxis(angle, axis);
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::Translate(Vector3 t, Space relativeTo) {
    // The Self case rotates t but does not scale it, so a step of 3 covers 3 world units even on
    // an object scaled by 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* target = newParent ? newParent->sceneObject() : nullptr;
    if (target && target->IsChildOf(sceneObject())) return; // would make a loop
    if (!worldPositionStays) {
        sceneObject()->AttachTo(target);
        return;
    }
    // These must be read before AttachTo, because afterwards they would be derived from the new
    // parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    sceneObject()->AttachTo(target);
    SetRotation(rot);
    SetPosition(pos);
    if (newParent) {
        Vector3 ps = newParent->lossyScale();
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; a parent scale of 0
        // leaves the value undivided.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    } else {
        localScale_ = scale;
    }
}

Transform* Transform::root() const { return sceneObject()->root()->transform(); }
int Transform::childCount() const { return sceneObject()->childCount(); }

Transform* Transform::GetChild(int index) const {
    SceneObject* c = sceneObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = sceneObject()->Find(path);
    return o ? o->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && sceneObject()->IsChildOf(ancestor->sceneObject());
}

int Transform::GetSiblingIndex() const { return sceneObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { sceneObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { sceneObject()->SetSiblingIndex(INT_MAX); }

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

} // namespace Engine
