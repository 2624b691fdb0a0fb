#pragma once
#include <cstdio>
#include <string>

#include "common/LocationService/LocationH3Extension.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Utils/JsonHelper.h"

namespace WeatherTestSupport {

// Service states that send every request to one loopback address (none when empty).
class WeatherStates : public Morvane::Service::Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
};

struct Cell {
    const char* name;
    double latitude, longitude;
    std::string Hash() const { return Morvane::LocationService::LocationH3Extension::H3Hash(latitude, longitude, 6); }
};

inline const Cell kBerlin{"Berlin", 52.52, 13.405};
inline const Cell kTromso{"Tromso", 69.649, 18.955};

inline std::string IsoTime(long long unixSeconds) {
    const long long days = unixSeconds / 86400, rest = unixSeconds % 86400;
    // Civil date of a day count (days since 1970-01-01, non-negative).
    long long z = days + 719468, era = z / 146097, doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365,
              doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153, d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
    long long y = yoe + era * 400 + (m <= 2);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", y, m, d, rest / 3600, rest / 60 % 60,
                  rest % 60);
    return text;
}

// Cloud cover in percent of the hour `h` counted from the first day's midnight:
// a pattern the tests can average by hand.
inline double CloudPercent(int h) { return (h * 7) % 100; }
inline double VisibilityKm(int h) { return 5 + (h % 24) * 0.25; }

// Ten days of hourly entries from `firstDay` (UTC midnight, unix seconds) in
// CA units, as the weather service answers.
inline Morvane::Json TenDays(const Cell& cell, long long firstDay) {
    using Morvane::Json;
    Json days = Json::array();
    for (int d = 0; d < 10; ++d) {
        Json hours = Json::array();
        for (int h = 0; h < 24; ++h) {
            const int at = d * 24 + h;
            hours.push_back({{"dateTime", IsoTime(firstDay + at * 3600LL)},
                             {"temp", 10 + h * 0.5},
                             {"tempFeelsLike", 9 + h * 0.5},
                             {"weatherIconId", "partly-cloudy"},
                             {"windSpeed", 18},
                             {"windDirection", "W"},
                             {"windDirectionDegree", 270},
                             {"humidity", 70},
                             {"visibility", VisibilityKm(at)},
                             {"cloudCover", CloudPercent(at)}});
        }
        days.push_back({{"dateTime", IsoTime(firstDay + d * 86400LL)},
                        {"maxTemp", 21.5},
                        {"minTemp", 10},
                        {"avgTemp", 15},
                        {"hourlyForecast", hours}});
    }
    return {{"latitude", cell.latitude},
            {"longitude", cell.longitude},
            {"timezone", cell.name == std::string("Berlin") ? "Europe/Berlin" : "Europe/Oslo"},
            {"offset", 1},
            {"currentConditions",
             {{"dateTime", IsoTime(firstDay + 12 * 3600)}, {"temp", 20}, {"windSpeed", 36}, {"cloudCover", 85}}},
            {"dailyForecast", days}};
}

} // namespace WeatherTestSupport
