#pragma once
#include <functional>
#include <string>

#include "app/Interface/Alerts/AlertReply.h"
#include "common/LocationService/Location.h"

namespace Morvane::Noctilo::Alerts {

// The reply and the place on the drums when it came; null when no alert was shown.
using LocationPickReply = std::function<void(const std::string& button, LocationService::LocationPtr picked)>;

// The alerts of the location screens.
class ILocationAlertController {
public:
    virtual ~ILocationAlertController() = default;
    virtual void LocationError(AlertReply onAlert) = 0;
    virtual void LocationPermissionDenied(AlertReply onAlert) = 0;
    // The custom-location alert: drums set to the current place; answers once, also when refused.
    virtual void LocationPick(LocationPickReply onAlert) = 0;
};

// What the controller asks of the custom-location alert, whose drums live with the location screens.
class ILocationPickAlert {
public:
    virtual ~ILocationPickAlert() = default;
    virtual LocationService::Location PickedLocation() const = 0;
    virtual void ShowLocation(const LocationService::Location& location) = 0;
};

} // namespace Morvane::Noctilo::Alerts
