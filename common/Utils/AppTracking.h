#pragma once
#include <functional>

namespace Morvane {

// The system's permission to track across apps; never granted on this platform.
class AppTracking {
public:
    enum class AuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    using AuthorizationCompletionHandler = std::function<void(AuthorizationStatus)>;
    static AuthorizationStatus Status() { return AuthorizationStatus::NotDetermined; }
    static bool IsAvailable() { return false; }
    // Answered one frame later on the main thread; a second request replaces the first.
    static void RequestStatus(AuthorizationCompletionHandler completion);
    static void RegisterAppForAdNetworkAttribution() {}
    static void UpdateConversionValue(int) {}
};

} // namespace Morvane
