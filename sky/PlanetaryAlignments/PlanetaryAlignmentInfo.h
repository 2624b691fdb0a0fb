#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::PlanetaryAlignments {

// One alignment: the stretch of a night in which the planets stood within the
// condition's angle, and its closest moment. Times are UTC Julian dates.
class PlanetaryAlignmentInfo {
public:
    using Ids = std::shared_ptr<std::vector<std::int32_t>>;
    static constexpr double Epsilon = 1e-6;

    double StartJd = 0;
    double EndJd = 0;
    double Angle = 0;      // the condition's limit, degrees
    double MinAngleJd = 0; // 0 when no span below the limit was measured
    double MinAngle = 0;   // degrees
    // Sky-object ids in their order across the sky at MinAngleJd. Records
    // built apart hold arrays of their own; the hash tells arrays apart.
    Ids PlanetIds;

    PlanetaryAlignmentInfo(double startJd, double endJd, double angle, double minAngleJd, double minAngle, Ids ids)
        : StartJd(startJd), EndJd(endJd), Angle(angle), MinAngleJd(minAngleJd), MinAngle(minAngle),
          PlanetIds(std::move(ids)) {}
    // Copies the id array too.
    PlanetaryAlignmentInfo(const PlanetaryAlignmentInfo& other);
    PlanetaryAlignmentInfo& operator=(const PlanetaryAlignmentInfo& other);

    std::int32_t RightPlanetId() const { return Count() ? PlanetIds->front() : 0; }
    std::int32_t LeftPlanetId() const { return Count() ? PlanetIds->back() : 0; }
    std::size_t Count() const { return PlanetIds ? PlanetIds->size() : 0; }
    bool Contains(std::int32_t id) const;

    bool Equals(const PlanetaryAlignmentInfo& other) const;
    std::size_t GetHashCode() const;
    // Joins the next night's continuation into this record.
    bool Merge(const PlanetaryAlignmentInfo& other, const Astronomy::AstronomyTimeZoneInfo& zone);
    // Whether a bigger alignment already holds this one.
    bool IsSmaller(const PlanetaryAlignmentInfo& other, bool strictTimeLimits) const;
    void ShiftStartJd(double to) { StartJd = to; }
};

} // namespace Morvane::PlanetaryAlignments
