#pragma once
#include "sky/Objects/Lines/ITrajectoryObject.h"

namespace Morvane::Sky {

class IObjects;
class SolarObject;

// A satellite's path on its own orbit about the Earth, read from the orbit's
// position cache. The satellite owns its source, so the back pointer never
// outlives it. Main thread only.
class OrbitTrajectoryObject : public ITrajectoryObject {
public:
    OrbitTrajectoryObject(SolarObject* baseObject, double objectRadius, IObjects* objects = nullptr)
        : baseObject_(baseObject), objectRadius_(objectRadius), objects_(objects) {}

    SolarObject* baseObject() const { return baseObject_; }

    // The depth range about a point with `space` of room on either side.
    static void GetLocalNearFar(const MathLib::Vector3D& objectPos, const IViewer& viewer, double space, double& near,
                                double& farMinusNear);

    std::shared_ptr<SolarOrbit> TrajectoryOrbit(double jdUtc) override;
    void TrajectoryParent(std::shared_ptr<SolarObject>) override {}
    std::shared_ptr<SolarObject> TrajectoryParent(double jdUtc) override;
    MathLib::Vector3D TrajectoryPosition(double jdUtc, bool scaled) override;
    MathLib::Vector3D TrajectoryFocus(double, const IViewer&, bool) override { return MathLib::Vector3D::zero(); }
    MathLib::QuaternionD TrajectoryRotation(double) override { return MathLib::QuaternionD::identity(); }
    double TrajectoryPeriod(double jdUtc) override;
    double TrajectorySize(double jdUtc, bool scaled) override;
    double TrajectoryObjectSize(double, const IViewer&, bool) override { return objectRadius_; }
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double jdUtc, const IViewer& viewer, double& near,
                                double& farMinusNear) override;

private:
    SolarObject* baseObject_;
    double objectRadius_;
    IObjects* objects_;
};

} // namespace Morvane::Sky
