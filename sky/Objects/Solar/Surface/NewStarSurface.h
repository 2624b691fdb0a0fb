#pragma once
#include <cstdint>

#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseLoadingSurface.h"
#include "sky/Objects/Solar/Surface/BodyEventsLink.h"

namespace Engine {
class Transform;
}

namespace Morvane::Sky {

// A star's disc drawn by an animated shader: three phases of one clock blend
// its activity patterns, its colours come from the star body's spectral type,
// a disc under 1.5 % of the screen height is drawn at a fake distance, and a
// rim glow stands before it for eclipses. It takes its place among the body's
// transparent parts by the body's sort order. Main thread only.
class NewStarSurface : public BaseLoadingSurface {
public:
    static constexpr float kFakeDistanceBelow = 0.015f; // of the screen height
    static constexpr const char* kFakeDistanceKeyword = "FAKE_DISTANCE";

    std::int32_t RenderQueueOffset = 0;
    float Power = 3.0f;
    float Density = 10.0f;
    float AnimationSpeed = 10.0f;
    Engine::Ref<Engine::Transform> eclipseGlowTransform;
    float eclipseGlowAlpha = 0.0f;
    Engine::Vector3 detailColor, detail2Color, activityColor;
    BaseBody::WillRenderInfo info;

    static void RegisterComponentType();

    // "_AnimPhase" at that engine time: two phases half a period apart and the
    // triangle blend between them; it repeats every 0.5 x `animationSpeed` seconds.
    static Engine::Vector4 AnimPhase(double seconds, float animationSpeed);
    // The fake distance for a disc that share of the screen high; none from 1.5 % up.
    static float FakeDistance(float verticalScreenSize);
    // The render queue for the body's transparent order.
    static std::int32_t RenderQueueFor(std::int32_t offset, std::int32_t order);

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void ConfigureLoader() override;
    void LoadingComplete(std::int32_t lod) override;
    void UpdateColors();
    using BaseLoadingSurface::UpdateColors;
    void UpdateMaterial() override;
    void UpdateTransformation() override;
    using BaseLoadingSurface::UpdateTransformation;
    void OnWillRenderObject() override;
    void OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& record);
    void OnTransparentSort(std::int32_t order);
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Material> SharedMaterial() const;
    BodyEventsLink bodyEvents_;
};

} // namespace Morvane::Sky
