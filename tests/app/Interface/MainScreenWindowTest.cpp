// The main screen's keys in a real window: SDL key events through the window's event
// pump and the platform input. Without a display the test runs itself again under a
// virtual X server.
#include "tests/app/InProcessApp.h"
#include "tests/app/Interface/BareMainScreen.h"
#include "tests/app/Interface/SdlKeyEvent.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/DezOdir.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/InputManagers/DefaultInputManager.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/SkyObject.h"
#include "sky/TimeProvider.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace {

using Morvane::Noctilo::InterfaceScript;

using TestSupport::PushKeyEvent;

using TestSupport::BareMainScreenRun;

// One step of the script per frame, by frame number.
class KeyScript : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    void Update() override {
        if (auto it = steps.find(++frame); it != steps.end()) it->second();
    }
    int frame = 0;
};

// The main screen over its safe zone, and a key script beside it.
KeyScript* BareMainScreenWithScript() {
    TestSupport::BareMainScreen();
    return Engine::SceneObject::Create("Script")->AddComponent<KeyScript>();
}

TEST(MainScreenWindow, EscapeOnTheBareSkyKeepsTheWindowOpenF11GoesFullScreenAndCtrlQQuitsOnceAllowed) {
    NOCTILO_NEEDS_DISPLAY();
    BareMainScreenRun run;
    bool allowQuit = false, quitEarly = true, fullScreen = false;
    Morvane::ApplicationExtensions::AddCanQuitCheck([&] { return allowQuit; });
    int frames = 0;
    {
        Engine::Player player;
        auto* script = BareMainScreenWithScript();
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
}

// Through the window's own events, the panel keys act as their buttons would: Ctrl+F and "/"
// the search, F10 and the menu key the menu, T the time picker.
TEST(MainScreenWindow, ThePanelKeysOpenTheirPanelsThroughTheWindowsEvents) {
    NOCTILO_NEEDS_DISPLAY();
    BareMainScreenRun run;
    int searches = 0, menus = 0, pickers = 0;
    InterfaceScript::Panels() = {};
    InterfaceScript::Panels().OpenSearch = [&] { ++searches; };
    InterfaceScript::Panels().OpenMenu = [&] { ++menus; };
    InterfaceScript::Panels().OpenTimePicker = [&] { ++pickers; };
    {
        Engine::Player player;
        auto* script = BareMainScreenWithScript();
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
}

using StepScript = TestSupport::WindowStepScript;

// The shipped sky in a window, its clock, sensor, share and info keys through the window's own
// events: ] and [ one step of the picker's unit ahead and back, N back to now, S the sensor mode
// on and off (a simulated device, whose lifts are refused), Ctrl+Shift+S a picture to the
// outbox (Escape then puts away the question a first share asks), Return the information on
// the selected Jupiter.
class MainScreenWindowApp : public AppTestSupport::InProcessAppTest {
protected:
    MainScreenWindowApp() : InProcessAppTest("noctilo-main-screen-window-" + std::to_string(getpid())) {
        setenv("NOCTILO_SENSORS", "simulated,lat=51.48,lon=0,azimuth=90,altitude=5", 1);
    }
    ~MainScreenWindowApp() override {
        unsetenv("NOCTILO_SENSORS");
        InterfaceScript::Panels() = {};
    }
};

TEST_F(MainScreenWindowApp, TheClockSensorShareAndInfoKeysActThroughTheWindowsEvents) {
    NOCTILO_NEEDS_DISPLAY();
    namespace fs = std::filesystem;
    using Morvane::Interface::Alerts::AlertManager;
    const fs::path outbox = Engine::Android::StandInSettings::OutboxFolder();
    auto shared = [&outbox] {
        int n = 0;
        std::error_code ignored;
        for (fs::directory_iterator e(outbox, ignored), end; e != end; e.increment(ignored))
            n += e->path().extension() == ".png";
        return n;
    };
    const int sharedBefore = shared();
    double step = 0, ahead = 0, back = 0;
    bool nowAtStart = false, nowAhead = true, nowAgain = false, sensorBefore = true, sensorOn = false,
         sensorOff = false, asked = false, selected = false;
    int sharedAfter = 0, infoFor = -1;
    std::string timedOut;
    {
        Engine::Player player;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("KeyScript");
        Engine::Object::DontDestroyOnLoad(node);
        auto* script = node->AddComponent<StepScript>();
        Morvane::Sky::ITimeProvider* clock = nullptr;
        Morvane::StarSpotter::SpotterSwitcher* sensor = nullptr;
        AlertManager* alerts = nullptr;
        auto free = [] {
            auto* screen = InterfaceScript::Instance();
            return screen && !screen->IsAnyOpenedOrAnimating();
        };
        script->Then(
            "the sky up and free",
            [&] {
                auto* screen = InterfaceScript::Instance();
                return script->frame >= 20 && screen && screen->sky && screen->sky->TimeProvider() && free();
            },
            400,
            [&] {
                auto* screen = InterfaceScript::Instance();
                clock = screen->sky->TimeProvider();
                alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
                sensor = Morvane::ServiceInitializer::Instance<Morvane::StarSpotter::SpotterSwitcher>();
                // Only the key switches: a detected lift is refused, and the mode starts off.
                if (sensor) {
                    auto allowed = sensor->IsAllowedToOn;
                    sensor->IsAllowedToOn = [allowed](bool lift) { return !lift && (!allowed || allowed(lift)); };
                    sensor->On(false);
                }
                step = InterfaceScript::TimeStep[static_cast<size_t>(
                    screen->timePicker ? std::clamp(screen->timePicker->GetSelectedMode(), 0, 4) : 2)];
                nowAtStart = clock->Now();
                ahead = back = clock->Jd();
                // The card opens once the view has flown in; the run ends there.
                auto open = InterfaceScript::Panels().OpenInfoPanel;
                InterfaceScript::Panels().OpenInfoPanel = [&, open](std::shared_ptr<Morvane::Sky::SkyObject> object,
                                                                    const std::string& mission,
                                                                    std::function<void()> completion) {
                    infoFor = object ? object->id() : -1;
                    if (open) open(object, mission, completion);
                    Engine::Application::Quit();
                };
            });
        // The clock's and the sensor's keys act within the frame that reads them.
        script->Press({SDL_SCANCODE_RIGHTBRACKET});
        script->After(4, [&] {
            ahead = clock->Jd() - ahead;
            nowAhead = clock->Now();
        });
        script->Press({SDL_SCANCODE_LEFTBRACKET});
        script->After(4, [&] { back = clock->Jd() - back; });
        script->Press({SDL_SCANCODE_N});
        script->After(4, [&] {
            nowAgain = clock->Now() && std::abs(clock->Jd() - clock->NowJd()) < 1.0 / 1440;
            sensorBefore = sensor && sensor->On();
        });
        script->Press({SDL_SCANCODE_S});
        script->After(4, [&] { sensorOn = sensor && sensor->On(); });
        script->Press({SDL_SCANCODE_S});
        script->After(4, [&] { sensorOff = sensor && !sensor->On(); });
        // The share's key acts only on a free screen; its picture is written at the end of the
        // frame that reads it, and the question a first share asks opens over some frames.
        script->Then("the screen free for the share", free, 120, nullptr);
        script->Press({SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_S});
        script->Then(
            "the shared picture", [&] { return shared() > sharedBefore; }, 60, [&] { sharedAfter = shared(); });
        // The back key reaches a question only once it is open.
        script->Then(
            "the gallery question open", [&] { return alerts && alerts->IsAnyOpened(); }, 120, [&] { asked = true; });
        script->Press({SDL_SCANCODE_ESCAPE});
        script->Then("the question put away", free, 120, [&] {
            if (auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>())
                InterfaceScript::Instance()->SelectObject(objects->SkyObject(Morvane::Sky::SkyObjectType::Planet, 5),
                                                          0);
        });
        script->After(4, [&] { selected = InterfaceScript::Instance()->HasSelection(); });
        script->Press({SDL_SCANCODE_RETURN});
        Engine::WindowHost::Options o;
        o.width = 640;
        o.height = 360;
        o.maxFrames = 900;
        Engine::WindowHost::Run(player, o);
        timedOut = script->timedOut;
        player.Quit();
    }
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_TRUE(nowAtStart);
    EXPECT_NEAR(ahead, step, 1e-4) << "] moved the clock one unit of the picker ahead";
    EXPECT_FALSE(nowAhead) << "and left now";
    EXPECT_NEAR(back, 0, 1e-4) << "[ moved it back";
    EXPECT_TRUE(nowAgain) << "N brought the clock back to now";
    EXPECT_FALSE(sensorBefore);
    EXPECT_TRUE(sensorOn) << "S switched the sensor mode on";
    EXPECT_TRUE(sensorOff) << "and S again off";
    EXPECT_EQ(sharedAfter, sharedBefore + 1) << "Ctrl+Shift+S put one picture in " << outbox;
    EXPECT_TRUE(asked) << "a first share asks about the gallery";
    EXPECT_TRUE(selected);
    EXPECT_EQ(infoFor, 5) << "Return opened Jupiter's information";
}

} // namespace
