/*
 * Compares, copies and combines alignment records. Equals and Merge ask for the same number of
 * planets and the same ids, while IsSmaller accepts a record whose planets are a subset of the
 * other's. Each copy gets an id array of its own, so changing one record's array leaves the other
 * alone.
 */
#include "sky/PlanetaryAlignments/PlanetaryAlignmentInfo.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "astronomy/TimeUtils.h"

namespace Morvane::PlanetaryAlignments {

namespace {

// One tolerance serves days and degrees alike; for a Julian date 1e-6 is about 0.09 seconds.
bool Near(double a, double b) { return std::fabs(a - b) <= PlanetaryAlignmentInfo::Epsilon; }

// Every id of a is in b.
bool AllIn(const PlanetaryAlignmentInfo& a, const PlanetaryAlignmentInfo& b) {
    if (!a.PlanetIds) return true;
    return std::all_of(a.PlanetIds->begin(), a.PlanetIds->end(), [&](std::int32_t id) { return b.Contains(id); });
}

} // namespace

PlanetaryAlignmentInfo::PlanetaryAlignmentInfo(const PlanetaryAlignmentInfo& other)
    : StartJd(other.StartJd), EndJd(other.EndJd), Angle(other.Angle), MinAngleJd(other.MinAngleJd),
      MinAngle(other.MinAngle),
      PlanetIds(other.PlanetIds ? std::make_shared<std::vector<std::int32_t>>(*other.PlanetIds) : nullptr) {}

PlanetaryAlignmentInfo& PlanetaryAlignmentInfo::operator=(const PlanetaryAlignmentInfo& other) {
    if (this == &other) return *this;
    StartJd = other.StartJd;
    EndJd = other.EndJd;
    Angle = other.Angle;
    MinAngleJd = other.MinAngleJd;
    MinAngle = other.MinAngle;
    PlanetIds = other.PlanetIds ? std::make_shared<std::vector<std::int32_t>>(*other.PlanetIds) : nullptr;
    return *this;
}

bool PlanetaryAlignmentInfo::Contains(std::int32_t id) const {
    return PlanetIds && std::find(PlanetIds->begin(), PlanetIds->end(), id) != PlanetIds->end();
}

// The order of the ids does not count: equal counts plus one-way inclusion mean the same planets
// as long as no id repeats.
bool PlanetaryAlignmentInfo::Equals(const PlanetaryAlignmentInfo& other) const {
    return Near(StartJd, other.StartJd) && Near(EndJd, other.EndJd) && Near(Angle, other.Angle) &&
           Near(MinAngle, other.MinAngle) && Near(MinAngleJd, other.MinAngleJd) && Count() == other.Count() &&
           AllIn(*this, other);
}

std::size_t PlanetaryAlignmentInfo::GetHashCode() const {
    std::size_t h = 17;
    for (double v : {StartJd, EndJd, Angle, MinAngle, MinAngleJd}) h = h * 31 + std::hash<double>{}(v);
    return h * 31 + std::hash<const void*>{}(PlanetIds.get());
}

bool PlanetaryAlignmentInfo::Merge(const PlanetaryAlignmentInfo& other, const Astronomy::AstronomyTimeZoneInfo& zone) {
    // An equal record counts as merged although nothing changes.
    if (Equals(other)) return true;
    if (!Near(Angle, other.Angle) || Count() != other.Count() || !AllIn(*this, other)) return false;
    using Astronomy::TimeUtils;
    // One and a half days after a local midnight falls near the middle of the next day, even when
    // a clock change makes the day 23 or 25 hours long, so the outer StartOfDay gives the next
    // midnight.
    const double nextDay = TimeUtils::StartOfDay(TimeUtils::StartOfDay(EndJd, zone) + 1.5, zone);
    if (!Near(TimeUtils::StartOfDay(other.StartJd, zone), nextDay)) return false;
    // The ids are ordered as seen at MinAngleJd, so the three values move together.
    if (MinAngle > other.MinAngle) {
        PlanetIds = other.PlanetIds ? std::make_shared<std::vector<std::int32_t>>(*other.PlanetIds) : nullptr;
        MinAngleJd = other.MinAngleJd;
        MinAngle = other.MinAngle;
    }
    EndJd = other.EndJd;
    return true;
}

bool PlanetaryAlignmentInfo::IsSmaller(const PlanetaryAlignmentInfo& other, bool strictTimeLimits) const {
    if (this == &other || other.Count() < Count() || Angle > other.Angle || !AllIn(*this, other)) return false;
    if (strictTimeLimits) {
        if (!Near(StartJd, other.StartJd) || !Near(EndJd, other.EndJd)) return false;
    } else if (StartJd < other.StartJd || EndJd > other.EndJd) {
        return false;
    }
    // With Venus, Mars, Jupiter here and Saturn, Venus, Mars, Jupiter in the other, the right ends
    // differ, but Saturn is absent here and explains it. If the other's end planet is also in this
    // record, the order has changed, and only minimum angles within one degree still make this the
    // smaller one.
    const bool rightDiffers = RightPlanetId() != other.RightPlanetId();
    const bool leftDiffers = LeftPlanetId() != other.LeftPlanetId();
    if (rightDiffers || leftDiffers) {
        // An end planet that this record lacks explains a different end.
        auto explained = [&](std::int32_t otherEnd) { return other.Contains(otherEnd) && !Contains(otherEnd); };
        const bool rightOk = !rightDiffers || explained(other.RightPlanetId());
        const bool leftOk = !leftDiffers || explained(other.LeftPlanetId());
        if (rightOk && leftOk) return true;
    } else {
        return true;
    }
    return std::fabs(MinAngle - other.MinAngle) <= 1;
}

} // namespace Morvane::PlanetaryAlignments
