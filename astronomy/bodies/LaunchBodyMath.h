#pragma once

#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/LaunchProfile.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// Ascent from a launch site on a rotating body (or from another model's
// position) onto the orbit of the next phase model, or into a low parking
// orbit when there is none. Positions relative to parent.
class LaunchBodyMath : public BaseBodyMath, public LaunchProfile {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;

    // Toward an orbit of the given inclination (degrees).
    LaunchBodyMath(BodyPtr parent, BodyPtr next, double launchJD, double mergeJD, const Vector3D& launchLonLatAlt,
                   double launchInclination);
    // In the plane of the merge point, turning the way up selects.
    LaunchBodyMath(BodyPtr parent, BodyPtr next, const Vector3D& launchLonLatAlt, const Vector3D& up, double launchJD,
                   double mergeJD);
    // From the position of from at launchJD, in the plane of the next orbit.
    LaunchBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double launchJD, double mergeJD);
    // Into a parking orbit toward toDir, with no next model.
    LaunchBodyMath(BodyPtr parent, const Vector3D& launchLonLatAlt, const Vector3D& toDir, const Vector3D& up,
                   double launchJD, double mergeJD);

    // Rotation from the body-fixed axes of a rotating body to model axes at jd.
    static QuaternionD LocalRotation(IBodyMath& body, double jdTdb);

    void SetAxisCorrection(IBodyMath& target);
    Vector3D GetPosition(double jdTdb) override;

    double LaunchJD() const { return launchJD; }
    double MergeJD() const { return mergeJD; }
    const Vector3D& LaunchPos() const { return launchPos; }
    const Vector3D& LaunchAxis() const { return launchAxis; }
    double FlightAngle() const { return angle; }
    double MergeAngleSpeed() const { return dx; }
    double MergeDistance() const { return h2; }

private:
    QuaternionD SetLaunchPH(IBodyMath& parent, double launchJD, const Vector3D& launchLonLatAlt);
    void FinishInit(BodyPtr parent, BodyPtr next, double launchJD, double mergeJD);

    BodyPtr parent;
    BodyPtr next;
    double launchJD = 0;
    Vector3D launchPos;
    Vector3D launchAxis;
    double mergeJD = 0;
    double T = 0;
    double dx = 0;
    double angle = 0;
    double dh = 0;
    double h1 = 0;
    double h2 = 0;
    Vector3D lp;
    QuaternionD axisCorr = QuaternionD::identity();
    QuaternionD posCorr = QuaternionD::identity();
};

} // namespace Morvane::Astronomy
