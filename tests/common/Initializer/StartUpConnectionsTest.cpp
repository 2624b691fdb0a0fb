/*
 * Checks links between separate services that exist once the common service classes are
 * registered: the device clock setting reaches the time formatter and the hour format observer,
 * and a localization key reaches the crash reporter. SetUp resets the static device and
 * localization state and then registers, and TearDown undoes both. Each test changes one end of a
 * link and reads the result at the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "../Analytics/SdkFixture.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"
#include "common/Formatters/DateTimeFormatter/HourFormatObserver.h"
#include "common/Initializer/CommonServiceClasses.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Text/CultureInfo.h"

namespace {

using Engine::Android::StandInSettings;
using Morvane::CommonServiceClasses;
using Morvane::Localization;
using Morvane::ServiceInitializer;
using Morvane::Formatters::DateTimeFormatter;
using Morvane::Formatters::DateTimeFormatterStyle;
using Morvane::Formatters::DefaultDateTimeFormatterPattern;
using Morvane::Formatters::IHourFormatObserver;

// What start-up wires together, with the pieces put back afterwards.
class StartUpConnections : public ::testing::Test {
protected:
    void SetUp() override {
        StandInSettings::ResetForTests();
        Localization::ResetForTests();
        CommonServiceClasses::Register();
    }
    void TearDown() override {
        // The 12-hour source is static, so it is unhooked here to keep later tests from formatting
        // by this device setting.
        DefaultDateTimeFormatterPattern::SetIs12HourFormatSource(nullptr);
        StandInSettings::ResetForTests();
        Localization::ResetForTests();
    }
    TestSupport::SdkFixture f;
};

TEST_F(StartUpConnections, FormattedTimesFollowTheDeviceClockSetting) {
    // A culture whose own pattern says 24 hours, so only the device can make it 12.
    Engine::DateTimeFormatInfo info = Engine::DateTimeFormatInfo::Invariant();
    info.ShortTimePattern = "H:mm";
    Localization::OverrideRegionCulture(Engine::CultureInfo("test", info));
    // The afternoon hour makes the two formats differ: 14 stays 14 on a 24-hour clock and becomes
    // 14 - 12 = 2 PM on a 12-hour one. A morning hour would show less.
    const Engine::DateTimeParts afternoon{2024, 1, 5, 14, 7, 9};

    StandInSettings::SetIs24HourFormat(true);
    EXPECT_EQ(DateTimeFormatter::FormatTime(afternoon, DateTimeFormatterStyle::Short), "14:07");
    // Nothing is registered again between the two calls, so a value remembered from the first
    // formatting would fail here.
    StandInSettings::SetIs24HourFormat(false);
    EXPECT_EQ(DateTimeFormatter::FormatTime(afternoon, DateTimeFormatterStyle::Short), "2:07 PM");
}

TEST_F(StartUpConnections, TheHourFormatObserverIsFoundInTheRegistryAndHearsTheDevice) {
    StandInSettings::SetIs24HourFormat(true);
    ServiceInitializer::Initialize(std::vector<std::string>{"Morvane.Formatters.HourFormatObserver"}, nullptr);
    // Looked up by interface although it was listed by its class name.
    auto* observer = ServiceInitializer::Instance<IHourFormatObserver>();
    ASSERT_NE(observer, nullptr);
    EXPECT_FALSE(observer->IsAmPm());
    int changes = 0;
    // Subscribed while the device still says 24 hours, so the later flip is the one change to be
    // counted.
    observer->AddHourFormatChanged([&] { ++changes; });
    StandInSettings::SetIs24HourFormat(false);
    // The observer is checked after a pause and resume, as when a user leaves the app, changes the
    // clock setting and comes back. One flip must raise exactly one event.
    f.loop.player().Pause();
    f.loop.player().Resume();
    EXPECT_TRUE(observer->IsAmPm());
    EXPECT_EQ(changes, 1);
}

TEST_F(StartUpConnections, LocalizationKeysReachTheCrashReporter) {
    // Drops keys queued earlier, since the last line counts the queue.
    Morvane::Metrics::CrashReportHelper::ResetForTests();
    (void)Localization::systemLanguage();
    f.loop.Frame();
    f.loop.Frame();
    bool sent = false;
    for (auto& line : f.CrashLines()) sent = sent || line.value("key", "") == "systemLanguage";
    // Either result proves that the key arrived: it was already sent in a crash line, or it is
    // still waiting as the one queued key.
    EXPECT_TRUE(sent || Morvane::Metrics::CrashReportHelper::QueuedKeys() == 1u);
}

} // namespace
