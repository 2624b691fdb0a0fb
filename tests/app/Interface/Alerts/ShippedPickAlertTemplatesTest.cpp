// The app's two picking alerts as their shipped templates build them: every
// drum and button wired, the drums turned by a drag or a scroll, OK refused
// outside the limits, and the reply carrying what the drums show.
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/UtcDate.h"
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/Alerts/ShippedStrings.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <cstdlib>
#include <vector>

#include "app/Interface/Alerts/AlertController.h"
#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/Alerts/PickAlertTypes.h"
#include "app/Interface/Location/AlertLocationPick.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "common/Interface/Alerts/AlertTypes.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/DrumTimePicker.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Interface/Controls/TimePickView.h"
#include "common/Interface/InterfaceTypes.h"
#include "platform/Rendering/RenderingComponents.h"
#include "platform/Resources/Resources.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;
using Morvane::Noctilo::Alerts::AlertController;
using Morvane::Noctilo::Alerts::AlertLocationPick;
using Morvane::Noctilo::Alerts::AlertTimePick;

class ShippedAlertTemplatesTest : public TestSupport::InterfaceTest {
protected:
    // The order matters: resource roots and an empty template cache come first, then the component
    // types that the templates name, then the manager that builds alerts from them.
    ShippedAlertTemplatesTest() {
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        // Templates cached by an earlier test in this process would otherwise be used in place of
        // the shipped ones.
        Engine::Template::ClearCache();
        Engine::RegisterRenderingComponents(); // the drums' camera
        InterfaceTypes::Register();
        AlertTypes::Register();
        AlertLocationPick::RegisterComponentType();
        Morvane::Noctilo::Alerts::PickAlertTypes::Register();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
        root = Root();
        manager = TestSupport::MakeAlertManager(root->sceneObject());
        controller = manager->sceneObject()->AddComponent<AlertController>();
        // The controller is given its manager before the node is switched on, so it never runs
        // without one.
        controller->_alertManager = manager;
        manager->sceneObject()->SetActive(true);
        Frame();
    }
    // Resource roots, the template cache and the environment variable belong to the whole process,
    // so they are cleared here for the tests that follow.
    ~ShippedAlertTemplatesTest() override {
        Engine::Template::ClearCache();
        Engine::Resources::Reset();
        unsetenv("NOCTILO_RESOURCES");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A finger drag of `cells` drum rows, then frames until the drum rests.
    void Drag(TextDrum* drum, float cells) {
        // A quarter of one row in pixels; the drum gives its row height in points, hence the
        // scale.
        const float step = drum->ItemHeightPoints() * drum->PixelScale() / 4;
        drum->OnBegin({0, 0});
        for (int i = 1; i <= 4; ++i) {
            // The first argument is the travel since the touch began and the second the travel
            // since the last move. With rows of 28 pixels and two cells, each move adds 14 and the
            // totals run 14, 28, 42, 56.
            drum->OnMove({0, step * cells * i}, {0, step * cells});
            Frame();
        }
        drum->OnEnd();
        // The cap of 120 frames lets a drum that never rests fail the caller's checks instead of
        // hanging the test.
        for (int i = 0; i < 120 && (drum->IsScrolling() || drum->IsMoving()); ++i) Frame();
    }
    // The one alert of a kind that is opening or open; closed ones may still linger.
    template <class T>
    T* Shown() {
        // Inactive children are searched too. Null means either that no such alert is showing or
        // that two are, so a duplicate fails the caller's null check just as a missing alert does.
        T* shown = nullptr;
        for (T* a : root->sceneObject()->GetComponentsInChildren<T>(true)) {
            if (!a->IsOpening() && !a->IsOpened()) continue;
            if (shown) return nullptr;
            shown = a;
        }
        return shown;
    }

    TestSupport::ShippedStrings strings;
    // Members are built before the constructor body runs, so the address registered there is
    // already that of a live object.
    TestSupport::ClickCounter audio;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
    AlertController* controller = nullptr;
};

TEST_F(ShippedAlertTemplatesTest, TheTimePickAlertTurnsItsDrumsAndTakesOkOnlyInsideItsLimits) {
    const auto& utc = Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
    const auto start = TestSupport::UtcDate(2000, 6, 15, 12, 30);
    const Morvane::Sky::SkyParams params(start.jd, nullptr, utc);
    // Collects each reply, so the size check further down also catches one sent twice.
    std::vector<std::pair<std::string, double>> heard;
    // The start, noon of 15 June 2000, lies inside the limits, so OK must be open at first and
    // only a turned drum can close it.
    controller->SetTime(params, TestSupport::UtcDate(2000, 1, 1, 0, 0), TestSupport::UtcDate(2001, 1, 1, 0, 0),
                        Morvane::Noctilo::DrumMode::DateAndTime,
                        [&](const std::string& r, const Morvane::Sky::SkyParams& p) { heard.emplace_back(r, p.Jd); });
    auto* pick = Shown<AlertTimePick>();
    ASSERT_NE(pick, nullptr) << "the shipped template is not the time-pick alert";
    EXPECT_EQ(pick->type, "SetTime");
    ASSERT_TRUE(pick->timePickView && pick->timeResetButton && pick->buttonOkSubstrate && pick->buttonCancel);
    DrumTimePicker* drums = pick->timePickView->timePicker;
    ASSERT_NE(drums, nullptr);
    for (TextDrum* d : {drums->Year, drums->Month, drums->Day, drums->Hour, drums->Minute, drums->Am}) {
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->font && d->material) << d->sceneObject()->name() << " cannot draw";
    }
    ASSERT_TRUE(drums->Colon && drums->Line);
    EXPECT_FALSE(pick->Text().empty()) << "the limits are not shown";
    // Whole years: a two-digit "00" and "01" would read as any century.
    EXPECT_NE(pick->Text().find("2000"), std::string::npos) << pick->Text();
    EXPECT_NE(pick->Text().find("2001"), std::string::npos) << pick->Text();
    // Gives the opening animation time to finish before positions and the OK state are read.
    Frames(30);
    EXPECT_TRUE(pick->IsOpened());
    EXPECT_EQ(drums->Time(), DrumTimePicker::PickedTime(2000, 6, 15, 12, 30));
    EXPECT_TRUE(pick->IsButtonOkActive());
    // The drums sit between the message and the buttons, inside the box.
    const float boxTop = pick->boxControl->position.y + pick->boxControl->size.y / 2;
    // The extra 100 stands for the room that the message and the buttons need around the drums.
    EXPECT_GT(pick->boxControl->size.y, pick->timePickView->size.y + 100);
    EXPECT_LT(pick->timePickView->position.y + pick->timePickView->size.y / 2, boxTop);

    // A drag turns the minute drum; the reading follows it.
    Drag(drums->Minute, 2);
    // Element 4 of the picked time is the minute; it was 30, and a drag of two rows makes it 32.
    // The value is kept for the reply check at the end.
    const int minute = std::get<4>(drums->Time());
    EXPECT_EQ(minute, 32) << "a drag of two rows did not turn the drum by two";
    EXPECT_TRUE(pick->IsButtonOkActive());

    // Turned past the upper limit, OK is refused and takes no touch; turned back, it is taken again.
    drums->Year->ScrollToIndex(2003);
    // A single frame leaves the drum still turning, which is the state the next check needs.
    Frame();
    EXPECT_FALSE(pick->IsButtonOkActive()) << "OK while the drums move";
    for (int i = 0; i < 120 && drums->IsAnimating(); ++i) Frame();
    // One frame more after the drums rest lets the alert take their final reading into the OK
    // button's state.
    Frame();
    EXPECT_EQ(std::get<0>(drums->Time()), 2003);
    EXPECT_FALSE(pick->IsButtonOkActive());
    EXPECT_FALSE(pick->buttonOk->MouseControl());
    drums->Year->ScrollToIndex(2000);
    for (int i = 0; i < 120 && drums->IsAnimating(); ++i) Frame();
    Frame();
    EXPECT_TRUE(pick->IsButtonOkActive());
    EXPECT_TRUE(pick->buttonOk->MouseControl());

    pick->buttonOk->OnClick({});
    // The reply is awaited over several frames rather than expected from within the click.
    for (int i = 0; i < 120 && heard.empty(); ++i) Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, Alert::kButtonOk);
    // The minute from the drag must have outlived the year's trip to 2003 and back. The tolerance
    // of 1e-9 days is under a tenth of a millisecond.
    EXPECT_NEAR(heard[0].second, TestSupport::UtcDate(2000, 6, 15, 12, minute).jd, 1e-9);
    EXPECT_FALSE(manager->IsAlertOpened());

    // For a date only, the clock's drums go and the date drums stand centred in the box.
    controller->SetTime(params, TestSupport::UtcDate(2000, 1, 1, 0, 0), TestSupport::UtcDate(2001, 1, 1, 0, 0),
                        Morvane::Noctilo::DrumMode::Date, nullptr);
    // The first alert may still be in the tree after closing; Shown passes over it because it is
    // neither opening nor open.
    auto* dates = Shown<AlertTimePick>();
    ASSERT_NE(dates, nullptr);
    Frames(30);
    DrumTimePicker* d = dates->timePickView->timePicker;
    for (Control* c : {static_cast<Control*>(d->Hour), static_cast<Control*>(d->Minute),
                       static_cast<Control*>(d->Colon), static_cast<Control*>(d->Am)}) {
        // Asks about the whole chain of parents, so it does not matter whether the drum itself or
        // a node above it was switched off.
        EXPECT_FALSE(c->sceneObject()->activeInHierarchy()) << c->sceneObject()->name();
    }
    EXPECT_TRUE(d->Day->sceneObject()->activeInHierarchy());
    // The sum of the two edges is twice the middle of the group, so a tolerance of 2 on the sum
    // allows the group to be 1 off centre.
    const float left = d->Year->position.x - d->Year->size.x / 2, right = d->Day->position.x + d->Day->size.x / 2;
    EXPECT_NEAR(left + right, 2 * dates->boxControl->position.x, 2) << "the date drums are off centre";
}

TEST_F(ShippedAlertTemplatesTest, TheLocationPickAlertShowsTheCurrentPlaceAndAnswersWithTheTurnedOne) {
    TestSupport::Places places;
    // The latitude 55.7558 is 55 degrees, 45 minutes and 20.88 seconds; the longitude 37.6173 is
    // 37 degrees, 37 minutes and 2.28 seconds. The drums hold whole seconds, 20 and 2, and the
    // answer is built from those.
    places.current = std::make_shared<Morvane::LocationService::Location>(1, "Moscow", "Moscow", "Europe/Moscow", "RU",
                                                                          55.7558, 37.6173, 150.0);
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
    std::vector<std::pair<std::string, Morvane::LocationService::LocationPtr>> heard;
    controller->LocationPick(
        [&](const std::string& r, Morvane::LocationService::LocationPtr l) { heard.emplace_back(r, l); });
    auto* pick = Shown<AlertLocationPick>();
    ASSERT_NE(pick, nullptr) << "the shipped template is not the location-pick alert";
    ASSERT_NE(pick->locationPicker, nullptr);
    auto& p = *pick->locationPicker;
    for (TextDrum* d : {p.LatDeg, p.LatMin, p.LatSec, p.LatNS, p.LongDeg, p.LongMin, p.LongSec, p.LongWE}) {
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->font && d->material) << d->sceneObject()->name() << " cannot draw";
    }
    EXPECT_TRUE(static_cast<bool>(pick->buttonCancel));
    Frames(30);
    EXPECT_TRUE(pick->IsOpened());
    EXPECT_EQ(p.LatDeg->CurrentIndex(), 55);
    EXPECT_EQ(p.LongSec->CurrentIndex(), 2);
    EXPECT_EQ(p.LongWE->CurrentIndex(), 1) << "east";

    // A drag takes the latitude south; a scroll adds a degree of longitude.
    Drag(p.LatNS, 2);
    // The drag is two rows long, yet the drum must end on index 1, which stands for south.
    EXPECT_EQ(p.LatNS->CurrentIndex(), 1) << "the north/south drum does not turn";
    p.LongDeg->ScrollToIndex(38);
    for (int i = 0; i < 120 && p.LongDeg->IsScrolling(); ++i) Frame();
    pick->buttonOk->OnClick({});
    for (int i = 0; i < 120 && heard.empty(); ++i) Frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, Alert::kButtonOk);
    ASSERT_NE(heard[0].second, nullptr);
    // The sign comes from the north/south drum and the size from the other three: about -55.75556,
    // not -55.7558. The tight tolerance shows that the fraction of a second is dropped.
    EXPECT_NEAR(heard[0].second->Latitude, -(55 + 45 / 60.0 + 20 / 3600.0), 1e-9);
    EXPECT_NEAR(heard[0].second->Longitude, 38 + 37 / 60.0 + 2 / 3600.0, 1e-9);
    // The provider is a local of this test, so the registry must let go of its address before the
    // test returns.
    Morvane::ServiceInitializer::UnregisterInstance<Morvane::Sky::ILocationProvider>(&places);
}

} // namespace
