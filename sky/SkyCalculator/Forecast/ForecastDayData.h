#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/Forecast/ForecastCurrentData.h"
#include "sky/SkyCalculator/Forecast/ForecastUnits.h"

namespace Morvane::Sky::SkyCalculator {

// One day of a forecast with its hourly entries.
class ForecastDayData {
public:
    ForecastTime DateTime = 0;
    std::optional<double> TemperatureMin;
    std::optional<double> TemperatureMax;
    std::optional<double> TemperatureAvg;
    std::optional<std::vector<ForecastCurrentData>> Hourly;

    // None without a readable "dateTime"; hourly entries that do not read are skipped.
    static std::optional<ForecastDayData> FromDictionary(const Json* dictionary);
    Json ToDictionary() const;
    void ConvertSystemOfUnits(ForecastUnits from, ForecastUnits to);
    ForecastDayData Clone() const { return *this; }
    std::string ToString() const;
};

} // namespace Morvane::Sky::SkyCalculator
