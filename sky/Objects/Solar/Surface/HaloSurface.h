#pragma once
#include <memory>

#include "math/AnimatedFloat.h"
#include "platform/Core/Geometry/Color.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/BodyEventsLink.h"

namespace Engine {
class Mesh;
class Texture;
} // namespace Engine

namespace Morvane::Sky {

// A soft glow on one camera-facing square shared by every halo. It fades with
// its own animation, sorts among the body's transparent parts, and draws at a
// corrected distance while the body is below 0.015 of the screen height.
class HaloSurface : public BaseSurface {
public:
    static constexpr float kFakeDistanceScreen = 0.015f;

    std::shared_ptr<Engine::Texture> texture;
    std::shared_ptr<Engine::Material> planesMaterial;
    Engine::Color color = Engine::Color(1, 1, 1, 1);
    float Radius = 2.0f;
    MathLib::AnimatedFloat alphaAnim;
    float animationTime = 0.3f;

    static void RegisterComponentType();
    // One square of half-side radius for all halos, made on first use.
    static std::shared_ptr<Engine::Mesh> PlaneMesh(float radius);

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void Show() override;
    void Hide() override;
    void UpdateMaterial() override;
    void Update() override { UpdateMaterial(); }
    void UpdateTransformation() override {}
    using BaseSurface::UpdateTransformation;
    bool IsReady() const override { return true; }
    using BaseSurface::IsReady;
    void UpdateFadeColor(const Engine::Color& fade) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info);
    void OnTransparentSort(std::int32_t order);

private:
    void ApplyOwnKeywords();

    BodyEventsLink bodyEvents_;
};

} // namespace Morvane::Sky
