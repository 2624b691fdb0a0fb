#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
class Material;
class RenderTexture;
} // namespace Engine

namespace Morvane::Sky {

// The glow around the Sun, on the Sun's node: after the observer camera has
// drawn, a hidden camera draws the Sun's screen rectangle again into a small
// mask, the Sun white and whatever hides it (the Moon's globe, the ground)
// black, blurs it and lays it over the picture. Nothing is drawn unless the
// device allows the Sun effect, and only the camera named "ObserverCamera"
// gets it. Main thread only.
class EffectSun : public Engine::Component {
public:
    static constexpr int kMinMaskSide = 64;
    static constexpr const char* kObserverCamera = "ObserverCamera";
    static constexpr const char* kMaskCamera = "MaskCamera";
    // The narrowing of a mask drawing for shaders that carry their own matrix.
    static constexpr const char* kMaskNarrowGlobal = "_SunMaskNarrow";

    int border = 16; // pixels around the Sun's rectangle
    std::string maskShader = "Morvane/SunMask";
    // The replacement's other shaders, one per "RenderType" of what may hide the Sun.
    std::vector<std::string> maskOccluderShaders{"Morvane/SunMaskGround"};
    std::string effectShader = "Morvane/SunEffect";
    int downsample = 2;
    int depthBuffer = 24;
    int blurIterations = 2;
    float blurSize = 0.01f;
    std::shared_ptr<Engine::Material> effectMaterial;
    Engine::Ref<Engine::Camera> maskCamera;
    std::shared_ptr<Engine::RenderTexture> maskTexture;
    bool needUpdateMask = false;
    Engine::Rect effectRect;
    Engine::Ref<Engine::Camera> observerCamera;

    struct MaskSize {
        int width = 0, height = 0;
    };
    // The rectangle's size divided by `downsample`, truncated; both sides 64 when either falls below.
    static MaskSize MaskSizeFor(const Engine::Rect& rect, int downsample);
    static bool DrawsMaskFor(std::string_view cameraNodeName, bool supportSunEffect);
    // The narrowing Sc x Tr that makes the rectangle fill a drawing of the whole view.
    static Engine::Matrix4x4 MaskNarrowing(const Engine::Rect& rect, float pixelWidth, float pixelHeight);
    // The observer's projection narrowed so that the rectangle fills the mask.
    static Engine::Matrix4x4 MaskProjection(const Engine::Rect& rect, float pixelWidth, float pixelHeight,
                                            const Engine::Matrix4x4& projection);
    // The pixels a sphere covers in the camera's view, widened by `border`;
    // none when its centre is behind the camera.
    static std::optional<Engine::Rect> SphereScreenRect(const Engine::Camera& camera, const Engine::Vector3& centre,
                                                        float radius, int border);

    void UpdateMask();
    void Blur(const std::shared_ptr<Engine::RenderTexture>& source);

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    static void RegisterComponentType();

private:
    static bool SunEffectAllowed();
    void AfterCameraDrawn(Engine::Camera& camera);
    void ReleaseMask();

    int listener_ = 0;
    bool maskReady_ = false; // the mask holds this frame's Sun
};

} // namespace Morvane::Sky
