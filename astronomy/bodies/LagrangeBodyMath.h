#pragma once

#include <functional>
#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/LibrationPoint.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// A collinear libration point (L1, L2 or L3) of a large body and a small body
// orbiting it, optionally with a deviation. Positions relative to the large body.
class LagrangeBodyMath : public BaseBodyMath, public LibrationPoint {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;
    using GetDeviationDelegate = std::function<Vector3D(double jdTdb)>;

    // massRatio: small body's mass over the large body's; radiusCorr scales
    // the distance factor; number 1, 2 or 3.
    LagrangeBodyMath(BodyPtr bigBody, BodyPtr smallBody, double massRatio, double radiusCorr, int number);

    // Offset added to the libration point (Earth radii).
    GetDeviationDelegate GetDeviation;

    Vector3D GetPosition(double jdTdb) override;
    double OrbitPeriod(double jdTdb) override;
    double OrbitSize(double jdTdb) override;

    // A Lissajous figure about the line, ready to be bound (with its last
    // seven arguments fixed) as GetDeviation.
    Vector3D LissajoisDeviation(double jdTdb, double fromJD, double period, double amplitude, double phaseDeg,
                                double kY, double kZ, double cZ);

    double Coefficient() const { return posCoef; }

private:
    BodyPtr bigBody;
    BodyPtr smallBody;
    double posCoef = 1;
};

} // namespace Morvane::Astronomy
