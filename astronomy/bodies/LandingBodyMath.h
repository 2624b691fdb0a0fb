#pragma once

#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// Descent from the orbit of the previous model (or from a parking orbit
// approached from a direction) to a landing site or to another model's
// position: the launch profile run backwards in time.
class LandingBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;

    // From the orbit of from to a site (longitude, latitude in degrees, distance
    // from the parent's centre in Earth radii).
    LandingBodyMath(BodyPtr parent, BodyPtr from, const Vector3D& landingLonLatAlt, double startJD, double finishJD);
    // From the orbit of from to the position of next at finishJD.
    LandingBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD, double finishJD);
    // From a parking orbit approached from fromDir to a site; no neighbour.
    LandingBodyMath(BodyPtr parent, const Vector3D& landingLonLatAlt, const Vector3D& fromDir, double startJD,
                    double finishJD);

    Vector3D GetPosition(double jdTdb) override;

    double StartJD() const { return startJD; }
    double FinishJD() const { return finishJD; }
    const Vector3D& LandingPos() const { return landingPos; }
    double StartDistance() const { return h0; }
    const Vector3D& StartDirection() const { return sp; }

private:
    void FinishInitFrom(IBodyMath& parent, IBodyMath& from, double startJD, double finishJD);
    void FinishInit(double startJD, double finishJD);

    double startJD = 0;
    double finishJD = 0;
    Vector3D landingPos;
    Vector3D landingAxis;
    double dx = 0;
    double angle = 0;
    double dh = 0;
    double h0 = 0;
    double h1 = 0;
    Vector3D sp;
    Vector3D lp;
    QuaternionD corr = QuaternionD::identity();
};

} // namespace Morvane::Astronomy
