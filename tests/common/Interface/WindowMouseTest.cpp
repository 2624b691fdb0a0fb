// The real window path: SDL mouse events through the platform input, the
// input-capture service and the touch router to the controls. Without a
// display the test runs itself again under a virtual X server.
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <string>

#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/Controls/Button.h"
#include "platform/Host/WindowHost.h"
#include "platform/Rendering/Camera.h"

namespace {

using namespace Morvane::Interface;

constexpr int W = 200, H = 100;

// Follows the finger: what a scrolled list in a clip panel does.
class Dragged : public Control {
public:
    Engine::Vector2 moved;
    bool IsScrollable() override { return true; }
    void OnMove(Engine::Vector2, Engine::Vector2 delta) override {
        moved = moved + delta;
        BorderMin = BorderMin + delta * 2.0f; // centred: the border pair moves it by half
    }
};

// Sends a scripted mouse, one step per frame, in window pixels from the top-left.
class MouseScript : public Engine::Component {
public:
    void Update() override {
        ++frame;
        auto button = [](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            e.button.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x, e.button.y = y;
            SDL_PushEvent(&e);
        };
        auto motion = [](int x, int y) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = x, e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
            SDL_PushEvent(&e);
        };
        // The button covers window pixels 10..50 x 40..60; the panel 100..190 x 10..90.
        switch (frame) {
        case 3: motion(30, 50); break;
        case 4: button(SDL_MOUSEBUTTONDOWN, 30, 50); break;
        case 6: button(SDL_MOUSEBUTTONUP, 30, 50); break;
        case 8: motion(140, 50); break;
        case 9: button(SDL_MOUSEBUTTONDOWN, 140, 50); break;
        case 10: motion(150, 50); break;
        case 11: motion(170, 40); break;
        case 12: motion(180, 30); break;
        case 13: button(SDL_MOUSEBUTTONUP, 180, 30); break;
        default: break;
        }
    }
    int frame = 0;
};

TEST(WindowMouse, PressesAButtonAndDragsInAClippingPanel) {
    NOCTILO_NEEDS_DISPLAY();
    Engine::Screen::ResetForTests();
    Engine::Screen::SetDpi(100);
    Morvane::Utils::ResetPixelScale();
    MouseManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::InputCapture::DefaultInputManager live;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live);
    {
        Engine::Player player;
        auto* camNode = Engine::SceneObject::Create("InterfaceCamera");
        auto* cam = camNode->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetCullingMask(~(1 << 9));
        camNode->AddComponent<MouseScript>();

        auto* root = Engine::SceneObject::Create("Root")->AddComponent<Morvane::Noctilo::BaseInterfaceScript>();
        root->forcedScale = 1;
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        root->interfaceCamera = cam;

        auto* buttonNode = Engine::SceneObject::Create("Ok", root->sceneObject());
        auto* button = buttonNode->AddComponent<Button>();
        button->forcedScale = 1;
        button->DesignSize = {40, 20};
        button->BorderMin = {-140, 0}; // centre (-70, 0): window x 10..50
        button->MouseControl(true);
        std::vector<std::string> events;
        button->OnButtonDown.Subscribe([&](Button*) { events.push_back("down"); });
        button->OnButtonClick.Subscribe([&](Button*) { events.push_back("click"); });
        button->OnButtonUp.Subscribe([&](Button*) { events.push_back("up"); });

        Engine::LayerMask::SetLayerName(9, "List");
        auto* clipNode = Engine::SceneObject::Create("Clip", root->sceneObject());
        auto* clip = clipNode->AddComponent<ClippingPanel>();
        clip->forcedScale = 1;
        clip->DesignSize = {90, 80};
        clip->BorderMin = {90, 0}; // centre (45, 0): window x 100..190
        auto* listNode = Engine::SceneObject::Create("List", clipNode);
        listNode->SetLayer(9);
        auto* list = listNode->AddComponent<Dragged>();
        list->forcedScale = 1;
        list->DesignSize = {90, 200};
        list->MouseControl(true);

        Engine::WindowHost::Options o;
        o.width = W;
        o.height = H;
        o.maxFrames = 16;
        int frames = Engine::WindowHost::Run(player, o);
        EXPECT_EQ(frames, 16);
        EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up"}));
        // 40 px right and 20 px up (window y grows downwards), past the click limit.
        EXPECT_NEAR(list->moved.x, 40, 0.5f);
        EXPECT_NEAR(list->moved.y, 20, 0.5f);
        EXPECT_NEAR(list->get_position().x, 45 + 40, 0.5f);
        player.Quit();
    }
    Engine::LayerMask::ResetNames();
    MouseManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Engine::Screen::ResetForTests();
    Morvane::Utils::ResetPixelScale();
}

} // namespace
