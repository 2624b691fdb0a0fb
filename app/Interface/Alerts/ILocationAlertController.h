#pragma once
#include "app/Interface/Alerts/AlertReply.h"

namespace Morvane::Noctilo::Alerts {

// The alerts of the location screens.
class ILocationAlertController {
public:
    virtual ~ILocationAlertController() = default;
    virtual void LocationError(AlertReply onAlert) = 0;
    virtual void LocationPermissionDenied(AlertReply onAlert) = 0;
};

} // namespace Morvane::Noctilo::Alerts
