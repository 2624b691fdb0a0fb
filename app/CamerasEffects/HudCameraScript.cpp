/*
 * Sets the camera's orthographic size, which is half the visible height, to half the screen height
 * every frame: 1080 pixels give 540, and a resize needs no event.
 */
#include "app/CamerasEffects/HudCameraScript.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::Noctilo {

void HudCameraScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<HudCameraScript>("Morvane.Noctilo.HudCameraScript")
        .Field("hudCamera", &HudCameraScript::hudCamera);
}

void HudCameraScript::Update() {
    if (hudCamera) hudCamera->SetOrthographicSize(static_cast<float>(Engine::Screen::height()) / 2.0f);
}

} // namespace Morvane::Noctilo
