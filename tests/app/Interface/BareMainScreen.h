#pragma once
// The main screen alone over its safe zone, with the app's types and resources and
// the live input, for window runs that need no sky.
#include <cstdlib>

#include "app/Interface/InterfaceScript.h"
#include "app/NoctiloTypes.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Application.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace TestSupport {

// For one window run; what the run registered goes at its end.
struct BareMainScreenRun {
    BareMainScreenRun() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ApplicationExtensions::ResetForTests();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live);
    }
    ~BareMainScreenRun() {
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ApplicationExtensions::ResetForTests();
        Engine::Application::ResetForTests();
    }
    Morvane::InputCapture::DefaultInputManager live;
};

// The main screen over its safe zone, inside a running player.
inline Morvane::Noctilo::InterfaceScript* BareMainScreen() {
    using Morvane::Interface::Control;
    auto* root = Engine::SceneObject::Create("Interface");
    auto* zone = Engine::SceneObject::Create("SafeZone", root)->AddComponent<Control>();
    zone->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* screen = root->AddComponent<Morvane::Noctilo::InterfaceScript>();
    screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    screen->_safeZoneControl = zone;
    return screen;
}

} // namespace TestSupport
