/*
 * Plugs the desktop's notification server and the systemd user timer into LocalNotifications,
 * either for as long as the window runs or for a single pass, and unplugs both afterwards.
 */
#include "app/Launch/ReminderDelivery.h"

#include "platform/Core/Debug.h"
#include "platform/Sdk/DesktopNotifications.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Sdk/SystemdUserTimer.h"

#include <string>

namespace Morvane::Noctilo {

using Engine::Sdk::DesktopNotifications;
using Engine::Sdk::LocalNotifications;
using Engine::Sdk::SystemdUserTimer;

void ReminderDelivery::StartWithWindow() {
    // Minimised too; once the window closes, the timer takes over.
    LocalNotifications::SetDelivery(DesktopNotifications::Connect({}));
    LocalNotifications::SetTimer(SystemdUserTimer::Connect());
    LocalNotifications::Start();
}

void ReminderDelivery::StopWithWindow() {
    // Stop comes first, while the delivery and the timer are still set, mirroring the start, where
    // both are set before Start.
    LocalNotifications::Stop();
    LocalNotifications::SetDelivery(nullptr);
    LocalNotifications::SetTimer(nullptr);
}

int ReminderDelivery::DeliverDue() {
    LocalNotifications::SetDelivery(DesktopNotifications::Connect({}));
    LocalNotifications::SetTimer(SystemdUserTimer::Connect());
    const int shown = LocalNotifications::DeliverOnce();
    LocalNotifications::SetDelivery(nullptr);
    LocalNotifications::SetTimer(nullptr);
    // A negative result is not logged as a count, and the exit code is 0 in either case.
    if (shown >= 0) Engine::Debug::Log("ReminderDelivery.DeliverDue: " + std::to_string(shown) + " shown");
    return 0;
}

} // namespace Morvane::Noctilo
