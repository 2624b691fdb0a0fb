#pragma once
#include "app/Interface/Alerts/AlertReply.h"
#include "common/Interface/Alerts/IAlertProgressProvider.h"

namespace Morvane::Noctilo::Alerts {

// Alerts without a screen of their own.
class IMiscellaneousAlertController {
public:
    virtual ~IMiscellaneousAlertController() = default;
    virtual bool IsAlertOpened() const = 0;
    virtual void OfferToExitPlanetrail(AlertReply onAlert) = 0;
    // The provider is not owned; it must outlive the alert.
    virtual void DataDownloadProgress(Interface::Alerts::IAlertProgressProvider* provider, AlertReply onAlert) = 0;
};

} // namespace Morvane::Noctilo::Alerts
