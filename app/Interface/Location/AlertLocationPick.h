#pragma once
#include "app/Interface/Alerts/ILocationAlertController.h"
#include "common/Interface/Alerts/Alert.h"

namespace Morvane::Interface {
class DrumLocationPicker;
}

namespace Morvane::Noctilo::Alerts {

// The custom-location alert: an alert box around the eight location drums
// (child "LocationPicker"). Without drums it reads the default place.
// Main thread only.
class AlertLocationPick : public Interface::Alerts::Alert, public ILocationPickAlert {
public:
    static constexpr const char* kTemplate = "AlertLocationPick";
    Interface::DrumLocationPicker* locationPicker = nullptr;

    static void RegisterComponentType();
    void Awake() override;

    LocationService::Location PickedLocation() const override;
    void ShowLocation(const LocationService::Location& location) override;
};

} // namespace Morvane::Noctilo::Alerts
