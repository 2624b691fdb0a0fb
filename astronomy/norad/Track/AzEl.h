/*
 * Stores an azimuth and elevation in radians and converts them on request; the virtual ToString
 * lets a derived type extend the text.
 */
#pragma once
#include <string>

namespace Morvane::Astronomy::Norad {

// A look angle, radians.
class AzEl {
public:
    // 180 / pi, so pi / 2 becomes 90 degrees.
    static constexpr double kDegPerRad = 57.29577951308232;

    AzEl(double radAzimuth, double radElevation) : AzimuthRad(radAzimuth), ElevationRad(radElevation) {}
    virtual ~AzEl() = default;

    double AzimuthDeg() const { return AzimuthRad * kDegPerRad; }
    double ElevationDeg() const { return ElevationRad * kDegPerRad; }
    virtual std::string ToString(bool showElevation, bool degrees) const;

    double AzimuthRad;
    double ElevationRad;
};

} // namespace Morvane::Astronomy::Norad
