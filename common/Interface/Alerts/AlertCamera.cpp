/*
 * Sets up a camera that sees a single render layer and moves alert nodes onto that layer. Both
 * sides get the index from RegisterLayer, so it does not matter which of them runs first.
 */
#include "common/Interface/Alerts/AlertCamera.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Alerts {

int AlertCamera::RegisterLayer() {
    int layer = Engine::LayerMask::NameToLayer(kLayerName);
    // A layer already bearing the name wins over kLayer, so callers must use the returned index
    // and not the constant.
    if (layer >= 0) return layer;
    Engine::LayerMask::SetLayerName(kLayer, kLayerName);
    return kLayer;
}

void AlertCamera::MoveToAlertLayer(Engine::SceneObject* node) {
    if (!node) return;
    const int ui = Engine::LayerMask::NameToLayer("UI");
    const int alert = RegisterLayer();
    if (node->layer() == ui) node->SetLayer(alert);
    // Children are visited even when their parent was left alone, because an interface part may
    // sit below a node of another layer.
    for (int i = 0; i < node->transform()->childCount(); ++i)
        MoveToAlertLayer(node->transform()->GetChild(i)->sceneObject());
}

AlertCamera* AlertCamera::Create(Engine::SceneObject* parent) {
    auto* node = Engine::SceneObject::Create("AlertCamera", parent);
    return node->AddComponent<AlertCamera>();
}

void AlertCamera::Awake() {
    camera_ = sceneObject()->AddComponent<Engine::Camera>();
    camera_->SetOrthographic(true);
    // Its own depth buffer: the rows drawn before must not hide the alert.
    camera_->SetClearFlags(Engine::CameraClearFlags::Depth);
    camera_->SetDepth(kDepth);
    // The mask has one bit per layer; index 13 gives 1 << 13 = 8192, which shows that layer alone.
    camera_->SetCullingMask(1 << RegisterLayer());
    camera_->SetNearClipPlane(-10000);
    camera_->SetFarClipPlane(10000);
    camera_->allowHDR = false;
    camera_->allowMSAA = false;
    camera_->useOcclusionCulling = false;
    // Sizes and places the camera at once instead of leaving it at its defaults until the first
    // late update.
    LateUpdate();
}

// Centred on the screen at the alerts' own depth, one unit a pixel, as the interface camera.
void AlertCamera::LateUpdate() {
    if (!camera_) return;
    // The orthographic size is half the visible height, so a screen 1920 pixels high needs 960.
    // Reading it every frame keeps the scale right after a rotation or resize.
    camera_->SetOrthographicSize(static_cast<float>(Engine::Screen::height()) / 2);
    auto* t = transform();
    t->SetPosition({0, 0, t->parent() ? t->parent()->position().z : t->position().z});
}

} // namespace Morvane::Interface::Alerts
