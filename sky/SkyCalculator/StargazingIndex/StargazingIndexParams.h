#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Sky::SkyCalculator {

// The weights and the equation of the stargazing index, downloaded from the
// static file server once a day at most, with built-in defaults. The download
// state is shared by all callers for the run; main thread only.
class StargazingIndexParams {
public:
    using Completion = std::function<void(std::optional<StargazingIndexParams>)>;
    static constexpr const char* Filename = "StargazingIndexParams.json";
    static constexpr const char* ServerFolder = "StargazingIndex";
    static constexpr std::int64_t NextDownloadDelayMs = 86400000;

    double CloudinessBest = 0;
    double CloudinessGood = 0;
    double CloudinessDefault = 0;
    double VisibilityBest = 0;
    double VisibilityGood = 0;
    double VisibilityDefault = 0;
    double PlanetsBest = 0;
    double PlanetsGood = 0;
    double PollutionBest = 0;
    double PollutionGood = 0;
    double MoonBest = 0;
    double MoonGood = 0;
    std::optional<std::vector<double>> VisibilityMetersLimits;
    std::optional<std::vector<double>> VisibilityMetersValues;
    std::optional<std::string> Equation;

    static StargazingIndexParams CreateDefault();
    static std::optional<StargazingIndexParams> FromDictionary(const Json* dictionary);
    Json ToDictionary() const;

    static std::optional<StargazingIndexParams> LoadCached(const std::optional<std::string>& containerName);
    static void Download(const std::optional<std::string>& containerName, Completion completion);
    static std::string CombineParamsPath(const std::optional<std::string>& containerName);
    // Empty when the build names no static file server.
    static std::string CombineParamsUrl();

    // For tests: the server's base address instead of the build's, and a fresh run.
    static void ServerUrlForTests(std::optional<std::string> url);
    static void ResetForTests();
};

} // namespace Morvane::Sky::SkyCalculator
