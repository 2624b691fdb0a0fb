#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/JsonHelper.h"
#include "sky/SkyCalculator/Forecast/IForecastDataSource.h"

namespace Morvane::Service::Core {
class IBaseServiceStates;
}

namespace Morvane::Sky::SkyCalculator {

// Fetches the forecast and light pollution of a place from the weather
// service by its H3 cell, keeps the answer as one file per place, and hands
// out copies in the units asked for. Main thread only; one request per place
// at a time, its answer shared by every caller that waited for it.
class ForecastDataSource : public IForecastDataSource {
public:
    static constexpr int H3Resolution = 6;
    static constexpr ForecastUnits ServerAndCachedUnits = ForecastUnits::CA;
    static const char* const Query;
    static constexpr const char* QueryName = "GetWeatherForecastAndLightPollution";
    static constexpr const char* WeatherForecastQueryRootObject = "weatherForecastByH3";
    static constexpr const char* LightPollutionQueryRootObject = "lightPollutionByH3";
    static constexpr const char* WeatherForecastTag = "weatherForecast";
    static constexpr const char* LightPollutionTag = "lightPollution";
    static constexpr const char* DirectoryName = "forecast_v2";
    static constexpr const char* ForecastFilenamePrefix = "forecast_";
    static constexpr double ActualForecastIntervalInDays = 1.0 / 24;

    // No container; files older than three days are swept at once.
    ForecastDataSource();
    ForecastDataSource(std::optional<std::string> containerName, std::optional<float> oldDataAgeInDays = std::nullopt);

    ForecastUnits Units() const override { return units_; }
    void Units(ForecastUnits units) override { units_ = units; }
    std::optional<ForecastData> LoadCachedForecast(std::optional<ForecastTime> date, double latitude,
                                                   double longitude) override;
    void DownloadForecast(std::optional<ForecastTime> date, double latitude, double longitude,
                          Completion completion) override;
    bool IsActualForecastDataInCache(std::optional<ForecastTime> date, double latitude, double longitude) override;

    std::string CombineDirectoryPath() const;
    std::string CombineForecastDataPath(std::optional<ForecastTime> date, double latitude, double longitude) const;
    static std::string ForecastFileName(std::optional<ForecastTime> date, double latitude, double longitude);
    void DeleteOldData(double ageInDays) const;

    // Lets the registry's services group create it by name (found under IForecastDataSource).
    static void RegisterServiceClass();

    // For tests: the service states the requests carry (the registry's by default).
    void States(Service::Core::IBaseServiceStates* states) { states_ = states; }

    std::optional<std::string> ContainerName;

private:
    using Place = std::pair<double, double>;
    void Finish(const Place& place, const std::optional<ForecastData>& result);

    std::map<std::string, std::string> tagReplacements_;
    ForecastUnits units_ = ForecastUnits::SI;
    Service::Core::IBaseServiceStates* states_ = nullptr;
    std::map<Place, std::vector<Completion>> downloadForecastCompletions_;
    std::shared_ptr<int> alive_; // answers that arrive after the source is gone are dropped
};

} // namespace Morvane::Sky::SkyCalculator
