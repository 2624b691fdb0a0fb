/*
 * Finds the nearest sphere a ray enters by solving the ray-sphere quadratic for the enabled
 * colliders in turn and keeping the smallest accepted distance.
 */
#include "platform/Physics/Physics.h"

#include "platform/Physics/SphereCollider.h"
#include "platform/Scene/SceneObject.h"

#include <cmath>

namespace Engine {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      const SphereCollider* ignore) {
    hit = RaycastHit();
    const float length = direction.magnitude();
    // The negated comparisons also turn away NaN lengths and distances.
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    const Vector3 d = direction * (1.0f / length);
    bool found = false;
    for (SphereCollider* c : SphereCollider::Active()) {
        if (c == ignore || !c->isActiveAndEnabled()) continue;
        if (!(layerMask & (1 << c->sceneObject()->layer()))) continue;
        // In double: a far body seen from the camera would lose the near root in single precision.
        const Vector3 oc = origin - c->WorldCenter();
        const double r = c->WorldRadius();
        const double b = double(oc.x) * d.x + double(oc.y) * d.y + double(oc.z) * d.z;
        const double cc = double(oc.x) * oc.x + double(oc.y) * oc.y + double(oc.z) * oc.z - r * r;
        // Past this test both roots share a sign, so a negative near root means the sphere lies
        // behind.
        if (cc <= 0) continue; // starts inside
        const double disc = b * b - cc;
        if (disc < 0) continue;
        // Head-on from 10 units at radius 2: b = -10, cc = 96, disc = 4, so t = 8.
        const double t = -b - std::sqrt(disc);
        // On equal distances the collider enabled earlier wins.
        if (t < 0 || t > maxDistance || (found && t >= hit.distance)) continue;
        found = true;
        hit.collider = c;
        hit.distance = static_cast<float>(t);
        hit.point = origin + d * hit.distance;
    }
    return found;
}

} // namespace Engine
