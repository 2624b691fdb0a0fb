#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/Forecast/ForecastCurrentData.h"
#include "sky/SkyCalculator/Forecast/ForecastData.h"
#include "sky/SkyCalculator/Forecast/ForecastDayData.h"
#include "sky/SkyCalculator/Forecast/ForecastUnits.h"

namespace Morvane::Sky::SkyCalculator {

// Unit names and conversions, instants as text and Julian dates, and the
// day and hour lookups of a forecast.
class ForecastUtils {
public:
    static constexpr ForecastTime UnixEpoch = 0;
    static constexpr double UnixEpochJd = 2440587.5;

    static std::string UnitsToName(ForecastUnits units);
    static std::optional<ForecastUnits> NameToUnits(const std::string& name);

    static double FarenheitFromCelsius(double t) { return t * 9 / 5 + 32; }
    static double CelsiusFromFarenheit(double t) { return (t - 32) * 5 / 9; }
    static double MilesFromKilometers(double d) { return d * 0.621371; }
    static double KilometersFromMiles(double d) { return d * 1.60934; }
    static double MilesphFromMeterps(double v) { return v * 0.621371 * 3.6; }
    static double MeterspsFromMilesph(double v) { return v * 1.60934 / 3.6; }
    static double MilesphFromKilometerph(double v) { return v * 0.621371; }
    static double KilometersphFromMilesph(double v) { return v * 1.60934; }
    static double MeterspsFromKilometerph(double v) { return v / 3.6; }
    static double KilometersphFromMetersps(double v) { return v * 3.6; }
    // Absent stays absent.
    static std::optional<double> Apply(double (*conversion)(double), const std::optional<double>& value) {
        return value ? std::optional<double>(conversion(*value)) : std::nullopt;
    }

    // "yyyy-MM-dd HH:mm:ssZ".
    static std::string ToSortableText(ForecastTime time);
    // ISO-like text ("2026-06-11T21:00:00Z", "2026-06-11 21:00:00Z", with an
    // optional fraction and offset); a text without a zone is taken as UTC.
    static std::optional<ForecastTime> ParseTime(const std::string& text);
    static double ToJulianDate(ForecastTime time) { return UnixEpochJd + static_cast<double>(time) / 86400000.0; }
    static ForecastTime FromJulianDate(double jdUtc);

    // The dictionary and text forms' pieces: null or "NULL" for an absent value.
    static Json ToJson(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }
    static Json ToJson(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }
    static std::string Shown(const std::optional<double>& value);
    static std::string Shown(const std::optional<std::string>& value) { return value ? *value : "NULL"; }
    // A member that is text, or none.
    static std::optional<std::string> ReadText(const Json* dictionary, const char* key);
    // A member that is an instant's text, or none.
    static std::optional<ForecastTime> ReadTime(const Json* dictionary, const char* key);

    // The first day less than a day away from `day`, cloned into `units`.
    static std::optional<ForecastDayData> GetDailyForecast(const std::optional<ForecastData>& forecast,
                                                           ForecastTime day, ForecastUnits units);
    // The hourly entries from 60 s before `day` to a day and a minute after,
    // cloned into `units`; none when there are none.
    static std::optional<std::vector<ForecastCurrentData>>
    GetHourlyForecast(const std::optional<ForecastData>& forecast, ForecastTime day, ForecastUnits units);
};

} // namespace Morvane::Sky::SkyCalculator
