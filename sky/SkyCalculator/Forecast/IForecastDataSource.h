/*
 * Sets the contract for getting the forecast of a place in chosen units, either at once from a
 * cache or later through a callback.
 */
#pragma once
#include <functional>
#include <optional>

#include "sky/SkyCalculator/Forecast/ForecastData.h"
#include "sky/SkyCalculator/Forecast/ForecastUnits.h"

namespace Morvane::Sky::SkyCalculator {

// Where the stargazing index gets forecasts; none for a date means now.
class IForecastDataSource {
public:
    using Completion = std::function<void(std::optional<ForecastData>)>;
    // Virtual so that an implementation deleted through a pointer to this interface runs its own
    // destructor.
    virtual ~IForecastDataSource() = default;

    virtual ForecastUnits Units() const = 0;
    virtual void Units(ForecastUnits units) = 0;
    virtual std::optional<ForecastData> LoadCachedForecast(std::optional<ForecastTime> date, double latitude,
                                                           double longitude) = 0;
    // Returns nothing itself: the forecast arrives as the argument of completion, empty when there
    // is none.
    virtual void DownloadForecast(std::optional<ForecastTime> date, double latitude, double longitude,
                                  Completion completion) = 0;
    virtual bool IsActualForecastDataInCache(std::optional<ForecastTime> date, double latitude, double longitude) = 0;
};

} // namespace Morvane::Sky::SkyCalculator
