#pragma once
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

// A spacecraft about a body: on an orbit, landed or held above a point. Its
// launch date and place are fixed stand-ins derived from its id. Main thread.
class MissionSolarObject : public SolarObject {
public:
    static constexpr double kBaseLaunchJD = 2451137.77778;
    static constexpr std::int32_t kBaseLaunchId = 25544;
    static constexpr double kLaunchLongitude = 63.305; // degrees
    static constexpr double kLaunchLatitude = 45.965;  // degrees

    double LaunchJD = 0;
    Vector3D LaunchPos;  // on the parent, Earth radii, parent-relative
    Vector3D LaunchAxis; // launch direction at that point

    MissionSolarObject(std::int32_t id, std::string name, std::shared_ptr<SolarOrbit> orbit, double radiusKm,
                       bool hasTrajectory);

    void UpdatePosition(double jdUtc, INavigator& navigator) override;
    std::shared_ptr<ITrajectoryObject> TrajectoryObject() const override;
    bool HasTrajectory() const { return hasTrajectory_; }

private:
    bool hasTrajectory_;
};

} // namespace Morvane::Sky
