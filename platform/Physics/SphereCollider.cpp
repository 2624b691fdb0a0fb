/*
 * Keeps one shared list of enabled colliders for ray casts, which OnEnable joins and OnDisable and
 * OnDestroy leave; world centre and radius are worked out from the transform at each call.
 */
#include "platform/Physics/SphereCollider.h"

#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::vector<SphereCollider*>& Colliders() {
    static std::vector<SphereCollider*> colliders;
    return colliders;
}

} // namespace

void SphereCollider::RegisterComponentType() {
    ComponentRegistry::Register<SphereCollider>("Engine.SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

const std::vector<SphereCollider*>& SphereCollider::Active() { return Colliders(); }

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // Absolute values keep a mirrored node's radius positive: scale (1, -3, 2) with radius 0.5
    // gives 1.5.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void SphereCollider::OnEnable() {
    auto& all = Colliders();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void SphereCollider::OnDisable() { Leave(); }

void SphereCollider::OnDestroy() { Leave(); }

// Erasing an absent pointer does nothing, so disable followed by destroy may both call this.
void SphereCollider::Leave() { std::erase(Colliders(), this); }

} // namespace Engine
