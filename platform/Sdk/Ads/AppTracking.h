#pragma once
#include <functional>

namespace Engine::Sdk::Ads {

// The app-tracking authorization of the platform. A desktop offers none and
// its status stays NotDetermined, as on Android; tests may offer one.
class AppTracking {
public:
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    static bool IsOffered();
    static Status status();
    // Answers in a later frame with the scripted answer.
    static void Request(std::function<void(Status)> completion);
    static int RequestCount();
    static void SetForTests(bool offered, Status status, Status answer);
    static void ResetForTests();
};

} // namespace Engine::Sdk::Ads
