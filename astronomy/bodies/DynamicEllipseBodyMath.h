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
    using GetInclinationDelegate = std::function<double(double jdTdb)>;
    using GetAscendingNodeDelegate = std::function<double(double jdTdb)>;
    using GetPlaneRotationDelegate = std::function<QuaternionD(double jdTdb)>;
    using GetPericenterDelegate = std::function<double(double jdTdb)>;
    using GetArgPeriapsisDelegate = std::function<double(double jdTdb)>;
    using GetEccentricityDelegate = std::function<double(double jdTdb)>;
    using GetMeanAnomalyInEpochDelegate = std::function<double(double jdTdb)>;
    using GetCorrectionDelegate = std::function<Vector3D(double jdTdb)>;

    // The orbit is copied; the caller's object is never changed.
    DynamicEllipseBodyMath(const EllipticalOrbit& orbit, std::shared_ptr<ReferenceFrame> orbitFrame);

    GetInclinationDelegate GetInclination;     // degrees
    GetAscendingNodeDelegate GetAscendingNode; // degrees
    GetPlaneRotationDelegate GetPlaneRotation; // the whole plane rotation
    GetPericenterDelegate GetPericenter;       // km
    GetArgPeriapsisDelegate GetArgPeriapsis;   // degrees
    GetEccentricityDelegate GetEccentricity;
    GetMeanAnomalyInEpochDelegate GetMeanAnomalyInEpoch; // degrees
    GetCorrectionDelegate GetCorrection;                 // Earth radii, added last

    Vector3D GetPosition(double jdTdb) override;
    double OrbitPeriod(double jdTdb) override;
    double OrbitSize(double jdTdb) override;

    std::size_t EpochIndex(double jdTdb) const;
    // One boundary per revolution from fromJD on, each revolution scaled by
    // Kepler's third law; returns the last boundary placed.
    double CalculateDynamicPeriods(double fromJD, double toJD);

    const std::vector<double>& Epoches() const { return _epoches; }
    void Epoches(std::vector<double> epoches) { _epoches = std::move(epoches); }

    const EllipticalOrbit& Work() const { return _work; }

private:
    double PericenterAt(double jdTdb) const { return GetPericenter ? GetPericenter(jdTdb) : _work.pericenterDistance; }
    double EccentricityAt(double jdTdb) const { return GetEccentricity ? GetEccentricity(jdTdb) : _work.eccentricity; }

    EllipticalOrbit _work;
    std::vector<double> _epoches;
};

} // namespace Morvane::Astronomy
