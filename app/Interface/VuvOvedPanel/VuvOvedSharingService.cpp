#include "app/Interface/VuvOvedPanel/VuvOvedSharingService.h"

#include "common/CaptureScreenshotManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/SharingCardHost.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::VuvOved {

void VuvOvedSharingService::RegisterComponentType() {
    if (Engine::LayerMask::NameToLayer(kLayerName) < 0) Engine::LayerMask::SetLayerName(kLayer, kLayerName);
    Engine::ComponentRegistry::Register<VuvOvedSharingService>("Morvane.Noctilo.VuvOved.VuvOvedSharingService")
        .Field("_camera", &VuvOvedSharingService::_camera)
        .Field("_templates", &VuvOvedSharingService::_templates);
}

void VuvOvedSharingService::Start() {
    // References inside a scene's template are bound after the objects wake.
    if (ServiceInitializer::Instance<ICaptureScreenshotManager>()) return;
    // The manager reads its templates as it wakes: it is filled while inactive.
    auto* node = Engine::SceneObject::Create("CaptureScreenshotManager", sceneObject());
    node->SetActive(false);
    node->SetLayer(kLayer);
    node->AddComponent<Interface::SharingCardHost>();
    manager_ = node->AddComponent<CaptureScreenshotManager>();
    if (_camera) {
        // It draws only when a capture asks, and only the cards.
        _camera->SetEnabled(false);
        _camera->SetCullingMask(1 << kLayer);
        _camera->SetOrthographic(true);
        manager_->sharingCamera = _camera.get();
    }
    manager_->presetTemplates = _templates;
    node->SetActive(true);
    Engine::Ref<CaptureScreenshotManager> self(manager_);
    ServiceInitializer::RegisterInstance<ICaptureScreenshotManager>(manager_, [self] { return bool(self); });
}

void VuvOvedSharingService::OnDestroy() {
    if (manager_) ServiceInitializer::UnregisterInstance<ICaptureScreenshotManager>(manager_);
    manager_ = nullptr;
}

} // namespace Morvane::Noctilo::VuvOved
