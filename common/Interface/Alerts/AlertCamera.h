#pragma once
#include "platform/Scene/Component.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Morvane::Interface::Alerts {

// Draws the alerts' render layer through a full-screen camera of its own,
// after the lists' clipping cameras and before the drums' camera, so an open
// alert and its dimming backdrop cover every list row. Main thread.
class AlertCamera : public Engine::Component {
public:
    static constexpr int kLayer = 13;
    static constexpr const char* kLayerName = "Alert";
    // Above the lists' clipping cameras (50), below the drums' camera (60).
    static constexpr float kDepth = 55;

    // Names the alerts' layer once; returns its index.
    static int RegisterLayer();
    // Moves the interface parts of an alert onto the alerts' layer; parts on
    // layers of their own (the drums) stay there.
    static void MoveToAlertLayer(Engine::SceneObject* node);
    // A camera node for the alerts under `parent`.
    static AlertCamera* Create(Engine::SceneObject* parent);

    Engine::Camera* Camera() const { return camera_; }

    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Camera* camera_ = nullptr;
};

} // namespace Morvane::Interface::Alerts
