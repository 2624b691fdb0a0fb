/*
 * Stands in for the sky behind the stargazing index: a test sets the public fields, and the
 * overrides answer from them whatever the date, except that rise and set are moved to the asked
 * day. The dates given to SunAltitude are recorded, so a test can see when the Sun was sampled.
 */
#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "sky/SkyCalculator/StargazingIndex/IStargazingIndexDelegate.h"

namespace StargazingTestSupport {

// Answers the index's astronomy from fixed values, so the formulas can be
// checked by hand.
class FakeDelegate : public Morvane::Sky::SkyCalculator::IStargazingIndexDelegate {
public:
    double localNight = 0;
    std::shared_ptr<const Morvane::LocationService::Location> place =
        std::make_shared<const Morvane::LocationService::Location>(52.52, 13.405, 0.0);
    double moonPhase = 0;
    std::vector<int> planetsUp;
    std::pair<double, double> sunRiseSet{0, 0}; // offsets from the asked day; 0 for none
    std::optional<double> sunAltitude;
    std::vector<double> askedSunAltitudeAt;

    double LocalNightJD() override { return localNight; }
    std::shared_ptr<const Morvane::LocationService::Location> Location() override { return place; }
    double MoonPhase(double) override { return moonPhase; }
    std::optional<std::vector<int>> PlanetNumsAboveHorizon(const std::optional<std::vector<int>>& numbers,
                                                           double) override {
        // A missing list stays missing, which differs from an empty one. Otherwise the asked order
        // is kept: 2, 4, 5, 6 with 2, 5, 7 up gives 2, 5.
        if (!numbers) return std::nullopt;
        std::vector<int> up;
        for (int n : *numbers)
            for (int p : planetsUp)
                if (n == p) up.push_back(n);
        return up;
    }
    std::pair<double, double> SunRiseSetTime(double jd) override {
        // Offset 0 comes back as 0, not as jd, because 0 means that there is no rise or set.
        return {sunRiseSet.first ? jd + sunRiseSet.first : 0, sunRiseSet.second ? jd + sunRiseSet.second : 0};
    }
    std::optional<double> SunAltitude(double jd) override {
        askedSunAltitudeAt.push_back(jd);
        return sunAltitude;
    }
};

} // namespace StargazingTestSupport
