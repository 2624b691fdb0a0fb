#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/LocationService/Location.h"
#include "sky/DB/Locations/LocationTranslations.h"
#include "sky/DB/Locations/LocationTranslationsSortIds.h"

namespace Morvane::Sky::DB {

using LocationRows = std::vector<LocationService::LocationPtr>;

// The shipped world-cities database.
class ILocationsDB {
public:
    virtual ~ILocationsDB() = default;
    // English names, ordered by the search text.
    virtual LocationRows GetLocations() = 0;
    // Names in that language, in its alphabetical order.
    virtual LocationRows GetLocations(const std::string& language) = 0;
    virtual LocationService::LocationPtr GetLocation(int id) = 0;
    virtual LocationService::LocationPtr GetLocation(int id, const std::string& language) = 0;
    virtual void UpdateLocationTranslations(const LocationTranslations& info) = 0;
    virtual void UpdateLocation(const LocationService::Location& location) = 0;
    virtual void UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& info) = 0;
    virtual std::vector<std::string> GetLanguages() = 0;
};

} // namespace Morvane::Sky::DB
