#pragma once
#include <functional>
#include <memory>

namespace Morvane::Sky {

class INavigator;
class ITrajectoryObject;
class SkyObject;
class SolarObject;

// How objects make their path sources: the trajectory layer sits above the
// object model and installs these at start-up; until then objects have no
// path source. Main thread only.
struct TrajectoryFactories {
    std::function<std::shared_ptr<ITrajectoryObject>(SkyObject&, std::shared_ptr<INavigator>)> relative;
    std::function<std::shared_ptr<ITrajectoryObject>(SolarObject&)> usual;
    std::function<bool(const ITrajectoryObject&)> isRelative;

    static TrajectoryFactories& Installed() {
        static TrajectoryFactories factories;
        return factories;
    }
};

} // namespace Morvane::Sky
