/*
 * Checks the default location service against a simulated platform and the compass bookkeeping
 * against the empty service. Tests set a place or none in the platform settings, then call Start
 * and Update and watch the update, stop and error signals.
 */
#include <gtest/gtest.h>

#include "common/Input/NewInput.h"
#include "common/LocationService/DefaultLocationService.h"
#include "common/LocationService/EmptyLocationService.h"
#include "platform/Android/StandInSettings.h"

using Engine::Android::StandInSettings;
using Morvane::LocationService::DefaultLocationService;
using Morvane::LocationService::EmptyLocationService;
using Morvane::LocationService::ICompassObserver;
using Morvane::LocationService::LocationError;
using Morvane::LocationService::LocationPtr;

namespace {
class DefaultLocationServiceTest : public ::testing::Test {
protected:
    // Settings and input are static state shared by the whole process. They are reset before and
    // after a test, so neither leftovers from elsewhere nor this test's own values leak.
    void SetUp() override {
        StandInSettings::ResetForTests();
        Morvane::InputWrapper::ResetForTests();
    }
    void TearDown() override {
        Morvane::InputWrapper::ResetForTests();
        StandInSettings::ResetForTests();
    }
};
} // namespace

TEST_F(DefaultLocationServiceTest, AllowedWheneverThePlatformHasAPlace) {
    DefaultLocationService s;
    StandInSettings::SetLocation(std::nullopt);
    EXPECT_FALSE(s.IsLocationServiceAllowed());
    StandInSettings::SetLocation(StandInSettings::LocationFix{52.5, 13.4, 40});
    EXPECT_TRUE(s.IsLocationServiceAllowed());

    std::vector<LocationPtr> fixes;
    int stops = 0;
    s.OnLocationUpdated().Subscribe([&](LocationPtr l) { fixes.push_back(l); });
    s.OnStopped().Subscribe([&] { ++stops; });
    s.Start();
    // One Update is enough: it delivers the fix and stops the service, hence one entry and one
    // stop.
    EXPECT_TRUE(s.Update());
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_FLOAT_EQ(float(fixes[0]->Latitude), 52.5f);
    EXPECT_EQ(fixes[0]->type, Morvane::LocationService::Location::Type::GPS);
    EXPECT_EQ(stops, 1);
}

TEST_F(DefaultLocationServiceTest, AStoppedPlatformServiceMeansNoPlace) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{52.5, 13.4, 40});
    DefaultLocationService s;
    std::vector<LocationError> errors;
    s.OnError().Subscribe([&](LocationError e) { errors.push_back(e); });
    s.Start();
    // Takes the fix and ends the run without an error, so the single error expected below comes
    // from the second Update.
    s.Update();
    // Stopped now: the fix is replaced by none.
    EXPECT_TRUE(s.Update());
    EXPECT_EQ(errors, (std::vector<LocationError>{LocationError::UnableToDetermine}));
    EXPECT_FALSE(s.CurrentLocation());
}

TEST_F(DefaultLocationServiceTest, CompassRunsWhileAnyObserverIsAttached) {
    EmptyLocationService s;
    ICompassObserver a, b;
    s.AttachCompassListener(&a);
    // Attaching the same observer again adds nothing. With a counter in place of a set, the single
    // detach below would leave the compass running.
    s.AttachCompassListener(&a);
    EXPECT_TRUE(s.Compass());
    s.DetachCompassListener(&a); // once is enough: observers are a set
    EXPECT_FALSE(s.Compass());
    s.AttachCompassListener(&a);
    s.AttachCompassListener(&b);
    s.DetachCompassListener(&a);
    // Observer b is still attached, so detaching a must not switch the compass off.
    EXPECT_TRUE(s.Compass());
    s.DetachCompassListener(&b);
    EXPECT_FALSE(s.Compass());
    // The empty service accepts requests and updates although it reports that location is not
    // allowed, so callers need no special case for it.
    EXPECT_TRUE(s.RequestLocation(true));
    EXPECT_TRUE(s.Update());
    EXPECT_FALSE(s.IsLocationServiceAllowed());
}
