#pragma once

namespace Morvane::Noctilo {

// Reminders on the desktop: while the window is open the app shows them
// itself; while it is closed a user timer starts `noctilo --deliver-reminders`,
// which shows what is due through the desktop's notification server and ends.
// Both keep the timer set for the reminders left.
class ReminderDelivery {
public:
    // Around the window's run.
    static void StartWithWindow();
    static void StopWithWindow();
    // --deliver-reminders: no window and no display needed; the exit code.
    static int DeliverDue();
};

} // namespace Morvane::Noctilo
