#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/DoubleRange.h"
#include "sky/SkyCalculator/Forecast/ForecastCurrentData.h"
#include "sky/SkyCalculator/Forecast/ForecastData.h"
#include "sky/SkyCalculator/Forecast/ForecastDayData.h"
#include "sky/SkyCalculator/StargazingIndex/IStargazingIndexDelegate.h"
#include "sky/SkyCalculator/StargazingIndex/StargazingIndex.h"
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexParams.h"

namespace Morvane::Sky::SkyCalculator {

class IForecastDataSource;

// Rates a night from the forecast (cloud cover of the night, visibility of the
// day, light pollution), the Moon's phase and the bright planets up at night,
// through the downloadable equation. Julian dates are UTC; a forecast date of
// 0 or less means now, a night of 0 or less the delegate's current local day.
class StargazingIndexCalculator {
public:
    using Delegate = std::shared_ptr<IStargazingIndexDelegate>;
    using Completion = std::function<void(std::optional<StargazingIndex>)>;
    static const std::vector<int> MainPlanetNums;

    // Takes the forecast source from the service registry.
    explicit StargazingIndexCalculator(std::optional<std::string> containerName);
    // With a source of the caller's.
    StargazingIndexCalculator(std::optional<std::string> containerName, IForecastDataSource* forecastDataSource);

    // Fetches what is stale, then computes; the completion runs once.
    void UpdateDataAndCalc(double localNightJd, double forecastJd, Delegate delegate, Completion completion);
    // From what is on hand: (index or none, whether the data are up to date).
    std::pair<std::optional<StargazingIndex>, bool> CalcForCache(double localNightJd, double forecastJd,
                                                                 const Delegate& delegate,
                                                                 std::optional<ForecastData> forecast,
                                                                 bool useDefaultValues);
    bool IsAllDataActualForStargazingIndex(double localNightJd, double forecastJd,
                                           const LocationService::Location* location);

    static std::optional<StargazingIndex> Calc(double localNightJd, IStargazingIndexDelegate* delegate,
                                               const std::optional<ForecastData>& forecast,
                                               const std::optional<StargazingIndexParams>& parameters);
    static std::optional<StargazingIndex> CalcDefault(double localNightJd, std::optional<ForecastTime> forecastTime,
                                                      IStargazingIndexDelegate* delegate,
                                                      const std::optional<ForecastData>& forecast,
                                                      const std::optional<StargazingIndexParams>& parameters);
    static std::optional<DoubleRange> CalcNightTime(double jdUtc, IStargazingIndexDelegate* delegate);
    static std::optional<double>
    GetCloudinessFromHourlyData(const std::optional<std::vector<ForecastCurrentData>>& hourly, double beginJd,
                                double endJd);
    static double CalcCloudinessFormulaValue(double cloudiness) { return 1 - cloudiness; }
    static std::optional<double> GetDailyVisibility(const std::optional<ForecastDayData>& day);
    static std::optional<double> GetDailyVisibilityFormulaValue(const std::optional<ForecastDayData>& day,
                                                                const std::optional<StargazingIndexParams>& parameters,
                                                                bool metric);
    static double CalcMoonFormulaValue(double moonPhase);
    static double CalcPlanetsFormulaValue(const std::optional<std::vector<int>>& numbers);
    static std::optional<int> CalcMagicValue(const std::optional<StargazingIndexParams>& parameters,
                                             const std::optional<StargazingIndex>& index);

    std::optional<std::string> ContainerName;

private:
    std::optional<ForecastTime> ForecastTimeOf(double forecastJd) const;
    std::optional<ForecastData> CachedForecast(std::optional<ForecastTime> when, const LocationService::Location& at);
    static void FillSky(StargazingIndex& index, double jdUtc, IStargazingIndexDelegate* delegate,
                        const std::optional<StargazingIndexParams>& parameters);

    IForecastDataSource* forecastDataSource_ = nullptr;
};

} // namespace Morvane::Sky::SkyCalculator
