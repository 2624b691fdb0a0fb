#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/Forecast/ForecastCurrentData.h"
#include "sky/SkyCalculator/Forecast/ForecastDayData.h"
#include "sky/SkyCalculator/Forecast/ForecastUnits.h"

namespace Morvane::Sky::SkyCalculator {

// The forecast and light pollution of one place, in the units of `Units`.
class ForecastData {
public:
    double Latitude = 0;
    double Longitude = 0;
    std::optional<std::string> Timezone;
    std::optional<double> Offset;
    std::optional<double> LightPollution;
    std::optional<ForecastCurrentData> Currently;
    std::optional<std::vector<ForecastDayData>> Daily;
    ForecastUnits Units = ForecastUnits::CA;

    // The form with "units".
    static std::optional<ForecastData> FromDictionary(const Json* dictionary);
    // The form of the answer and the cache file: {"data": {...}} in the given units.
    static std::optional<ForecastData> FromDictionary(const Json* dictionary, ForecastUnits units);
    Json ToDictionary() const;
    void ConvertSystemOfUnits(ForecastUnits to);
    ForecastData Clone() const { return *this; }
    std::string ToString() const;
};

} // namespace Morvane::Sky::SkyCalculator
