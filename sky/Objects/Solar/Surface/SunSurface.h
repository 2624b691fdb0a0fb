#pragma once
#include <cstdint>
#include <string>

#include <memory>

#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"

namespace Engine {
class Mesh;
class Texture;
class Transform;
} // namespace Engine

namespace Morvane::Sky {

// The Sun up close: its map under two granulation textures scrolling in
// opposite directions, darkening towards the limb. The detail textures follow
// the globe's level of detail up to level 2; the surface sets them itself from
// the built resources, so a build without them draws the plain map silently.
// A glow, the crown, stands in front of the disc in the plane of the rim the
// camera sees; it fades in while the Sun's light is off (`sunIntensity`).
class SunSurface : public SolidSurface {
public:
    static constexpr float kCrownFade = 0.5f;     // seconds
    static constexpr float kCrownRadius = 0.925f; // of the Sun's radius
    static constexpr float kCrownShift = 0.4f;    // of the Sun's radius, towards the eye
    static constexpr const char* kCrownNode = "Crown";
    static constexpr const char* kCrownShader = "Morvane/SunCrown";
    static inline float sunIntensity = 0.0f;
    // The body that can stand before the Sun: the Moon (planet 31).
    static constexpr std::int32_t kOccluderId = 31;

    Engine::Ref<Engine::Transform> glowTransform;
    MathLib::AnimatedFloat crownVisibility;
    std::shared_ptr<Engine::Texture> gradientTexture;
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

    // The crown's square, in its node's xz plane: the rim at 1, the glow out to kCrownExtent.
    static constexpr float kCrownExtent = 1.8f;
    static std::shared_ptr<Engine::Mesh> CrownMesh();

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void LoadingComplete(std::int32_t lod) override;
    void UpdateMaterial() override;
    void UpdateTransformation() override;
    using SolidSurface::UpdateTransformation;
    void OnWillRenderObject() override;
    void OnEnable() override;

private:
    // Sets the built detail textures of the level on the material; false when one is missing.
    bool ApplyDetailTextures(std::int32_t lod);
    // The crown node of the template ("Crown" under this node), with its glow material.
    void FindCrown();
    // Tells the Sun's shaders where the Moon's globe stands and where the eye is, for this camera.
    void UpdateOccluder(const Engine::Vector3& eye);
    // The crown in front of the disc as seen from that eye (scene position), while it shows.
    void PlaceCrown(const Engine::Vector3& eye);

    std::int32_t detailLevel_ = -1;
    Engine::Ref<BaseBody> occluder_;
    float occluderSearch_ = -1; // when the Moon's body was last looked for, seconds
};

} // namespace Morvane::Sky
