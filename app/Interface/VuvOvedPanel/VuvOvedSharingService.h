#pragma once
#include <memory>
#include <vector>

#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Camera;
class Template;
} // namespace Engine

namespace Morvane {
class CaptureScreenshotManager;
}

namespace Morvane::Noctilo::VuvOved {

// Puts the screenshot capture service in the scene: a manager with the card
// host on the sharing layer, drawn only by `_camera`, serving `_templates`,
// registered as the capture service while it lives.
class VuvOvedSharingService : public Engine::Component {
public:
    static constexpr int kLayer = 26;
    static constexpr const char* kLayerName = "Sharing";

    Engine::Ref<Engine::Camera> _camera;
    std::vector<std::shared_ptr<const Engine::Template>> _templates;

    void Start() override;
    void OnDestroy() override;
    CaptureScreenshotManager* Manager() const { return manager_; }

    static void RegisterComponentType();

private:
    CaptureScreenshotManager* manager_ = nullptr;
};

} // namespace Morvane::Noctilo::VuvOved
