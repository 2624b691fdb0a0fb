/*
 * Stores a box as centre and half-size and derives its corners when asked. Growing by points or
 * boxes goes through SetMinMax, which turns corners back into the stored form.
 */
#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector3.h"

#include <cmath>

namespace Engine {

// Axis-aligned box by centre and half-size (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size: (2, 4, 6) is stored as extents (1, 2, 3).
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        // Uses the extents just set, so it must come second: corners 2 and 6 give extent 2, centre
        // 4.
        center = mn + extents;
    }
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // The amount is shared by both sides: Expand(2) moves each face out by 1.
    void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    bool Contains(Vector3 p) const {
        Vector3 mn = min(), mx = max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    // Boxes that merely touch count as intersecting.
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // A point inside is its own closest point, which makes SqrDistance 0.
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // The box around this box transformed by m (as a renderer's world bounds).
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        // Absolute entries give the largest reach along each world axis. A quarter turn about z
        // makes extents (1, 2, 3) into (2, 1, 3); slanted turns give a looser box.
        for (int r = 0; r < 3; ++r)
            e[r] = std::fabs(m(r, 0)) * extents.x + std::fabs(m(r, 1)) * extents.y + std::fabs(m(r, 2)) * extents.z;
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
    friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

} // namespace Engine
