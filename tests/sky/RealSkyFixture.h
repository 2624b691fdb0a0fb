/*
 * Shared ground for tests that need real sky data: a list of reference places, a runner for the
 * Python reference script, and a fixture over the generated catalogue. The fixture opens the
 * database, builds the data provider on it, hands that to SolarConstructor and then creates the
 * bodies, which tests reach by id. The provider is set through a static call, so TearDown has to
 * clear it again.
 */
#pragma once
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SkyTestSupport {

// A place on the Earth with its zone.
struct Place {
    const char* name;
    // Degrees, with south and west negative, as for Quito.
    double latitude, longitude;
    const char* zone;
};

// The places the Sun and Moon searches are checked at: mid latitudes both
// sides, the equator, inside the polar circle, and a half-hour summer time.
inline const std::vector<Place>& ReferencePlaces() {
    // Built once, on first use. Tests pick entries by index, so new places belong at the end.
    static const std::vector<Place> places = {
        {"Berlin", 52.52, 13.405, "Europe/Berlin"},         {"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"},
        {"Sydney", -33.8688, 151.2093, "Australia/Sydney"}, {"Quito", -0.1807, -78.4678, "America/Guayaquil"},
        {"Tromso", 69.649, 18.955, "Europe/Oslo"},          {"Lord Howe", -31.5553, 159.0821, "Australia/Lord_Howe"},
    };
    return places;
}

using SolarTestSupport::HorizonDip;
using SolarTestSupport::Num;

// Runs a script under tests/sky/reference; a missing package fails the test
// with a pointer to scripts/setup.
inline std::vector<double> Reference(const std::vector<std::string>& args, std::size_t expected) {
    std::string error;
    auto values = SolarTestSupport::RunReference("reference/sun_moon_reference.py", args, error);
    // A wrong count fails the test without stopping it, and the values are returned as they are;
    // callers must check the size before indexing.
    EXPECT_EQ(values.size(), expected) << "reference script failed (scripts/setup installs python3-ephem): " << error;
    return values;
}

// The Sun, Moon and Earth of the generated catalogue.
class RealSky : public ::testing::Test {
protected:
    static std::filesystem::path GeneratedFile() {
        return std::filesystem::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
    }
    void SetUp() override {
        if (!std::filesystem::exists(GeneratedFile()))
            GTEST_SKIP() << "no generated catalogue at " << GeneratedFile()
                         << "; run scripts/setup to fetch the inputs, then build";
        db_ = std::make_unique<Morvane::Sky::SQLiteSkyObjectsDB>(GeneratedFile().string());
        provider_ = std::make_unique<Morvane::Sky::SkyObjectsDataProvider>(*db_);
        // Must come before the bodies are created, since CreatePlanetObjects is given no provider
        // itself.
        Morvane::Sky::SolarConstructor::SetDataProvider(provider_.get());
        const auto bodies = Morvane::Sky::SolarConstructor::Detached::CreatePlanetObjects();
        ASSERT_TRUE(bodies.has_value());
        for (const auto& body : *bodies) byId_[body->id()] = body;
    }
    // Runs before provider_ is destroyed, so SolarConstructor is not left holding a dangling
    // pointer.
    void TearDown() override { Morvane::Sky::SolarConstructor::SetDataProvider(nullptr); }

    std::unique_ptr<Morvane::Sky::PlanetNavigator> NavigatorAt(const Place& place) {
        auto location =
            std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0);
        // Stands on body 3, the Earth; at() throws if SetUp has not filled the map.
        return std::make_unique<Morvane::Sky::PlanetNavigator>(byId_.at(3), location);
    }
    Morvane::Sky::PlanetSolarObject& Sun() { return *byId_.at(0); }
    Morvane::Sky::PlanetSolarObject& Moon() { return *byId_.at(31); }
    Morvane::Sky::PlanetSolarObject& Earth() { return *byId_.at(3); }

    // Members are destroyed from last to first, so the provider goes before the database it was
    // built on.
    std::unique_ptr<Morvane::Sky::SQLiteSkyObjectsDB> db_;
    std::unique_ptr<Morvane::Sky::SkyObjectsDataProvider> provider_;
    std::map<int, std::shared_ptr<Morvane::Sky::PlanetSolarObject>> byId_;
};

} // namespace SkyTestSupport
