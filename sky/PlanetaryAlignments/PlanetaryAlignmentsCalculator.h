#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/DoubleRange.h"
#include "common/LocationService/Location.h"
#include "sky/Objects/SkyObject.h"
#include "sky/PlanetaryAlignments/ConditionInfo.h"
#include "sky/PlanetaryAlignments/PlanetaryAlignmentInfo.h"
#include "sky/PlanetaryAlignments/PotentialPlanetaryAlignmentInfo.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Sky {
class INavigator;
namespace SkyCalculator {
class SkyObjectCache;
}
} // namespace Morvane::Sky

namespace Morvane::PlanetaryAlignments {

// Finds the stretches of night in which a number of planets stand above a
// minimum altitude together within a span of azimuth, at one place, day by
// local day. No lock: one task at a time, over its own sky-object cache.
class PlanetaryAlignmentsCalculator {
public:
    using Alignments = std::optional<std::vector<PlanetaryAlignmentInfo>>;
    static const std::vector<Sky::SkyCalculator::CalendarEventObject> Planets;

    struct PlanetInfo {
        Sky::SkyObjectPtr Object;
        std::int32_t Id = 0;
        std::vector<DoubleRange> Intervals; // usable night time in the day
    };
    struct PlanetAppearance {
        double Jd = 0;
        bool IsRise = false;
    };

    explicit PlanetaryAlignmentsCalculator(std::shared_ptr<Sky::SkyCalculator::SkyObjectCache> skyObjectCache);

    bool SetLocation(std::shared_ptr<const LocationService::Location> location,
                     const Astronomy::AstronomyTimeZoneInfo* timeZoneInfo, std::shared_ptr<Sky::INavigator> navigator);
    bool IsValid() const { return isValid_ && location_ && timeZoneInfo_ && navigator_; }

    // jdUtc: any moment of the first local day; interval: days; timeStep and minDuration: days.
    Alignments CalculatePlanetaryAlignments(double jdUtc, int interval, double minAltitude, double timeStep,
                                            double minDuration, const std::vector<ConditionInfo>& conditions);
    Alignments MergeAlignments(const std::optional<std::vector<PlanetaryAlignmentInfo>>& alignments) const;
    Alignments RemoveSmallerAlignments(const std::optional<std::vector<PlanetaryAlignmentInfo>>& alignments,
                                       bool strictTimeLimits) const;

    // The span of azimuths sorted in descending order, rotating the list into
    // its order across the sky; −1 when no gap leaves a span within the limit.
    static double AzimuthSpan(std::vector<std::pair<double, std::int32_t>>& sortedDescending, double limitAngle);

private:
    double NextCrossZeroTime(double from, double to, Sky::SkyObject& body, double altitude);
    bool IsAboveHorizon(double jdUtc, Sky::SkyObject& body, double altitude);
    double Azimuth(double jdUtc, Sky::SkyObject& body);
    std::vector<DoubleRange> NightSpans(double from, double to);
    std::optional<PlanetInfo> PlanetSpans(Sky::SkyObjectPtr planet, std::int32_t id, double from, double to,
                                          double minAltitude, const std::vector<DoubleRange>& nights);
    std::vector<PotentialPlanetaryAlignmentInfo> Candidates(const std::vector<PlanetInfo>& planets, int count,
                                                            const std::vector<std::int32_t>& excluded,
                                                            double minDuration) const;
    std::optional<PlanetaryAlignmentInfo> CheckConditions(const PotentialPlanetaryAlignmentInfo& candidate,
                                                          const std::vector<PlanetInfo>& planets, double limitAngle,
                                                          double timeStep);

    Sky::SkyObjectPtr sun_;
    std::vector<Sky::SkyObjectPtr> planets_;
    std::shared_ptr<Sky::INavigator> navigator_;
    std::shared_ptr<const LocationService::Location> location_;
    const Astronomy::AstronomyTimeZoneInfo* timeZoneInfo_ = nullptr;
    bool isValid_ = false;
};

} // namespace Morvane::PlanetaryAlignments
