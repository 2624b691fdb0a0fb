#include "common/Interface/Alerts/AlertCalibration.h"

#include "common/Localization/Localization.h"

namespace Morvane::Interface::Alerts {

void AlertCalibration::Awake() {
    Alert::Awake();
    Text(Localization::Localize("NeedCalibration"));
    OkTitle(Localization::Localize("COMMON_CANCEL", "common"));
}

void AlertCalibration::Update() {
    Alert::Update();
    if (replied_ || !IsOpened() || !IsSpotterAvailable || !CompassAccuracy) return;
    if (!IsSpotterAvailable() || CompassAccuracy() < kEnoughAccuracy) return;
    // One reply only: the manager closes the alert, and a later frame must not answer again.
    replied_ = true;
    calibrated_ = true;
    CloseAction(buttonOk ? buttonOk->sceneObject()->name() : std::string(kButtonOk));
}

void AlertCalibration::CloseAction(const std::string& reply) {
    replied_ = true;
    Alert::CloseAction(reply == kButtonOk && !calibrated_ ? std::string(kButtonCancel) : reply);
}

} // namespace Morvane::Interface::Alerts
