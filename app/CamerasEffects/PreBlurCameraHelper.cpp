/*
 * Lends the cameras on its panels to the SkyBlendManager while enabled and takes them back when
 * disabled. Both directions share one walk over the panels, which passes over empty references and
 * nodes without a camera.
 */
#include "app/CamerasEffects/PreBlurCameraHelper.h"

#include "app/CamerasEffects/SkyBlendManager.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo {

void PreBlurCameraHelper::RegisterComponentType() {
    Engine::ComponentRegistry::Register<PreBlurCameraHelper>("Morvane.Noctilo.PreBlurCameraHelper")
        .Field("clippingPanels", &PreBlurCameraHelper::clippingPanels);
}

namespace {

// Each camera on the nodes of the panels, with the compositing there to take it.
template <class F>
void ForEachPanelCamera(const std::vector<Engine::Ref<Engine::SceneObject>>& panels, F&& f) {
    // Looked up on each call rather than kept, because the manager clears its instance when
    // destroyed; disabling after that simply does nothing.
    auto* manager = SkyBlendManager::Instance();
    if (!manager) return;
    for (auto& panel : panels)
        if (panel)
            if (auto* camera = panel->GetComponent<Engine::Camera>()) f(*manager, camera);
}

} // namespace

void PreBlurCameraHelper::OnEnable() {
    ForEachPanelCamera(clippingPanels, [](SkyBlendManager& m, Engine::Camera* c) { m.AddPreBlurCamera(c); });
}

void PreBlurCameraHelper::OnDisable() {
    ForEachPanelCamera(clippingPanels, [](SkyBlendManager& m, Engine::Camera* c) { m.RemovePreBlurCamera(c); });
}

} // namespace Morvane::Noctilo
