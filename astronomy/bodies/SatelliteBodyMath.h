#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/norad/Geodetic.h"
#include "astronomy/norad/Sgp4Orbit.h"

namespace Morvane::Astronomy {

// The body model of an artificial Earth satellite: its element sets
// propagated by SGP4/SDP4, exactly inside a window of dates and carried on by
// whole periods outside it. Positions are geocentric, in Earth radii of
// 6371 km, in the J2000 ecliptic scene frame. Dates are UTC Julian dates
// (the satellite passes the sky clock unchanged). Belongs to one thread.
class SatelliteBodyMath : public BaseBodyMath {
public:
    using Sgp4Orbit = Norad::Sgp4Orbit;

    // The last failed propagation: why, and at which date.
    struct ErrorRecord {
        Norad::PropagationError kind = Norad::PropagationError::None;
        double jdUtc = 0;
    };

    SatelliteBodyMath(const Sgp4Orbit& orbit, double minValidJd, double maxValidJd);

    MathLib::Vector3D GetPosition(double jdUtc) override;
    // A satellite has no rotation model: callers ask HasRotation first.
    MathLib::QuaternionD GetSpin(double jdUtc) override;
    MathLib::QuaternionD GetEquatorOrientation(double jdUtc) override;

    // The element set in force at a date.
    const Sgp4Orbit& Orbit(double jdUtc) const;
    // Further element sets, kept ascending by epoch; the window starts at the first.
    void AddTles(const std::vector<Sgp4Orbit>& orbits);
    // The point under the satellite (WGS-84 of the element set, km), the date
    // clamped into the window.
    Norad::GeodeticPoint GetCoordGeo(double jdUtc);

    const std::optional<ErrorRecord>& Error() const { return error_; }
    void Error(std::optional<ErrorRecord> value) { error_ = value; }
    double Eccentricity() const { return orbit_.Eccentricity(); }
    std::string NoradId() const { return orbit_.Elements().Line1().substr(2, 5); }

    // The exact model inside the window: the propagated position, precessed
    // from the propagator's frame of date to J2000, in scene axes and Earth radii.
    MathLib::Vector3D Position(double jdUtc);
    // From the propagator's true-equator, mean-equinox frame of a date to the
    // mean equator and equinox of J2000 (the equation of the equinoxes and
    // nutation, under a kilometre at these distances, are left out).
    static MathLib::Vector3D TemeToJ2000(const MathLib::Vector3D& teme, double jdUtc);
    // From equatorial to ecliptic scene axes: -0.4090928022894658 rad (the J2000 obliquity) about x.
    static const MathLib::QuaternionD& J2000EquatorFrameRot();

private:
    Sgp4Orbit orbit_;
    std::optional<std::vector<Sgp4Orbit>> orbits_;
    MathLib::Vector3D cycleCorrectionNearMin_;
    MathLib::Vector3D cycleCorrectionNearMax_;
    MathLib::Vector3D posMin_;
    MathLib::Vector3D posMax_;
    MathLib::QuaternionD rotationNearMin_;
    MathLib::QuaternionD rotationNearMax_;
    std::optional<ErrorRecord> error_;
};

} // namespace Morvane::Astronomy
