/*
 * Opens the panel for entering a place by coordinates through the panel manager and checks the
 * round trip: the provider's current place is loaded into the drums on opening, and confirming
 * reads the drums back into the provider, records the choice and closes the panel. The panel is
 * built from a template put together in code, and the provider is a double that the test changes
 * between openings.
 */
#include "app/Interface/Location/NewLocationPickView.h"

#include <gtest/gtest.h>

#include "app/Interface/Location/DrumLocationPicker.h"
#include "app/Interface/Location/LocationPickView.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/TextDrum.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/Navigation/NavigationFixture.h"
#include "tests/common/AnalyticsRecorder.h"

namespace {

using Morvane::LocationService::Location;
using Morvane::Noctilo::Menu::NewLocationPickView;

// The state names the panel type it opens and has nothing to add of its own.
struct LocationPickState : Morvane::BasePanelState<NewLocationPickView> {};

class NewLocationPickViewTest : public TestSupport::NavigationTest {
protected:
    NewLocationPickViewTest() {
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
        Morvane::Metrics::Analytics::AddAnalytics(events);
        // The builder has to be registered under this path before the Load() below asks for it.
        Engine::Template::RegisterBuilder("Tests/Location/NewLocationPickView", [](Engine::SceneObject& r) {
            auto* panel = r.AddComponent<NewLocationPickView>();
            panel->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
            panel->forcedScale = 2;
            auto* viewNode = Engine::SceneObject::Create("LocationPickView", &r);
            auto* pickerNode = Engine::SceneObject::Create("LocationPicker", viewNode);
            auto* picker = pickerNode->AddComponent<Morvane::Interface::DrumLocationPicker>();
            picker->forcedScale = 2;
            picker->DesignSize = {300, 120};
            // Looping over the addresses of the picker's fields lets one body create each of the
            // eight drums and store it in its own slot.
            for (auto** slot : {&picker->LatDeg, &picker->LatMin, &picker->LatSec, &picker->LatNS, &picker->LongDeg,
                                &picker->LongMin, &picker->LongSec, &picker->LongWE}) {
                auto* d = Engine::SceneObject::Create("drum", pickerNode)
                              ->AddComponent<Morvane::Interface::Alerts::TextDrum>();
                d->forcedScale = 2;
                d->DesignSize = {30, 120};
                d->itemHeight = 24;
                d->fontSize = 16;
                *slot = d;
            }
            auto* confirm =
                Engine::SceneObject::Create("Confirm", viewNode)->AddComponent<Morvane::Interface::Button>();
            auto* view = viewNode->AddComponent<Morvane::Interface::LocationPickView>();
            // The view gets its picker and button by direct assignment, so both have to exist
            // before this point.
            view->locationPicker = picker;
            view->confirmButton = confirm;
        });
        manager->SetPanelTemplate<NewLocationPickView>(Engine::Template::Load("Tests/Location/NewLocationPickView"));
    }
    // Returns null when the panel on top is of another type or none is open, so callers check it
    // before use.
    NewLocationPickView* OpenPanel() {
        OpenAndSettle(std::make_shared<LocationPickState>());
        return dynamic_cast<NewLocationPickView*>(manager->TopPanel());
    }
    TestSupport::Places places;
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
};

} // namespace

TEST_F(NewLocationPickViewTest, EachOpeningShowsTheCurrentPlaceAndConfirmingMakesTheDrumsPlaceTheSkys) {
    places.current = std::make_shared<Location>(-33.8688, -151.2093, 0.0);
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->PickView(), nullptr);
    ASSERT_TRUE(panel->PickView()->confirmButton);
    // No drum is turned before confirming, so the result shows exactly what the opening loaded.
    panel->PickView()->confirmButton->OnButtonClick.Raise(panel->PickView()->confirmButton);
    ASSERT_NE(places.current, nullptr);
    // The drums hold whole seconds and the rest is cut off, not rounded: 0.8688 degrees is 52.128
    // minutes, and 0.128 minutes is 7.68 seconds, which gives 7.
    EXPECT_NEAR(places.current->Latitude, -(33 + 52 / 60.0 + 7 / 3600.0), 1e-9) << "whole seconds, south negative";
    EXPECT_NEAR(places.current->Longitude, -(151 + 12 / 60.0 + 33 / 3600.0), 1e-9) << "west negative";
    // A place read from the drums is not one of the listed cities and carries -1 as its id.
    EXPECT_EQ(places.current->id, -1);
    EXPECT_EQ(places.current->type, Location::Type::User);
    auto chosen = events->Named("MenuItem");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].action, "SelectLocation");
    EXPECT_EQ(chosen[0].Get("Info"), places.current->ToString(true));
    // The panel needs further frames to close, so the manager is asked only after settling.
    Settle();
    EXPECT_EQ(manager->TopPanel(), nullptr) << "the panel closed";

    // Reopened with another place, the drums show that one.
    places.current = std::make_shared<Location>(55.7558, 37.6173, 0.0);
    panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // Read straight from the picker without confirming, so a value left over from the first
    // opening would show. Here 0.7558 degrees is 45.348 minutes, hence 45 minutes and 20 whole
    // seconds.
    const Location shown = panel->PickView()->locationPicker->CurrentLocation();
    EXPECT_NEAR(shown.Latitude, 55 + 45 / 60.0 + 20 / 3600.0, 1e-9);
    EXPECT_NEAR(shown.Longitude, 37 + 37 / 60.0 + 2 / 3600.0, 1e-9);
}
