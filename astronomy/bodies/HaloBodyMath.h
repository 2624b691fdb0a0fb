#pragma once

#include <functional>
#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// A circle about a point on the line from a body's parent through the body,
// in the plane perpendicular to that line. Positions relative to the body.
class HaloBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;
    using GetRadiusDelegate = std::function<double(double jdTdb)>;
    using GetCenterDelegate = std::function<double(double jdTdb)>;

    // centerCoef: the centre in units of the body's distance from its parent;
    // radius in Earth radii; period in days (negative for the other sense);
    // phase in radians at epochJD.
    HaloBodyMath(BodyPtr parentBody, double epochJD, double centerCoef, double radius, double period, double phase);

    GetRadiusDelegate GetRadius; // replaces radius
    GetCenterDelegate GetCenter; // replaces centerCoef

    Vector3D GetPosition(double jdTdb) override;

private:
    BodyPtr parentBody;
    double centerCoef = 1;
    double radius = 0;
    double period = 0;
    double phase = 0;
    double epochJD = 0;
};

} // namespace Morvane::Astronomy
