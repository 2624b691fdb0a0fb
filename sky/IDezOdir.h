#pragma once
#include "sky/Data/SkyObjectType.h"

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Sky {

class ILocationProvider;
class ITimeProvider;
class PlanetNavigator;
class SkyParamsProvider;
class SolarObject;

// The sky core as the library and the screens reach it through the registry: its
// clock, place and observer, and the per-frame placing of the solar-system bodies
// and satellites. Main thread only.
class IDezOdir {
public:
    // The bodies of one kind to place this frame.
    using ActiveObjectsDelegate = std::function<std::vector<std::shared_ptr<SolarObject>>(SkyObjectType)>;
    // Moves whatever stands for the viewer to a date, before the bodies are placed.
    using UpdateViewerPositionDelegate = std::function<void(double jdUtc)>;

    virtual ~IDezOdir() = default;

    // The one provider over the core's clock and place, made on first call.
    virtual std::shared_ptr<Sky::SkyParamsProvider> SkyParamsProvider() = 0;
    // New providers each call, over another clock (and place).
    virtual std::shared_ptr<Sky::SkyParamsProvider> SkyParamsProvider(ITimeProvider* timeProvider) = 0;
    virtual std::shared_ptr<Sky::SkyParamsProvider> SkyParamsProvider(ITimeProvider* timeProvider,
                                                                      ILocationProvider* locationProvider) = 0;
    virtual ITimeProvider* TimeProvider() const = 0;
    virtual ILocationProvider* LocationProvider() const = 0;
    virtual std::shared_ptr<PlanetNavigator> Navigator() const = 0;
    // Places what ObjectsInTheSky offers at a UTC Julian date; nothing until it is set.
    virtual void UpdateObjectsPositions(double jdUtc) = 0;
    virtual const ActiveObjectsDelegate& ObjectsInTheSky() const = 0;
    virtual void ObjectsInTheSky(ActiveObjectsDelegate value) = 0;
    virtual const UpdateViewerPositionDelegate& UpdateViewerPosition() const = 0;
    virtual void UpdateViewerPosition(UpdateViewerPositionDelegate value) = 0;
};

} // namespace Morvane::Sky
