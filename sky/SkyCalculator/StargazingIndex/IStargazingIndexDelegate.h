#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/LocationService/Location.h"

namespace Morvane::Sky::SkyCalculator {

// The astronomy the stargazing index asks about one place.
class IStargazingIndexDelegate {
public:
    virtual ~IStargazingIndexDelegate() = default;
    // The start of the current local day, a UTC Julian date.
    virtual double LocalNightJD() = 0;
    virtual std::shared_ptr<const LocationService::Location> Location() = 0;
    // −1 at full Moon, 0 at new Moon.
    virtual double MoonPhase(double jdUtc) = 0;
    // The given planets that are up at night on the day of jdUtc, in order.
    virtual std::optional<std::vector<int>> PlanetNumsAboveHorizon(const std::optional<std::vector<int>>& numbers,
                                                                   double jdUtc) = 0;
    // The Sun's last rise and set of the day; 0 for a missing one.
    virtual std::pair<double, double> SunRiseSetTime(double jdUtc) = 0;
    // The Sun's corrected altitude in degrees, for days it neither rises nor sets.
    virtual std::optional<double> SunAltitude(double jdUtc) = 0;
};

} // namespace Morvane::Sky::SkyCalculator
