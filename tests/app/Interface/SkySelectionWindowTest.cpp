// A click in the window picks the body under it, the wheel then zooms in past the
// 4 degrees that empty sky allows, and Escape clears the pick: SDL events
// through the window's pump, the touch router and the sky input router to the
// selection and the camera. Without a display the test runs itself again under
// a virtual X server.
#include "tests/app/Interface/SdlKeyEvent.h"
#include "tests/app/Objects/Selection/SelectionFixture.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <functional>
#include <map>

#include "app/Interface/SkyInputRouter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "platform/Host/WindowHost.h"
#include "platform/Time/Time.h"

namespace SelectionTest {
namespace {

using Morvane::MathLib::QuaternionD;
using Morvane::Noctilo::SkyViewerScript;

constexpr int kW = 800, kH = 500;

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x, e.button.y = y;
    return e;
}

SDL_Event Key(SDL_Scancode code, bool down) { return TestSupport::KeyEvent(code, down); }

SDL_Event Wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = float(y);
    return e;
}

class Script : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    void Update() override {
        ++frame;
        if (auto it = steps.find(frame); it != steps.end()) it->second();
    }
    int frame = 0;
};

TEST(SkySelectionWindow, AClickPicksABodyTheWheelZoomsOnToItAndEscapeClearsIt) {
    NOCTILO_NEEDS_DISPLAY();
    Engine::Screen::ResetForTests();
    Engine::Screen::SetDpi(100);
    Morvane::Utils::ResetPixelScale();
    Morvane::Interface::MouseManager::ResetForTests();
    Morvane::Interface::HardwareInputManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Sky::DezOdirBase::ResetForTests();
    // Drawn 20 pixels across however small it is.
    Morvane::Sky::SolarObjectExtensions::GetMinAllowablePixelSize = [](const Morvane::Sky::SolarObject*) {
        return 20.0f;
    };
    Morvane::InputCapture::DefaultInputManager live;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live);
    auto navigator = std::make_shared<SkyCameraTest::TurningNavigator>();
    Morvane::Sky::DezOdirBase::Instance().GetNavigator.Set([navigator] { return navigator; });
    Bodies bodies;
    std::shared_ptr<FixedBody> body;
    ObjectPtr afterClick, afterEscape;
    float zoomed = 90, emptyLimit = 0;
    Engine::Time::SetTargetFrameRate(60);
    {
        Engine::Player player;
        auto* viewer = Engine::SceneObject::Create("SkyViewer")->AddComponent<SkyViewerScript>();
        viewer->ClockJd = [] { return SkyCameraTest::kJd0; };
        viewer->NowJd = viewer->ClockJd;
        auto* router = Engine::SceneObject::Create("SkyInput")->AddComponent<Morvane::Noctilo::SkyInputRouter>();
        router->viewer = viewer;
        auto camera = [](const char* name) {
            return Engine::SceneObject::Create(name)->AddComponent<Engine::Camera>();
        };
        auto* selection = Engine::SceneObject::Create("Selection")->AddComponent<SelectionScript>();
        selection->observerCamera = camera("Observer");
        selection->starCamera = camera("Stars");
        selection->hudCamera = camera("Hud");
        selection->skyViewer = viewer;
        selection->objects = &bodies;
        selection->SetConstellationBoundaries(std::make_shared<Morvane::Sky::ConstellationBoundaryCollection>());
        auto* script = Engine::SceneObject::Create("Script")->AddComponent<Script>();
        auto& s = script->steps;
        s[2] = [&] {
            viewer->SetUniversalFieldOfView(90);
            viewer->SetRotation(QuaternionD::LookRotation(navigator->LookRotation(SkyCameraTest::kJd0) *
                                                              Vector3D(0, std::sin(30 * kDeg), -std::cos(30 * kDeg)),
                                                          navigator->Up(SkyCameraTest::kJd0)));
            // A planet one Earth radius large at window pixel (500, 200), 1e5 Earth radii away.
            const double k = viewer->Tan() / (kH / 2.0);
            const Vector3D at =
                (viewer->Rotation() * Vector3D((500 - kW / 2.0) * k, (kH / 2.0 - 200) * k, 1)).normalized();
            body = std::make_shared<FixedBody>(100, at * 1e5, 1.0, SkyObjectType::Planet);
            bodies.bodies.push_back(body);
        };
        s[5] = [] { Push(Button(SDL_MOUSEBUTTONDOWN, 500, 200)); };
        s[6] = [] { Push(Button(SDL_MOUSEBUTTONUP, 500, 200)); };
        s[10] = [&] { afterClick = selection->SelectedObject(); };
        for (int n = 0; n < 10; ++n) s[20 + 10 * n] = [] { Push(Wheel(1)); };
        s[200] = [&] {
            zoomed = viewer->UniversalFieldOfView();
            Push(Key(SDL_SCANCODE_ESCAPE, true));
        };
        s[201] = [] { Push(Key(SDL_SCANCODE_ESCAPE, false)); };
        s[205] = [&] {
            afterEscape = selection->SelectedObject();
            // Wide enough that the camera lets the body go as well.
            viewer->SetUniversalFieldOfView(20);
        };
        for (int n = 0; n < 8; ++n) s[210 + 10 * n] = [] { Push(Wheel(1)); };
        s[330] = [&] { emptyLimit = viewer->UniversalFieldOfView(); };

        Engine::WindowHost::Options o;
        o.width = kW;
        o.height = kH;
        o.maxFrames = 340;
        EXPECT_EQ(Engine::WindowHost::Run(player, o), 340);
        player.Quit();
    }
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(afterClick, body);
    // Ten notches from 90 degrees (a picked planet speeds them up) go far below the 4 degrees of empty sky.
    EXPECT_GT(zoomed, 0.0f);
    EXPECT_LT(zoomed, 2.0 * std::atan(1.0 / 1024) / kDeg);
    EXPECT_EQ(afterEscape, nullptr);
    // With nothing picked the same wheel stops near 4 degrees.
    EXPECT_NEAR(emptyLimit, 4.0, 0.05);

    Morvane::Sky::SolarObjectExtensions::GetMinAllowablePixelSize = {};
    Engine::Time::SetTargetFrameRate(-1);
    Morvane::Interface::MouseManager::ResetForTests();
    Morvane::Interface::HardwareInputManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Sky::DezOdirBase::ResetForTests();
    Morvane::Metrics::Analytics::ResetForTests();
    Engine::Screen::ResetForTests();
    Morvane::Utils::ResetPixelScale();
}

} // namespace
} // namespace SelectionTest
