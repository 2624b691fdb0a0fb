#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "sky/Objects/Lines/ITrajectoryObject.h"

#include <memory>

namespace Morvane::Sky {
class INavigator;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// A sky object as a path of a graph: a flat curve in graph pixels with no
// focus, rotation or depth limits. The orbit is the one of the moment the
// object is built (solar-system objects only). Main thread only.
class GraphObjectBase : public Sky::ITrajectoryObject {
public:
    // graphSize: pixels of the plot area.
    GraphObjectBase(std::shared_ptr<Sky::SkyObject> skyObject, std::shared_ptr<Sky::INavigator> navigator,
                    Engine::Vector2 graphSize);

    std::shared_ptr<Sky::SolarOrbit> Orbit;
    Engine::Vector2 GraphSize;
    std::shared_ptr<Sky::INavigator> Navigator;
    std::shared_ptr<Sky::SkyObject> SkyObject;

    std::shared_ptr<Sky::SolarOrbit> TrajectoryOrbit(double jdUtc) override;
    std::shared_ptr<Sky::SolarObject> TrajectoryParent(double jdUtc) override;
    void TrajectoryParent(std::shared_ptr<Sky::SolarObject>) override {}
    MathLib::Vector3D TrajectoryFocus(double jdUtc, const Sky::IViewer& viewer, bool scaled) override;
    MathLib::QuaternionD TrajectoryRotation(double jdUtc) override;
    double TrajectorySize(double jdUtc, bool scaled) override;
    double TrajectoryObjectSize(double jdUtc, const Sky::IViewer& viewer, bool scaled) override;
    double TrajectoryTimeShift() const override { return 0; }
    void TrajectoryLocalNearFar(const MathLib::Vector3D& objectPos, double jdUtc, const Sky::IViewer& viewer,
                                double& near, double& farMinusNear) override;
    static double TrajectoryPositionsDistance(const MathLib::Vector3D& p1, const MathLib::Vector3D& p2);
};

} // namespace Morvane::Noctilo
