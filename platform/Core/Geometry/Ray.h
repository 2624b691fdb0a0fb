#pragma once
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {

// A half-line; the direction is kept normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
