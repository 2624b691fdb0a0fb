#pragma once

namespace Morvane::Noctilo::Alerts {

// The template types of the time-pick and location-pick alerts: the
// alerts' own parts and the location drums. Main thread, at start.
struct PickAlertTypes {
    static void Register();
};

} // namespace Morvane::Noctilo::Alerts
