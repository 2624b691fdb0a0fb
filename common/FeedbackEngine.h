#pragma once
#include <string>

namespace Morvane {

// A short tactile response to a user action.
class FeedbackEngine {
public:
    static void Feedback();
    static bool HapticAvailable();
    static void Haptic() {}
    static void Vibrate() {}
    static void Prepare() { HapticAvailable(); }
    static bool HapticAvailableForModel(const std::string& model);
};

} // namespace Morvane
