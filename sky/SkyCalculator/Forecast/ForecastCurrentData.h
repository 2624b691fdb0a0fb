#pragma once
#include <optional>
#include <string>

#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/Forecast/ForecastUnits.h"

namespace Morvane::Sky::SkyCalculator {

// The conditions at one instant: the current ones, or one hourly entry.
class ForecastCurrentData {
public:
    ForecastTime DateTime = 0;
    std::optional<double> Temperature;
    std::optional<double> TemperatureFeelsLike;
    std::optional<std::string> Icon;
    std::optional<double> WindSpeed;
    std::optional<std::string> WindDirection;
    std::optional<double> WindDirectionDegree;
    std::optional<double> Humidity;
    std::optional<double> Visibility;
    // A fraction 0 to 1; the dictionary carries percent.
    std::optional<double> CloudCover;

    // None without a readable "dateTime".
    static std::optional<ForecastCurrentData> FromDictionary(const Json* dictionary);
    Json ToDictionary() const;
    void ConvertSystemOfUnits(ForecastUnits from, ForecastUnits to);
    ForecastCurrentData Clone() const { return *this; }
    std::string ToString() const;
};

} // namespace Morvane::Sky::SkyCalculator
