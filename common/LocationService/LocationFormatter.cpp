/*
 * Turns a place into display text, choosing the wording by its type and, for a User place, by
 * whether it has a city id. The overloads that take a delegate first look up the nearest city
 * through Ask and then hand a plain pointer to the overloads that do the formatting. The two-line
 * titles reuse the one-line text and replace it where title and comment would both show the same
 * coordinates.
 */
#include "common/LocationService/LocationFormatter.h"

#include "common/Localization/Localization.h"

namespace Morvane::LocationService {

using Type = Location::Type;

std::string LocationFormatter::CountryName(const Location& location) {
    return Localization::Localize("iso3166_" + location.Country.value_or(""), "iso");
}

std::string LocationFormatter::CityTitle(const Location& city) {
    return city.Name.value_or("") + ", " + CountryName(city);
}

// Without a nearest city the prefix flag has no effect and the bare coordinates come back, a
// result FormatLocationTitleWithComment relies on to spot a place it has no better title for.
std::string LocationFormatter::CoordinatesTitle(const Location& location, const Location* nearest,
                                                bool needUserTypePrefix) {
    if (!nearest) return location.ToString();
    std::string head =
        needUserTypePrefix ? Localization::Localize("COMMON_LOCATION_MANUAL", "common") : location.ToString();
    return head + " (" + CityTitle(*nearest) + ")";
}

std::string LocationFormatter::FormatLocation(const Location& location, const Location* nearestLocation,
                                              bool needUserTypePrefix) {
    switch (location.type) {
    case Type::GPS: return CoordinatesTitle(location, nearestLocation, needUserTypePrefix);
    case Type::User:
        // A non-negative id marks a city entry, which is titled by its own name and country;
        // nearestLocation is then ignored.
        if (location.id >= 0) return CityTitle(location);
        return CoordinatesTitle(location, nearestLocation, needUserTypePrefix);
    case Type::Default: break;
    }
    return location.ToString();
}

LocationPtr LocationFormatter::Ask(const Location& location, const NearestLocationDelegate& nearest) {
    return nearest ? nearest(location, LocationPrecisionDistance, Localization::activeLanguage()) : nullptr;
}

std::string LocationFormatter::FormatLocation(const Location& location, const NearestLocationDelegate& nearest,
                                              bool needUserTypePrefix) {
    // The temporary LocationPtr lives until the end of the full expression, so the raw pointer
    // stays valid during the call. The lookup runs before the type is examined, even for a city
    // that does not use it.
    return FormatLocation(location, Ask(location, nearest).get(), needUserTypePrefix);
}

std::pair<std::string, std::string> LocationFormatter::FormatLocationTitleWithComment(const Location& location,
                                                                                      const Location* nearest,
                                                                                      bool devideCityAndCountry) {
    switch (location.type) {
    case Type::GPS:
        return {Localization::Localize("COMMON_LOCATION_CURRENT", "common"), FormatLocation(location, nearest, false)};
    case Type::User: {
        std::string shortText = location.ToString();
        std::string title = devideCityAndCountry && location.Name && !location.Name->empty()
                                ? *location.Name
                                : FormatLocation(location, nearest, true);
        // A typed place with no city nearby yields exactly shortText, which is also its comment,
        // so the localized manual label takes over as title. The test works because both strings
        // come from ToString with the same short form.
        if (title.empty() || title == shortText) title = Localization::Localize("COMMON_LOCATION_MANUAL", "common");
        std::string comment =
            devideCityAndCountry && location.Country && !location.Country->empty() ? CountryName(location) : shortText;
        return {title, comment};
    }
    case Type::Default: break;
    }
    return {Localization::Localize("COMMON_LOCATION_NOT_DETERMINED", "common"), ""};
}

std::pair<std::string, std::string>
LocationFormatter::FormatLocationTitleWithComment(const Location& location, const NearestLocationDelegate& nearest,
                                                  bool devideCityAndCountry) {
    return FormatLocationTitleWithComment(location, Ask(location, nearest).get(), devideCityAndCountry);
}

} // namespace Morvane::LocationService
