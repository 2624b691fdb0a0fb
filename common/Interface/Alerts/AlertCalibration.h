#pragma once
#include <functional>

#include "common/Interface/Alerts/Alert.h"

namespace Morvane::Interface::Alerts {

// Asks the user to calibrate the compass; its one button cancels. It closes
// itself, replying as if OK were pressed, once the pointing mode is available
// and the compass is better than low accuracy. The sensor side lives above
// this folder, so the two readings come in as hooks, set by the alert
// catalogue from the registry's pointing services. Main thread.
class AlertCalibration : public Alert {
public:
    static constexpr int kEnoughAccuracy = 2; // medium or better

    std::function<bool()> IsSpotterAvailable;
    std::function<int()> CompassAccuracy;

    void Awake() override;
    void Update() override;
    // The one button is a Cancel button under the OK name: pressing it or the
    // back key replies "ButtonCancel"; only a calibrated compass replies "ButtonOk".
    void CloseAction(const std::string& reply) override;

private:
    bool replied_ = false;
    bool calibrated_ = false;
};

} // namespace Morvane::Interface::Alerts
