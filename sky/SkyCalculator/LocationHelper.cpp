/*
 * Converts a place to and from its JSON form and compares two places for reuse of results. Reading
 * is tolerant: only latitude and longitude are required, and other fields fall back to defaults
 * when missing or of the wrong type. The id decides which kind of Location is rebuilt.
 */
#include "sky/SkyCalculator/LocationHelper.h"

#include <cstdint>
#include <string>

namespace Morvane::Sky::SkyCalculator {

std::optional<Json> LocationHelper::ToDictionary(const Location* location) {
    if (location == nullptr) return std::nullopt;
    Json map = Json::object();
    map["latitude"] = location->Latitude;
    map["longitude"] = location->Longitude;
    map["altitude"] = location->Altitude;
    map["type"] = static_cast<std::int64_t>(location->type);
    // The key is written even without a zone; the JSON null fails the string test in
    // FromDictionary and so reads back as no zone.
    map["timeZoneName"] = location->TimeZone ? Json(*location->TimeZone) : Json(nullptr);
    map["id"] = static_cast<std::int64_t>(location->id);
    return map;
}

std::optional<LocationHelper::Location> LocationHelper::FromDictionary(const Json* dictionary) {
    if (dictionary == nullptr || !dictionary->is_object()) return std::nullopt;
    const auto latitude = JsonHelper::GetDouble(dictionary, "latitude");
    const auto longitude = JsonHelper::GetDouble(dictionary, "longitude");
    if (!latitude || !longitude) return std::nullopt;
    const double altitude = JsonHelper::GetDouble(dictionary, "altitude").value_or(0);
    auto kind = Location::Type::Default;
    if (const auto it = dictionary->find("type"); it != dictionary->end() && it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        // Checked before the cast, so a number outside 0 to 2 leaves the kind at Default.
        if (v >= 0 && v <= 2) kind = static_cast<Location::Type>(v);
    }
    std::optional<std::string> zone;
    if (const auto it = dictionary->find("timeZoneName"); it != dictionary->end() && it->is_string())
        zone = it->get<std::string>();
    if (const auto it = dictionary->find("id"); it != dictionary->end() && it->is_number_integer()) {
        // Read as 64 bits and range-checked before narrowing to int. A negative or too large id
        // falls through to the plain place below.
        const auto id = it->get<std::int64_t>();
        // A listed city comes back as a city record of its own, without its texts.
        if (id >= 0 && id <= INT32_MAX)
            return Location(static_cast<int>(id), std::nullopt, std::nullopt, zone, std::nullopt, *latitude, *longitude,
                            altitude);
    }
    Location place(*latitude, *longitude, altitude, zone, kind);
    // Marks a place that is not a listed city. Stored as -1 it fails the id test above, so a round
    // trip ends here again.
    place.id = -1;
    return place;
}

bool LocationHelper::AreNear(const Location* a, const Location* b) {
    // Comes first because it settles the case of two absent places; after it, one null pointer
    // means not near.
    if (LocationService::SameLocation(a, b)) return true;
    if (a == nullptr || b == nullptr) return false;
    if (Location::Distance(*a, *b) > NearDistanceMeters) return false;
    // Distance alone is not enough: places 4000 m apart are not near if one names a zone and the
    // other names none.
    return a->TimeZone == b->TimeZone;
}

} // namespace Morvane::Sky::SkyCalculator
