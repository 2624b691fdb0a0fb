/*
 * Opens the location list panel from its shipped template through the navigation manager and works
 * it as a user would: typing a search, going back, choosing the custom row. The fixture registers
 * the component types, restores the styles and puts its own places and alert controller in the
 * service registry before a panel opens. Searches reach the list through its text handler and show
 * after a frame. The custom row's request is held in the alert double until the test answers it
 * with a button and a position.
 */
#include "app/Interface/Location/LocationListPanel.h"

#include <gtest/gtest.h>

#include "app/Interface/Alerts/ILocationAlertController.h"
#include "app/Interface/Location/LocationList.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/EditText.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/app/Interface/Navigation/NavigationFixture.h"

namespace {

using Morvane::Noctilo::Menu::LocationListPanel;

// Keeps the custom-location request for the test to answer.
class HeldPick : public Morvane::Noctilo::Alerts::ILocationAlertController {
public:
    void LocationError(Morvane::Noctilo::Alerts::AlertReply) override {}
    void LocationPermissionDenied(Morvane::Noctilo::Alerts::AlertReply) override {}
    // Holds one reply; a second request before the first is answered replaces it.
    void LocationPick(Morvane::Noctilo::Alerts::LocationPickReply onAlert) override { pending = std::move(onAlert); }
    Morvane::Noctilo::Alerts::LocationPickReply pending;
};

class LocationListPanelTest : public TestSupport::NavigationTest {
protected:
    LocationListPanelTest() {
        Morvane::Interface::InterfaceTypes::Register();
        LocationListPanel::RegisterComponentType();
        TestSupport::RestoreShippedStyles();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Alerts::ILocationAlertController>(&alerts);
    }
    // Opens the panel and lets the transition and layout finish. Returns null if opening fails or
    // if the top panel is of another type.
    LocationListPanel* OpenPanel() {
        if (!LocationListPanel::Open()) return nullptr;
        Settle();
        for (int i = 0; i < 4; ++i) Frame(kFrame);
        return dynamic_cast<LocationListPanel*>(manager->TopPanel());
    }
    TestSupport::Places places;
    HeldPick alerts;
};

} // namespace

TEST_F(LocationListPanelTest, TheShippedPanelHasItsBarSearchFieldAndListAndSearchesAsTheUserTypes) {
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << "the shipped template did not open";
    EXPECT_EQ(panel->AnimationType(), Morvane::Noctilo::Navigation::AnimationType::Right);
    EXPECT_FALSE(panel->CanBeMinimized());
    ASSERT_NE(panel->Bar(), nullptr);
    EXPECT_NE(panel->Bar()->GetLeftControl<Morvane::Interface::Button>("BackButton"), nullptr);
    auto* title = panel->Bar()->GetCenterControl<Morvane::Interface::SpriteText>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), Morvane::Localization::Localize("Location"));
    auto* field = panel->SearchField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->ReturnKey(), Morvane::Interface::EditText::Search);
    EXPECT_TRUE(field->sceneObject()->activeInHierarchy());
    auto* list = panel->List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ItemCount(0), 5);

    // The search field lies between the bar's row and the first row of the list.
    const float fieldBottom = field->position.y - field->size.y / 2;
    const float barBottom = panel->Bar()->position.y - panel->Bar()->size.y / 2;
    EXPECT_LT(field->position.y, barBottom);
    auto* first = list->GetItem(0, 0);
    ASSERT_NE(first, nullptr);
    // Half a unit of overlap is allowed for rounding in the layout.
    EXPECT_LE(first->position.y + first->size.y / 2, fieldBottom + 0.5f);

    // Raises the field's own event, so this also checks that the panel has connected the field to
    // the list. The match ignores case: "os" finds Oslo.
    field->OnTextChanged.Raise(field, "os");
    Frame(kFrame);
    ASSERT_EQ(list->ItemCount(0), 1);
    EXPECT_EQ(list->City(0)->Name, "Oslo");
}

TEST_F(LocationListPanelTest, ReopeningAfterASearchShowsTheWholeListFromTheTopAndBackCloses) {
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->List()->OnTextChanged("li");
    Frame(kFrame);
    EXPECT_EQ(panel->List()->ItemCount(0), 1);
    panel->OnBackButtonPressed();
    Settle();
    EXPECT_EQ(manager->TopPanel(), nullptr) << "back goes one step back, to the sky";

    auto* again = OpenPanel();
    // Because the same panel object comes back, the search and scroll position of the last visit
    // would still be there unless opening resets them.
    ASSERT_EQ(again, panel) << "the stack reuses the panel";
    EXPECT_EQ(again->List()->ItemCount(0), 5);
    EXPECT_FLOAT_EQ(again->List()->scrollPosition, 0);
}

TEST_F(LocationListPanelTest, TheCustomRowAsksForAPlaceOnDrumsAndAnOkSetsIt) {
    auto* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    auto* field = panel->SearchField();
    ASSERT_NE(field, nullptr);
    const auto before = places.current;

    // Row 1 of section 0 is the custom row.
    panel->List()->OnItemClick(0, 1);
    ASSERT_TRUE(alerts.pending) << "the alert controller was not asked";
    EXPECT_FALSE(field->sceneObject()->activeSelf()) << "the search field hides behind the alert";
    auto typed = std::make_shared<Morvane::LocationService::Location>(-33.8688, 151.2093, 0.0);
    // The exchange empties pending before the reply runs, so the check after the second click can
    // pass only on a new request. Cancel is sent with a valid position on purpose: the button
    // decides, not the presence of a place.
    std::exchange(alerts.pending, nullptr)(Morvane::Interface::Alerts::Alert::kButtonCancel, typed);
    EXPECT_EQ(places.current, before);
    EXPECT_TRUE(field->sceneObject()->activeSelf());

    panel->List()->OnItemClick(0, 1);
    ASSERT_TRUE(alerts.pending);
    std::exchange(alerts.pending, nullptr)(Morvane::Interface::Alerts::Alert::kButtonOk, typed);
    // Compares pointers: the very object handed to the reply must become the current place.
    EXPECT_EQ(places.current, typed);
    EXPECT_TRUE(field->sceneObject()->activeSelf());
}
