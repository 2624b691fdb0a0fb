/*
 * Contract for asking the user about notification permission, with the answer given through an
 * AlertReply.
 */
#pragma once
#include "app/Interface/Alerts/AlertReply.h"

namespace Morvane::Noctilo::Alerts {

class INotificationsAlertController {
public:
    virtual ~INotificationsAlertController() = default;
    virtual void RequestNotificationPermission(AlertReply onAlert) = 0;
};

} // namespace Morvane::Noctilo::Alerts
