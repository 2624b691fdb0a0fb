/*
 * Runs one interface frame from the root control: camera first, then input, and layout last, so
 * layout already sees what the input handlers changed.
 */
#include "common/Interface/Controls/BaseInterfaceScript.h"

#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"

namespace Morvane::Noctilo {

void BaseInterfaceScript::Update() {
    // Orthographic size is half the view height: a 1080-pixel screen gives 540, so one world unit
    // covers one pixel.
    if (interfaceCamera) interfaceCamera->SetOrthographicSize(Engine::Screen::height() / 2.0f);
    Interface::MouseManager::Update();
    Interface::HardwareInputManager::Update();
    Layout(nullptr);
}

} // namespace Morvane::Noctilo
