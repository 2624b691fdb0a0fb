#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Core/Geometry/Rect.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
} // namespace Engine

namespace Morvane::Noctilo::VuvOved {

// The glow around a bright body in the Vuv Oved pictures: after the named
// camera (the photo's capture camera) has drawn, the body alone is drawn again
// into a small mask, blurred and added over its screen rectangle, so the glow
// is part of the picture. Only where the device allows the Sun effect. Main
// thread, inside rendering.
class VuvOvedBloomEffect : public Engine::Component {
public:
    static void RegisterComponentType();

    int border = 16;
    std::string maskShader = "Morvane/SunMask";
    std::string effectShader = "Morvane/SunEffect";
    int downsample = 2;
    int depthBuffer = 24;
    int blurIterations = 2;
    float blurSize = 0.01f;
    std::string actualCameraName;
    // Additive composite (the engine's blend factor numbers: One).
    float _srcBlend = 1, _dstBlend = 1;

    std::shared_ptr<Engine::Material> effectMaterial;
    Engine::Ref<Engine::Camera> maskCamera;
    std::shared_ptr<Engine::RenderTexture> maskTexture;
    Engine::Rect effectRect;

    void OnEnable() override;
    void OnDisable() override;

    // The composite step for a camera that has just drawn.
    void AfterCameraDrawn(Engine::Camera& camera);
    // Renders and blurs the mask for the camera; false when there is nothing to glow.
    bool UpdateMask(Engine::Camera& camera);
    void Blur(const std::shared_ptr<Engine::RenderTexture>& source);
    // The pixels the renderer's bounds cover in the camera's view, widened and clamped
    // to the view; none when empty.
    static std::optional<Engine::Rect> ScreenRect(const Engine::Camera& camera, const Engine::MeshRenderer& renderer,
                                                  int border);
    Engine::MeshRenderer* Body();

private:
    void ReleaseMask();

    Engine::Ref<Engine::MeshRenderer> _frameMeshRenderer;
    int listener_ = 0;
};

} // namespace Morvane::Noctilo::VuvOved
