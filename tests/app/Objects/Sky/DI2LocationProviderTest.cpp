/*
 * Checks how the place saved under the old settings keys becomes a location of the present kind.
 * The old keys go into a temporary settings home, and the provider converts them either on waking
 * or through a direct MigrateOldKeys call. The "Here" flag is what triggers a conversion and is
 * used up by it, while the other old keys remain. City and time zone come from a small fixture
 * database that has to be installed before the provider wakes.
 */
#include "app/Objects/Sky/DI2LocationProvider.h"

#include "common/LocationService/LocationManager.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/SceneObject.h"
#include "sky/DB/Locations/LocationsDB.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/CitiesFixture.h"

#include <gtest/gtest.h>

#include <memory>

using Engine::Android::StandInSettings;
using Morvane::PlayerPrefsEx;
using Morvane::LocationService::Location;
using Morvane::LocationService::LocationManager;
using Morvane::Noctilo::DI2LocationProvider;
using Morvane::Sky::DB::LocationsDB;

namespace {

// Settings, device location, location manager and database are shared by the process, so they are
// reset on both sides of a test.
class OldLocation : public ::testing::Test {
protected:
    void SetUp() override {
        StandInSettings::ResetForTests();
        // With no device position, a location in these tests can come only from the settings, the
        // database or the default.
        StandInSettings::SetLocation(std::nullopt);
        LocationManager::ResetForTests();
        TestSupport::WriteCitiesFixture(home.Path() / "cities.sqlite");
        LocationsDB::SetInstanceForTests(LocationsDB::Create((home.Path() / "cities.sqlite").string()));
        loop = std::make_unique<TestSupport::MainLoop>();
    }
    void TearDown() override {
        // The loop ends first, while the database and the manager it may still use are in place.
        loop.reset();
        LocationsDB::SetInstanceForTests(nullptr);
        LocationManager::ResetForTests();
        StandInSettings::ResetForTests();
    }
    DI2LocationProvider* Wake() { return Engine::SceneObject::Create("Sky")->AddComponent<DI2LocationProvider>(); }

    // Declared before the loop and so destroyed after it; the database file lives in this folder.
    TestSupport::SettingsHome home;
    std::unique_ptr<TestSupport::MainLoop> loop;
};

TEST_F(OldLocation, ADevicePlaceBecomesAGpsLocationWithItsZone) {
    // Woken before any old key exists, so the conversion is left to the explicit call below.
    auto* p = Wake();
    PlayerPrefsEx::SetBool("Here", true);
    PlayerPrefsEx::SetFloat("LocationLatitude", 48.5f);
    PlayerPrefsEx::SetFloat("LocationLongitude", 2.5f);
    PlayerPrefsEx::SetFloat("LocationAltitude", 35.0f);
    const auto saved = p->MigrateOldKeys();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->type, Location::Type::GPS);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Here"));
    EXPECT_TRUE(PlayerPrefsEx::HasKey("LocationLatitude")); // the other old keys stay
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.Type"), 2);
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("Location.Latitude"), 48.5f);
    EXPECT_FLOAT_EQ(PlayerPrefsEx::GetFloat("Location.Altitude"), 35.0f);
    EXPECT_EQ(PlayerPrefsEx::GetString("Location.TimeZone"), "Europe/Paris"); // Paris lies within 100 km
    EXPECT_FALSE(p->MigrateOldKeys());                                        // once only
    // "Here" = 0 with coordinates and no city: a place the user chose.
    PlayerPrefsEx::SetBool("Here", false);
    // Writing the flag again allows another conversion from the coordinates that stayed behind.
    ASSERT_TRUE(p->MigrateOldKeys());
    EXPECT_EQ(PlayerPrefsEx::GetInt("Location.Type"), 1);
}

TEST_F(OldLocation, AChosenCityIsTakenFromTheDatabase) {
    PlayerPrefsEx::SetBool("Here", false);
    PlayerPrefsEx::SetInt("LocationId", 1850147);
    // A stray latitude that must lose to the city's id.
    PlayerPrefsEx::SetFloat("LocationLatitude", 1.0f);
    auto* p = Wake();
    ASSERT_TRUE(p->CurrentLocation());
    EXPECT_EQ(p->CurrentLocation()->id, 1850147);
    EXPECT_EQ(p->TimeZone().Id(), "Asia/Tokyo");
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Here"));
}

TEST_F(OldLocation, NothingToConvertStillForgetsTheOldFlagAndASecondStartDoesNothing) {
    PlayerPrefsEx::SetBool("Here", true);
    auto* p = Wake();
    EXPECT_EQ(p->CurrentLocation()->type, Location::Type::Default);
    EXPECT_FALSE(PlayerPrefsEx::HasKey("Here"));
    // The old keys without "Here" are not read again.
    PlayerPrefsEx::SetFloat("LocationLatitude", 30.0f);
    // The frame completes the removal, so the second provider starts without the first.
    Engine::SceneObject::Destroy(p->sceneObject());
    loop->Frame();
    auto* again = Wake();
    EXPECT_EQ(again->CurrentLocation()->type, Location::Type::Default);
    EXPECT_NE(static_cast<float>(again->CurrentLocation()->Latitude), 30.0f);
}

} // namespace
