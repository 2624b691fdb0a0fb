#include "app/Interface/MenuController/MenuController.h"

#include <gtest/gtest.h>

#include "app/Interface/MenuController/CalendarSettings.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/NotificationScript.h"
#include "platform/Sdk/LocalNotifications.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using Morvane::Noctilo::States;
using Morvane::Noctilo::Menu::CalendarSettings;
using Morvane::Noctilo::Menu::MenuController;

class MenuControllerTest : public ::testing::Test {
protected:
    MenuControllerTest() {
        States::ResetForTests();
        States::Load();
        CalendarSettings::ResetForTests();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Metrics::Analytics::AddAnalytics(events);
        controller = std::make_unique<MenuController>();
    }
    ~MenuControllerTest() override {
        controller.reset();
        Engine::Sdk::LocalNotifications::ResetForTests();
        Morvane::Metrics::Analytics::ResetForTests();
        CalendarSettings::ResetForTests();
        States::ResetForTests();
        TestSupport::RestoreShippedStyles(); // night mode switched the style table's mode
    }
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    std::shared_ptr<TestSupport::AnalyticsRecorder> events = std::make_shared<TestSupport::AnalyticsRecorder>();
    std::unique_ptr<MenuController> controller;
};

TEST_F(MenuControllerTest, ConstellationModesAndUnitsReadBackAsWritten) {
    struct Case {
        const char* written;
        bool images, lines;
        const char* read;
    };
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
        controller->SetValue(name, std::string("anything"));
        EXPECT_EQ(controller->GetValue<std::string>(name), off);
    }
}

TEST_F(MenuControllerTest, NightModeDisablesTheSkyLayersAndKeepsTheUsersValues) {
    int recoloured = 0;
    controller->SetIsNightMode = [&] { ++recoloured; };
    controller->SetValue("NightMode", true);
    EXPECT_EQ(recoloured, 1);
    for (const char* layer : {"Atmosphere", "Water", "Horizon"}) {
        EXPECT_FALSE(controller->IsItemEnabled(layer)) << layer;
        EXPECT_FALSE(controller->GetValue<bool>(layer)) << layer;
    }
    controller->SetValue("NightMode", false);
    for (const char* layer : {"Atmosphere", "Water", "Horizon"}) {
        EXPECT_TRUE(controller->IsItemEnabled(layer)) << layer;
        EXPECT_TRUE(controller->GetValue<bool>(layer)) << layer;
    }
}

TEST_F(MenuControllerTest, TheMagnitudeIsReportedInHundredthsTruncatedAtTheSlidesEnd) {
    float given = 0;
    controller->SetMagnitude = [&](float m) { given = m; };
    controller->SetValue("Magnitude", 0.7f);
    EXPECT_FLOAT_EQ(given, 0.7f);
    EXPECT_TRUE(events->Named("Settings").empty());
    for (auto [magnitude, status] : std::vector<std::pair<float, const char*>>{{0.55f, "55"}, {0.299f, "29"}}) {
        States::magnitude = magnitude;
        events->events.clear();
        controller->PerformAction("SliderEnded", std::string("Magnitude"));
        ASSERT_EQ(events->Named("Settings").size(), 1u);
        EXPECT_EQ(events->Named("Settings")[0].Get("Status"), status);
    }
    events->events.clear();
    controller->PerformAction("SliderEnded", std::string("Other"));
    EXPECT_TRUE(events->events.empty());
}

TEST_F(MenuControllerTest, QuietHoursAreCommittedOnlyAtTheRangeSlidersEnd) {
    auto& settings = CalendarSettings::Instance();
    int updates = 0;
    settings.SettingsUpdated.Subscribe([&] { ++updates; });
    auto range = controller->GetValue<Morvane::FloatRange>("DoNotDisturbRange");
    EXPECT_FLOAT_EQ(range.Low(), 0);
    EXPECT_NEAR(range.High(), 10.0 / 12, 1e-6);
    controller->SetValue("DoNotDisturbRange", Morvane::FloatRange::CreateFromBounds(0.25f, 0.75f));
    controller->PerformAction("RangeSliderStopped", std::string("DoNotDisturbRange"));
    EXPECT_FLOAT_EQ(settings.EveningHour(), -2);
    EXPECT_EQ(updates, 0);
    controller->PerformAction("RangeSliderEnded", std::string("DoNotDisturbRange"));
    EXPECT_FLOAT_EQ(settings.EveningHour(), 1);
    EXPECT_FLOAT_EQ(settings.MorningHour(), 7);
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(events->Named("Settings").size(), 1u);
    EXPECT_EQ(events->Named("Settings")[0].Get("Status"), "1 7");
    controller->PerformAction("RangeSliderEnded", std::string("DoNotDisturbRange")); // unchanged: nothing stored
    EXPECT_EQ(updates, 1);
}

TEST_F(MenuControllerTest, ExactlyOneNotificationRowShowsAndTheRestFollowThePermission) {
    auto* notifications = Morvane::NotificationScript::Instance();
    ASSERT_NE(notifications, nullptr);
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
    for (const char* name : {"CalendarEvents", "ISSEvents", "SilentEventMode", "DoNotDisturbRange", "Reminder"})
        EXPECT_FALSE(controller->IsItemEnabled(name)) << name;
    EXPECT_FALSE(controller->IsItemVisible("Reminder"));
    EXPECT_FALSE(controller->IsItemVisible("DoNotDisturbRange"));
    EXPECT_FALSE(controller->IsItemVisible("Language")); // the language follows the environment
}

TEST_F(MenuControllerTest, BadRowsAndRatingsAndUnknownActionsAreLoggedNotRaised) {
    std::vector<int> ratings;
    std::vector<std::string> rows;
    controller->ScrollToRow = [&](const std::optional<std::string>& r) { rows.push_back(r.value_or("")); };
    TestSupport::LogCapture logs;
    EXPECT_NO_THROW(controller->PerformAction("RateWithValue", std::string("4")));
    EXPECT_EQ(logs.CountStartingWith("MenuController.RateWithValue: no rating alert controller"), 1u);
    controller->RateResultWithValue = [&](int r) { ratings.push_back(r); };
    controller->PerformAction("RateWithValue", std::string("4"));
    controller->PerformAction("RateWithValue", std::string("four"));
    controller->PerformAction("ScrollToRow", std::string("2"));
    controller->PerformAction("ScrollToRow", std::string("2.5"));
    EXPECT_NO_THROW(controller->PerformAction("NoSuchAction", std::nullopt));
    EXPECT_TRUE(controller->PerformResultAction("NoSuchResult", "https://example.org/"));
    EXPECT_EQ(ratings, std::vector<int>{4});
    EXPECT_EQ(rows, std::vector<std::string>{"2"});
    EXPECT_EQ(logs.CountStartingWith("MenuController.RateWithValue: not a whole number: four"), 1u);
    EXPECT_EQ(logs.CountStartingWith("MenuController.ScrollToRow: not a whole number: 2.5"), 1u);
    EXPECT_EQ(logs.CountStartingWith("Invalid menu action: "), 2u);
}

TEST_F(MenuControllerTest, TheLastRowHasNoBottomLineUnlessItsNameSaysSo) {
    using Morvane::Interface::Menu::SeparatorArgs;
    using Morvane::Interface::Menu::SeparatorPosition;
    using Morvane::Interface::Menu::SeparatorState;
    SeparatorArgs last;
    last.IsLastItem = true;
    EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Bottom, last), SeparatorState::None);
    EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Top, last), SeparatorState::None);
    SeparatorArgs middle;
    EXPECT_EQ(controller->ItemSeparatorState(SeparatorPosition::Bottom, middle), SeparatorState::Bordered);
}

} // namespace
