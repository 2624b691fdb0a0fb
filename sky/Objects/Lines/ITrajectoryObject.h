#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

#include <memory>

namespace Morvane::Sky {

class IViewer;
class SolarObject;
class SolarOrbit;

// Where a drawn path comes from: positions in a path frame whose origin
// (focus) and rotation the source gives, with the orbit, period and size that
// set how much of the path is sampled. Dates are UTC Julian dates, lengths
// Earth radii. Main thread only.
class ITrajectoryObject {
public:
    virtual ~ITrajectoryObject() = default;

    virtual std::shared_ptr<SolarOrbit> TrajectoryOrbit(double jdUtc) = 0;
    // Chooses the body the path is drawn around (none: the object's own parent).
    virtual void TrajectoryParent(std::shared_ptr<SolarObject> parent) = 0;
    virtual std::shared_ptr<SolarObject> TrajectoryParent(double jdUtc) = 0;
    virtual MathLib::Vector3D TrajectoryPosition(double jdUtc, bool scaled) = 0;
    // The path frame's origin in the camera's astronomical frame.
    virtual MathLib::Vector3D TrajectoryFocus(double jdUtc, const IViewer& viewer, bool scaled) = 0;
    virtual MathLib::QuaternionD TrajectoryRotation(double jdUtc) = 0;
    // Days; scales the drawn and sampled lengths.
    virtual double TrajectoryPeriod(double jdUtc) = 0;
    virtual double TrajectorySize(double jdUtc, bool scaled) = 0;
    virtual double TrajectoryObjectSize(double jdUtc, const IViewer& viewer, bool scaled) = 0;
    virtual double TrajectoryTimeShift() const { return 0; }
    // The depth range for drawing near the object.
    virtual void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double jdUtc, const IViewer& viewer,
                                        double& near, double& farMinusNear) = 0;
};

} // namespace Morvane::Sky
