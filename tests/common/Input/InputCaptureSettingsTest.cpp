#include <gtest/gtest.h>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Input/InputCaptureSettings.h"
#include "platform/Time/Clock.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::InputCapture::InputCaptureSettings;

class InputCaptureSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::Clock::Reset();
        AstronomyTimeZoneInfo::ResetLocal();
    }
};

// 03:30 UTC on 10 March is still the evening of 9 March in New York, so the
// custom date must come from the device's zone, not from UTC.
TEST_F(InputCaptureSettingsTest, CreatedSettingsHoldTheDefaultsAndTodaysLocalDate) {
    Engine::Clock::SetLocalZoneId("America/New_York");
    AstronomyTimeZoneInfo::ResetLocal();
    Engine::Clock::SetUtcNowMs(1710041400000);

    InputCaptureSettings s = InputCaptureSettings::Create();
    EXPECT_TRUE(s.Is12HourFormat);
    EXPECT_FALSE(s.IsCustomDeviceLocation);
    EXPECT_DOUBLE_EQ(s.CustomLocationLatitude, 40.7141);
    EXPECT_DOUBLE_EQ(s.CustomLocationLongitude, -74.0063);
    EXPECT_DOUBLE_EQ(s.CustomLocationAltitude, 4);
    EXPECT_FALSE(s.IsCustomDate);
    EXPECT_EQ(s.CustomYear, 2024);
    EXPECT_EQ(s.CustomMonth, 3);
    EXPECT_EQ(s.CustomDay, 9);
}

} // namespace
