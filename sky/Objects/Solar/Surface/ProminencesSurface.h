#pragma once
#include <cstdint>

#include "math/AnimatedFloat.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/BodyEventsLink.h"

namespace Morvane {
class TemplateResourceLoaderObject;
}

namespace Morvane::Sky {

class ProManager;

// A star's prominences: the emitter template, loaded on demand, under this
// node. They show only while the star is large on screen: from a tenth of
// the screen height, at full strength from 0.45 of it. Before the template
// has loaded, frames, will-render records and sorting change nothing.
// Main thread only.
class ProminencesSurface : public BaseSurface {
public:
    static constexpr float kFadeFrom = 0.1f, kFadeSpan = 0.35f; // of the screen height
    static constexpr float kItemsScale = 0.1f;

    std::int32_t RenderQueueOffset = 0;
    ProManager* pro = nullptr;
    TemplateResourceLoaderObject* templateLoader = nullptr;
    bool prominenceShouldBeActive = false;
    MathLib::AnimatedFloat alphaAnim;
    float animationTime = 0.3f;

    static void RegisterComponentType();
    // 0 below a tenth of the screen height, rising linearly to 1 at 0.45.
    static float DistanceFade(float verticalScreenSize);

    void Init(BaseBody* body, std::shared_ptr<ITimeData> time, std::shared_ptr<IViewer> viewer,
              std::shared_ptr<IInfoState> infoState, std::string mainTag) override;
    void ConfigureLoader() override;
    void LoadResources() override;
    void UnloadResources() override;
    void Show() override;
    void Hide() override;
    void UpdateMaterial() override;
    void Update() override;
    void UpdateTransformation() override {}
    // Every arch draws with its own matrix from the body's.
    void UpdateTransformation(const Engine::Matrix4x4& matrix) override;
    bool IsReady() const override;
    using BaseSurface::IsReady;
    void UpdateFadeColor(const Engine::Color& fade) override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadingComplete(std::int32_t lod);
    void OnMainSurfaceWillRender(const BaseBody::WillRenderInfo& info);
    void OnTransparentSort(std::int32_t order);

private:
    BodyEventsLink bodyEvents_;
};

} // namespace Morvane::Sky
