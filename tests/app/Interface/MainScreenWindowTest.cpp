// The main screen's keys in a real window: SDL key events through the window's event
// pump and the platform input. Without a display the test runs itself again under a
// virtual X server.
#include "tests/app/Interface/SdlKeyEvent.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/NoctiloTypes.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Application.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::InterfaceScript;

void PushKeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e = TestSupport::KeyEvent(code, down);
    SDL_PushEvent(&e);
}

// One step of the script per frame, by frame number.
class KeyScript : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    void Update() override {
        if (auto it = steps.find(++frame); it != steps.end()) it->second();
    }
    int frame = 0;
};

TEST(MainScreenWindow, EscapeOnTheBareSkyKeepsTheWindowOpenF11GoesFullScreenAndCtrlQQuitsOnceAllowed) {
    NOCTILO_NEEDS_DISPLAY();
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    Engine::Template::ClearCache();
    Morvane::Noctilo::NoctiloTypes::Register();
    Morvane::Interface::MouseManager::ResetForTests();
    Morvane::Interface::HardwareInputManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::ApplicationExtensions::ResetForTests();
    Morvane::InputCapture::DefaultInputManager live;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live);
    bool allowQuit = false, quitEarly = true, fullScreen = false;
    Morvane::ApplicationExtensions::AddCanQuitCheck([&] { return allowQuit; });
    int frames = 0;
    {
        Engine::Player player;
        auto* root = Engine::SceneObject::Create("Interface");
        auto* zone = Engine::SceneObject::Create("SafeZone", root)->AddComponent<Control>();
        zone->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = zone;
        auto* script = Engine::SceneObject::Create("Script")->AddComponent<KeyScript>();
        auto& s = script->steps;
        s[10] = [] { PushKeyEvent(SDL_SCANCODE_ESCAPE, true); };
        s[11] = [] { PushKeyEvent(SDL_SCANCODE_ESCAPE, false); };
        s[20] = [] { PushKeyEvent(SDL_SCANCODE_F11, true); };
        s[21] = [] { PushKeyEvent(SDL_SCANCODE_F11, false); };
        s[30] = [] {
            PushKeyEvent(SDL_SCANCODE_LCTRL, true);
            PushKeyEvent(SDL_SCANCODE_Q, true);
        };
        s[31] = [] {
            PushKeyEvent(SDL_SCANCODE_Q, false);
            PushKeyEvent(SDL_SCANCODE_LCTRL, false);
        };
        s[40] = [&] {
            quitEarly = Engine::Application::isQuitRequested();
            fullScreen = Engine::WindowHost::IsFullScreen();
            allowQuit = true;
        };
        s[45] = s[30];
        s[46] = s[31];
        Engine::WindowHost::Options o;
        o.width = 640;
        o.height = 400;
        o.maxFrames = 200;
        frames = Engine::WindowHost::Run(player, o);
    }
    EXPECT_FALSE(quitEarly) << "Escape on the bare sky or a refused Ctrl+Q closed the window";
    EXPECT_TRUE(fullScreen);
    EXPECT_GT(frames, 45);
    EXPECT_LT(frames, 200) << "Ctrl+Q did not quit once the checks agreed";
    Morvane::ServiceInitializer::ClearAll();
    Morvane::ApplicationExtensions::ResetForTests();
    Engine::Application::ResetForTests();
}

// Through the window's own events, the panel keys act as their buttons would: Ctrl+F and "/"
// the search, F10 and the menu key the menu, T the time picker.
TEST(MainScreenWindow, ThePanelKeysOpenTheirPanelsThroughTheWindowsEvents) {
    NOCTILO_NEEDS_DISPLAY();
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    Engine::Template::ClearCache();
    Morvane::Noctilo::NoctiloTypes::Register();
    Morvane::Interface::MouseManager::ResetForTests();
    Morvane::Interface::HardwareInputManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::ApplicationExtensions::ResetForTests();
    Morvane::InputCapture::DefaultInputManager live;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live);
    int searches = 0, menus = 0, pickers = 0;
    InterfaceScript::Panels() = {};
    InterfaceScript::Panels().OpenSearch = [&] { ++searches; };
    InterfaceScript::Panels().OpenMenu = [&] { ++menus; };
    InterfaceScript::Panels().OpenTimePicker = [&] { ++pickers; };
    {
        Engine::Player player;
        auto* root = Engine::SceneObject::Create("Interface");
        auto* zone = Engine::SceneObject::Create("SafeZone", root)->AddComponent<Control>();
        zone->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        auto* screen = root->AddComponent<InterfaceScript>();
        screen->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        screen->_safeZoneControl = zone;
        auto* script = Engine::SceneObject::Create("Script")->AddComponent<KeyScript>();
        auto& s = script->steps;
        // A key a few frames apart, each pressed and let go.
        const std::vector<std::vector<SDL_Scancode>> keys = {{SDL_SCANCODE_LCTRL, SDL_SCANCODE_F},
                                                             {SDL_SCANCODE_SLASH},
                                                             {SDL_SCANCODE_F10},
                                                             {SDL_SCANCODE_APPLICATION},
                                                             {SDL_SCANCODE_T}};
        int frame = 20;
        for (const auto& chord : keys) {
            s[frame] = [chord] {
                for (SDL_Scancode k : chord) PushKeyEvent(k, true);
            };
            s[frame + 1] = [chord] {
                for (auto k = chord.rbegin(); k != chord.rend(); ++k) PushKeyEvent(*k, false);
            };
            frame += 4;
        }
        s[frame + 2] = [] { Engine::Application::Quit(); };
        Engine::WindowHost::Options o;
        o.width = 640;
        o.height = 400;
        o.maxFrames = 120;
        Engine::WindowHost::Run(player, o);
    }
    EXPECT_EQ(searches, 2);
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(pickers, 1);
    InterfaceScript::Panels() = {};
    Morvane::ServiceInitializer::ClearAll();
    Morvane::ApplicationExtensions::ResetForTests();
    Engine::Application::ResetForTests();
}

} // namespace
