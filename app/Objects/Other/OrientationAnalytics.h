#pragma once
#include "platform/Scene/Component.h"

#include <string>

namespace Morvane::Noctilo {

// Reports how long the screen stays in portrait or landscape: each screen size
// change and each trip to the background or back ends one period and starts
// the next; a period of at least one second goes out as the analytics event
// "Orientation" with its duration bucket. Main thread only.
class OrientationAnalytics : public Engine::Component {
public:
    static constexpr const char* EventCategory = "Orientation";

    static void RegisterComponentType();
    // The bucket of a duration in whole seconds: 1, 5, 15, 30, 60, 180, 300 or 600.
    static int FormatDuration(int seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    // Ends the running period or starts the next, alternately.
    void LogEvent();

private:
    double watchStart_ = 0;
    bool _currentIsPortrait = false;
    bool _isLogging = false;
    int subscription_ = -1;
};

} // namespace Morvane::Noctilo
