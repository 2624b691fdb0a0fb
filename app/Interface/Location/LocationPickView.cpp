/*
 * Joins the confirm button to the location drums. A press stops the drums, takes the place they
 * show, logs it, plays a click and passes it to the SettingLocation callback.
 */
#include "app/Interface/Location/LocationPickView.h"

#include "app/Interface/Location/DrumLocationPicker.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Interface {

void LocationPickView::Awake() {
    Control::Awake();
    if (!locationPicker) locationPicker = sceneObject()->GetComponentInChildren<DrumLocationPicker>(true);
    if (confirmButton) confirmButton->OnButtonClick.Subscribe([this](Button*) { Confirm(); });
}

void LocationPickView::Confirm() {
    if (!locationPicker) return;
    // Stopped first, so the place is read from drums at rest; the log and the callback then share
    // this one value.
    locationPicker->Stop();
    const LocationService::Location place = locationPicker->CurrentLocation();
    Metrics::Analytics::LogEvent("MenuItem", "SelectLocation", {{"Info", place.ToString(true)}});
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    // Comes last because the callback may close the panel around this view, as NewLocationPickView
    // does.
    if (SettingLocation) SettingLocation(place);
}

} // namespace Morvane::Interface
