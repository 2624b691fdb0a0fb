#pragma once
#include <string>
#include <vector>

// Set by the build for a release that has a push service; empty otherwise.
#ifndef NOCTILO_PUSH_SERVICE_ID
#define NOCTILO_PUSH_SERVICE_ID ""
#endif

namespace Morvane {

// Identifiers of the third-party services, as settings of the build rather
// than constants of the code. Nothing reads the push service's id yet.
struct ThirdPartyKeys {
    static constexpr const char* PushServiceId = NOCTILO_PUSH_SERVICE_ID;
};

// The sound names that get a notification channel of their own at
// registration; none in this build.
struct NotificationSoundNames {
    static inline const std::vector<std::string> Names = {};
};

} // namespace Morvane
