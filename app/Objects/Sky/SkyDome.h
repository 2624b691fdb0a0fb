#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"

#include <memory>

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Noctilo {

// The daylit sky: a half sphere above the observer's horizon laid over the
// stars. Dark (opacity 0) while the Sun is lower than 10 degrees under the
// horizon, fully lit from sunrise on, linearly between; only while the
// atmosphere layer is on, and faded with the info state. The horizon ring reads
// its opacity as `zoomAlpha`. Main thread only.
class SkyDome : public Engine::Component {
public:
    static constexpr double kDarkSunAltitude = -10.0, kLitSunAltitude = 0.0;
    std::shared_ptr<Engine::Material> material;
    float zoomAlpha = 0.0f;
    // 1 in the sky view; the close-up camera lowers it while it flies to an object.
    float infoFade = 1.0f;

    static float OpacityBySunAltitude(double sunAltitudeDegrees);
    // One frame: the Sun's altitude, whether the atmosphere layer is on, the info
    // fade and the matrix from the observer's frame to the screen.
    void Apply(double sunAltitudeDegrees, bool atmosphereOn, float infoFade, const Engine::Matrix4x4& mvp);

    void Awake() override;
    static void RegisterComponentType();

private:
    Engine::MeshRenderer* renderer_ = nullptr;
};

} // namespace Morvane::Noctilo
