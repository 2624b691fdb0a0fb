#pragma once
#include "sky/Objects/Lines/ITrajectoryObject.h"

namespace Morvane::Sky {

class IObjects;
class SolarObject;

// The usual path of a solar-system body: its motion about the chosen parent
// (its own parent unless one is chosen), also across a change of its own
// parent. The body owns its source, so the back pointer never outlives it. The
// reference body and the period are kept for one date each. Main thread only.
class SolarTrajectoryObject : public ITrajectoryObject {
public:
    explicit SolarTrajectoryObject(SolarObject* solar, IObjects* objects = nullptr);

    SolarObject* solar() const { return solar_; }
    // The body whose orbit about the chosen parent sets the period and size.
    SolarObject* ReferenceObject(double jdUtc);

    std::shared_ptr<SolarOrbit> TrajectoryOrbit(double jdUtc) override;
    void TrajectoryParent(std::shared_ptr<SolarObject> parent) override { userParent_ = std::move(parent); }
    std::shared_ptr<SolarObject> TrajectoryParent(double jdUtc) override;
    MathLib::Vector3D TrajectoryPosition(double jdUtc, bool scaled) override;
    MathLib::Vector3D TrajectoryFocus(double jdUtc, const IViewer& viewer, bool scaled) override;
    MathLib::QuaternionD TrajectoryRotation(double) override { return MathLib::QuaternionD::identity(); }
    double TrajectoryPeriod(double jdUtc) override;
    double TrajectorySize(double jdUtc, bool scaled) override;
    double TrajectoryObjectSize(double jdUtc, const IViewer& viewer, bool scaled) override;
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double jdUtc, const IViewer& viewer, double& near,
                                double& farMinusNear) override;

private:
    IObjects* Objects();

    SolarObject* solar_;
    std::shared_ptr<SolarObject> userParent_;
    IObjects* objects_;
    SolarObject* lastSOValue_ = nullptr;
    double lastSOJD_ = 0;
    bool hasSO_ = false;
    double lastPeriodValue_ = 0;
    double lastPeriodJD_ = 0;
    bool hasPeriod_ = false;
};

} // namespace Morvane::Sky
