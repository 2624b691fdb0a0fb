/*
 * Writes the stored pixel rectangle to the camera on the same object in OnPreCull, does nothing
 * without a camera, and registers rect as a named field.
 */
#include "common/EngineLib/CameraViewPortFix.h"

#include "platform/Rendering/Camera.h"
#include "platform/Scene/ComponentRegistry.h"

namespace Morvane::EngineLib {

void CameraViewPortFix::OnPreCull() {
    if (auto* camera = GetComponent<Engine::Camera>()) camera->SetPixelRect(rect);
}

void CameraViewPortFix::RegisterComponentType() {
    Engine::ComponentRegistry::Register<CameraViewPortFix>("Morvane.EngineLib.CameraViewPortFix")
        .Field("rect", &CameraViewPortFix::rect);
}

} // namespace Morvane::EngineLib
