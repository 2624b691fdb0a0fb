#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/BodyEventsLink.h"

namespace Engine {
class Mesh;
class RenderTexture;
class Texture;
} // namespace Engine

namespace Morvane::Sky {

// A star's corona: a few large squares through its centre, turned at random
// once for all coronas, carrying a picture of the corona that is drawn every
// frame into an off-screen square from a ring mesh, a streamer noise and a
// fall-off mask. It fades with its own animation, sorts among the body's
// transparent parts and draws at a corrected distance while the star is
// below 0.015 of the screen height. Main thread only; the render texture is
// borrowed from the pool while enabled.
class CoronaSurface : public BaseSurface {
public:
    std::int32_t Seed = 0;
    std::int32_t PlaneCount = 8;
    float Radius = 1.0f; // half the side of each square, in star radii
    float FadePower = 2.0f;
    float ClipPower = 2.0f;
    std::shared_ptr<Engine::Material> planesMaterial;
    std::shared_ptr<Engine::Mesh> ringMesh;
    std::shared_ptr<Engine::Texture> noiseTexture;
    std::shared_ptr<Engine::Texture> maskTexture;
    std::shared_ptr<Engine::RenderTexture> coronaTexture;
    std::int32_t coronaResolutionIOS = 1024;
    std::int32_t coronaResolutionAndroid = 1024;
    std::shared_ptr<Engine::Material> coronaMaterial;
    MathLib::AnimatedFloat alphaAnim;
    float animationTime = 0.3f;

    static void RegisterComponentType();
    // The squares of every corona: made once, under the seed, leaving the
    // engine's random sequence where it was.
    static std::shared_ptr<Engine::Mesh> PlaneMesh(std::int32_t seed, std::int32_t planeCount, float radius);
    static std::shared_ptr<Engine::Mesh> CreateMesh(std::int32_t seed, std::int32_t planeCount, float radius);
    // Steps round each square's drawn ring.
    static constexpr int kPlaneSteps = 32;
    // The ring the corona picture is drawn from: the limb at `inner` of the
    // square's half side, out to its edge; uv = (angle turn, radius 0..1).
    static std::shared_ptr<Engine::Mesh> DefaultRingMesh(float inner);
    // 256 below quality level 9, else 1024, never above the device's cap.
    std::int32_t StarCoronaResolution() const;

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void Show() override;
    void Hide() override;
    void UpdateMaterial() override;
    void Update() override { UpdateMaterial(); }
    void UpdateTransformation() override {}
    // The squares draw with the body's matrix on their own material.
    void UpdateTransformation(const Engine::Matrix4x4& matrix) override;
    bool IsReady() const override { return true; }
    using BaseSurface::IsReady;
    void UpdateFadeColor(const Engine::Color& fade) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RenderCorona();
    void OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info);
    void OnTransparentSort(std::int32_t order);

    // The fastest drift of the generator's streamers, in turns a second.
    static constexpr double kDriftTurnsPerSecond = 0.002;

private:
    // Whether the picture drawn last still shows the corona at `now`.
    bool PictureStillStands(double now) const;

    BodyEventsLink bodyEvents_;
    std::optional<double> drawnTime_;
    Engine::Color drawnColor_;
};

} // namespace Morvane::Sky
