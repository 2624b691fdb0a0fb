#pragma once
#include <cstdint>
#include <string>

#include "platform/Core/Geometry/Vector3.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Engine {
class Transform;
}

namespace Morvane::Sky {

// The Sun up close: its map under two granulation textures scrolling in
// opposite directions, darkening towards the limb. The detail textures follow
// the globe's level of detail up to level 2; the surface sets them itself from
// the built resources, so a build without them draws the plain map silently.
class SunSurface : public SolidSurface {
public:
    // Quadratic limb darkening I(mu)/I(1) = 1 - u (1 - mu) - v (1 - mu^2), the
    // solar photosphere's published fit in visible light (550 nm).
    static constexpr float kLimbU = 0.93f;
    static constexpr float kLimbV = -0.23f;
    // The highest level the detail textures are built for.
    static constexpr std::int32_t kMaxDetailLevel = 2;

    float Speed = 0.3f;

    static void RegisterComponentType();

    // The disc's brightness at mu = cos(angle between the normal and the eye), relative to its centre.
    static float LimbDarkening(float mu);
    // "Stars/Detail/StarDetail<side><level>" with the level capped at kMaxDetailLevel, two digits.
    static std::string DetailTextureName(char side, std::int32_t lod);
    // The detail scroll after that many seconds at that speed: IEEE remainder, in [-0.5, 0.5].
    static float DetailScroll(double seconds, float speed);

    // The rim's sharpness for a disc of that many pixels on a screen that high: 1, up to 6 filling it.
    static float AAFactor(float pixelSize, int screenHeight);

    // Puts a glow in front of a sphere of that radius at `basePosition`, in the
    // plane of the rim the camera sees, `shift` further towards the camera, and
    // scales it to that rim. Leaves the node alone when the distance is not
    // positive, and logs when the camera is inside the sphere.
    static void PlaceObjectBeforeCamera(Engine::Transform& transformObject, float radius, float shift,
                                        Engine::Vector3 cameraPosition, float cameraDistance,
                                        Engine::Vector3 basePosition);

    void LoadingComplete(std::int32_t lod) override;
    void UpdateMaterial() override;

private:
    // Sets the built detail textures of the level on the material; false when one is missing.
    bool ApplyDetailTextures(std::int32_t lod);

    std::int32_t detailLevel_ = -1;
};

} // namespace Morvane::Sky
