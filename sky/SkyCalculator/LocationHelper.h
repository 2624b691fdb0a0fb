#pragma once
#include "common/LocationService/Location.h"
#include "common/Utils/JsonHelper.h"

#include <optional>

namespace Morvane::Sky::SkyCalculator {

// The stored form of a place, and whether results made for one place still
// hold for another. Stateless; any thread.
class LocationHelper {
public:
    using Location = LocationService::Location;

    static constexpr double NearDistanceMeters = 5000;

    // None for no place.
    static std::optional<Json> ToDictionary(const Location* location);
    static std::optional<Location> FromDictionary(const Json* dictionary);
    // Equal (two absent places included), or within 5000 m in the same time
    // zone (two unnamed zones match).
    static bool AreNear(const Location* a, const Location* b);
};

} // namespace Morvane::Sky::SkyCalculator
