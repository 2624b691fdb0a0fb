#pragma once
#include <memory>

#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Engine {
class Texture2D;
}

namespace Morvane::Sky {

// The globe of a ringed planet: it receives the rings' shadow, a circular
// occluder (the outer ring edge) lit by the Sun, through a matrix that maps a
// globe point into the space where that circle, seen from the light, is the
// unit disc.
class SolidRingSurface : public SolidSurface {
public:
    // The rings' radial opacity; unset in the template, it is the planet's built ring profile.
    std::shared_ptr<Engine::Texture2D> shadowTexture;
    float maxRingRadius = 40.0f;
    float minRingRadius = 20.0f;
    // The globe shader's variant that reads the rings' shadow.
    static constexpr const char* kRingShadowKeyword = "RING_SHADOW";

    static void RegisterComponentType();

    // Positions in one common space; the result maps a receiver point so that
    // the occluder circle seen from the light is x^2 + y^2 = 1.
    static Engine::Matrix4x4 CalculateCircleShadowMatrix(float occluderRadius, Engine::Vector3 occluderPosition,
                                                         Engine::Vector3 occluderUp,
                                                         Engine::Vector3 lightSourcePosition,
                                                         Engine::Vector3 receiverPosition, float uniformScale);
    // 1 / v, or 0 for 0.
    static float Reciprocal(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
    // Looking along the direction; the identity for a zero direction.
    static Engine::Quaternion SafeLookRotation(Engine::Vector3 direction);
    // (k, 1 / (1 - k), max + 1, 0) with k = min / max.
    Engine::Vector4 ShadowValues() const;

    void UpdateMaterial() override;

private:
    void FindRingProfile();

    bool shadowLookedUp_ = false;
};

} // namespace Morvane::Sky
