/*
 * Sizes umbra and penumbra from the positions and radii of two spheres and the body that receives
 * the shadow. The umbra follows the outer tangents of light and occluder, the penumbra the inner
 * ones, which cross between them. Neither calculation keeps state, and both pass their shader
 * factors through Bounded.
 */
#include "sky/Objects/Solar/Surface/EclipseGeometry.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

// A size of 0 turns k 0.6 into 0.6 / 0.0001 = 6000 instead of infinity; a negative size ends at
// the same limit.
float EclipseGeometry::Bounded(float k, float size) { return k / std::max(size, kMinShadowSize); }

EclipseGeometry::EarthShadow EclipseGeometry::EarthShadowAt(const Engine::Vector3& sun, float rs,
                                                            const Engine::Vector3& earth, float re,
                                                            const Engine::Vector3& moon, float rm) {
    const float distance = (sun - earth).magnitude();
    const float d = (moon - earth).magnitude();
    EarthShadow s;
    if (distance <= 0) return s;
    const float alpha = std::asin(std::clamp((rs - re) / distance, -1.0f, 1.0f));
    const float tu = std::tan(alpha);
    const float tp = std::tan(std::atan((rs + re) / distance));
    // Equal radii give a shadow of constant width, and re / alpha would divide by zero there.
    s.umbra = alpha == 0 ? re : tu * std::fabs(re / alpha - (d - rm));
    s.penumbra = d * tp + re;
    s.umbraK = Bounded(0.6f, s.umbra);
    s.penumbraK = Bounded(0.4f, s.penumbra - s.umbra);
    return s;
}

std::optional<EclipseGeometry::OccluderShadow> EclipseGeometry::Occluder(const Engine::Vector3& b, float rb,
                                                                         const Engine::Vector3& l, float rl,
                                                                         const Engine::Vector3& s, float rs) {
    const float distance = (l - s).magnitude();
    if (distance <= 0 || distance >= (l - b).magnitude()) return std::nullopt;
    const float r = (b - s).magnitude();
    const float alpha = std::asin(std::clamp((rl - rs) / distance, -1.0f, 1.0f));
    OccluderShadow o;
    o.umbraSize = alpha == 0 ? rs : std::fabs(rs / alpha - (r - rb)) * std::tan(alpha);
    // The inner tangents cross here: with rl 3, rs 1 and distance 8 the point lies 2 from the
    // occluder, so beta is asin(1 / 2), 30 degrees.
    const Engine::Vector3 apex = s + (l - s) * (rs / (rl + rs));
    const float beta = std::asin(std::clamp(rs / (apex - s).magnitude(), -1.0f, 1.0f));
    o.spDistance = (apex - b).magnitude() * std::cos(beta);
    const Engine::Vector3 axis = (s - l) * (1.0f / distance);
    o.SP = apex + axis * o.spDistance;
    o.normal = axis * -1.0f;
    o.shadowSize = rs + r * std::tan(beta);
    o.penumbraSize = o.shadowSize - o.umbraSize;
    o.umbraK = Bounded(0.5f, o.umbraSize);
    o.penumbraK = Bounded(0.5f, o.penumbraSize);
    return o;
}

} // namespace Morvane::Sky
