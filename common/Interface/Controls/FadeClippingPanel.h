#pragma once
#include <memory>

#include "common/Interface/Controls/ClippingPanel.h"
#include "platform/Rendering/CameraImageHooks.h"

namespace Engine {
class Material;
class Shader;
} // namespace Engine

namespace Morvane::Interface {

// A clipping panel whose picture fades out towards its edges: its camera
// clears to transparent black and its picture is laid over the screen through
// the fade material, the bands given in points. Without a fade shader the
// picture is copied unchanged.
class FadeClippingPanel : public ClippingPanel, public Engine::IRenderImage {
public:
    std::shared_ptr<Engine::Shader> fadeShader;
    float topFade = 0, bottomFade = 0, leftFade = 0, rightFade = 0;
    bool hasVertical = false, hasHorizontal = false;

    void Awake() override;
    std::shared_ptr<Engine::Material> material();
    void OnRenderImage(const std::shared_ptr<Engine::RenderTexture>& source,
                       const std::shared_ptr<Engine::RenderTexture>& destination) override;

private:
    std::shared_ptr<Engine::Material> m_Material;
};

} // namespace Morvane::Interface
