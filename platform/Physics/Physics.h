#pragma once
#include "platform/Core/Geometry/Vector3.h"

#include <limits>

namespace Engine {

class SphereCollider;

struct RaycastHit {
    SphereCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

// Ray casts against the active sphere colliders. A ray that starts inside a
// sphere does not hit it, so a camera inside a body's collider still sees
// past it. Main thread only.
class Physics {
public:
    static constexpr int kAllLayers = -1;

    // The nearest hit within maxDistance along the direction (normalised here);
    // `ignore` (may be none) never counts.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
                        const SphereCollider* ignore = nullptr);
};

} // namespace Engine
