/*
 * Keeps a camera's viewport matched to the panel's rectangle. Awake finds or creates the camera
 * and limits it to one layer, and each layout converts the panel to screen pixels and moves the
 * camera to match. The panel is registered with the touch router only while enabled.
 */
#include "common/Interface/Controls/ClippingPanel.h"

#include <cmath>

#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface {

void ClippingPanel::Awake() {
    Control::Awake();
    clippingCamera = sceneObject()->GetComponent<Engine::Camera>();
    // A camera already on the node keeps its own projection, clear flags and depth; the settings
    // after this block apply to both cases.
    if (!clippingCamera) {
        clippingCamera = sceneObject()->AddComponent<Engine::Camera>();
        clippingCamera->SetOrthographic(true);
        clippingCamera->SetClearFlags(Engine::CameraClearFlags::Depth);
        clippingCamera->SetDepth(static_cast<float>(depth));
    }
    int layer = Engine::LayerMask::NameToLayer(layerName);
    // The mask has one bit per layer: layer 8 gives 256. A negative index gives an empty mask, so
    // the camera draws nothing.
    clippingCamera->SetCullingMask(layer >= 0 ? 1 << layer : 0);
    // The negative near plane lets the camera draw content behind its own z position as well as in
    // front.
    clippingCamera->SetNearClipPlane(-10000);
    clippingCamera->SetFarClipPlane(10000);
    clippingCamera->allowHDR = false;
    clippingCamera->allowMSAA = false;
    clippingCamera->useOcclusionCulling = false;
    OnLayout();
}

void ClippingPanel::OnEnable() {
    Control::OnEnable();
    MouseManager::RegisterPanel(this);
}

void ClippingPanel::OnDisable() {
    Control::OnDisable();
    MouseManager::UnregisterPanel(this);
}

void ClippingPanel::OnLayout() {
    if (!clippingCamera) return;
    Engine::Rect r = ScreenClipping(position, size);
    clippingCamera->SetPixelRect(r);
    clippingCamera->SetOrthographicSize(r.height / 2);
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    auto* t = transform();
    Engine::Vector3 p = t->position();
    // Centres the camera on the panel in the interface frame, whose origin is the middle of the
    // screen; z is kept.
    t->SetPosition({r.x + r.width / 2 - W / 2, r.y + r.height / 2 - H / 2, p.z});
}

// On a 1000 by 800 screen, centre (100, -50) and size (-200, 100) give x 500, y 300, width 200 and
// height 100.
Engine::Rect ClippingPanel::ScreenClipping(Engine::Vector2 pos, Engine::Vector2 sz) {
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    float w = std::abs(sz.x), h = std::abs(sz.y);
    return Engine::Rect(pos.x - w / 2 + W / 2, pos.y - h / 2 + H / 2, w, h);
}

} // namespace Morvane::Interface
