#pragma once
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace SkyTestSupport {

// Runs the event calculator's reference scripts: calc_reference.js with node
// over the astronomy-engine the build installs, calc_reference.py with
// Debian's python and ephem. A failure fails the test with the output.
// A calculator with a cache of its own over the catalogue, placed with the navigator.
inline std::unique_ptr<Morvane::Sky::SkyCalculator::Calculator>
PlacedCalculator(Morvane::Sky::SkyObjectsDataProvider* provider, const Place& place,
                 std::shared_ptr<Morvane::Sky::INavigator> navigator) {
    using namespace Morvane::Sky::SkyCalculator;
    auto calculator = Calculator::Create(std::make_shared<SkyObjectCache>(provider));
    calculator->SetLocation(
        std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0),
        &Morvane::Astronomy::AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone), std::move(navigator));
    return calculator;
}

inline std::vector<double> CalcEngine(const std::vector<std::string>& args) {
    std::string command = "NOCTILO_SKYREF_DIR='" NOCTILO_SKYREF_DIR "' '" NOCTILO_NODE "' " NOCTILO_SOURCE_DIR
                          "/tests/sky/SkyCalculator/calc_reference.js";
    for (const auto& a : args) command += " '" + a + "'";
    std::string error;
    auto values = SolarTestSupport::RunNumbers(command, error);
    EXPECT_TRUE(error.empty()) << "astronomy-engine script failed (the build installs it): " << error;
    return values;
}

inline std::vector<double> CalcEphem(const std::vector<std::string>& args, std::size_t expected) {
    std::string error;
    auto values = SolarTestSupport::RunReference("SkyCalculator/calc_reference.py", args, error);
    EXPECT_EQ(values.size(), expected) << "ephem script failed (scripts/setup installs python3-ephem): " << error;
    return values;
}

} // namespace SkyTestSupport
