#pragma once
#include <cmath>

namespace Morvane::Astronomy::Norad {

// The cross-section of an antenna beam: the point of its edge at an angle
// about the beam axis, at a distance along it (km).
class IBeamProfile {
public:
    virtual ~IBeamProfile() = default;
    virtual void EdgeAt(double angleRad, double distanceKm, double& x, double& y) const = 0;
};

// A circular cone of a half-width in degrees.
class ConicBeam : public IBeamProfile {
public:
    explicit ConicBeam(double halfWidthDeg) : tanHalfWidth_(std::tan(halfWidthDeg * 3.14159265358979323846 / 180.0)) {}
    void EdgeAt(double angleRad, double distanceKm, double& x, double& y) const override {
        x = distanceKm * tanHalfWidth_ * std::cos(angleRad);
        y = distanceKm * tanHalfWidth_ * std::sin(angleRad);
    }

private:
    double tanHalfWidth_;
};

} // namespace Morvane::Astronomy::Norad
