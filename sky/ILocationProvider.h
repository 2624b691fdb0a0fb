#pragma once
#include <memory>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "common/Utils/Event.h"

namespace Morvane::Sky {

using LocationList = std::vector<LocationService::LocationPtr>;
using CurrentLocationChangedEventHandler = Event<LocationService::LocationPtr>;

// The observer's current place and its zone, as every screen reads and sets it.
class ILocationProvider {
public:
    virtual ~ILocationProvider() = default;
    virtual CurrentLocationChangedEventHandler& CurrentLocationChanged() = 0;
    virtual LocationService::LocationPtr CurrentLocation() const = 0;
    virtual void CurrentLocation(LocationService::LocationPtr value) = 0;
    virtual bool UseDeviceLocation() const = 0;
    virtual void UseDeviceLocation(bool value) = 0;
    virtual const Astronomy::AstronomyTimeZoneInfo& TimeZone() const = 0;
    virtual bool LocationIsDetermined() const = 0;
    // Every city in that language and its order; null when none can be read.
    virtual std::shared_ptr<const LocationList> Locations(const std::string& language) = 0;
    virtual LocationService::LocationPtr NearestLocation(const LocationService::Location& location, double maxDistance,
                                                         const std::string& language) = 0;
};

} // namespace Morvane::Sky
