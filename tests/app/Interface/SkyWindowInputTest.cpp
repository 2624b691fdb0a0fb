// The desktop's sky controls end to end: SDL events through the window's event
// pump, the platform input, the input-capture service and the touch router to
// the sky input router and the camera. Without a display the test runs itself
// again under a virtual X server.
#include "tests/app/Interface/SdlKeyEvent.h"
#include "tests/app/Objects/Sky/SkyCameraFixture.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <functional>
#include <map>

#include "app/Interface/SkyInputRouter.h"
#include "common/EngineLib/EngineMathEx.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Utils.h"
#include "platform/Host/WindowHost.h"
#include "platform/Time/Time.h"

namespace SkyCameraTest {
namespace {

constexpr int kW = 800, kH = 500;

void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x, e.button.y = y;
    SDL_PushEvent(&e);
}

void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e = TestSupport::KeyEvent(code, down);
    SDL_PushEvent(&e);
}

void PushWheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = float(y);
    SDL_PushEvent(&e);
}

void PushPinch(float dDist) {
    SDL_Event e{};
    e.type = SDL_MULTIGESTURE;
    e.mgesture.type = SDL_MULTIGESTURE;
    e.mgesture.numFingers = 2;
    e.mgesture.x = 0.5f, e.mgesture.y = 0.5f;
    e.mgesture.dDist = dDist;
    SDL_PushEvent(&e);
}

// Runs one step of the script per frame.
class Script : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    void Update() override {
        ++frame;
        if (auto it = steps.find(frame); it != steps.end()) it->second();
    }
    int frame = 0;
};

// Window pixels (y down) as screen pixels from the bottom-left.
Engine::Vector2 Screen(int x, int y) { return Engine::Vector2(float(x), float(kH - 1 - y)); }

TEST(SkyWindowInput, DragsFlicksWheelKeysAndTheBackKeyMoveTheSky) {
    NOCTILO_NEEDS_DISPLAY();
    Engine::Screen::ResetForTests();
    Engine::Screen::SetDpi(100);
    Morvane::Utils::ResetPixelScale();
    Morvane::Interface::MouseManager::ResetForTests();
    Morvane::Interface::HardwareInputManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Sky::DezOdirBase::ResetForTests();
    Morvane::InputCapture::DefaultInputManager live;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&live);
    auto navigator = std::make_shared<TurningNavigator>();
    Morvane::Sky::DezOdirBase::Instance().GetNavigator.Set([navigator] { return navigator; });

    // What the script saw, frame by frame.
    Vector3D pressed;
    Engine::Vector2 released;
    Vector3D settled;
    std::vector<double> flickMouse, flickAzimuth;
    std::map<std::string, float> fields;
    double arrowBefore = 0, arrowAfter = 0, arrowLater = 0;
    bool selection = true;
    int cleared = 0;
    // Frames at the app's pace, so that timed animations take their frames.
    Engine::Time::SetTargetFrameRate(60);
    {
        Engine::Player player;
        auto* viewer = Engine::SceneObject::Create("SkyViewer")->AddComponent<SkyViewerScript>();
        viewer->ClockJd = [] { return kJd0; };
        auto* router = Engine::SceneObject::Create("SkyInput")->AddComponent<Morvane::Noctilo::SkyInputRouter>();
        router->viewer = viewer;
        router->HasSelection = [&] { return selection; };
        router->ClearSelection = [&] {
            selection = false;
            ++cleared;
        };
        auto azimuth = [&] {
            const Vector3D f = QuaternionD::Inverse(navigator->LookRotation(kJd0)) * viewer->Forward();
            return std::atan2(f.x, f.z) / kDeg;
        };
        auto* script = Engine::SceneObject::Create("Script")->AddComponent<Script>();
        auto& s = script->steps;
        s[2] = [&] {
            viewer->SetUniversalFieldOfView(90);
            viewer->SetRotation(QuaternionD::LookRotation(navigator->LookRotation(kJd0) *
                                                              Vector3D(0, std::sin(30 * kDeg), -std::cos(30 * kDeg)),
                                                          navigator->Up(kJd0)));
        };
        // A slow drag that holds still before it is let go.
        s[5] = [] { PushMotion(400, 250); };
        s[6] = [&] {
            pressed = Morvane::EngineMathEx::ScreenToWorldPoint(Vector3D(400, kH - 1 - 250, 1), viewer->Rotation(),
                                                                viewer->Tan())
                          .normalized();
            PushButton(SDL_MOUSEBUTTONDOWN, 400, 250);
        };
        for (int f = 7; f <= 26; ++f) s[f] = [f] { PushMotion(400 + 2 * (f - 6), 250 + 2 * (f - 6)); };
        s[37] = [&] {
            PushButton(SDL_MOUSEBUTTONUP, 440, 290);
            released = Screen(440, 290);
        };
        s[110] = [&] { settled = viewer->WorldToScreenCenteredPoint(pressed); };
        // A flick.
        s[120] = [] { PushMotion(300, 250); };
        s[121] = [] { PushButton(SDL_MOUSEBUTTONDOWN, 300, 250); };
        s[122] = [] { PushMotion(330, 250); };
        s[123] = [] { PushMotion(360, 250); };
        s[124] = [] { PushMotion(390, 250); };
        s[125] = [] { PushButton(SDL_MOUSEBUTTONUP, 390, 250); };
        for (int f = 128; f <= 132; ++f)
            s[f] = [&] {
                flickMouse.push_back(viewer->DeltaMouse().x);
                flickAzimuth.push_back(azimuth());
            };
        // The wheel, +, PageDown and Home.
        s[220] = [] { PushWheel(1); };
        s[270] = [&] {
            fields["wheel"] = viewer->UniversalFieldOfView();
            PushKey(SDL_SCANCODE_EQUALS, true);
        };
        s[271] = [] { PushKey(SDL_SCANCODE_EQUALS, false); };
        s[320] = [&] {
            fields["plus"] = viewer->UniversalFieldOfView();
            PushKey(SDL_SCANCODE_PAGEDOWN, true);
        };
        s[321] = [] { PushKey(SDL_SCANCODE_PAGEDOWN, false); };
        s[370] = [&] {
            fields["pagedown"] = viewer->UniversalFieldOfView();
            PushKey(SDL_SCANCODE_HOME, true);
        };
        s[371] = [] { PushKey(SDL_SCANCODE_HOME, false); };
        // Ctrl+drag spreads two mirrored fingers.
        s[410] = [&] {
            fields["home"] = viewer->UniversalFieldOfView();
            PushKey(SDL_SCANCODE_LCTRL, true);
        };
        s[411] = [] { PushButton(SDL_MOUSEBUTTONDOWN, 400, 250); };
        for (int f = 412; f <= 422; ++f) s[f] = [f] { PushMotion(400 + 15 * (f - 411), 250); };
        s[423] = [] { PushButton(SDL_MOUSEBUTTONUP, 565, 250); };
        s[424] = [] { PushKey(SDL_SCANCODE_LCTRL, false); };
        s[460] = [&] { fields["ctrl"] = viewer->UniversalFieldOfView(); };
        // A touchpad pinch spreading two fingers.
        for (int f = 461; f <= 472; ++f) s[f] = [] { PushPinch(0.02f); };
        s[520] = [&] { fields["pinch"] = viewer->UniversalFieldOfView(); };
        // Zooming on with nothing near stops near 4 degrees.
        for (int f = 521; f <= 540; ++f) s[f] = [] { PushWheel(1); };
        s[660] = [&] { fields["limit"] = viewer->UniversalFieldOfView(); };
        // The arrows pan while held.
        s[661] = [&] { viewer->SetUniversalFieldOfView(60); };
        s[665] = [&] {
            arrowBefore = azimuth();
            PushKey(SDL_SCANCODE_LEFT, true);
        };
        s[685] = [] { PushKey(SDL_SCANCODE_LEFT, false); };
        s[760] = [&] { arrowAfter = azimuth(); };
        s[800] = [&] { arrowLater = azimuth(); };
        // The back key clears the selection.
        s[801] = [] { PushKey(SDL_SCANCODE_ESCAPE, true); };
        s[802] = [] { PushKey(SDL_SCANCODE_ESCAPE, false); };

        Engine::WindowHost::Options o;
        o.width = kW;
        o.height = kH;
        o.maxFrames = 820;
        EXPECT_EQ(Engine::WindowHost::Run(player, o), 820);
        player.Quit();
    }

    // The point under the press ends under the release, once the view has settled.
    const Engine::Vector2 want(released.x - kW / 2.0f, released.y - kH / 2.0f);
    EXPECT_GT(settled.z, 0);
    EXPECT_NEAR(settled.x, want.x, 2.0);
    EXPECT_NEAR(settled.y, want.y, 2.0);
    // The flick turns on after release, its speed falling by 0.9 a frame.
    ASSERT_EQ(flickMouse.size(), 5u);
    EXPECT_GT(flickMouse[0], 1.0);
    for (size_t i = 1; i < flickMouse.size(); ++i) {
        EXPECT_NEAR(flickMouse[i], 0.9 * flickMouse[i - 1], 1e-6 * flickMouse[0]) << i;
        EXPECT_GT(std::fabs(MathEx::toPI((flickAzimuth[i] - flickAzimuth[i - 1]) * kDeg)), 1e-4) << i;
    }
    // One notch or key halves the tangent; PageDown doubles it; Home is 90 degrees again.
    auto field = [](double tan) { return 2.0 * std::atan(tan) / kDeg; };
    EXPECT_NEAR(fields["wheel"], field(0.5), 0.05);
    EXPECT_NEAR(fields["plus"], field(0.25), 0.05);
    EXPECT_NEAR(fields["pagedown"], field(0.5), 0.05);
    EXPECT_NEAR(fields["home"], 90.0, 0.01);
    EXPECT_LT(fields["ctrl"], 60.0);
    EXPECT_LT(fields["pinch"], fields["ctrl"] * 0.8);
    EXPECT_NEAR(fields["limit"], 4.0, 0.01);
    // Held left, the view turned; let go, it stays.
    EXPECT_GT(std::fabs(MathEx::toPI((arrowAfter - arrowBefore) * kDeg)), 2 * kDeg);
    EXPECT_NEAR(arrowLater, arrowAfter, 1e-3);
    EXPECT_EQ(cleared, 1);

    Engine::Time::SetTargetFrameRate(-1);
    Morvane::Interface::MouseManager::ResetForTests();
    Morvane::Interface::HardwareInputManager::ResetForTests();
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Sky::DezOdirBase::ResetForTests();
    Engine::Screen::ResetForTests();
    Morvane::Utils::ResetPixelScale();
}

} // namespace
} // namespace SkyCameraTest
