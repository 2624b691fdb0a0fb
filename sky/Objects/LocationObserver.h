#pragma once
#include <memory>

#include "common/LocationService/Location.h"
#include "common/Utils/Event.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Sky {

class SolarObject;

// The observer: a place on a home body (Earth in the running app). Reports
// every assignment of the place, so navigators built on it forget their
// caches. Read by several navigators; changed on the main thread only.
class LocationObserver {
public:
    using Location = LocationService::Location;

    LocationObserver(std::shared_ptr<SolarObject> homeBody, std::shared_ptr<const Location> location);

    const std::shared_ptr<const Location>& CurrentLocation() const { return currentLocation_; }
    // Raises LocationChanged on every assignment, even of the same place.
    void CurrentLocation(std::shared_ptr<const Location> location);
    Morvane::Event<> LocationChanged;

    const std::shared_ptr<SolarObject>& GetHomeSolarObject() const { return solarObject_; }
    // Heliocentric position of the home body, world frame.
    MathLib::Vector3D GetCenterVsopPosition(double jdUtc) const;
    // The observer's height in Earth radii, whatever the home body.
    double GetDistanceFromHorizon() const;
    // The home body's radius plus the height, Earth radii.
    double GetDistanceFromCenter() const;
    MathLib::QuaternionD GetRotationEquatorialToVsop(double jdUtc) const;
    MathLib::QuaternionD GetBaseObjectLocalRotation(double jdUtc) const;
    // Body-fixed unit vectors of the place's zenith and north.
    MathLib::Vector3D GetLocalDirection() const;
    MathLib::Vector3D GetLocalForward() const;
    // Body-fixed offset of the place from the home body's centre, Earth radii:
    // on the WGS-84 ellipsoid for the Earth, where element sets put their
    // observers, and on the sphere of GetDistanceFromCenter for other bodies.
    // The sky itself stands on the sphere; only satellites, a few hundred km
    // away, see the 20 km between the two.
    MathLib::Vector3D GetEllipsoidPosition() const;

private:
    std::shared_ptr<const Location> currentLocation_;
    std::shared_ptr<SolarObject> solarObject_;
};

} // namespace Morvane::Sky
