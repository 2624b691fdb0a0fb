#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/NewInput.h"
#include "platform/Core/Application.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Input/InputDevices.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Sensors/SimulatedDevice.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"
#include "tests/common/LogCapture.h"
#include "tests/support/XvfbDisplay.h"

using namespace Morvane::StarSpotter;

namespace {

constexpr double kDeg = 0.017453292519943295;

// What the sky scene does with the front each frame, and a user's hand on
// the mouse and keyboard: SDL events queued for the host's next frame.
class ScriptedUser : public Engine::Component {
public:
    std::function<void(int frame)> script;
    ARGyroCompass* front = nullptr;
    SpotterSwitcher* switcher = nullptr;
    int frame = 0;

    void Start() override { front->Start(); }
    void Update() override {
        if (switcher->IsAvailable()) front->Update(11.6, 48.1, 500, switcher->On(), false, 60);
        script(frame++);
    }
};

void Push(SDL_Event e) { SDL_PushEvent(&e); }
void Button(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 640;
    e.button.y = 360;
    Push(e);
}
void Motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_RMASK;
    e.motion.x = 640;
    e.motion.y = 360;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
}
void Key(bool down, SDL_Scancode code, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    Push(e);
}

double Azimuth(const Morvane::MathLib::QuaternionD& q) {
    Morvane::MathLib::Vector3D v = q * Morvane::MathLib::Vector3D(0, 0, 1);
    return std::atan2(v.x, v.z) / kDeg;
}
double Altitude(const Morvane::MathLib::QuaternionD& q) {
    return std::asin((q * Morvane::MathLib::Vector3D(0, 0, 1)).y) / kDeg;
}

} // namespace

// A new user on the desktop with NOCTILO_SENSORS=simulated, in a real window
// on a display of the test's own: the right-button drag turns the device and
// the front follows it; L lifts it and the mode goes on by itself.
TEST(SensorModeWindow, DragTurnsTheViewAndLiftingSwitchesTheModeOn) {
    TestSupport::XvfbDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no Xvfb";
    setenv("DISPLAY", display.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("NOCTILO_SENSORS", "simulated,lat=48.1,lon=11.6,alt=500,azimuth=0,altitude=10", 1);
    Morvane::InputWrapper::ResetForTests();
    Engine::InputDevices::Current().Reset();
    TestSupport::LogCapture log;

    auto owned = std::make_shared<ARGyroCompass>();
    Morvane::ServiceInitializer::RegisterInstance(owned);
    ARGyroCompass* front = owned.get();
    struct Seen {
        double azimuthBefore = NAN, altitudeBefore = NAN, azimuthAfter = NAN, altitudeAfter = NAN;
        int onAt = -1;
        int liftedAt = -1;
    } seen;
    {
        Engine::Player player;
        auto* node = Engine::SceneObject::Create("Sky");
        auto* switcher = node->AddComponent<SpotterSwitcher>();
        auto* user = node->AddComponent<ScriptedUser>();
        user->front = front;
        user->switcher = switcher;
        // In real time, as the host runs frames as fast as it may.
        int dragStart = -1;
        int& lifted = seen.liftedAt;
        user->script = [&](int f) {
            float t = Engine::Time::realtimeSinceStartup();
            if (dragStart < 0 && t > 1.0f) {
                dragStart = f;
                seen.azimuthBefore = Azimuth(front->OutputRotation());
                seen.altitudeBefore = Altitude(front->OutputRotation());
                Button(true);
            }
            // 20 frames of 8 px right and 2 px down: 40 degrees of azimuth, 10 down to the horizon.
            if (dragStart >= 0 && f > dragStart && f <= dragStart + 20) Motion(8, 2);
            if (dragStart >= 0 && f == dragStart + 21) Button(false);
            if (lifted < 0 && t > 2.5f) {
                lifted = f;
                seen.azimuthAfter = Azimuth(front->OutputRotation());
                seen.altitudeAfter = Altitude(front->OutputRotation());
                Key(true, SDL_SCANCODE_L, SDLK_l);
            }
            if (lifted >= 0 && f == lifted + 1) Key(false, SDL_SCANCODE_L, SDLK_l);
            if (seen.onAt < 0 && switcher->On()) seen.onAt = f;
            if (t > 6.0f || (seen.onAt >= 0 && f > seen.onAt + 5)) Engine::Application::Quit();
        };
        // As the app runs once loaded; the 120 lift samples span 2 s at this rate.
        Engine::Application::SetTargetFrameRate(60);
        Engine::WindowHost::Options o;
        o.maxFrames = 100000;
        int frames = Engine::WindowHost::Run(player, o);
        if (frames < 0) {
            Morvane::ServiceInitializer::ClearAll();
            GTEST_SKIP() << "no OpenGL 4.5 window on the virtual display";
        }
        player.Quit();
    }
    Morvane::ServiceInitializer::ClearAll();
    unsetenv("NOCTILO_SENSORS");
    Engine::SimulatedDevice::Current().Configure("");
    Engine::SimulatedDevice::Current().PublishSupport();

    EXPECT_NEAR(std::remainder(seen.azimuthBefore, 360.0), 0.0, 0.5);
    EXPECT_NEAR(seen.altitudeBefore, 10.0, 0.5);
    EXPECT_NEAR(std::remainder(seen.azimuthAfter - 40.0, 360.0), 0.0, 0.5);
    EXPECT_NEAR(seen.altitudeAfter, 0.0, 0.5);
    ASSERT_GE(seen.liftedAt, 0);
    EXPECT_GT(seen.onAt, seen.liftedAt) << "the lift did not switch the mode on";
    EXPECT_EQ(log.CountStartingWith("SpotterSwitcher.On = True"), 1u);
}
