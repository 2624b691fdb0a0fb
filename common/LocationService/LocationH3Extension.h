#pragma once
#include <string>

#include "common/LocationService/Location.h"

namespace Morvane::LocationService {

// The H3 cell key of a place that server requests carry.
class LocationH3Extension {
public:
    // 16 lower-case hexadecimal digits.
    static std::string H3Hash(const Location& location, int resolution);
    static std::string H3Hash(double latitude, double longitude, int resolution);
};

} // namespace Morvane::LocationService
