#pragma once
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class Material;
class RenderTexture;
class Shader;
} // namespace Engine

namespace Morvane::Noctilo {

// A stand-alone frosted background: renders a set of cameras into a target a
// `downsample`-th of the screen on each side (at least 1 x 1), blurs it with the
// two passes of its shader and publishes it as "_BluredTargetTexture". Off on
// the lower device tiers. Main thread only.
class BlurScreen : public Engine::Component {
public:
    std::shared_ptr<Engine::RenderTexture> targetTexture;
    std::vector<Engine::Ref<Engine::Camera>> cameras;
    std::vector<Engine::Camera*> camerasToRender;
    int downsample = 6;
    std::shared_ptr<Engine::Shader> effectShader;
    std::unique_ptr<Engine::Material> effectMaterial;
    int blurIterations = 2;
    float blurSize = 0.01f;
    bool prevSupportStarsInBlur = false;

    BlurScreen();
    ~BlurScreen() override;
    static void RegisterComponentType();

    // The target's side for a screen side: side / downsample, never below 1.
    static int TargetSide(int screenSide, int downsample);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply();
    void BuildCameraList();
    void EnsureTarget();
};

} // namespace Morvane::Noctilo
