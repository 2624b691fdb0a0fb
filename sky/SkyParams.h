#pragma once
#include <cstdint>
#include <string>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"

namespace Morvane::Sky {

// A place, its zone and a moment: what a calculation of the sky depends on.
// Compared and hashed to the second; the zone is not compared.
class SkyParams {
public:
    static constexpr double Minute = 1.0 / 1440.0;
    static constexpr double Second = 1.0 / 86400.0;

    SkyParams() = default;
    SkyParams(double jdUtc, LocationService::LocationPtr location, Astronomy::AstronomyTimeZoneInfo timeZone);
    SkyParams(double jdUtc, const SkyParams& other);

    LocationService::LocationPtr Location;
    Astronomy::AstronomyTimeZoneInfo TimeZone;
    double Jd = 0;

    bool Equals(const SkyParams& other) const;
    int32_t GetHashCode() const;
    // Less than 59 seconds apart.
    bool EqualsJdMinute(double jdUtc) const;
    bool EqualsJdMinute(const SkyParams& other) const { return EqualsJdMinute(other.Jd); }
    // Within the local day of Jd in TimeZone.
    bool EqualsJdDay(double jdUtc) const;
    std::string ToString() const;

    friend bool operator==(const SkyParams& a, const SkyParams& b) { return a.Equals(b); }
};

} // namespace Morvane::Sky
