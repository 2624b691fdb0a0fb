/*
 * Drives the calendar manager with a counting service and a main loop stepped by hand. A changed
 * setting starts a wait, a further change starts it over, and the service gets one reschedule
 * request when it runs out; an immediate request bypasses the wait. The manager is a shared
 * instance, so SetUp gives it a new service and new settings for each test.
 */
#include "app/Calendar/CalendarManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Calendar/CalendarSettings.h"
#include "app/Interface/SettingsView/ReminderList.h"
#include "app/Objects/Sky/States.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Time/Time.h"
#include "tests/app/Calendar/CountingCalendarService.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using CalendarTestSupport::CountingCalendarService;
using Morvane::Noctilo::ReminderList;
using Morvane::Noctilo::States;
using Morvane::Noctilo::Calendar::CalendarManager;
using Morvane::Noctilo::Calendar::CalendarSettings;

constexpr double kFrame = 0.05;

class CalendarManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager_ = CalendarManager::Instance();
        ASSERT_NE(manager_, nullptr);
        manager_->Service(service_);
        manager_->Settings(std::make_shared<CalendarSettings>(States::ContainerName));
    }
    // Frames for the given engine seconds.
    void Run(double seconds) {
        // The small slack absorbs rounding in the summed steps, so 0.3 s is six frames and not
        // sometimes seven.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) loop_.Frame(kFrame);
    }

    // Declared first, so the settings folder exists before the loop and the service and is removed
    // after them.
    TestSupport::SettingsHome home_;
    TestSupport::MainLoop loop_;
    std::shared_ptr<CountingCalendarService> service_ = std::make_shared<CountingCalendarService>();
    CalendarManager* manager_ = nullptr;
};

TEST_F(CalendarManagerTest, ABurstOfChangesGivesOneRequestASecondAfterTheLast) {
    auto& settings = *manager_->Settings();
    settings.IsISSOn(true);
    Run(0.3);
    settings.DoNotDisturbMorningHour(9);
    Run(0.3);
    const float third = Engine::Time::time();
    settings.IsCalendarOn(false);
    Run(0.9);
    EXPECT_TRUE(service_->requests.empty());
    Run(0.3);
    ASSERT_EQ(service_->requests.size(), 1u);
    // Requests go out on a frame, so the moment can be off by up to one frame.
    EXPECT_NEAR(service_->requests[0] - third, CalendarManager::WaitPeriod, kFrame + 1e-3);
    Run(2);
    EXPECT_EQ(service_->requests.size(), 1u);
    EXPECT_FALSE(manager_->IsUpdatePending());
}

TEST_F(CalendarManagerTest, AnImmediateRequestRunsInsideTheCallAndCancelsThePendingOne) {
    manager_->Settings()->IsISSOn(true);
    Run(0.5);
    EXPECT_TRUE(manager_->IsUpdatePending());
    manager_->UpdateCalendarNotifications(true);
    // Checked before another frame runs, which proves the request was made inside the call.
    EXPECT_EQ(service_->requests.size(), 1u);
    EXPECT_FALSE(manager_->IsUpdatePending());
    Run(2);
    EXPECT_EQ(service_->requests.size(), 1u);
}

TEST_F(CalendarManagerTest, ReplacedSettingsNoLongerReschedule) {
    // Holding the old settings keeps them alive, so they can still report a change that the
    // manager must no longer hear.
    auto old = manager_->Settings();
    manager_->Settings(std::make_shared<CalendarSettings>(States::ContainerName));
    old->IsISSOn(true);
    Run(1.5);
    EXPECT_TRUE(service_->requests.empty());
    manager_->Settings()->IsISSOn(true);
    Run(1.5);
    EXPECT_EQ(service_->requests.size(), 1u);
}

TEST_F(CalendarManagerTest, ForwardsToItsServiceAndAnswersNeutrallyWithoutOne) {
    const Morvane::Sky::SkyCalculator::CalendarEvent event(std::string("e1"),
                                                           Morvane::Sky::SkyCalculator::CalendarEventType::FullMoon,
                                                           2461200.5, 2461200.5, std::nullopt);
    EXPECT_TRUE(manager_->HasNotification(event));
    EXPECT_TRUE(manager_->CanAddNotification(event));
    manager_->AddNotification(event);
    manager_->CancelNotification(event);
    manager_->UpdateUserNotificationState(event, true);
    EXPECT_TRUE(manager_->GetNotificationEvents().has_value());
    manager_->RequestDovUzevavaEvents(2461200.5);
    // The six counted calls are the ones before the night request, which the service records in
    // its own list of nights.
    EXPECT_EQ(service_->calls, 6);
    EXPECT_EQ(service_->nights, std::vector<double>{2461200.5});

    int received = 0;
    manager_->CalendarNotificationsReceived.Subscribe([&] { ++received; });
    service_->CalendarNotificationsReceived.Raise();
    EXPECT_EQ(received, 1);

    manager_->Service(nullptr);
    EXPECT_FALSE(manager_->HasNotification(event));
    EXPECT_FALSE(manager_->CanAddNotification(event));
    manager_->AddNotification(event);
    manager_->UpdateCalendarNotifications(true);
    EXPECT_FALSE(manager_->GetNotificationEvents().has_value());
    // Still six: after the service is removed, calls end in the manager and the old service sees
    // none of them.
    EXPECT_EQ(service_->calls, 6);
    // The old service's events no longer reach the manager's listeners.
    service_->CalendarNotificationsReceived.Raise();
    EXPECT_EQ(received, 1);
}

// Rows 0 to 4 stand for 5, 15, 30, 60 and 120 minutes. A stored value that matches no row, such as
// 7 or 0, shows row 0.
TEST_F(CalendarManagerTest, TheReminderRowFollowsTheLeadTimeAndAClickReschedulesASecondLater) {
    struct Case {
        int storedMinutes;
        int row;
    };
    for (const auto& c : std::vector<Case>{{5, 0}, {7, 0}, {15, 1}, {30, 2}, {60, 3}, {120, 4}, {0, 0}}) {
        // The preference is in hours, so 15 minutes are stored as 0.25.
        Morvane::PlayerPrefsEx::SetFloat(CalendarSettings::ShortTimeDelayKey, c.storedMinutes / 60.0f);
        manager_->Settings(std::make_shared<CalendarSettings>(States::ContainerName));
        EXPECT_EQ(ReminderList::ChosenReminder(), c.row) << c.storedMinutes << " minutes";
    }
    auto* node = Engine::SceneObject::Create("ReminderList");
    auto* list = node->AddComponent<ReminderList>();
    loop_.Frame(kFrame);
    const float clicked = Engine::Time::time();
    // Row 3 is 60 minutes, which reaches the preferences as 1.0 hour.
    list->OnItemClick(0, 3);
    EXPECT_EQ(manager_->Settings()->ShortTimeDelay(), 60);
    EXPECT_EQ(Morvane::PlayerPrefsEx::GetFloat(CalendarSettings::ShortTimeDelayKey, 0, States::ContainerName), 1.0f);
    EXPECT_EQ(ReminderList::ChosenReminder(), 3);
    EXPECT_TRUE(service_->requests.empty());
    Run(1.2);
    ASSERT_EQ(service_->requests.size(), 1u);
    EXPECT_NEAR(service_->requests[0] - clicked, CalendarManager::WaitPeriod, kFrame + 1e-3);
}

} // namespace
