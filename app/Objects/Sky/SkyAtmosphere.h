#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"

#include <memory>

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Noctilo {

// The ground under the sky: a land band just below the horizon, its reflection
// in the water beneath it and the water down to the nadir, all in the observer's
// frame on the unit sphere and drawn over the stars, so nothing below the horizon
// shows through. The main screen gives each object its material for the place;
// the fog colour bias is how far the sky's haze reaches into the band at the
// horizon line, the viewer height how deep the land and its reflection reach.
// Lit with the day dome. Main thread only.
class SkyAtmosphere : public Engine::Component {
public:
    // Depth of the land band below the horizon at viewer height 1, degrees.
    static constexpr double kLandDepthDegrees = 2.0;

    float fogColorBias = 0.5f;
    float viewerHeight = 0.75f;

    Engine::MeshRenderer* Water() const { return water_; }
    Engine::MeshRenderer* Horizon() const { return horizon_; }
    Engine::MeshRenderer* HorizonReflection() const { return reflection_; }

    // The land band's depth below the horizon for a viewer height, degrees.
    static double LandDepth(float viewerHeight);
    // One frame: whether the water and the land are on, the close view's fade
    // (1 in the sky, 0 once a body's close view is open: the observer's ground
    // must not lie over the body) and the matrix from the observer's frame to
    // the screen.
    void Apply(bool waterOn, bool horizonOn, float infoFade, const Engine::Matrix4x4& mvp);
    // Whether the ground as last applied covers a direction at that altitude.
    bool Covers(double altitudeDegrees) const { return Covers(altitudeDegrees, waterShown_, landShown_, viewerHeight); }
    // The land covers everything below the horizon; the water alone leaves the land's band open.
    static bool Covers(double altitudeDegrees, bool waterShown, bool landShown, float viewerHeight);
    // Whether a view (the matrix from the observer's frame to the screen) shows any direction at or
    // below the horizon; the ground is not drawn otherwise, as it could change no pixel.
    static bool ReachesHorizon(const Engine::Matrix4x4& mvp);

    void Awake() override;
    static void RegisterComponentType();

private:
    Engine::MeshRenderer* water_ = nullptr;
    Engine::MeshRenderer* horizon_ = nullptr;
    Engine::MeshRenderer* reflection_ = nullptr;
    float builtHeight_ = -1.0f;
    bool waterShown_ = false, landShown_ = false;
    bool shown_ = false; // the last part placed is on, in view or not
};

} // namespace Morvane::Noctilo
