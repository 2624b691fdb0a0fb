#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// One Keplerian orbit whose elements may follow caller-supplied functions of
// the date, optionally cut into revolutions at given boundaries.
class DynamicEllipseBodyMath : public BaseBodyMath {
public:
    using EllipticalOrbit = Planets::Celestia::EllipticalOrbit;
    using GetInclinationDelegate = std::function<double(double jd)>;
    using GetAscendingNodeDelegate = std::function<double(double jd)>;
    using GetPlaneRotationDelegate = std::function<QuaternionD(double jd)>;
    using GetPericenterDelegate = std::function<double(double jd)>;
    using GetArgPeriapsisDelegate = std::function<double(double jd)>;
    using GetEccentricityDelegate = std::function<double(double jd)>;
    using GetMeanAnomalyInEpochDelegate = std::function<double(double jd)>;
    using GetCorrectionDelegate = std::function<Vector3D(double jd)>;

    // The orbit is copied; the caller's object is never changed.
    DynamicEllipseBodyMath(const EllipticalOrbit& orbit, std::shared_ptr<ReferenceFrame> orbitFrame);

    GetInclinationDelegate GetInclination;         // degrees
    GetAscendingNodeDelegate GetAscendingNode;     // degrees
    GetPlaneRotationDelegate GetPlaneRotation;     // the whole plane rotation
    GetPericenterDelegate GetPericenter;           // km
    GetArgPeriapsisDelegate GetArgPeriapsis;       // degrees
    GetEccentricityDelegate GetEccentricity;
    GetMeanAnomalyInEpochDelegate GetMeanAnomalyInEpoch; // degrees
    GetCorrectionDelegate GetCorrection;           // Earth radii, added last

    Vector3D GetPosition(double jd) override;
    double OrbitPeriod(double jd) override;
    double OrbitSize(double jd) override;

    std::size_t EpochIndex(double jd) const;
    // One boundary per revolution from fromJD on, each revolution scaled by
    // Kepler's third law; returns the last boundary placed.
    double CalculateDynamicPeriods(double fromJD, double toJD);

    const std::vector<double>& Epoches() const { return _epoches; }
    void Epoches(std::vector<double> epoches) { _epoches = std::move(epoches); }

    const EllipticalOrbit& Work() const { return _work; }

private:
    double PericenterAt(double jd) const { return GetPericenter ? GetPericenter(jd) : _work.pericenterDistance; }
    double EccentricityAt(double jd) const { return GetEccentricity ? GetEccentricity(jd) : _work.eccentricity; }

    EllipticalOrbit _work;
    std::vector<double> _epoches;
};

} // namespace Morvane::Astronomy
