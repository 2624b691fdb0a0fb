/*
 * Drives the place list against doubles: a provider holding six cities, a location service whose
 * fixes and errors the tests raise by hand, and recorders for alerts and analytics. A click or a
 * search changes the list's own state at once, while the rows and the provider's current place
 * follow with a later Frame(), so the tests step frames between an action and its check. Row
 * indices count two fixed rows ahead of the cities, except while a search text is set.
 */
#include "app/Interface/Location/LocationList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Interface/Alerts/ILocationAlertController.h"
#include "common/Analytics/Analytics.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/ILocationService.h"
#include "common/LocationService/LocationManager.h"
#include "tests/app/Interface/Location/LocationDoubles.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace {

using Morvane::Event;
using Morvane::LocationService::Location;
using Morvane::LocationService::LocationError;
using Morvane::LocationService::LocationManager;
using Morvane::LocationService::LocationPtr;
using Morvane::Noctilo::LocationList;

using TestSupport::CountingAlerts;
using TestSupport::HandService;

// Sets up the doubles before a list exists, since the list finds the provider and the alerts
// through the registered instances. Tests that need the location manager start it with Device()
// before they make the list.
class LocationListTest : public TestSupport::InterfaceTest {
protected:
    LocationListTest() {
        // The screen size decides how many rows fit, which the test of the spare rows depends on.
        Engine::Screen::SetSize(360, 480);
        Morvane::Interface::InterfaceTypes::Register();
        TestSupport::RestoreShippedStyles();
        LocationManager::ResetForTests();
        // The returned pointer hands the service over to its receiver, and the fixture keeps only
        // a raw pointer to it. That pointer is null until the factory has run and must not be used
        // after the manager is reset.
        LocationManager::SetServiceFactory([this] {
            auto s = std::make_unique<HandService>();
            service = s.get();
            return s;
        });
        Morvane::Metrics::Analytics::AddAnalytics(events);
        places.cities->clear();
        // Ids follow from the number of cities already added: New York gets 100 and Santa Fe,
        // added when four are there, gets 104. "Newyork" is there to be missed by a search for
        // "york".
        for (const char* name : {"New York", "Yorkshire", "Newyork", "San Jose", "Santa Fe", "Paris (Texas)"})
            places.cities->push_back(std::make_shared<Location>(static_cast<int>(places.cities->size()) + 100, name,
                                                                name, "UTC", "US", 40.0, -74.0, 10.0));
        // The current place is the very object of the first city, so row 2 starts out marked.
        places.current = places.cities->at(0);
        places.device = false;
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Alerts::ILocationAlertController>(&alerts);
    }
    ~LocationListTest() override {
        // The player goes first, while the registered places and alerts still exist: members of
        // this class are destroyed before the base's, so leaving it to the base would let it
        // outlive them.
        player.reset();
        LocationManager::ResetForTests();
        // The factory captures this fixture, so it must not stay behind for the next test.
        LocationManager::SetServiceFactory({});
    }

    LocationList* MakeList() {
        auto* root = Root();
        auto* l = Make<LocationList>("LocationList", root->sceneObject());
        l->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        // One frame lays the list out; before it there are no rows for Row() to return.
        Frame();
        return l;
    }
    // Starts the manager over the hand service, as the app has it running.
    HandService& Device() {
        // Asking for the instance is what makes the manager run the factory, and only that fills
        // in the service pointer returned below.
        LocationManager::Instance();
        return *service;
    }
    Morvane::Interface::ListItem* Row(LocationList* l, int i) {
        return dynamic_cast<Morvane::Interface::ListItem*>(l->GetItem(0, i));
    }
    // The mark is the control at the row's right side, and it counts as shown when its node is
    // active. A missing row or control reads as unchecked.
    bool Checked(LocationList* l, int i) {
        auto* row = Row(l, i);
        return row && row->Right() && row->Right()->sceneObject()->activeSelf();
    }
    // Rows made and not destroyed, on screen or spare.
    static std::size_t Rows(LocationList* l) {
        return l->sceneObject()->GetComponentsInChildren<Morvane::Interface::ListItem>(true).size();
    }
    // Reads the filtered cities and not the rows, so the result is valid right after
    // OnTextChanged, without a Frame(), and leaves out the fixed rows.
    std::vector<std::string> Names(LocationList* l) {
        std::vector<std::string> out;
        for (int k = 0; k < l->ShownCities(); ++k) out.push_back(l->City(k)->Name.value_or(""));
        return out;
    }

    // Registered by address, so both have to live as long as a list can still reach them.
    TestSupport::Places places;
    CountingAlerts alerts;
    HandService* service = nullptr;
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
};

} // namespace

TEST_F(LocationListTest, TheTwoFixedRowsComeFirstAndASearchTextHidesThemUntilItIsCleared) {
    auto* list = MakeList();
    ASSERT_EQ(list->ItemCount(0), 8) << "current, custom and six cities";
    ASSERT_NE(Row(list, 0), nullptr);
    EXPECT_EQ(Row(list, 0)->Title(), Morvane::Localization::Localize("Current_Location"));
    EXPECT_EQ(Row(list, 1)->Title(), Morvane::Localization::Localize("CUSTOM_LOCATION"));
    EXPECT_EQ(Row(list, 2)->Title(), "New York");
    EXPECT_EQ(Row(list, 2)->Comment(), Morvane::Localization::Localize("iso3166_US", "iso"));

    list->OnTextChanged("n");
    EXPECT_TRUE(list->NeedsLayout()) << "rows are rebuilt at the next layout, not inside the keystroke";
    Frame();
    // The shift is the number of fixed rows ahead of the cities: 2 normally and 0 during a search,
    // when row 0 is the first match.
    EXPECT_EQ(list->IndexShift(), 0);
    EXPECT_EQ(list->ItemCount(0), 2);
    EXPECT_EQ(Row(list, 0)->Title(), "New York");

    list->ScrollToPos(0, false, false);
    list->OnTextChanged("");
    Frame();
    EXPECT_EQ(list->ItemCount(0), 8);
    EXPECT_EQ(Row(list, 0)->Title(), Morvane::Localization::Localize("Current_Location"));
    EXPECT_FLOAT_EQ(list->scrollPosition, 0);
}

TEST_F(LocationListTest, TheSearchFindsWordStartsCaseFoldedAndTakesTheTypedTextLiterally) {
    auto* list = MakeList();
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    // A trailing space counts, so "san " drops Santa Fe, where "san" is followed by a "t". "."
    // finds nothing because it is not a wildcard, and "ork" finds nothing because it only occurs
    // inside words.
    const std::vector<Case> cases = {
        {"york", {"New York", "Yorkshire"}},
        {"YORK", {"New York", "Yorkshire"}},
        {"san ", {"San Jose"}},
        {"san", {"San Jose", "Santa Fe"}},
        {"(", {"Paris (Texas)"}},
        {"(tex", {"Paris (Texas)"}},
        {".", {}},
        {"ork", {}},
    };
    for (const auto& c : cases) {
        list->OnTextChanged(c.text);
        EXPECT_EQ(Names(list), c.found) << "search \"" << c.text << "\"";
    }
}

TEST_F(LocationListTest, AChosenCityReachesTheProviderAtTheEndOfTheFrameAndTakesTheMark) {
    Device();
    auto* list = MakeList();
    int selected = 0;
    list->LocationSelected.Subscribe([&] { ++selected; });
    // The shared pointer is kept so that the check after the click compares the object itself, not
    // just equal coordinates.
    const auto before = places.current;
    EXPECT_TRUE(Checked(list, 2)) << "the current city is marked";
    EXPECT_FALSE(Checked(list, 0));

    // Santa Fe is the fifth city: row 2 + 4.
    list->OnItemClick(0, 6);
    EXPECT_EQ(places.current, before) << "applied only once the frame has been drawn";
    EXPECT_EQ(selected, 0);
    Frame();
    ASSERT_NE(places.current, nullptr);
    EXPECT_EQ(places.current->Name, "Santa Fe");
    EXPECT_EQ(places.current->id, 104) << "the city's id is kept";
    EXPECT_EQ(places.current->type, Location::Type::User);
    EXPECT_EQ(selected, 1);
    // The frame before applied the choice at its end, after the rows had been drawn, so the mark
    // moves only with this second one.
    Frame();
    EXPECT_TRUE(Checked(list, 6));
    EXPECT_FALSE(Checked(list, 2));
    EXPECT_FALSE(Checked(list, 1)) << "a city is not a typed place";
    auto chosen = events->Named("MenuItem");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].action, "SelectLocation");
    EXPECT_EQ(chosen[0].Get("Info"), "Santa Fe");

    // A typed place marks the custom row instead.
    places.current = std::make_shared<Location>(10.0, 20.0, 0.0);
    // The provider was changed behind the list's back, so the list has to be told to read its
    // content again.
    list->ResetContent();
    Frame();
    EXPECT_TRUE(Checked(list, 1));
    EXPECT_FALSE(Checked(list, 6));
}

TEST_F(LocationListTest, TheCurrentLocationRowWaitsForAFixThenTurnsToTheErrorWhenTheManagerTimesOut) {
    auto& device = Device();
    auto* list = MakeList();
    list->OnItemClick(0, 0);
    // The device mode is set within the click, unlike a chosen city, which waits for the end of
    // the frame.
    EXPECT_TRUE(places.device);
    EXPECT_EQ(events->Named("MenuItem").at(0).Get("Info"), "Current");
    Frame(); // the manager starts updating
    ASSERT_TRUE(LocationManager::Instance()->IsUpdating());
    EXPECT_TRUE(list->IsWaitingForLocation());
    EXPECT_EQ(list->CurrentLocationCommentInList(), Morvane::Localization::Localize("CITY_LIST_WAIT_MSG"));

    // No fix for the whole time-out: the manager reports it and starts again.
    for (int i = 0; i < 300 && alerts.errors == 0; ++i) Frame(0.5);
    // The loop stops at the first error, so exactly one alert is expected; its limit of 300 rounds
    // only keeps a manager that never times out from hanging the test.
    EXPECT_EQ(alerts.errors, 1) << "the time-out shows the location error";
    EXPECT_TRUE(LocationManager::Instance()->IsUpdating()) << "the manager tries again";
    EXPECT_EQ(list->CurrentLocationCommentInList(), Morvane::Localization::Localize("CITY_LIST_ERROR_MSG"));
    EXPECT_FALSE(places.device) << "an error ends the device mode";
    EXPECT_FALSE(list->IsWaitingForLocation());
    // The list's comment text has already changed, but the row shows it only after it is rebuilt.
    Frame();
    EXPECT_EQ(Row(list, 0)->Comment(), Morvane::Localization::Localize("CITY_LIST_ERROR_MSG"));

    // A late fix shows in the row but moves nothing: nobody waits for it any more.
    const auto before = places.current;
    device.Fix(std::make_shared<Location>(48.85, 2.35, 35.0, Location::Type::GPS));
    Frame();
    // The error ended the waiting, so the fix updates the row's text and leaves the chosen place
    // alone.
    EXPECT_EQ(places.current, before);
    EXPECT_EQ(list->CurrentLocationCommentInList(), device.position->ToString(true));
}

TEST_F(LocationListTest, ADeniedPermissionIsSilentAndOtherErrorsShowTheAlert) {
    auto& device = Device();
    auto* list = MakeList();
    const auto before = places.current;
    list->OnItemClick(0, 0);
    device.error.Raise(LocationError::PermissionDenied);
    Frame();
    EXPECT_EQ(alerts.errors, 0);
    // The silent error still ends the device mode; only the alert is left out.
    EXPECT_FALSE(places.device);
    EXPECT_EQ(places.current, before);

    // The first error ended the request, so the row is clicked again to have the list waiting when
    // the second error arrives.
    list->OnItemClick(0, 0);
    device.error.Raise(LocationError::UnableToDetermine);
    EXPECT_EQ(alerts.errors, 1);
}

TEST_F(LocationListTest, TheCurrentLocationRowTakesAKnownFixAtOnceOrTheFirstFixThatFollows) {
    auto& device = Device();
    auto* list = MakeList();
    list->OnItemClick(0, 0);
    EXPECT_TRUE(list->IsWaitingForLocation());
    auto fix = std::make_shared<Location>(48.85, 2.35, 35.0, Location::Type::GPS);
    device.Fix(fix);
    // The fix ends the waiting at once, but the provider gets the place only with the frame that
    // follows.
    EXPECT_FALSE(list->IsWaitingForLocation());
    Frame();
    // The pointers are compared: the provider receives the fix object itself.
    EXPECT_EQ(places.current, fix);
    Frame();
    EXPECT_TRUE(Checked(list, 0)) << "the device place is marked";

    // With a fix known the choice needs no waiting.
    places.current = places.cities->at(1);
    // Back to a plain city, so that the next click has to bring the known fix back on its own.
    places.device = false;
    list->OnItemClick(0, 0);
    EXPECT_FALSE(list->IsWaitingForLocation());
    Frame();
    EXPECT_EQ(places.current, fix);
}

TEST_F(LocationListTest, ScrollingALongListKeepsAtMostFiveSpareRows) {
    places.cities->clear();
    for (int i = 0; i < 300; ++i)
        places.cities->push_back(std::make_shared<Location>(i, "City " + std::to_string(i), "City " + std::to_string(i),
                                                            "UTC", "FR", 0.0, 0.0, 0.0));
    auto* list = MakeList();
    const std::size_t visible = list->VisibleItems().size();
    // With more rows on screen than the five that may be kept, the search below has rows to
    // destroy.
    ASSERT_GT(visible, 5u);
    std::size_t most = 0;
    for (int step = 0; step < 100; ++step) {
        list->ScrollToPos(list->scrollPosition + 150, false, false);
        Frame();
        most = std::max(most, Rows(list));
        // Checked at each step, because a cache that grew and shrank again would not show at the
        // end.
        EXPECT_LE(list->CachedRows(), LocationList::kMaxCachedRows);
    }
    // Visible rows, at most one more at each edge while they turn over, and the spares.
    EXPECT_LE(most, visible + 2 + LocationList::kMaxCachedRows);

    // A search that leaves one row keeps five of the screenful that goes and destroys the others.
    list->OnTextChanged("City 299");
    Frame();
    Frame();
    EXPECT_EQ(list->ItemCount(0), 1);
    // Five rows are kept as spares and the single match takes one of them back, which leaves 4;
    // with the row on screen that makes the 5 counted below.
    EXPECT_EQ(list->CachedRows(), LocationList::kMaxCachedRows - 1) << "one spare went back on screen";
    EXPECT_EQ(Rows(list), LocationList::kMaxCachedRows);
    list->OnTextChanged("");
    Frame();
    // Scrolled away from the top so that the first visible row is a city and the rows in use have
    // been handed from one index to another.
    list->ScrollToPos(600, false, false);
    Frame();

    // Every row still answers a click for the index it shows now.
    const auto key = list->FirstVisibleItem();
    auto* row = Row(list, key.second);
    ASSERT_NE(row, nullptr);
    // Raised on the row and not through OnItemClick, since the index a reused row reports is what
    // is being tested.
    row->OnButtonClick.Raise(row);
    Frame();
    // Row indices include the two fixed rows and City() does not: row 12 is city 10.
    EXPECT_EQ(places.current->Name, list->City(key.second - 2)->Name);
}

TEST_F(LocationListTest, ReopeningAfterASearchShowsTheFullListFromTheTop) {
    auto* list = MakeList();
    list->OnTextChanged("san");
    Frame();
    list->ScrollToPos(40, false, false);
    // Set() is the call under test: it has to drop the search text, bring back the fixed rows and
    // return to the top.
    list->Set();
    Frame();
    EXPECT_EQ(list->ItemCount(0), 8);
    EXPECT_EQ(list->IndexShift(), 2);
    EXPECT_FLOAT_EQ(list->scrollPosition, 0);
}

TEST_F(LocationListTest, WithoutCitiesTheListIsEmpty) {
    // Taken away before the list is made. Without cities the two fixed rows are not offered
    // either, so the count is 0 and not 2.
    places.cities = nullptr;
    auto* list = MakeList();
    EXPECT_EQ(list->ItemCount(0), 0);
    list->OnTextChanged("york");
    EXPECT_EQ(list->ItemCount(0), 0);
}
