#pragma once
#include <optional>

#include "math/Vector3D.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Sky {

// The shadow cones one body throws on another, lit by a larger light. Lengths
// in any one unit (Earth radii in the sky). The shader factors are bounded:
// a body at the umbra's apex has an umbra of size 0, which must not give the
// shader an infinite slope.
class EclipseGeometry {
public:
    // Sizes below this count as this for the shader factors.
    static constexpr float kMinShadowSize = 1e-4f;

    struct EarthShadow {
        float umbra = 0;     // radius of the umbra at the Moon's distance
        float penumbra = 0;  // radius of the penumbra there
        float umbraK = 0;    // 0.6 / umbra
        float penumbraK = 0; // 0.4 / (penumbra - umbra)
    };
    // The Earth's shadow at the Moon's distance: Sun, Earth and Moon positions
    // and radii, single precision as the shader gets them.
    static EarthShadow EarthShadowAt(const Engine::Vector3& sun, float sunRadius, const Engine::Vector3& earth,
                                     float earthRadius, const Engine::Vector3& moon, float moonRadius);

    struct OccluderShadow {
        Engine::Vector3 SP;     // the shadow plane's point on the axis
        Engine::Vector3 normal; // from the occluder towards the light
        float spDistance = 0;
        float shadowSize = 0;
        float penumbraSize = 0;
        float umbraSize = 0;
        float umbraK = 0;    // 0.5 / umbraSize
        float penumbraK = 0; // 0.5 / penumbraSize
    };
    // The occluder's shadow on a body; none while the occluder is not nearer
    // to the light than the body.
    static std::optional<OccluderShadow> Occluder(const Engine::Vector3& body, float bodyRadius,
                                                  const Engine::Vector3& light, float lightRadius,
                                                  const Engine::Vector3& occluder, float occluderRadius);

    // k / size with size kept at or above kMinShadowSize.
    static float Bounded(float k, float size);
};

} // namespace Morvane::Sky
