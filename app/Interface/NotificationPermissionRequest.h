#pragma once

namespace Morvane::Noctilo {

// When the main screen asks for the notification permission at start: never after three
// asks, and between asks five more qualifying starts each time, so on the 6th, 12th and
// 18th start. The counts are those stored in the settings; Next updates them.
class NotificationPermissionRequest {
public:
    static constexpr int kMaxRequests = 2; // asked again only while the count is at most this

    // `skip`: already asked, already registered, or the screen busy. True when the alert is to show now.
    static bool Next(int& launchCount, int& requestCount, bool skip) {
        if (requestCount > kMaxRequests || skip) return false;
        if (launchCount < 5 * requestCount + 5) {
            ++launchCount;
            return false;
        }
        ++requestCount;
        return true;
    }
};

} // namespace Morvane::Noctilo
