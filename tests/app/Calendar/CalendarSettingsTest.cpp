/*
 * Checks how the calendar settings are loaded, saved and announced through two stores, the app's
 * own and a named container. Constructing the settings loads them, so the tests write raw values
 * first and then build a new object to see what becomes of them. Setters are judged by the stored
 * keys and by the SettingsUpdated signal. The fixture's settings home is made anew for each test,
 * and the first test depends on finding it empty.
 */
#include "app/Calendar/CalendarSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Objects/Sky/States.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "tests/common/SettingsHome.h"

namespace {

using Morvane::PlayerPrefsEx;
using Morvane::Noctilo::States;
using Morvane::Noctilo::Calendar::CalendarSettings;

const std::vector<const char*> kKeys = {CalendarSettings::IsCalendarOnKey,
                                        CalendarSettings::IsISSOnKey,
                                        CalendarSettings::IsDoNotDisturbOnKey,
                                        CalendarSettings::DoNotDisturbEveningHourKey,
                                        CalendarSettings::DoNotDisturbMorningHourKey,
                                        CalendarSettings::ShortTimeDelayKey};

class CalendarSettingsTest : public ::testing::Test {
protected:
    TestSupport::SettingsHome home_;
};

TEST_F(CalendarSettingsTest, AFirstRunWritesTheSixDefaultsToBothStores) {
    // Without this check, values left in either store could pass for written defaults.
    for (const char* key : kKeys) {
        ASSERT_FALSE(PlayerPrefsEx::HasKey(key));
        ASSERT_FALSE(PlayerPrefsEx::HasKey(key, States::ContainerName));
    }
    CalendarSettings settings(States::ContainerName);
    for (const std::string& container : {std::string(), std::string(States::ContainerName)}) {
        for (const char* key : kKeys) EXPECT_TRUE(PlayerPrefsEx::HasKey(key, container)) << key << " in " << container;
        // The fallback differs from the expected value here and below, so a missing key can't pass
        // as a correct default.
        EXPECT_TRUE(PlayerPrefsEx::GetBool(CalendarSettings::IsCalendarOnKey, false, container));
        EXPECT_FALSE(PlayerPrefsEx::GetBool(CalendarSettings::IsISSOnKey, true, container));
        EXPECT_TRUE(PlayerPrefsEx::GetBool(CalendarSettings::IsDoNotDisturbOnKey, false, container));
        // Evening hours count from midnight, so -2 stands for 22:00 of the day before.
        EXPECT_EQ(PlayerPrefsEx::GetFloat(CalendarSettings::DoNotDisturbEveningHourKey, 0, container), -2.0f);
        EXPECT_EQ(PlayerPrefsEx::GetFloat(CalendarSettings::DoNotDisturbMorningHourKey, 0, container), 8.0f);
        EXPECT_EQ(PlayerPrefsEx::GetFloat(CalendarSettings::ShortTimeDelayKey, 0, container), 0.083333336f);
    }
    // The stored lead time is in hours: 0.083333336 times 60 is just over 5 minutes.
    EXPECT_EQ(settings.ShortTimeDelay(), 5);
    // A restart reads them back from the app's store, never from the container.
    PlayerPrefsEx::SetBool(CalendarSettings::IsISSOnKey, true, States::ContainerName);
    // Only the container now says true while the app's store still says false, so the value read
    // next tells which store was used.
    TestSupport::SettingsHome::Reopen();
    CalendarSettings again(States::ContainerName);
    EXPECT_FALSE(again.IsISSOn());
}

TEST_F(CalendarSettingsTest, StoredQuietHoursAreRoundedToTheHalfHourAndClampedOnLoad) {
    struct Case {
        float evening, morning, loadedEvening, loadedMorning;
    };
    // Traced for the first case: -3.2 rounds to -3.0 and is raised to the lower limit of -2, while
    // 7.3 rounds to 7.5. In the third, 12.0 is cut to the upper limit of 10.
    const std::vector<Case> cases = {{-3.2f, 7.3f, -2.0f, 7.5f},
                                     {-1.7f, 7.2f, -1.5f, 7.0f},
                                     {-0.2f, 12.0f, 0.0f, 10.0f},
                                     {-2.0f, 8.0f, -2.0f, 8.0f}};
    for (const auto& c : cases) {
        PlayerPrefsEx::SetFloat(CalendarSettings::DoNotDisturbEveningHourKey, c.evening);
        PlayerPrefsEx::SetFloat(CalendarSettings::DoNotDisturbMorningHourKey, c.morning);
        // A new object for each case, because rounding and clamping happen on load.
        CalendarSettings settings(States::ContainerName);
        EXPECT_EQ(settings.DoNotDisturbEveningHour(), c.loadedEvening) << c.evening;
        EXPECT_EQ(settings.DoNotDisturbMorningHour(), c.loadedMorning) << c.morning;
    }
}

TEST_F(CalendarSettingsTest, OnlyARealChangeSavesAndAnnouncesOnce) {
    CalendarSettings settings(States::ContainerName);
    std::vector<bool> raised;
    settings.SettingsUpdated.Subscribe([&](bool immediately) { raised.push_back(immediately); });
    // A key removed after the first save shows whether a setter saved again.
    PlayerPrefsEx::DeleteKey(CalendarSettings::ShortTimeDelayKey);
    settings.IsISSOn(false);
    // 8.000001f is a different float from 8.0f, so this passes only if the setter compares with a
    // tolerance.
    settings.DoNotDisturbMorningHour(8.000001f);
    settings.DoNotDisturbRange(-2.000001f, 8.000001f);
    settings.ShortTimeDelay(5);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(PlayerPrefsEx::HasKey(CalendarSettings::ShortTimeDelayKey));

    settings.DoNotDisturbMorningHour(8.5f);
    EXPECT_EQ(raised, std::vector<bool>{false});
    // Changing the morning hour brought back the removed lead time, so a save writes the other
    // settings along with the changed one.
    EXPECT_TRUE(PlayerPrefsEx::HasKey(CalendarSettings::ShortTimeDelayKey));
    EXPECT_EQ(PlayerPrefsEx::GetFloat(CalendarSettings::DoNotDisturbMorningHourKey, 0, States::ContainerName), 8.5f);
    settings.IsISSOn(true);
    // Both ends of the range change here, yet it adds one signal: morning hour, ISS, range and
    // lead time make four.
    settings.DoNotDisturbRange(-1.5f, 7.0f);
    settings.ShortTimeDelay(120);
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_EQ(settings.ShortTimeDelay(), 120);
    EXPECT_TRUE(PlayerPrefsEx::GetBool(CalendarSettings::IsISSOnKey, false, States::ContainerName));
    EXPECT_EQ(PlayerPrefsEx::GetFloat(CalendarSettings::DoNotDisturbEveningHourKey, 0), -1.5f);
    // The setters store what they are given; only loading rounds.
    settings.DoNotDisturbEveningHour(-1.3f);
    EXPECT_EQ(settings.DoNotDisturbEveningHour(), -1.3f);
}

TEST_F(CalendarSettingsTest, TheLeadTimeIsTruncatedToWholeMinutes) {
    struct Case {
        float storedHours;
        int minutes;
    };
    // The first two values differ only in the last digits, but 0.0833333 times 60 is about
    // 4.999998 and loses its fraction to give 4.
    for (const auto& c : std::vector<Case>{{0.083333336f, 5}, {0.0833333f, 4}, {0.25f, 15}, {2.0f, 120}}) {
        PlayerPrefsEx::SetFloat(CalendarSettings::ShortTimeDelayKey, c.storedHours);
        CalendarSettings settings(States::ContainerName);
        EXPECT_EQ(settings.ShortTimeDelay(), c.minutes) << c.storedHours;
    }
}

} // namespace
