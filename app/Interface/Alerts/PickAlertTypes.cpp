/*
 * Registers the time-pick alert, the drum picker and the drum view with the component registry, so
 * that templates can create them by type name and fill their fields. Each type names its base
 * through Inherit.
 */
#include "app/Interface/Alerts/PickAlertTypes.h"

#include "app/Interface/Alerts/AlertTimePick.h"
#include "app/Interface/Alerts/NXDrumTimePicker.h"
#include "common/Interface/Controls/ButtonDisabled.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Rendering/Camera.h"

namespace Morvane::Noctilo::Alerts {

using Engine::ComponentRegistry;

void PickAlertTypes::Register() {
    // Before any template names the layer.
    NXDrumTimePicker::RegisterLayer();
    // The string is what templates refer to, so changing it or a field name breaks the templates
    // that use it.
    auto time = ComponentRegistry::Register<AlertTimePick>("Morvane.Noctilo.Alerts.AlertTimePick");
    time.Inherit<Interface::Alerts::Alert>();
    PointerField(time, "timePickView", &AlertTimePick::timePickView);
    PointerField(time, "timeResetButton", &AlertTimePick::timeResetButton);
    PointerField(time, "buttonOkSubstrate", &AlertTimePick::buttonOkSubstrate);

    auto nxDrums = ComponentRegistry::Register<NXDrumTimePicker>("Morvane.Noctilo.Alerts.NXDrumTimePicker");
    // A plain number goes through Field; component pointers need PointerField, which resolves them
    // in a deferred step.
    nxDrums.Inherit<Interface::Alerts::DrumTimePicker>().Field("rightOffset", &NXDrumTimePicker::rightOffset);
    PointerField(nxDrums, "drumCamera", &NXDrumTimePicker::drumCamera);
    ComponentRegistry::Register<NXTimePickView>("Morvane.Noctilo.Alerts.NXTimePickView")
        .Inherit<Interface::TimePickView>();
}

} // namespace Morvane::Noctilo::Alerts
