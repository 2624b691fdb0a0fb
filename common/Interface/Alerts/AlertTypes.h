#pragma once

namespace Morvane::Interface::Alerts {

// Enters the alert box, its animation and the alert manager in the component
// registry with their field tables. Kept beside the alerts (not with the other
// controls) because they build on panels, which the control list also names.
class AlertTypes {
public:
    static void Register();
};

} // namespace Morvane::Interface::Alerts
