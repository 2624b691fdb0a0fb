#pragma once
#include "app/Interface/Alerts/AlertReply.h"
#include "app/Interface/CameraView/CameraView.h"

namespace Morvane::Noctilo::Alerts {

// The alerts of the pointing mode and the camera picture.
class ISpotterAlertController {
public:
    virtual ~ISpotterAlertController() = default;
    virtual void SpotterError(StarSpotter::SpotterError error, SpotterAlertCompletionHandler completion) = 0;
    virtual void CameraUnavailable(Interface::CameraView::UnavailableReason reason, AlertReply onAlert) = 0;
    virtual void ARKitAllowed(AlertReply onAlert) = 0;
};

} // namespace Morvane::Noctilo::Alerts
