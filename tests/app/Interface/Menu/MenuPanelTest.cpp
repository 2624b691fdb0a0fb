/*
 * Drives the menu panel through a navigation fixture with a two-page menu written to a temporary
 * folder, and checks paging, row rebuilding, the place and reminder lists and the way back. Each
 * test opens the panel through the same helper, which hands over a recording controller and runs
 * frames until the panel is on top, then acts on it directly and steps more frames where a slide
 * or rebuild needs them. Assets, storage and localization are process-wide, so they are redirected
 * before the panel opens and put back afterwards.
 */
#include "app/Interface/Menu/MenuPanel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/Calendar/CalendarManager.h"
#include "app/Calendar/CalendarSettings.h"

#include <filesystem>
#include <fstream>

#include "app/Interface/Menu/IMenuPanelHooks.h"
#include "common/AssetLocations.h"
#include "common/Interface/InterfaceTypes.h"
#include "common/Interface/Menu/MenuTypes.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/NotificationScript.h"
#include "platform/Storage/KeyValueStore.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/app/Interface/Navigation/NavigationFixture.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/Menu/MenuFixture.h"
#include "tests/support/TestHome.h"

namespace {

using Morvane::Noctilo::Menu::MenuPanel;

// A controller that takes the panel's hooks.
class HookedController : public MenuSupport::RecordingController, public Morvane::Noctilo::Menu::IMenuPanelHooks {
public:
    // Keeps the pointer the panel hands over, without owning it, so a test can check that the
    // opened panel bound itself to this controller.
    void BindPanel(MenuPanel* p) override { panel = p; }
    MenuPanel* panel = nullptr;
};

class MenuPanelTest : public TestSupport::NavigationTest {
protected:
    MenuPanelTest() {
        Morvane::Interface::InterfaceTypes::Register();
        Morvane::Interface::Menu::MenuTypes::Register();
        MenuSupport::RegisterTemplates();
        Morvane::Interface::Menu::MenuBuilder::ResetForTests();
        std::filesystem::create_directories(folder_);
        // "MENU" is the root page and "PAGE" a second one to slide to, with one row each. That is
        // enough to tell which page is showing and whether its rows were built.
        std::ofstream(folder_ + "/menu.json") << R"({
            "MENU": [{"name": "", "items": [{"type": "item", "text": "A"}]}],
            "PAGE": [{"name": "", "items": [{"type": "item", "text": "B"}]}]})";
        // The old path is read before it is replaced, because the destructor needs it to restore
        // the setting for later tests in the process.
        streamingAssets_ = Morvane::AssetLocations::StreamingAssetsPath();
        Morvane::AssetLocations::SetStreamingAssetsPath(folder_);
        Morvane::Metrics::Analytics::AddAnalytics(events);
        // The reminder page stores its choice: in this test's home, not the user's.
        setenv("NOCTILO_HOME", (folder_ + "/home").c_str(), 1);
        // Stores opened under the previous home are closed after the variable changes, so the next
        // use opens them in this test's folder.
        Engine::KeyValueStore::CloseAll();
    }
    ~MenuPanelTest() override {
        // The player goes first, while the controller, assets and stores its objects may use still
        // exist. It belongs to the base class, so without this line it would outlive controller, a
        // member of this class. The stores are then closed before their folder is removed.
        player.reset();
        Engine::KeyValueStore::CloseAll();
        TestSupport::RestoreProcessHome();
        Morvane::AssetLocations::SetStreamingAssetsPath(streamingAssets_);
        TestSupport::RestoreShippedStyles();
        std::filesystem::remove_all(folder_);
        Morvane::Interface::Menu::MenuBuilder::ResetForTests();
    }
    // Opens the menu and runs four frames beyond settling, so the first page is built when the
    // test looks at it. The result is null when the top panel is of another type, which is why
    // callers check it first.
    MenuPanel* Open(Morvane::Noctilo::Menu::MenuPanelState::LocationPickRequestDelegate pick = {}) {
        MenuPanel::OpenMenu(&controller, std::move(pick));
        Settle();
        for (int i = 0; i < 4; ++i) Frame(kFrame);
        return dynamic_cast<MenuPanel*>(manager->TopPanel());
    }
    // A folder of each run's own: ctest runs this fixture's tests side by side.
    std::string folder_ = testing::TempDir() + "/menu_panel_assets-" + std::to_string(getpid());
    std::string streamingAssets_;
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
    HookedController controller;
};

TEST_F(MenuPanelTest, TheMenuButtonOpensThePanelAtItsRootAndReopeningShowsTheRoot) {
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(controller.panel, panel);
    EXPECT_EQ(panel->AnimationType(), TestSupport::Nav::AnimationType::Right);
    ASSERT_NE(panel->CurrentTab(), nullptr);
    EXPECT_EQ(panel->CurrentTab(), panel->Tab("MENU"));

    panel->OpenMenuItem("PAGE");
    panel->OpenMenuItem("MENU"); // while the page slides: ignored, not reported
    // Two requests but one event: the second came during the slide and left no trace. The size
    // check also guards the index on the next line.
    ASSERT_EQ(events->Named("MenuItem").size(), 1u);
    EXPECT_EQ(events->Named("MenuItem")[0].Get("Id"), "PAGE");
    for (int i = 0; i < 4; ++i) Frame(kFrame);
    EXPECT_EQ(panel->CurrentTab(), panel->Tab("PAGE"));

    panel->OnCloseButton(); // back to the main screen
    Settle();
    EXPECT_TRUE(manager->IsMainScreenOpened());
    // The panel was closed on "PAGE". Getting the same object back on "MENU" with a stack of one
    // shows that opening resets the pages left from the previous visit.
    MenuPanel* again = Open();
    ASSERT_EQ(again, panel); // pooled
    EXPECT_EQ(again->CurrentTab(), again->Tab("MENU"));
    EXPECT_EQ(again->StackSize(), 1);
}

TEST_F(MenuPanelTest, ARowTextThatIsNoNumberIsLoggedAndIgnored) {
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Capture begins after the panel is open, so only messages from the three calls below are
    // counted. A numeric text, a text that is no number and no value at all are tried in turn; the
    // check looks for the second one's message.
    TestSupport::LogCapture logs;
    panel->ScrollToRow(std::string("3"));
    panel->ScrollToRow(std::string("three"));
    panel->ScrollToRow(std::nullopt);
    EXPECT_EQ(logs.CountStartingWith("MenuPanel.ScrollToRow: not a row: three"), 1u);
}

TEST_F(MenuPanelTest, APermissionChangeRebuildsTheOpenPage) {
    auto* notifications = Morvane::NotificationScript::Instance();
    ASSERT_NE(notifications, nullptr);
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* list = dynamic_cast<Morvane::Interface::Menu::NewMenuList*>(panel->CurrentTab()->Content());
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->visibleItems.empty());
    // Raising the event empties the visible rows at once, within the call, and the next frame
    // fills them again. Code that holds a row across this event would hold one that has been
    // dropped.
    notifications->OnRegisterNotificationStateChanged.Raise();
    EXPECT_TRUE(list->visibleItems.empty()) << "the rows are built again from the controller's answers";
    Frame(kFrame);
    EXPECT_FALSE(list->visibleItems.empty());
}

// Visible rows are keyed by section and index. A row that is out of view or of another type gives
// "<no row>", so a comparison fails with a readable text instead of a null access.
static std::string RowTitle(Morvane::Interface::ListControl* list, int index) {
    auto found = list->visibleItems.find({0, index});
    auto* row =
        found == list->visibleItems.end() ? nullptr : dynamic_cast<Morvane::Interface::ListItem*>(found->second.get());
    return row ? row->Title() : std::string("<no row>");
}

TEST_F(MenuPanelTest, ThePlacePageFiltersTheCitiesBelowItsSearchFieldAndAChoiceMovesTheSky) {
    TestSupport::Places places;
    // Registered before the panel opens, so the place page finds this provider whenever it asks
    // for one.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* list = panel->Locations();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(panel->LocationField(), nullptr) << "no search field from the edit bar";
    EXPECT_FLOAT_EQ(list->minInset, 52) << "the first row starts below the search field";
    ASSERT_NE(panel->Tab("Location"), nullptr);
    ASSERT_NE(panel->Tab("Reminder"), nullptr);

    panel->OpenLocation();
    for (int i = 0; i < 4; ++i) Frame(kFrame);
    EXPECT_EQ(panel->CurrentTab(), panel->Tab("Location"));
    // Rows 0 and 1 are the fixed choices, the current and the custom location; the cities follow
    // from row 2, so five rows leave three cities.
    EXPECT_EQ(list->ItemCount(0), 5);
    EXPECT_EQ(RowTitle(list, 0), Morvane::Localization::Localize("Current_Location"));
    EXPECT_EQ(RowTitle(list, 1), Morvane::Localization::Localize("CUSTOM_LOCATION"));
    EXPECT_EQ(RowTitle(list, 2), "London");

    panel->LocationField()->OnTextChanged.Raise(panel->LocationField(), "lo");
    Frame(kFrame);
    ASSERT_EQ(list->ShownCities(), 1) << "only London has a word starting with lo";
    // The filter changes what an index means: row 0 was the current location before typing and is
    // London now. A click that still used the unfiltered order would choose the device's location
    // instead.
    list->OnItemClick(0, 0);
    Frame(kFrame);
    ASSERT_NE(places.current, nullptr);
    EXPECT_EQ(places.current->Name, "London");
    EXPECT_FALSE(places.device);
}

TEST_F(MenuPanelTest, ARefusedCustomPlaceKeepsTheLocationAndAnAcceptedOneReplacesIt) {
    TestSupport::Places places;
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
    Morvane::Noctilo::Menu::MenuPanelState::LocationPickAnswer answer;
    // The reply is stored, not called, so the test can look at the panel while the request is
    // pending and answer when it likes.
    MenuPanel* panel = Open([&](auto reply) { answer = std::move(reply); });
    ASSERT_NE(panel, nullptr);
    panel->OpenLocation();
    for (int i = 0; i < 4; ++i) Frame(kFrame);
    auto* field = panel->LocationField();
    ASSERT_NE(field, nullptr);
    const auto before = places.current;

    panel->Locations()->OnItemClick(0, 1);
    ASSERT_TRUE(answer) << "the owner was not asked for a place";
    EXPECT_FALSE(field->sceneObject()->activeSelf()) << "the search field hides while the owner asks";
    // The same place is used for both answers, so the flag alone decides whether it is taken.
    auto own = std::make_shared<Morvane::LocationService::Location>(10.0, 20.0, 0.0);
    answer(false, own);
    EXPECT_EQ(places.current, before);
    EXPECT_TRUE(field->sceneObject()->activeSelf());

    // Cleared so that the next check proves a second request arrived, not that the first reply is
    // still stored.
    answer = nullptr;
    panel->Locations()->OnItemClick(0, 1);
    ASSERT_TRUE(answer);
    answer(true, own);
    EXPECT_EQ(places.current, own);
    EXPECT_TRUE(field->sceneObject()->activeSelf());
}

TEST_F(MenuPanelTest, TheReminderPageStoresTheChoiceItsRowThenShows) {
    Morvane::Noctilo::Calendar::CalendarManager::ResetForTests();
    MenuSupport::FixedTexts texts;
    // Only the texts read back below are given: rows 0, 1 and 4 stand for 5 minutes, 15 minutes
    // and 2 hours.
    texts.texts = {{"BEFORE_15MIN_FLY_EVENT", "15 minutes before"},
                   {"BEFORE_2H_FLY_EVENT", "2 hours before"},
                   {"BEFORE_5MIN_FLY_EVENT", "5 minutes before"}};
    Morvane::Localization::LocalizationModifier(&texts);
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    auto* list = panel->Reminders();
    ASSERT_NE(list, nullptr);
    panel->OpenReminder();
    for (int i = 0; i < 4; ++i) Frame(kFrame);
    EXPECT_EQ(panel->CurrentTab(), panel->Tab("Reminder"));
    ASSERT_EQ(list->ItemCount(0), 5);
    list->OnItemClick(0, 2);
    // Row 2 is the 30 minute choice. The value is read through the calendar's settings, not from
    // the list, which shows that the click reached what the calendar uses.
    EXPECT_EQ(Morvane::Noctilo::Calendar::CalendarManager::LoadSettings()->ShortTimeDelay(), 30);
    list->OnItemClick(0, 1);
    // ChosenReminder gives the row's index, not its minutes: row 1 yields 1, while the alert text
    // for it says 15 minutes.
    EXPECT_EQ(Morvane::Noctilo::ReminderList::ChosenReminder(), 1);
    EXPECT_EQ(panel->GetReminderAlert(), "15 minutes before");
    list->OnItemClick(0, 4);
    EXPECT_EQ(panel->GetReminderAlert(), "2 hours before");
    list->OnItemClick(0, 0);
    EXPECT_EQ(panel->GetReminderAlert(), "5 minutes before");
    // texts is local to this test, so the modifier is set back to null while the object still
    // exists.
    Morvane::Localization::LocalizationModifier(nullptr);
}

TEST_F(MenuPanelTest, BackAtTheRootGoesOneStepBack) {
    MenuPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // With only the root page on the stack there is no earlier page to return to, so back leaves
    // the panel and the main screen is on top again.
    panel->OnBackButtonPressed();
    Settle();
    EXPECT_TRUE(manager->IsMainScreenOpened());
}

} // namespace
