#include <gtest/gtest.h>

#include <chrono>

#include "app/Initializers/AnalyticsInitializer.h"
#include "app/Initializers/NotificationSettingsInitializer.h"
#include "app/Initializers/StatesInitializer.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Services/Notifications/NotificationScript.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using namespace Morvane;
using Notifications::NotificationScript;

int64_t UnixMs(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

TEST(NotificationSettingsInitializer, InstallsTheConversionAndADateBeforeYearOneIsNow) {
    NotificationScript::ConvertJDToUTC = nullptr;
    {
        TestSupport::LogCapture log;
        EXPECT_FALSE(NotificationScript::FireDateFromJd(2451545.0));
        EXPECT_EQ(log.CountStartingWith("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null"),
                  1u);
    }
    Noctilo::Initializer::NotificationSettingsInitializer install;
    // J2000.0 is 2000-01-01 12:00 UTC; 1721425.5 is 0001-01-01 00:00.
    EXPECT_EQ(UnixMs(*NotificationScript::FireDateFromJd(2451545.0)), 946728000000);
    EXPECT_EQ(UnixMs(*NotificationScript::FireDateFromJd(1721425.5)), -62135596800000);
    const auto before = std::chrono::system_clock::now();
    const auto early = *NotificationScript::FireDateFromJd(1721000.0);
    EXPECT_GE(early, before);
    EXPECT_LE(early, std::chrono::system_clock::now());
    NotificationScript::ConvertJDToUTC = nullptr;
}

TEST(AppInitializers, TheCrashReportsLearnTheLanguageAndTheStatesAreLoaded) {
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    Metrics::CrashReportHelper::ResetForTests();
    Noctilo::Initializer::AnalyticsInitializer analytics;
    loop.Frame();
    loop.Frame();
    EXPECT_EQ(Metrics::CrashReportHelper::QueuedKeys(), 1u);
    Metrics::CrashReportHelper::ResetForTests();

    PlayerPrefsEx::SetBool("Sounds", false);
    Noctilo::States::isSounds = true;
    Noctilo::Initializer::StatesInitializer states;
    EXPECT_FALSE(Noctilo::States::isSounds);
    Noctilo::States::isSounds = true;
}

} // namespace
