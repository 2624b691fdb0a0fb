/*
 * Checks OldInput by filling in the devices reached through D() and reading them back through the
 * old interface. Some tests put the same question to InputWrapper, because the two share devices
 * but differ on pointer and compass. Location and clock are not part of those devices: tests set
 * them through StandInSettings and Engine::Clock, which the fixture's Reset puts back.
 */
#include "common/Input/OldInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "../LogCapture.h"
#include "InputTestSupport.h"
#include "common/Input/NewInput.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Input/InputDevices.h"
#include "platform/Time/Clock.h"

using namespace Morvane;
using Engine::DeviceOrientation;
using Engine::InputDevices;
using Engine::KeyCode;
using Engine::LocationServiceStatus;
using Engine::Android::StandInSettings;
using Key = InputDevices::Key;
using Phase = InputDevices::TouchPhase;

namespace {

class LegacyInputTest : public TestSupport::InputDevicesTest {
protected:
    void TearDown() override {
        InputDevicesTest::TearDown();
        // Environment variables belong to the whole process, so a location text left by the last
        // test would be read by later ones.
        unsetenv("NOCTILO_LOCATION");
    }
    // Location and time are set through static calls, so without these two resets a value set by
    // one test would still hold in the next.
    void Reset() override {
        InputDevicesTest::Reset();
        StandInSettings::ResetForTests();
        Engine::Clock::Reset();
    }
    OldInput old;
};

} // namespace

TEST_F(LegacyInputTest, WithAMouseThePointerIsTheMouseEvenWhileTouching) {
    D().mouse = InputDevices::Mouse{};
    D().mouse->position = {900, 800};
    // InputWrapper answers with the midpoint of these two touches: x is (100 + 300) / 2 = 200 and
    // y is (200 + 400) / 2 = 300.
    D().touchscreen = std::vector{T(0, 100, 200, Phase::Began), T(1, 300, 400, Phase::Moved)};
    EXPECT_EQ(old.MousePosition(), Engine::Vector3(900, 800, 0));
    EXPECT_EQ(InputWrapper::MousePosition(), Engine::Vector3(200, 300, 0)); // the active one follows touches
    // Two fingers are down but no mouse button is, so with a mouse present touches do not count as
    // button 0.
    EXPECT_FALSE(old.GetMouseButton(0));
    D().mouse->middle = true;
    EXPECT_TRUE(old.GetMouseButton(2));
    EXPECT_TRUE(old.AnyKey());
    EXPECT_FALSE(old.GetMouseButton(3));
}

TEST_F(LegacyInputTest, WithoutAMouseTheFirstFingerIsThePointerAndButtonZero) {
    // The ids start at 4 to show that the pointer is the first record in the list, not the finger
    // with id 0.
    D().touchscreen = std::vector{T(4, 10, 20, Phase::Began), T(5, 30, 40, Phase::Stationary)};
    EXPECT_EQ(old.TouchCount(), 2);
    EXPECT_EQ(old.MousePosition(), Engine::Vector3(10, 20, 0));
    EXPECT_TRUE(old.GetMouseButton(0));
    // A second finger does not stand in for button 1.
    EXPECT_FALSE(old.GetMouseButton(1));
    EXPECT_TRUE(old.AnyKeyDown());
    (*D().touchscreen)[0].phase = Phase::Ended;
    (*D().touchscreen)[1].phase = Phase::Canceled;
    // Both records are still in the list; their Ended and Canceled phases alone release the
    // button.
    EXPECT_FALSE(old.GetMouseButton(0));
    D().touchscreen->clear();
    // With no touches left the pointer keeps its last place instead of jumping to zero.
    EXPECT_EQ(old.MousePosition(), Engine::Vector3(10, 20, 0));
    EXPECT_TRUE(D().touchTracking);
}

TEST_F(LegacyInputTest, TouchRecordsAreConvertedAndZeroOutOfRange) {
    auto t = T(7, 5, 6, Phase::None);
    t.delta = {1, -2};
    t.tapCount = 2;
    t.radius = {3, 4};
    D().touchscreen = std::vector{t};
    Touch r = old.GetTouch(0);
    EXPECT_EQ(r.fingerId, 7);
    EXPECT_EQ(r.position, Engine::Vector2(5, 6));
    EXPECT_EQ(r.rawPosition, Engine::Vector2(5, 6));
    EXPECT_EQ(r.deltaPosition, Engine::Vector2(1, -2));
    EXPECT_EQ(r.tapCount, 2);
    // The two radii become one as the length of the vector: sqrt(3 * 3 + 4 * 4) = 5.
    EXPECT_FLOAT_EQ(r.radius, 5);
    // Phase None has no counterpart in the old records and comes out as Began.
    EXPECT_EQ(r.phase, TouchPhase::Began);
    // One index before and one past the single record: both give a zeroed Touch rather than an
    // error.
    for (int i : {-1, 1}) {
        Touch z = old.GetTouch(i);
        EXPECT_EQ(z.fingerId, 0) << i;
        EXPECT_EQ(z.position, Engine::Vector2(0, 0)) << i;
        EXPECT_EQ(z.tapCount, 0) << i;
    }
}

TEST_F(LegacyInputTest, KeysAndAxes) {
    D().keyboard = InputDevices::Keyboard{};
    D().mouse = InputDevices::Mouse{};
    // The mouse axes report a tenth of the device values: 20 gives 2, -30 gives -3, and a scroll
    // of 3 gives 0.3.
    D().mouse->delta = {20, -30};
    D().mouse->scroll = {0, 3};
    D().Press(Key::A);
    D().Press(Key::D);
    D().Press(Key::UpArrow);
    // A and D are both held, and the negative key wins; the two do not cancel to 0. Once A is
    // released below, D alone gives 1.
    EXPECT_EQ(old.GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(old.GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(old.GetAxis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(old.GetAxis("Mouse Y"), -3);
    EXPECT_FLOAT_EQ(old.GetAxis("Mouse ScrollWheel"), 0.3f);
    EXPECT_TRUE(old.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(old.GetKey(KeyCode::UpArrow));
    EXPECT_FALSE(old.GetKeyUp(KeyCode::A));
    // Ends the frame in which A went down, so that the release belongs to the next one and
    // GetKeyDown no longer answers true.
    D().EndFrame();
    D().Release(Key::A);
    EXPECT_TRUE(old.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(old.GetKeyDown(KeyCode::A));
    EXPECT_EQ(old.GetAxisRaw("Horizontal"), 1);

    TestSupport::LogCapture log;
    EXPECT_FALSE(old.GetKey(KeyCode::Period)); // no such key: released, quietly
    EXPECT_EQ(old.GetAxis("Fire1"), 0);
    // The whole list is compared, so the Period query must have logged nothing and the unknown
    // axis exactly one line.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"LegacyInput.GetAxis: axis 'Fire1' is not set up"});
}

TEST_F(LegacyInputTest, SwitchesMapToTheLegacyCompassAndGyroscope) {
    D().gyroscope = InputDevices::Sensor{};
    old.GyroEnabled(true);
    EXPECT_TRUE(D().gyroscope->enabled);
    EXPECT_TRUE(InputWrapper::GyroEnabled()); // one device behind both
    old.CompassEnabled(true);
    EXPECT_TRUE(old.CompassEnabled());
    EXPECT_FALSE(InputWrapper::CompassEnabled()); // the active one keeps its own flag
    // Without the device, switching the gyroscope on is accepted but has no effect, and it reads
    // as off.
    D().gyroscope.reset();
    old.GyroEnabled(true);
    EXPECT_FALSE(old.GyroEnabled());
}

TEST_F(LegacyInputTest, OrientationFollowsGravity) {
    // No accelerometer has been set yet, and that alone must give Unknown.
    EXPECT_EQ(InputWrapper::DeviceOrientation(), DeviceOrientation::Unknown);
    struct Case {
        Engine::Vector3 g;
        DeviceOrientation expected;
    };
    // The strongest component decides, and its sign picks the side: in {0.1, 0.2, 0.9} z leads and
    // is positive, hence FaceDown. In the last case no component stands out, hence Unknown.
    const Case cases[] = {
        {{0, 0, -1}, DeviceOrientation::FaceUp},
        {{0.1f, 0.2f, 0.9f}, DeviceOrientation::FaceDown},
        {{0, -1, 0}, DeviceOrientation::Portrait},
        {{0.3f, 0.8f, 0.2f}, DeviceOrientation::PortraitUpsideDown},
        {{-0.9f, 0.3f, 0}, DeviceOrientation::LandscapeLeft},
        {{1, 0, 0.2f}, DeviceOrientation::LandscapeRight},
        {{0.1f, 0.1f, 0.1f}, DeviceOrientation::Unknown},
    };
    D().accelerometer = InputDevices::Sensor{};
    for (const auto& c : cases) {
        D().accelerometer->value = c.g;
        EXPECT_EQ(InputWrapper::DeviceOrientation(), c.expected) << c.g.x << "," << c.g.y << "," << c.g.z;
        EXPECT_EQ(old.Acceleration(), c.g);
    }
}

TEST_F(LegacyInputTest, LocationRunsOnTheSetPlace) {
    Engine::Clock::SetUtcNowMs(1'700'000'000'500);
    StandInSettings::SetLocation(StandInSettings::LocationFix{48.5, 9.25, 300});
    auto& service = InputWrapper::LocationService();
    // Both interfaces hand out the same service object, so a start through one is seen through the
    // other.
    EXPECT_EQ(&service, &old.LocationService());
    EXPECT_TRUE(service.isEnabledByUser());
    EXPECT_EQ(service.status(), LocationServiceStatus::Stopped);
    // A place is already set, but no data is given out before Start.
    EXPECT_EQ(service.lastData().latitude, 0);
    service.Start(25, 10);
    EXPECT_EQ(service.status(), LocationServiceStatus::Running);
    auto fix = service.lastData();
    EXPECT_FLOAT_EQ(fix.latitude, 48.5f);
    EXPECT_FLOAT_EQ(fix.longitude, 9.25f);
    EXPECT_FLOAT_EQ(fix.altitude, 300);
    // The accuracy reported is the first argument passed to Start.
    EXPECT_FLOAT_EQ(fix.horizontalAccuracy, 25);
    // The clock holds milliseconds and the fix holds seconds: 1,700,000,000,500 / 1000 keeps its
    // half second.
    EXPECT_DOUBLE_EQ(fix.timestamp, 1'700'000'000.5);
    service.Stop();
    EXPECT_EQ(service.status(), LocationServiceStatus::Stopped);
    // Stop also takes the fix away; the last place is not remembered.
    EXPECT_EQ(service.lastData().longitude, 0);
}

TEST_F(LegacyInputTest, LocationTurnedOffFailsToStart) {
    // An empty optional means that the user has location switched off, so Start must end in Failed
    // with a single log line.
    StandInSettings::SetLocation(std::nullopt);
    auto& service = InputWrapper::LocationService();
    EXPECT_FALSE(service.isEnabledByUser());
    TestSupport::LogCapture log;
    service.Start();
    EXPECT_EQ(service.status(), LocationServiceStatus::Failed);
    EXPECT_EQ(service.lastData().latitude, 0);
    EXPECT_EQ(log.CountStartingWith("LocationService.Start: "), 1u);
}

TEST_F(LegacyInputTest, LocationSettingIsReadFromTheEnvironment) {
    struct Case {
        const char* text;
        std::optional<StandInSettings::LocationFix> expected;
        bool warns;
    };
    const std::optional<StandInSettings::LocationFix> none;
    // The text is latitude, longitude and an optional altitude that defaults to 0. Latitude 95 and
    // longitude 181 are out of range, and missing, extra or non-numeric parts void the whole text.
    // Each rejected text logs one warning, while "off" is a valid choice and stays quiet.
    const Case cases[] = {
        {"", none, false},
        {"off", std::nullopt, false},
        {"12.5,-3.25,100", StandInSettings::LocationFix{12.5, -3.25, 100}, false},
        {"-33.9,151.2", StandInSettings::LocationFix{-33.9, 151.2, 0}, false},
        {"95,0", none, true},
        {"10,181", none, true},
        {"1,2,3,4", none, true},
        {"1,,3", none, true},
        {"north,east", none, true},
        {"12.5", none, true},
        {"1,2,", none, true},
    };
    for (const auto& c : cases) {
        // Starts each case from clean settings, so that the answer comes from this case's text.
        StandInSettings::ResetForTests();
        setenv("NOCTILO_LOCATION", c.text, 1);
        TestSupport::LogCapture log;
        auto got = StandInSettings::Location();
        // Has to be an ASSERT: the lines below read c.expected, which must hold a value whenever
        // got does.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_DOUBLE_EQ(got->latitude, c.expected->latitude) << c.text;
            EXPECT_DOUBLE_EQ(got->longitude, c.expected->longitude) << c.text;
            EXPECT_DOUBLE_EQ(got->altitude, c.expected->altitude) << c.text;
        }
        EXPECT_EQ(log.CountStartingWith("StandInSettings.Location: "), c.warns ? 1u : 0u) << c.text;
    }
}
