#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "sky/SkyCalculator/StargazingIndex/IStargazingIndexDelegate.h"

namespace Morvane::Sky::SkyCalculator {

class Calculator;

// The stargazing index's questions answered by an event calculator.
class StargazingIndexDelegate : public IStargazingIndexDelegate {
public:
    // None without a calculator or without its place.
    static std::unique_ptr<StargazingIndexDelegate> Create(std::shared_ptr<Calculator> calculator);

    double LocalNightJD() override;
    std::shared_ptr<const LocationService::Location> Location() override;
    double MoonPhase(double jdUtc) override;
    std::optional<std::vector<int>> PlanetNumsAboveHorizon(const std::optional<std::vector<int>>& numbers,
                                                           double jdUtc) override;
    std::pair<double, double> SunRiseSetTime(double jdUtc) override;
    std::optional<double> SunAltitude(double jdUtc) override;

    const std::shared_ptr<Calculator>& GetCalculator() const { return calculator_; }

private:
    explicit StargazingIndexDelegate(std::shared_ptr<Calculator> calculator) : calculator_(std::move(calculator)) {}
    // The Sun's last answer, handed once to the planets' question of the same
    // day and place: one index asks both, and the Sun's search is the same.
    struct SunAnswer {
        double jdUtc = 0;
        // Held, so that a new place or navigator never takes an old one's address.
        std::shared_ptr<const void> place, navigator;
        std::pair<double, double> riseSet;
    };
    std::shared_ptr<Calculator> calculator_;
    std::optional<SunAnswer> lastSun_;
};

} // namespace Morvane::Sky::SkyCalculator
