/*
 * Hosts the location pick view in a navigation panel and links it to the location provider. Awake
 * builds the view once and hooks its confirm callback; each opening loads the provider's place
 * into the drums, and confirming sends the chosen place back before the panel closes. The provider
 * is looked up at each use, and the panel still opens and closes when there is none.
 */
#include "app/Interface/Location/NewLocationPickView.h"

#include "app/Interface/Alerts/PickAlertTypes.h"
#include "app/Interface/Location/DrumLocationPicker.h"
#include "app/Interface/Location/LocationPickView.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "sky/ILocationProvider.h"

namespace Morvane::Noctilo::Menu {

void NewLocationPickView::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NewLocationPickView>("Morvane.Noctilo.Menu.NewLocationPickView")
        .Inherit<Interface::Panel>()
        .Field("locationpickViewTemplate", &NewLocationPickView::locationpickViewTemplate);
    // The inner view is registered here as well, because its drums and button are fields to be
    // filled from the template. If the drums' field stays empty, the view searches its children
    // for them when it wakes.
    auto view = Engine::ComponentRegistry::Register<Interface::LocationPickView>("Morvane.Interface.LocationPickView");
    view.Inherit<Interface::Control>();
    Alerts::PointerField(view, "locationPicker", &Interface::LocationPickView::locationPicker);
    Alerts::PointerField(view, "confirmButton", &Interface::LocationPickView::confirmButton);
}

bool NewLocationPickView::Open() { return OpenFromTemplate<NewLocationPickView>(kTemplatePath); }

void NewLocationPickView::Awake() {
    Navigation::PickPanel::Awake();
    _locationPickView = MakeView<Interface::LocationPickView>(locationpickViewTemplate);
    // The callback captures this panel, so it must not be called once the panel is gone.
    if (_locationPickView)
        _locationPickView->SettingLocation = [this](const LocationService::Location& p) { Apply(p); };
    else Engine::Debug::LogError("NewLocationPickView.Awake: no location pick view");
    if (_locationPickView) SetConfirmCaption(_locationPickView->confirmButton);
    SetUpBar(Localization::Localize("PICK_LOCATION_TITLE"));
}

void NewLocationPickView::WillOpen() {
    Navigation::PickPanel::WillOpen();
    auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    // Both a missing provider and a provider without a place end up as a default-constructed
    // Location on the drums, so a choice left from an earlier opening does not stay.
    const LocationService::LocationPtr current = provider ? provider->CurrentLocation() : nullptr;
    if (_locationPickView && _locationPickView->locationPicker)
        _locationPickView->locationPicker->CurrentLocation(current ? *current : LocationService::Location());
    const float dx = size.x - prevSize.x, dy = size.y - prevSize.y;
    if (dx * dx + dy * dy >= 1e-10f) prevSize = size;
}

void NewLocationPickView::Apply(const LocationService::Location& place) {
    // The argument refers to a local of LocationPickView::Confirm that ends with the call, so the
    // provider is given a shared copy that can outlive it.
    auto shared = std::make_shared<const LocationService::Location>(place);
    if (auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>()) provider->CurrentLocation(shared);
    Engine::Debug::Log("New location " + shared->ToString());
    Close();
}

} // namespace Morvane::Noctilo::Menu
