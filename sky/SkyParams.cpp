/*
 * Implements the comparing, hashing and printing of a place and moment, with the time held as a
 * Julian date in days.
 */
#include "sky/SkyParams.h"

#include <cmath>

#include "astronomy/TimeUtils.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Sky {

SkyParams::SkyParams(double jdUtc, LocationService::LocationPtr location, Astronomy::AstronomyTimeZoneInfo timeZone)
    : Location(std::move(location)), TimeZone(std::move(timeZone)), Jd(jdUtc) {}

SkyParams::SkyParams(double jdUtc, const SkyParams& other)
    : Location(other.Location), TimeZone(other.TimeZone), Jd(jdUtc) {}

bool SkyParams::Equals(const SkyParams& other) const {
    // Both times are floored to whole seconds, so 10.1 s and 10.9 s are equal but 10.9 s and 11.1
    // s are not, though closer together.
    return LocationService::SameLocation(Location, other.Location) &&
           std::abs(std::floor(Jd / Second) - std::floor(other.Jd / Second)) < 0.5;
}

int32_t SkyParams::GetHashCode() const {
    // Hashes the same floored second as Equals, so equal values hash alike. Unsigned arithmetic
    // lets the product wrap without undefined behaviour.
    uint32_t h = Location ? static_cast<uint32_t>(Location->GetHashCode()) * 397u : 0u;
    return static_cast<int32_t>(h ^ static_cast<uint32_t>(LocationService::DoubleHash(std::floor(Jd / Second))));
}

bool SkyParams::EqualsJdMinute(double jdUtc) const { return std::abs(Jd - jdUtc) < Minute - Second; }

bool SkyParams::EqualsJdDay(double jdUtc) const {
    double start = Astronomy::TimeUtils::StartOfDay(Jd, TimeZone);
    return start <= jdUtc && jdUtc < start + 1;
}

std::string SkyParams::ToString() const {
    return "(" + Engine::DotNetFormat::ToString(Jd) + ", " + (Location ? Location->ToString() : std::string()) + ")";
}

} // namespace Morvane::Sky
