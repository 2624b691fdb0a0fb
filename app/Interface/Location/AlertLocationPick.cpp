/*
 * Registers and runs the alert in which a place is dialled on drums. Awake looks the picker up by
 * its child's name, ShowLocation turns the drums to a given place and PickedLocation reads them
 * back. They share one picker pointer, which may be null, and both calls allow for that.
 */
#include "app/Interface/Location/AlertLocationPick.h"

#include "app/Interface/Alerts/PickAlertTypes.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "common/Interface/Controls/TextDrum.h"
#include "common/Utils.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Noctilo::Alerts {

void AlertLocationPick::RegisterComponentType() {
    Engine::ComponentRegistry::Register<AlertLocationPick>("Morvane.Noctilo.Alerts.AlertLocationPick")
        .Inherit<Interface::Alerts::Alert>();
    // The drums the alert holds are built from its template too.
    using Interface::DrumLocationPicker;
    auto drums = Engine::ComponentRegistry::Register<DrumLocationPicker>("Morvane.Interface.DrumLocationPicker");
    drums.Inherit<Interface::Control>();
    // Each drum pointer is registered under its member's own name, so a renamed member has to be
    // renamed here in both places.
    for (auto [name, member] : {std::pair{"LatDeg", &DrumLocationPicker::LatDeg},
                                {"LatMin", &DrumLocationPicker::LatMin},
                                {"LatSec", &DrumLocationPicker::LatSec},
                                {"LatNS", &DrumLocationPicker::LatNS},
                                {"LongDeg", &DrumLocationPicker::LongDeg},
                                {"LongMin", &DrumLocationPicker::LongMin},
                                {"LongSec", &DrumLocationPicker::LongSec},
                                {"LongWE", &DrumLocationPicker::LongWE}})
        PointerField(drums, name, member);
}

void AlertLocationPick::Awake() {
    Interface::Alerts::Alert::Awake();
    if (auto* node = Utils::FindChildRecursively(sceneObject(), "LocationPicker"))
        locationPicker = node->GetComponent<Interface::DrumLocationPicker>();
}

LocationService::Location AlertLocationPick::PickedLocation() const {
    // Only the default place's latitude and longitude are taken over; the third value is given as
    // 0.
    if (!locationPicker)
        return LocationService::Location(LocationService::Location().Latitude, LocationService::Location().Longitude,
                                         0);
    // The drums are stopped first, so that the place is not read while they still turn.
    locationPicker->Stop();
    return locationPicker->CurrentLocation();
}

void AlertLocationPick::ShowLocation(const LocationService::Location& location) {
    if (locationPicker) locationPicker->CurrentLocation(location);
}

} // namespace Morvane::Noctilo::Alerts
