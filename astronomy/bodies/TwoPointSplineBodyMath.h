#pragma once

#include <functional>
#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// The cubic Hermite curve between a start state and a finish state, each
// given as vectors or sampled from a neighbouring model.
class TwoPointSplineBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;
    using GetAltitudeDelegate = std::function<double(double jdTdb)>;

    TwoPointSplineBodyMath(BodyPtr parent, BodyPtr from, BodyPtr next, double startJD, double finishJD);
    TwoPointSplineBodyMath(BodyPtr parent, BodyPtr from, const Vector3D& X2, const Vector3D& S2, double startJD,
                           double finishJD);
    TwoPointSplineBodyMath(BodyPtr parent, const Vector3D& X1, const Vector3D& S1, BodyPtr next, double startJD,
                           double finishJD);
    TwoPointSplineBodyMath(BodyPtr parent, const Vector3D& X1, const Vector3D& S1, const Vector3D& X2,
                           const Vector3D& S2, double startJD, double finishJD);

    // State of from (next) relative to parent at the date, the velocity by a
    // short backward (forward) difference.
    static void SetStartXS(IBodyMath& parent, IBodyMath& from, double startJD, Vector3D& X1, Vector3D& S1);
    static void SetFinishXS(IBodyMath& parent, IBodyMath& next, double finishJD, Vector3D& X2, Vector3D& S2);

    // Distance from the parent's centre (Earth radii) that replaces the curve's.
    GetAltitudeDelegate GetAltitude;

    Vector3D GetPosition(double jdTdb) override;

    // False (and a logged error) when the transfer time is not positive; the
    // model then stays at X1.
    bool IsValidTransfer() const { return valid_; }

private:
    void FinishInit(double startJD, double finishJD);

    double startJD = 0;
    double T = 0;
    Vector3D S1, S2;
    Vector3D X1, X2;
    Vector3D A, B;
    bool valid_ = false;
};

} // namespace Morvane::Astronomy
