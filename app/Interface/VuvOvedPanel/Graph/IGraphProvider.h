#pragma once
#include "platform/Core/Geometry/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Interface {
class Control;
}

namespace Morvane::Sky {
class ITimeProvider;
class ITrajectoryObject;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// What the graph control drives of a graph's model and builder: the curves,
// the grids and the background bands under three layer controls. Dates are
// UTC Julian dates, sizes points. Main thread only.
class IGraphProvider {
public:
    virtual ~IGraphProvider() = default;
    virtual Sky::ITimeProvider* TimeProvider() const = 0;
    virtual std::shared_ptr<Sky::ITrajectoryObject> MainTrajectoryObject() const = 0;
    // Days shown across the graph.
    virtual double TrajectoryPeriod() const = 0;
    virtual double TrajectoryCenterJd() const = 0;
    virtual double HorizontalGridUpdatingSpeed() const = 0;
    // Days the time may move before the bands are recomputed.
    virtual double HorizontalGridUpdatePeriod() const = 0;
    virtual double PointsPerJd(Engine::Vector2 size) const = 0;
    virtual void SetState(std::vector<std::shared_ptr<Sky::SkyObject>> skyObjects, Sky::ITimeProvider* timeProvider,
                          const std::string& colorTag) = 0;
    virtual void CreateLines(Interface::Control* parent) = 0;
    virtual void CreateHorizontalGrid(Interface::Control* parent, double centerJd) = 0;
    virtual void CreateVerticalGrid(Interface::Control* parent, double centerJd) = 0;
    virtual void CreateEvents(Interface::Control* parent, double centerJd, double fromJd, double toJd) = 0;
    virtual void UpdateTrajectories() = 0;
    virtual void UpdateLines(float cameraHeight, float cameraAspect) = 0;
    virtual void UpdatePoints() = 0;
    virtual void UpdateHorizontalItems(Interface::Control* parent, double centerJd) = 0;
    virtual void UpdateVerticalItems(double centerJd) = 0;
    virtual void UpdateEvents(Interface::Control* parent, double centerJd) = 0;
    virtual void UpdateGridItemsAlpha(Interface::Control* parent) = 0;
    virtual void ReleaseResources() = 0;
};

} // namespace Morvane::Noctilo
