// The shipped app in a real window: Shift+T opens the date and time drums as a
// panel and Shift+L the latitude and longitude drums; a tap on the row under a
// drum's middle turns it one step, and the panel's OK sets the sky clock (out of
// now mode) or the place, and closes. Real SDL events; pictures are kept.
#include "tests/app/InProcessApp.h"
#include "tests/app/WindowPicture.h"
#include "tests/app/WindowStepScript.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/Interface/Alerts/NXDrumTimePicker.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "app/Interface/Location/LocationPickView.h"
#include "app/Interface/Location/NewLocationPickView.h"
#include "app/Interface/TimeMachine/NewTimePickView.h"
#include "astronomy/AstroDate.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "tests/app/Interface/WindowPanels.h"

namespace {

using AppTestSupport::Navigation;
using AppTestSupport::ScreenCentre;
using Morvane::Interface::Alerts::TextDrum;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Menu::NewLocationPickView;
using Morvane::Noctilo::Menu::NewTimePickView;
using TestSupport::WindowStepScript;

constexpr int kW = 1024, kH = 640;

// A missing navigation counts as not settled, so waits that start before the services exist simply
// go on.
bool Settled() { return Navigation() && !Navigation()->IsTransitInProgress(); }

// Polled from the first frames on, so each pointer is tested before use. The sky is free once the
// screen has its sky and viewer, no panel is open or moving, and navigation is at rest.
bool SkyFree() {
    auto* screen = InterfaceScript::Instance();
    return screen && screen->sky && screen->viewer && !screen->IsAnyOpenedOrAnimating() && Settled();
}

// Null both when there is no navigation yet and when the top panel is of another type, so the
// result also tells whether P is the panel on top.
template <class P>
P* Top() {
    auto* navigation = Navigation();
    return navigation ? dynamic_cast<P*>(navigation->TopPanel()) : nullptr;
}

// The middle of the row just under a drum's middle row.
Engine::Vector2 RowBelow(TextDrum* drum) {
    // Screen y grows upward here, so going down a row subtracts. The row height is in points and
    // the centre in pixels, hence the scale.
    const auto c = ScreenCentre(drum);
    return {c.x, c.y - drum->ItemHeightPoints() * drum->PixelScale()};
}

// A null drum is never at rest. The drum getters return null until their panel is open, and the
// waits rely on that.
bool Resting(TextDrum* drum) { return drum && !drum->IsScrolling() && !drum->IsMoving(); }

class PickPanelsWindow : public AppTestSupport::InProcessAppTest {
protected:
    // The process id keeps names apart when several runs go on at once.
    PickPanelsWindow() : InProcessAppTest("noctilo-pick-panels-" + std::to_string(getpid())) {}

    // Opens the panel with `key` (Shift held), taps `drum` a row down, keeps a picture, then OK.
    std::string Run(SDL_Scancode key, const std::function<bool()>& open, const std::function<TextDrum*()>& drum,
                    const std::function<Morvane::Interface::Button*()>& ok, const std::string& picture,
                    const std::function<void()>& before, const std::function<void()>& picked) {
        Engine::Player player;
        EXPECT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto* node = Engine::SceneObject::Create("PickPanelsScript");
        // The script has to outlive scene changes, since it drives the run from start to end.
        Engine::Object::DontDestroyOnLoad(node);
        // The steps are set down first and played by RunToTheEnd. Their lambdas hold references to
        // this method's parameters, so the script must finish before Run returns.
        auto* s = node->AddComponent<WindowStepScript>();
        s->Then(
            "the sky up and free", [s] { return s->frame >= 20 && SkyFree(); }, 600, nullptr);
        s->Press({SDL_SCANCODE_LSHIFT, key});
        // open() is tested first, and the drum must also be at rest, so `before` reads the values
        // the panel opened with, ahead of the tap.
        s->Then(
            "the panel open", [&] { return open() && Settled() && Resting(drum()); }, 600, before);
        // The target is worked out when the click is played, because the drum does not exist yet
        // while the steps are being set down.
        s->Click([&] { return RowBelow(drum()); });
        s->Then(
            "the drum turned and at rest", [&] { return Resting(drum()); }, 300, nullptr);
        s->After(10, [&] { TestSupport::KeepPicture(TestSupport::CaptureWindow(), picture); });
        s->Click([&] { return ScreenCentre(ok()); });
        // `picked` runs after the panel has gone, so it reads what OK left in the services and not
        // what the drums show.
        s->Then(
            "the panel closed", [&] { return !open() && Settled(); }, 600, picked);
        // The text names the step that was waited for too long and is empty when the script got
        // through. It is kept so that the player can quit first.
        std::string timedOut = s->RunToTheEnd(player, kW, kH, 3000);
        player.Quit();
        return timedOut;
    }
};

TEST_F(PickPanelsWindow, ShiftTOpensTheTimeDrumsAndOkSetsTheClockToTheTurnedYear) {
    NOCTILO_NEEDS_DISPLAY();
    // Null until the panel is on top and fully opened, so this one lambda serves as the open check
    // and as the way to the drums.
    auto view = [] {
        auto* panel = Top<NewTimePickView>();
        return panel && panel->IsOpened() ? panel->timepickView.get() : nullptr;
    };
    Morvane::Interface::Alerts::DrumTimePicker::PickedTime shown{};
    Morvane::Interface::Alerts::DrumTimePicker::PickedTime clockShown{};
    // Both flags start at the failing value, so a callback that never ran cannot pass for a good
    // result.
    bool nxDrums = false, nowAfter = true;
    Morvane::Interface::Alerts::DrumTimePicker::PickedTime after{};
    const std::string timedOut = Run(
        SDL_SCANCODE_T, [&] { return view() != nullptr; },
        [&]() -> TextDrum* { return view() && view()->timePicker ? view()->timePicker->Year : nullptr; },
        [&] { return view()->confirmButton; }, "time-pick-panel",
        [&] {
            nxDrums = dynamic_cast<Morvane::Noctilo::Alerts::NXDrumTimePicker*>(view()->timePicker) != nullptr;
            shown = view()->timePicker->Time();
            auto* clock = Morvane::ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>();
            // The Julian date is turned into calendar fields in the clock's own time zone. Seconds
            // are dropped, as the drums go down to minutes only.
            const Morvane::Astronomy::AstroDate was(clock->Jd(), clock->TimeZone());
            clockShown = {was.year, was.month, was.day, was.hour, was.minute};
        },
        [&] {
            auto* clock = Morvane::ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>();
            const Morvane::Astronomy::AstroDate local(clock->Jd(), clock->TimeZone());
            after = {local.year, local.month, local.day, local.hour, local.minute};
            nowAfter = clock->Now();
        });
    // Comes first because after a timeout the callbacks may not have run, and the values below
    // would still be their defaults.
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    EXPECT_TRUE(nxDrums) << "the panel's drums are not the app's";
    // The drums opened on the clock's own local minute.
    EXPECT_EQ(shown, clockShown);
    // Field 0 is the year, the drum that was tapped. From 3 March 2024, 10:15 the clock must go to
    // 3 March 2025, 10:15, with the other four fields untouched.
    auto expected = shown;
    std::get<0>(expected) += 1;
    EXPECT_EQ(after, expected) << "OK did not set the clock to the drums' moment";
    EXPECT_FALSE(nowAfter) << "a picked moment leaves now mode";
}

TEST_F(PickPanelsWindow, ShiftLOpensThePlaceDrumsAndOkMovesThePlaceOneDegree) {
    NOCTILO_NEEDS_DISPLAY();
    // As in the time test, null means that the panel is not on top or not yet opened.
    auto view = [] {
        auto* panel = Top<NewLocationPickView>();
        return panel && panel->IsOpened() ? panel->PickView() : nullptr;
    };
    auto places = [] { return Morvane::ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>(); };
    double latBefore = 0, lonBefore = 0, latShown = 0, lonShown = 0, latAfter = 0, lonAfter = 0;
    const std::string timedOut = Run(
        SDL_SCANCODE_L, [&] { return view() != nullptr; },
        [&]() -> TextDrum* { return view() && view()->locationPicker ? view()->locationPicker->LatDeg : nullptr; },
        [&] { return view()->confirmButton; }, "place-pick-panel",
        [&] {
            // Reads the provider's place and the drums' place at the same moment, before the tap,
            // so the two can be compared.
            const auto current = places()->CurrentLocation();
            latBefore = current->Latitude;
            lonBefore = current->Longitude;
            const auto drums = view()->locationPicker->CurrentLocation();
            latShown = drums.Latitude;
            lonShown = drums.Longitude;
        },
        [&] {
            const auto current = places()->CurrentLocation();
            latAfter = current->Latitude;
            lonAfter = current->Longitude;
        });
    ASSERT_EQ(timedOut, "") << "the run waited too long for this";
    // Whole seconds on the drums.
    EXPECT_NEAR(latShown, latBefore, 1.0 / 3600) << "the drums did not open on the current place";
    // 1/3600 of a degree is one arc second, the finest step of the drums, so the place may lose up
    // to that much when shown.
    EXPECT_NEAR(lonShown, lonBefore, 1.0 / 3600);
    // The degree drum turns the size of the latitude and not its sign, so absolute values are
    // compared: 33.5 to 34.5 and -33.5 to -34.5 both count as one degree.
    EXPECT_NEAR(std::abs(latAfter) - std::abs(latShown), 1, 1e-9)
        << "OK did not take the turned degree: " << latShown << " to " << latAfter;
    // Compared with the drums' longitude and not with the earlier place, because OK writes what
    // the drums hold, already cut to whole seconds.
    EXPECT_NEAR(lonAfter, lonShown, 1e-9);
}

} // namespace
