/*
 * Drives the menu controller the way menu rows do, by string names: values are written and read
 * back, actions performed, and rows asked whether they are visible or enabled. The effects are
 * then observed in the app's static state, in hooks the test installs on the controller, in
 * recorded analytics events and in captured logs. Much of that state is shared by the whole
 * process, so the fixture resets part of it around each test, and tests that register services or
 * replace sources put those back themselves.
 */
#include "app/Interface/MenuController/MenuController.h"

#include <gtest/gtest.h>

#include "app/Integration/IAdCountrySource.h"
#include "app/Integration/IntegrationManager.h"
#include "app/Integration/QuellinIntegration.h"
#include "common/Initializer/Contracts/IRemoteConfig.h"

#include <filesystem>

#include "app/Calendar/CalendarManager.h"
#include "app/Calendar/CalendarSettings.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/AppRestartManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Menu/Core/IMenuItem.h"
#include "common/Localization/FAQ/FAQProvider.h"
#include "common/Localization/Localization.h"
#include "common/Market.h"
#include "common/NotificationScript.h"
#include "common/Services/Account/AccountManager.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Versions.h"
#include "platform/Core/Application.h"
#include "platform/Sdk/LocalNotifications.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/Menu/MenuFixture.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/common/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Noctilo::States;
using Morvane::Noctilo::Calendar::CalendarManager;
using Morvane::Noctilo::Calendar::CalendarSettings;
using Morvane::Noctilo::Menu::MenuController;

class MenuControllerTest : public ::testing::Test {
protected:
    // The settings home, main loop and recorder are members, so they exist before this body runs.
    // States are reset and loaded, and the recorder attached, before the controller is made, so it
    // starts from fresh values and its events are caught.
    MenuControllerTest() {
        States::ResetForTests();
        States::Load();
        CalendarManager::ResetForTests();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Metrics::Analytics::AddAnalytics(events);
        controller = std::make_unique<MenuController>();
    }
    ~MenuControllerTest() override {
        // The controller goes first, while the state it works on is still in place; the resets
        // below then clear what the next test would otherwise inherit.
        controller.reset();
        Engine::Sdk::LocalNotifications::ResetForTests();
        Morvane::Metrics::Analytics::ResetForTests();
        States::ResetForTests();
        TestSupport::RestoreShippedStyles(); // night mode switched the style table's mode
    }
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    // Shared with the analytics registry, which receives it in the constructor, while tests read
    // and clear the recorded events through this pointer.
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
    std::unique_ptr<MenuController> controller;
};

TEST_F(MenuControllerTest, ConstellationModesAndUnitsReadBackAsWritten) {
    struct Case {
        const char* written;
        bool images, lines;
        const char* read;
    };
    // The mode is kept as two flags and the name is rebuilt from them when read. An unknown word
    // clears both flags, so "" and "both" read back as "None"; the match is case-sensitive.
    for (auto c : std::vector<Case>{{"Both", true, true, "Both"},
                                    {"Images", true, false, "Images"},
                                    {"Lines", false, true, "Lines"},
                                    {"None", false, false, "None"},
                                    {"", false, false, "None"},
                                    {"both", false, false, "None"}}) {
        controller->SetValue("Constellation", std::string(c.written));
        EXPECT_EQ(States::isConstellationImageVisible, c.images) << c.written;
        EXPECT_EQ(States::isConstellationLinesVisible, c.lines) << c.written;
        EXPECT_EQ(controller->GetValue<std::string>("Constellation"), c.read) << c.written;
    }
    for (auto [name, on, off] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Fahrenheit", "Fahrenheit", "Centigrade"}, {"Imperial", "Imperial", "Metric"}}) {
        controller->SetValue(name, std::string(on));
        EXPECT_EQ(controller->GetValue<std::string>(name), on);
        // Only the exact "on" word switches the unit on. Another word is not rejected but selects
        // the other unit, so "anything" reads back as Centigrade or Metric.
        controller->SetValue(name, std::string("anything"));
        EXPECT_EQ(controller->GetValue<std::string>(name), off);
    }
}

TEST_F(MenuControllerTest, NightModeDisablesTheSkyLayersAndKeepsTheUsersValues) {
    int recoloured = 0;
    // The hook stands for the repainting of the screen and must be called once for one switch to
    // night mode.
    controller->SetIsNightMode = [&] { ++recoloured; };
    controller->SetValue("NightMode", true);
    EXPECT_EQ(recoloured, 1);
    for (const char* layer : {"Atmosphere", "Water", "Horizon"}) {
        EXPECT_FALSE(controller->IsItemEnabled(layer)) << layer;
        EXPECT_FALSE(controller->GetValue<bool>(layer)) << layer;
    }
    // The layers are not written again here, so their return to true shows that night mode only
    // masks the user's values while it is on and does not overwrite them.
    controller->SetValue("NightMode", false);
    for (const char* layer : {"Atmosphere", "Water", "Horizon"}) {
        EXPECT_TRUE(controller->IsItemEnabled(layer)) << layer;
        EXPECT_TRUE(controller->GetValue<bool>(layer)) << layer;
    }
}

TEST_F(MenuControllerTest, TheMagnitudeIsReportedInHundredthsTruncatedAtTheSlidesEnd) {
    float given = 0;
    controller->SetMagnitude = [&](float m) { given = m; };
    // Moving the slider passes the value on at once but logs nothing; the event waits for the
    // slide's end, so one drag does not flood the analytics.
    controller->SetValue("Magnitude", 0.7f);
    EXPECT_FLOAT_EQ(given, 0.7f);
    EXPECT_TRUE(events->Named("Settings").empty());
    // The status is the magnitude times 100 with the fraction cut off: 0.299 gives 29.9 and so
    // "29", where rounding would give "30". The value is put straight into the state, because the
    // end action reads it from there and carries only the slider's name.
    for (auto [magnitude, status] : std::vector<std::pair<float, const char*>>{{0.55f, "55"}, {0.299f, "29"}}) {
        States::magnitude = magnitude;
        events->events.clear();
        controller->PerformAction("SliderEnded", std::string("Magnitude"));
        ASSERT_EQ(events->Named("Settings").size(), 1u);
        EXPECT_EQ(events->Named("Settings")[0].Get("Status"), status);
    }
    // The end of a slider with another name must not be reported as a magnitude.
    events->events.clear();
    controller->PerformAction("SliderEnded", std::string("Other"));
    EXPECT_TRUE(events->events.empty());
}

TEST_F(MenuControllerTest, QuietHoursAreCommittedOnlyAtTheRangeSlidersEnd) {
    auto& settings = *CalendarManager::LoadSettings();
    int updates = 0;
    // Counts the stores: the settings raise this event when the new hours are committed.
    settings.SettingsUpdated.Subscribe([&](bool) { ++updates; });
    // The slider's 0 to 1 covers twelve hours starting at -2, so hour = -2 + 12 * position. The
    // default evening hour -2 sits at 0, and the upper end 10/12 is hour 8.
    auto range = controller->GetValue<Morvane::FloatRange>("DoNotDisturbRange");
    EXPECT_FLOAT_EQ(range.Low(), 0);
    EXPECT_NEAR(range.High(), 10.0 / 12, 1e-6);
    controller->SetValue("DoNotDisturbRange", Morvane::FloatRange::CreateFromBounds(0.25f, 0.75f));
    // A stop is not the end of the gesture. The new range is held by the controller but the
    // settings keep -2 and no update is raised.
    controller->PerformAction("RangeSliderStopped", std::string("DoNotDisturbRange"));
    EXPECT_FLOAT_EQ(settings.DoNotDisturbEveningHour(), -2);
    EXPECT_EQ(updates, 0);
    controller->PerformAction("RangeSliderEnded", std::string("DoNotDisturbRange"));
    // By the same scale 0.25 becomes -2 + 3 = 1 and 0.75 becomes -2 + 9 = 7, and both hours reach
    // the settings in a single update.
    EXPECT_FLOAT_EQ(settings.DoNotDisturbEveningHour(), 1);
    EXPECT_FLOAT_EQ(settings.DoNotDisturbMorningHour(), 7);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(events->Named("Settings").size(), 1u);
    EXPECT_EQ(events->Named("Settings")[0].Get("Status"), "1 7");
    controller->PerformAction("RangeSliderEnded", std::string("DoNotDisturbRange")); // unchanged: nothing stored
    EXPECT_EQ(updates, 1);
}

TEST_F(MenuControllerTest, ExactlyOneNotificationRowShowsAndTheRestFollowThePermission) {
    auto* notifications = Morvane::NotificationScript::Instance();
    ASSERT_NE(notifications, nullptr);
    // First the row for a user who has not been asked yet, then the row for one who has. Exactly
    // one of the pair should be true in each state.
    auto shown = [&] {
        return std::make_pair(controller->IsItemVisible("notificationSettings"),
                              controller->IsItemVisible("notificationSettingsAsked"));
    };
    // Asked or not is the platform's permission state.
    Engine::Sdk::LocalNotifications::SetPermissionStatus(
        Engine::Sdk::LocalNotifications::PermissionStatus::NotRequested);
    EXPECT_EQ(shown(), std::make_pair(true, false));
    Engine::Sdk::LocalNotifications::SetPermissionStatus(Engine::Sdk::LocalNotifications::PermissionStatus::Denied);
    EXPECT_EQ(shown(), std::make_pair(false, true));
    // Without the permission these settings could have no effect, so their rows are disabled; the
    // reminder and the quiet hours are hidden as well.
    for (const char* name : {"CalendarEvents", "ISSEvents", "SilentEventMode", "DoNotDisturbRange", "Reminder"})
        EXPECT_FALSE(controller->IsItemEnabled(name)) << name;
    EXPECT_FALSE(controller->IsItemVisible("Reminder"));
    EXPECT_FALSE(controller->IsItemVisible("DoNotDisturbRange"));
    EXPECT_TRUE(controller->IsItemVisible("Language")); // the menu's own page chooses it
}

namespace {
// Plays the server's side of the partner switch. It answers the one key "quellin", and an empty
// value counts as not configured, which gives nullopt rather than an empty string.
class PartnerSwitch : public Morvane::Initializer::IRemoteConfig {
public:
    std::string value;
    void Init(std::shared_ptr<Morvane::Initializer::IConfigDataProvider>) override {}
    int SubscribeFetchComplete(std::function<void()>) override { return 0; }
    void UnsubscribeFetchComplete(int) override {}
    std::optional<nlohmann::json> GetValue(const std::string& key) override {
        if (key != "quellin" || value.empty()) return std::nullopt;
        return nlohmann::json(value);
    }
};
// Gives an empty country code, so that the partnership's state in the test rests on the remote
// switch and not on a country.
class NoCountry : public Morvane::Noctilo::Integration::IAdCountrySource {
public:
    std::string CountryCode() const override { return {}; }
};
} // namespace

// The partner's credits row asks the app's integration registry: hidden while the registry
// holds no active partnership, as the shipped one does, shown once the server switches one on.
TEST_F(MenuControllerTest, ThePartnersCreditsRowShowsOnlyWhileItsIntegrationIsActive) {
    using namespace Morvane::Noctilo::Integration;
    EXPECT_FALSE(controller->IsItemVisible("QUELLIN_CREDITS")) << "the shipped registry holds no partner";
    for (const char* value : {"None", "All"}) {
        SCOPED_TRACE(value);
        PartnerSwitch remote;
        remote.value = value;
        NoCountry country;
        // The manager keeps a pointer to the country and a callback that refers to the remote
        // config. Both are declared before it and so outlive it.
        IntegrationManager manager({std::make_shared<QuellinIntegration>([&remote] { return &remote; })}, &country);
        // The registry is shared by the process. An instance that is already there is taken out
        // first and put back afterwards, so other tests find it unchanged.
        auto* kept = Morvane::ServiceInitializer::Instance<IntegrationManager>();
        if (kept) Morvane::ServiceInitializer::UnregisterInstance<IntegrationManager>(kept);
        Morvane::ServiceInitializer::RegisterInstance<IntegrationManager>(&manager);
        // Read while the temporary manager is registered, but compared only after the registry has
        // been restored.
        const bool visible = controller->IsItemVisible("QUELLIN_CREDITS");
        Morvane::ServiceInitializer::UnregisterInstance<IntegrationManager>(&manager);
        if (kept) Morvane::ServiceInitializer::RegisterInstance<IntegrationManager>(kept);
        EXPECT_EQ(visible, std::string(value) == "All");
    }
}

// A language of the language page is stored as the user's choice and starts the app again; the
// active one, or none, changes nothing. The row opens the page where the system has none.
TEST_F(MenuControllerTest, AChosenLanguageIsStoredAndStartsTheAppAgain) {
    using Morvane::Initializer::AppRestartManager;
    Morvane::Localization::ResetForTests();
    // An in-memory store takes the place of the real one, so the choice can be read back below and
    // the user's setting is not touched.
    auto store = std::make_shared<Morvane::MemoryLocalizationStore>();
    Morvane::Localization::SetStore(store);
    // Fixes the system's language as English. With nothing stored, "en" is then the active
    // language, which the "same language" cases below depend on.
    Morvane::Localization::SetSystemLocaleSource([] { return std::make_pair(std::string("en"), std::string("US")); });
    AppRestartManager::ResetRestartForTests();
    Engine::Application::ResetForTests();
    int pages = 0;
    controller->OpenLanguages = [&] { ++pages; };
    // With the hook installed the row opens the app's own language page; it does not choose a
    // language by itself.
    controller->PerformAction("LanguageSelection", std::nullopt);
    EXPECT_EQ(pages, 1);
    // Neither the active language nor an empty choice may start a restart, since the app would
    // quit for nothing.
    for (const std::optional<std::string>& same : {std::optional<std::string>("en"), std::optional<std::string>("")})
        controller->PerformAction("SetLanguage", same);
    EXPECT_FALSE(AppRestartManager::RestartPending());
    EXPECT_FALSE(Engine::Application::isQuitRequested());
    // A real change does three things: it becomes the active language, it is stored under the
    // user's key so that it survives the restart, and it asks for both the restart and the quit.
    controller->PerformAction("SetLanguage", std::string("ru"));
    EXPECT_EQ(Morvane::Localization::activeLanguage(), "ru");
    EXPECT_EQ(store->GetString("UserSelectedLanguage"), "ru");
    EXPECT_TRUE(AppRestartManager::RestartPending());
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    // The restart and quit requests are static flags. Left set, they would make later tests see a
    // quit that they did not ask for.
    AppRestartManager::ResetRestartForTests();
    Engine::Application::ResetForTests();
    Morvane::Localization::ResetForTests();
}

TEST_F(MenuControllerTest, BadRowsAndRatingsAndUnknownActionsAreLoggedNotRaised) {
    std::vector<int> ratings;
    std::vector<std::string> rows;
    controller->ScrollToRow = [&](const std::optional<std::string>& r) { rows.push_back(r.value_or("")); };
    TestSupport::LogCapture logs;
    // No rating hook is installed yet, so the valid rating 4 is logged and dropped instead of
    // calling an empty function, which would throw.
    EXPECT_NO_THROW(controller->PerformAction("RateWithValue", std::string("4")));
    EXPECT_EQ(logs.CountStartingWith("MenuController.RateWithValue: no rating alert controller"), 1u);
    controller->RateResultWithValue = [&](int r) { ratings.push_back(r); };
    controller->PerformAction("RateWithValue", std::string("4"));
    // "four" is no number and "2.5" no whole one. Each is logged with its text and must not reach
    // its hook, so below the ratings hold only 4 and the rows only "2".
    controller->PerformAction("RateWithValue", std::string("four"));
    controller->PerformAction("ScrollToRow", std::string("2"));
    controller->PerformAction("ScrollToRow", std::string("2.5"));
    EXPECT_NO_THROW(controller->PerformAction("NoSuchAction", std::nullopt));
    // An unknown result action is logged as invalid yet still returns true, unlike the account
    // action without a manager, which returns false.
    EXPECT_TRUE(controller->PerformResultAction("NoSuchResult", "https://example.org/"));
    EXPECT_EQ(ratings, std::vector<int>{4});
    EXPECT_EQ(rows, std::vector<std::string>{"2"});
    EXPECT_EQ(logs.CountStartingWith("MenuController.RateWithValue: not a whole number: four"), 1u);
    EXPECT_EQ(logs.CountStartingWith("MenuController.ScrollToRow: not a whole number: 2.5"), 1u);
    // One line comes from NoSuchAction and one from NoSuchResult, as both ways in share the same
    // message.
    EXPECT_EQ(logs.CountStartingWith("Invalid menu action: "), 2u);
}

TEST_F(MenuControllerTest, TheLastRowHasNoBottomLineUnlessItsNameSaysSo) {
    using Morvane::Interface::Menu::SeparatorArgs;
    using Morvane::Interface::Menu::SeparatorPosition;
    using Morvane::Interface::Menu::SeparatorState;
    SeparatorArgs last;
    last.IsLastItem = true;
    // A last item gets no line on either side, while a middle one, with the default arguments, is
    // bordered at the bottom.
    EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Bottom, last), SeparatorState::None);
    EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Top, last), SeparatorState::None);
    SeparatorArgs middle;
    EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Bottom, middle), SeparatorState::Bordered);
}

// The location row's two lines, for the device's place, a place of the user's own and a city.
TEST_F(MenuControllerTest, TheLocationRowNamesTheDevicePlaceAnOwnPlaceOrTheCityWithItsCountry) {
    using Morvane::LocationService::Location;
    TestSupport::Places places;
    // The registry is given the address of a local object, so the places have to be unregistered
    // before this test returns.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
    // The user's place and the device's fix share the same coordinates, so a difference between
    // their rows can come only from the device flag and the kind of place.
    auto own = std::make_shared<Location>(48.85, 2.35, 35.0, Location::Type::User);
    auto fix = std::make_shared<Location>(48.85, 2.35, 35.0, Location::Type::GPS);
    auto unknown = std::make_shared<Location>(Location::Type::Default, Location());
    MenuSupport::FixedTexts texts;
    texts.texts = {{"Current_Location", "Here"},
                   {"CUSTOM_LOCATION", "My place"},
                   {"CITY_LIST_ERROR_MSG", "Unknown"},
                   {"iso3166_GB", "United Kingdom"}};
    // The modifier is set by address to a local table and is cleared at the end, before the table
    // is destroyed.
    Morvane::Localization::LocalizationModifier(&texts);
    // Looks the expected words up in the same table that the controller is given. A key missing
    // from it throws instead of comparing against an empty text.
    auto L = [&texts](const std::string& key, const std::string& = {}) { return texts.texts.at(key); };
    struct Case {
        bool device;
        std::shared_ptr<const Location> place;
        std::string title, comment;
    };
    // When the device's place is in use the title is fixed and the comment shows the coordinates,
    // or the error text if the place is unknown or null. A user's own place also shows its
    // coordinates. A city shows its name, and its country code GB is turned into the key
    // iso3166_GB, which reads "United Kingdom".
    const std::vector<Case> cases = {
        {true, fix, L("Current_Location"), fix->ToString(true)},
        {true, unknown, L("Current_Location"), L("CITY_LIST_ERROR_MSG")},
        {true, nullptr, L("Current_Location"), L("CITY_LIST_ERROR_MSG")},
        {false, own, L("CUSTOM_LOCATION"), own->ToString(true)},
        {false, places.cities->at(0), "London", L("iso3166_GB", "iso")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " / " + c.comment);
        // Both members are written directly and no change event is raised, so the controller has
        // to read the provider afresh on each call.
        places.device = c.device;
        places.current = c.place;
        EXPECT_EQ(controller->GetValue<std::string>("Location"), c.title);
        EXPECT_EQ(controller->GetValue<std::string>("LocationComment"), c.comment);
    }
    Morvane::Localization::LocalizationModifier(nullptr);
    Morvane::ServiceInitializer::UnregisterInstance(&places);
}

TEST_F(MenuControllerTest, EachScreenActionLogsItsClickAndCallsItsHookOnce) {
    std::vector<std::string> calls;
    struct Hooked {
        const char* action;
        const char* click;
        std::function<void()>* hook;
    };
    // Each row holds the action's name, the shorter id that is logged as the click, and the
    // address of the hook, so the loop can install the hook between two calls.
    const std::vector<Hooked> plain = {
        {"OpenVuvOved", "VuvOved", &controller->OpenVuvOved},
        {"OpenDovUzevava", "DovUzevava", &controller->OpenDovUzevava},
        {"OpenPlanetsPanel", "PlanetsPanel", &controller->OpenPlanetsPanel},
        {"Photo", "Photo", &controller->OpenPhoto},
        {"OpenNXKVideos", "NXKVideos", &controller->OpenNXKVideos},
        {"OpenEmailSubscription", "EmailSubscription", &controller->OpenEmailSubscription}};
    for (const auto& h : plain) {
        controller->PerformAction(h.action, std::nullopt); // no hook yet: only the click
        *h.hook = [&calls, h] { calls.push_back(h.action); };
        // These hooks take no argument, so the text given with the action is dropped and the call
        // still goes through.
        controller->PerformAction(h.action, std::string("ignored"));
    }
    // Feed hooks also receive an optional id and a flag for calls from outside the menu. The
    // recorded name gains " id" or " outside" when these are set, so the bare names expected below
    // show that a menu click passes neither.
    for (auto [action, click, hook] : std::vector<std::tuple<const char*, const char*, MenuController::FeedHook*>>{
             {"OpenCalendar", "Calendar", &controller->OpenCalendar},
             {"OpenNewsFeed", "NewsFeed", &controller->OpenNewsFeed},
             {"OpenQuizFeed", "QuizFeed", &controller->OpenQuizFeed}}) {
        *hook = [&calls, action = std::string(action)](const std::optional<std::string>& id, bool external) {
            calls.push_back(action + (id ? " id" : "") + (external ? " outside" : ""));
        };
        controller->PerformAction(action, std::nullopt);
    }
    controller->OpenInfographicsFeed = [&](const std::optional<std::string>& id) {
        calls.push_back(std::string("OpenInfographicsFeed") + (id ? " id" : ""));
    };
    controller->PerformAction("OpenInfographicsFeed", std::nullopt);
    // One call for each action: the first round of the plain rows had no hook to call, so it
    // leaves no entry here.
    EXPECT_EQ(calls, (std::vector<std::string>{"OpenVuvOved", "OpenDovUzevava", "OpenPlanetsPanel", "Photo",
                                               "OpenNXKVideos", "OpenEmailSubscription", "OpenCalendar", "OpenNewsFeed",
                                               "OpenQuizFeed", "OpenInfographicsFeed"}));
    std::vector<std::string> clicks;
    for (const auto& e : events->Named("MenuItem")) clicks.push_back(e.Get("Id"));
    // The six plain rows were performed twice, without and with a hook, and the click is logged
    // both times. With one click for each of the four feeds that makes 2 * 6 + 4 = 16 entries.
    EXPECT_EQ(clicks,
              (std::vector<std::string>{"VuvOved", "VuvOved", "DovUzevava", "DovUzevava", "PlanetsPanel",
                                        "PlanetsPanel", "Photo", "Photo", "NXKVideos", "NXKVideos", "EmailSubscription",
                                        "EmailSubscription", "Calendar", "NewsFeed", "QuizFeed", "InfographicsFeed"}));
}

TEST_F(MenuControllerTest, TheStoreRowsOpenTheStoreAndTheExitRowQuits) {
    std::vector<std::string> opened;
    // Catches the addresses, so the test does not open a real store page.
    Morvane::Market::SetOpener([&](const std::string& address) { opened.push_back(address); });
    // The app's own id is set beforehand because the rate row, unlike the market row, is given no
    // address.
    Morvane::Versions::BundleId("org.example.noctilo");
    controller->PerformAction("OpenMarket", std::string("https://example.org/other-app"));
    controller->PerformAction("Rate", std::nullopt);
    ASSERT_EQ(events->Named("MenuItem").size(), 2u);
    EXPECT_EQ(events->Named("MenuItem")[0].Get("URL"), "https://example.org/other-app");
    EXPECT_EQ(events->Named("MenuItem")[1].Get("Id"), "Rate");
    // Guards the access to the first entry. Only the market row's address is compared; for the
    // rate row the logged click is enough.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened[0], "https://example.org/other-app");

    // Clears an earlier quit request, so the flag checked below can come only from the exit row.
    Engine::Application::ResetForTests();
    controller->PerformAction("ExitTheApp", std::nullopt);
    EXPECT_TRUE(Engine::Application::isQuitRequested());
    EXPECT_EQ(events->Named("MenuItem").back().Get("Id"), "ExitTheApp");
    Engine::Application::ResetForTests();
    Morvane::ApplicationExtensions::ResetForTests();
    Morvane::Market::ResetForTests();
}

// News counts for the badge, as the news service gives them.
class News : public Morvane::Service::NewsFeed::INewsFeedProvider {
public:
    using Item = Morvane::Service::NewsFeed::NewsFeedItem;
    void RequestNewsServerSkyObjects(
        Morvane::Service::NewsFeed::INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler) override {}
    std::optional<std::vector<Morvane::Service::NewsFeed::NewsFeedItemPtr>> NewsFeedItems() override {
        return std::nullopt;
    }
    Morvane::Service::NewsFeed::NewsFeedItemPtr NewsFeedItem(const std::string&) override { return nullptr; }
    bool IsUpdating() const override { return false; }
    // The unread flag below follows from the same count, so a test sets one number and the two
    // answers agree.
    int NewItemCount() const override { return count; }
    bool IsAnyUnread() const override { return count > 0; }
    bool IsItemRead(const std::string&) const override { return true; }
    void MarkAsRead(const std::string&) override {}
    void MarkAllAsRead() override {}
    std::optional<std::vector<Morvane::Service::NewsFeed::NewsFeedAction>> GetNewsFeedActions(Item&) override {
        return std::nullopt;
    }
    int count = 7;
};

TEST_F(MenuControllerTest, TheAppsOwnRowTypesAreMadeHereAndTheNewsRowLetsGoOfTheService) {
    News news;
    // Registered before the row is made, because the row finds the news service through the
    // registry.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::NewsFeed::INewsFeedProvider>(&news);
    auto videos = controller->CreateItem({{"type", "NXKVideos"}, {"text", "MENU_VIDEOS"}, {"action", "OpenNXKVideos"}});
    ASSERT_NE(videos, nullptr);
    EXPECT_EQ(videos->Name(), "MENU_VIDEOS");
    // The controller makes only the row types it knows; for another type it returns null and does
    // not raise an error.
    EXPECT_EQ(controller->CreateItem({{"type", "Quiz"}}), nullptr);
    {
        // The inner scope ends the row's life while the service goes on, which is what the second
        // raise needs.
        auto row = controller->CreateItem({{"type", "NewsFeed"}, {"text", "MENU_NEWS"}, {"action", "OpenNewsFeed"}});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name(), "MENU_NEWS");
        // The count is changed and announced while the row is listening, so its handler runs once
        // on a live row.
        news.count = 100;
        news.NewItemCountChanged.Raise();
    }
    // If the row had left its subscription behind, this would call into a destroyed object.
    news.NewItemCountChanged.Raise(); // the row is gone: nobody is called
    Morvane::ServiceInitializer::UnregisterInstance(&news);
}

TEST_F(MenuControllerTest, WithoutAnAccountManagerTheAccountPageIsEmptyAndRefused) {
    TestSupport::LogCapture logs;
    EXPECT_EQ(controller->GetValue<std::string>("Account"), "");
    // False tells the caller that the result was not handled, and the reason goes to the log once.
    // Reading the value above logs nothing under this message, since the count stays at one.
    EXPECT_FALSE(controller->PerformResultAction("Account", "https://example.org/login"));
    EXPECT_EQ(logs.CountStartingWith("MenuController.Account: no account manager"), 1u);
}

// The account row leads to the server's sign-in page, so it shows only when an account server is set.
TEST_F(MenuControllerTest, TheAccountRowShowsOnlyWithAnAccountServer) {
    Morvane::Account::AccountManager::ResetForTests();
    EXPECT_FALSE(controller->IsItemVisible("MENU_ACCOUNT"));
    // A manager alone is not enough: with an empty server address there is no page to lead to, so
    // the row stays hidden.
    Morvane::Account::AccountManager::Init("noctilo2-android-free", "", "noctilo2free");
    EXPECT_FALSE(controller->IsItemVisible("MENU_ACCOUNT"));
    Morvane::Account::AccountManager::ResetForTests();
    // The address only has to be set for the row to show. Visibility is asked for without a
    // sign-in or an answer from that server.
    Morvane::Account::AccountManager::Init("noctilo2-android-free", "https://127.0.0.1:9", "noctilo2free");
    EXPECT_TRUE(controller->IsItemVisible("MENU_ACCOUNT"));
    Morvane::Account::AccountManager::ResetForTests();
}

// The main screen's menu asks the static file server for the questions once, when it is made.
TEST_F(MenuControllerTest, TheMainScreensMenuFetchesTheQuestionsArchiveOnce) {
    TestSupport::TempDir dir;
    // The served folder stays empty. What counts is the request in the server's log, not whether
    // an archive comes back.
    std::filesystem::create_directories(dir.Path() / "served");
    auto server = TestSupport::ServerProcess::Files((dir.Path() / "served").string());
    Morvane::FAQProvider::ResetForTests();
    // The server picks a free address at run time, so the provider is pointed at it before the
    // first menu is made, as making a menu starts the fetch.
    Morvane::FAQProvider::ServerUrl(server->Url("/f/"));
    {
        // Two menus are made one after the other, and the second must not ask again.
        Morvane::Noctilo::MainScreenMenu first, second;
        // The request goes out while the main loop runs, so frames are stepped until the server
        // has logged at least one.
        EXPECT_TRUE(loop.FramesUntil(
            [&] { return Morvane::Json::parse(TestSupport::HttpFetch(server->Url("/__log"))).size() >= 1; }));
    }
    // The log is read anew after the wait, because the wait ends at the first request and could
    // not tell one from two. The assert on the size also protects the access to the first entry.
    const auto requests = Morvane::Json::parse(TestSupport::HttpFetch(server->Url("/__log")));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].dump().find("/f/Noctilo2/v5/faq.zip"), std::string::npos) << requests[0].dump();
    Morvane::FAQProvider::ResetForTests();
}

} // namespace
