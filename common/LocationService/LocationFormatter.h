/*
 * Declares the formatter that gives places their one-line and two-line titles. Each kind of title
 * comes in two forms: one takes a nearest city the caller already has, or null, and the other
 * takes a delegate that is asked for it. Everything is static, so no state is kept between calls
 * and the language is read anew for each lookup.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "common/LocationService/Location.h"

namespace Morvane::LocationService {

// The nearest city to a place within maxDistance metres, in a language; null when none.
using NearestLocationDelegate =
    std::function<LocationPtr(const Location& location, double maxDistance, const std::string& language)>;

// Display titles of places.
class LocationFormatter {
public:
    // In metres, so 30 km. It is passed to the delegate as maxDistance; the overloads taking a
    // pointer do not check how far the given city is.
    static constexpr double LocationPrecisionDistance = 30000;

    static std::string FormatLocation(const Location& location, const Location* nearestLocation,
                                      bool needUserTypePrefix);
    static std::string FormatLocation(const Location& location, const NearestLocationDelegate& nearest,
                                      bool needUserTypePrefix);
    // (title, comment) for two-line rows.
    static std::pair<std::string, std::string> FormatLocationTitleWithComment(const Location& location,
                                                                              const Location* nearestLocation,
                                                                              bool devideCityAndCountry);
    static std::pair<std::string, std::string> FormatLocationTitleWithComment(const Location& location,
                                                                              const NearestLocationDelegate& nearest,
                                                                              bool devideCityAndCountry);

    static std::string CountryName(const Location& location);

private:
    // Gives null when the delegate is empty. The caller must hold the returned pointer for as long
    // as it uses the city.
    static LocationPtr Ask(const Location& location, const NearestLocationDelegate& nearest);
    static std::string CityTitle(const Location& city);
    static std::string CoordinatesTitle(const Location& location, const Location* nearest, bool needUserTypePrefix);
};

} // namespace Morvane::LocationService
