#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/LocationService/LocationManager.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"
#include "sky/DB/Locations/LocationsDB.h"
#include "sky/LocationProvider.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/CitiesFixture.h"

using Engine::Android::StandInSettings;
using Morvane::PlayerPrefsEx;
using Morvane::LocationService::Location;
using Morvane::LocationService::LocationManager;
using Morvane::Sky::LocationProvider;
using Morvane::Sky::DB::LocationsDB;
using Type = Location::Type;

namespace {

class LocationProviderTest : public ::testing::Test {
protected:
    // The receiver starts with no fix, so a place of type GPS can appear only in a test that sets
    // a fix itself. The city file must be written before LocationsDB::Create opens it.
    void SetUp() override {
        StandInSettings::ResetForTests();
        StandInSettings::SetLocation(std::nullopt);
        LocationManager::ResetForTests();
        TestSupport::WriteCitiesFixture(home.Path() / "cities.sqlite");
        LocationsDB::SetInstanceForTests(LocationsDB::Create((home.Path() / "cities.sqlite").string()));
        loop = std::make_unique<TestSupport::MainLoop>();
    }
    // The loop goes first, so no frame runs while the shared instances are being cleared. The
    // database is let go while its file still exists, because home is destroyed only after
    // TearDown.
    void TearDown() override {
        loop.reset();
        LocationsDB::SetInstanceForTests(nullptr);
        LocationManager::ResetForTests();
        StandInSettings::ResetForTests();
    }
    // Restoring and storing happen inside AddComponent: the tests read the results without running
    // a frame.
    LocationProvider* Wake() { return Engine::SceneObject::Create("Sky")->AddComponent<LocationProvider>(); }

    TestSupport::SettingsHome home;
    std::unique_ptr<TestSupport::MainLoop> loop;
};

} // namespace

// With no stored type the place is 55 N 83 E. Its zone is derived: 83 / 15 = 5.53 rounds to 6, and
// Etc names carry the opposite sign, so six hours east is Etc/GMT-6.
TEST_F(LocationProviderTest, FirstStartGivesTheDefaultPlaceAndStoresIt) {
    auto* p = Wake();
    ASSERT_TRUE(p->CurrentLocation());
    EXPECT_EQ(p->CurrentLocation()->type, Type::Default);
    EXPECT_FALSE(p->LocationIsDetermined());
    // No city of the fixture lies near 55 N 83 E: the zone of the longitude.
    EXPECT_EQ(p->TimeZone().Id(), "Etc/GMT-6");
    // The fallbacks 9 and "x" differ from the expected values, so a key that was never written
    // fails the check.
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.Type", 9), 0);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.CityId", 9), -1);
    // The derived zone is not stored; the empty text records that the place itself names none.
    EXPECT_EQ(PlayerPrefsEx::GetString("Location.TimeZone", "x"), "");
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("Location.Latitude"), 55);
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("Location.Longitude"), 83);
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("Location.Altitude"), 150);
}

TEST_F(LocationProviderTest, RestoresACityAndStoresEveryChangeOnce) {
    PlayerPrefsEx::SetInt("Location.Type", 1);
    PlayerPrefsEx::SetInt("Location.CityId", 1850147);
    auto* p = Wake();
    ASSERT_TRUE(p->CurrentLocation());
    EXPECT_EQ(p->CurrentLocation()->id, 1850147);
    EXPECT_EQ(p->TimeZone().Id(), "Asia/Tokyo");
    int changes = 0;
    p->CurrentLocationChanged().Subscribe([&](auto) { ++changes; });
    // An equal copy at another address raises no event, so the setter compares contents and not
    // pointers.
    p->CurrentLocation(std::make_shared<const Location>(*p->CurrentLocation()));
    EXPECT_EQ(changes, 0);
    // Typed coordinates have no city, so the stored id must return to -1; a leftover 1850147 would
    // bring Tokyo back at the next start.
    p->CurrentLocation(std::make_shared<const Location>(-18.0, 178.5, 10.0, Type::User));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p->TimeZone().Id(), "Pacific/Fiji"); // Suva lies within 100 km
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.Type"), 1);
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.CityId"), -1);
}

TEST_F(LocationProviderTest, AStoredCityThatIsGoneFallsBackToTheStoredCoordinates) {
    PlayerPrefsEx::SetInt("Location.Type", 1);
    // The fixture has no city 777. The type stays User, while the coordinates and the zone come
    // from the other stored keys.
    PlayerPrefsEx::SetInt("Location.CityId", 777);
    PlayerPrefsEx::SetFloat("Location.Latitude", 40.5f);
    PlayerPrefsEx::SetFloat("Location.Longitude", -3.5f);
    PlayerPrefsEx::SetString("Location.TimeZone", "Europe/Madrid");
    auto* p = Wake();
    EXPECT_EQ(p->CurrentLocation()->id, -1);
    EXPECT_EQ(p->CurrentLocation()->type, Type::User);
    EXPECT_FLOAT_EQ(float(p->CurrentLocation()->Latitude), 40.5f);
    EXPECT_EQ(p->TimeZone().Id(), "Europe/Madrid");
}

TEST_F(LocationProviderTest, StoredDevicePlaceWithoutPermissionBecomesTheDefaultPlace) {
    StandInSettings::SetPermissionsPreGranted(false);
    PlayerPrefsEx::SetInt("Location.Type", 2);
    PlayerPrefsEx::SetFloat("Location.Latitude", 40.5f);
    auto* p = Wake();
    EXPECT_EQ(p->CurrentLocation()->type, Type::Default);
    // The replacement is written back too, so the stored type changes from 2 to 0.
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.Type"), 0);
}

TEST_F(LocationProviderTest, UnknownZoneFallsBackToUtcWithALogLine) {
    auto* p = Wake();
    // Capturing starts after Wake(), which keeps start-up messages out. The count is taken after
    // TimeZone() was read, so reading the zone adds no second line.
    TestSupport::LogCapture log;
    p->CurrentLocation(std::make_shared<const Location>(1.0, 2.0, 0.0, std::string("Mars/Olympus"), Type::User));
    EXPECT_EQ(p->TimeZone().Id(), "UTC");
    EXPECT_EQ(log.CountStartingWith("LocationProvider.CurrentLocation: no time zone for location: "), 1u);
}

// Away from cities the offset is the longitude / 15, rounded: 100 / 15 = 6.67 gives 7, hence
// Etc/GMT-7. The pair 7.4 and 7.6 sits on both sides of the switch at 7.5 degrees.
TEST_F(LocationProviderTest, ZonesAtSeaFollowTheLongitude) {
    auto* p = Wake();
    struct Case {
        // A city nearby wins over the longitude. At 179.2 E Suva is about 80 km away and gives its
        // zone; at 179.9 W it is about 175 km away, so 179.9 / 15 = 11.99 gives twelve hours west.
        double lat, lon;
        const char* zone;
    } cases[] = {
        {0, 0, "Etc/GMT"},
        {0, -30, "Etc/GMT+2"},
        {-40, 100, "Etc/GMT-7"},
        {10, 179.9, "Etc/GMT-12"},
        {10, -179.9, "Etc/GMT+12"},
        {0, 7.4, "Etc/GMT"},
        {0, 7.6, "Etc/GMT-1"},
        {48.9, 2.4, "Europe/Paris"},
        {-18.2, 179.2, "Pacific/Fiji"},
        {-18.2, -179.9, "Etc/GMT+12"},
    };
    for (const auto& c : cases) EXPECT_EQ(p->ZoneFromCoordinates(c.lat, c.lon), c.zone) << c.lat << "," << c.lon;
}

TEST_F(LocationProviderTest, NearestCityWithinThirtyKilometresAcrossTheAntimeridian) {
    auto* p = Wake();
    Location nearSuva(-18.14, -179.9, 0); // 175 km east of Suva, across 180 degrees
    auto far = p->NearestLocation(nearSuva, 150000, "en");
    EXPECT_FALSE(far);
    Location closer(-18.14, 178.6, 0);
    auto suva = p->NearestLocation(closer, 30000, "de");
    ASSERT_TRUE(suva);
    EXPECT_EQ(suva->id, 2198148);
    auto wrapped = p->NearestLocation(nearSuva, 200000, "en");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->id, 2198148);
    // A radius of zero or an empty language finds nothing, even 16 km from Suva.
    EXPECT_FALSE(p->NearestLocation(closer, 0, "en"));
    EXPECT_FALSE(p->NearestLocation(closer, 30000, ""));
    // The list is read once per language.
    auto a = p->Locations("ja");
    // Holding a keeps the first list alive, so an equal address means the same list and not a new
    // one in reused memory.
    EXPECT_EQ(p->Locations("ja").get(), a.get());
    EXPECT_EQ(a->size(), 3u);
    EXPECT_FALSE(p->Locations(""));
}

TEST_F(LocationProviderTest, DeviceFixesReplaceThePlaceOnlyWhileChosen) {
    StandInSettings::SetLocation(StandInSettings::LocationFix{35.0, 139.0, 10});
    auto* p = Wake();
    // The device place is off after a first start, so a fix reaching the manager leaves the
    // default place alone.
    EXPECT_FALSE(p->UseDeviceLocation());
    loop->FramesUntil([] { return LocationManager::Instance()->CurrentLocation() != nullptr; });
    EXPECT_EQ(p->CurrentLocation()->type, Type::Default);
    p->UseDeviceLocation(true);
    // The first fix settles, then the user asks again.
    ASSERT_TRUE(loop->FramesUntil([] { return !LocationManager::Instance()->IsUpdating(); }));
    EXPECT_EQ(p->CurrentLocation()->type, Type::Default);
    StandInSettings::SetLocation(StandInSettings::LocationFix{36.0, 139.0, 10});
    // A request made during an update restarts nothing, which is why the test first waited for
    // IsUpdating() to turn false. The new fix arrives on a later frame, hence the loop below.
    LocationManager::Instance()->RequestLocation(false);
    EXPECT_TRUE(loop->FramesUntil([&] { return p->CurrentLocation()->type == Type::GPS; }));
    EXPECT_EQ(p->CurrentLocation()->id, -1);
}
