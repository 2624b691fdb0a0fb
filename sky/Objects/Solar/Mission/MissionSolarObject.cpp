/*
 * Builds a spacecraft body on a given orbit and derives a repeatable launch date and place from
 * its id. The orbit has to be in place first, since the parent that turns and scales the launch
 * point is read from it.
 */
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"

#include "math/MathEx.h"
#include "sky/Objects/INavigator.h"

namespace Morvane::Sky {

using MathLib::QuaternionD;

MissionSolarObject::MissionSolarObject(std::int32_t id_, std::string name_, std::shared_ptr<SolarOrbit> orbit,
                                       double radiusKm, bool hasTrajectory)
    : SolarObject(id_, SkyObjectType::Mission, std::move(name_), std::move(orbit), radiusKm, false),
      hasTrajectory_(hasTrajectory) {
    // Truncated towards zero, as the integer remainder does.
    LaunchJD = (id_ - kBaseLaunchId) % 3650 + kBaseLaunchJD;
    // Id 29544 lies 4000 above the base, so its launch falls 4000 % 3650 = 350 days after the base
    // date.
    const Vector3D v = MathLib::MathEx::LonLatDegToDecart(kLaunchLongitude, kLaunchLatitude);
    const auto launchOrbit = OrbitByJd(LaunchJD);
    const auto parent = launchOrbit ? launchOrbit->parent : nullptr;
    const QuaternionD q = parent ? parent->LocalRotation(LaunchJD) : QuaternionD::identity();
    LaunchPos = q * v * (parent ? parent->Radius : 1.0);
    // Taking the part along v out of up leaves the tangent towards the pole; the minus sign
    // reverses it.
    LaunchAxis = q * -(Vector3D::up() - v * v.y).normalized();
}

void MissionSolarObject::UpdatePosition(double jdUtc, INavigator& navigator) {
    Position = RealPosition - navigator.Center(jdUtc);
}

std::shared_ptr<ITrajectoryObject> MissionSolarObject::TrajectoryObject() const {
    return hasTrajectory_ ? SolarObject::TrajectoryObject() : nullptr;
}

} // namespace Morvane::Sky
