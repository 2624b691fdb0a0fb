#pragma once
#include <memory>

#include "sky/Objects/Lines/ITrajectoryObject.h"

namespace Morvane::Sky {

class SkyObject;
class INavigator;

// The path of any sky object as the observer sees it, in the observer's local
// frame (the navigator's look rotation turned away). Fixed objects farther
// than 65536 units are drawn at 65536 in their true direction. The object owns
// its source, so the back pointer never outlives it; the navigator is shared.
// Main thread only.
class RelativeTrajectoryObject : public ITrajectoryObject {
public:
    static constexpr double kFarLength = 65536.0;

    RelativeTrajectoryObject(SkyObject* skyObject, std::shared_ptr<INavigator> navigator)
        : skyObject_(skyObject), navigator_(std::move(navigator)) {}

    SkyObject* skyObject() const { return skyObject_; }
    const std::shared_ptr<INavigator>& navigator() const { return navigator_; }

    std::shared_ptr<SolarOrbit> TrajectoryOrbit(double) override { return nullptr; }
    void TrajectoryParent(std::shared_ptr<SolarObject>) override {}
    std::shared_ptr<SolarObject> TrajectoryParent(double) override { return nullptr; }
    MathLib::Vector3D TrajectoryPosition(double jdUtc, bool scaled) override;
    MathLib::Vector3D TrajectoryFocus(double jdUtc, const IViewer& viewer, bool scaled) override;
    MathLib::QuaternionD TrajectoryRotation(double jdUtc) override;
    double TrajectoryPeriod(double jdUtc) override;
    double TrajectorySize(double jdUtc, bool scaled) override;
    double TrajectoryObjectSize(double jdUtc, const IViewer& viewer, bool scaled) override;
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double jdUtc, const IViewer& viewer, double& near,
                                double& farMinusNear) override;

private:
    // The satellite's own orbit when the object is a satellite or a group of them.
    std::shared_ptr<SolarOrbit> SatelliteOrbit(double jdUtc) const;

    SkyObject* skyObject_;
    std::shared_ptr<INavigator> navigator_;
};

} // namespace Morvane::Sky
