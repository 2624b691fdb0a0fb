/*
 * Times periods with a toggle shared by waking, orientation changes and application pauses: one
 * LogEvent call opens a period, the next closes and perhaps reports it. The subscription lives
 * from OnEnable to OnDisable.
 */
#include "app/Objects/Other/OrientationAnalytics.h"

#include "common/Analytics/Analytics.h"
#include "common/Device.h"
#include "common/Interface/Orientation.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Time/Time.h"

#include <cmath>

namespace Morvane::Noctilo {

void OrientationAnalytics::RegisterComponentType() {
    Engine::ComponentRegistry::Register<OrientationAnalytics>("Morvane.Noctilo.OrientationAnalytics");
}

int OrientationAnalytics::FormatDuration(int s) {
    // Durations round up to the next bucket: 2 gives 5, 31 gives 60 and 301 gives 600; 0 and 1
    // share bucket 1.
    if (s < 2) return 1;
    for (int bucket : {5, 15, 30, 60, 180, 300})
        if (s <= bucket) return bucket;
    return 600;
}

void OrientationAnalytics::Awake() { LogEvent(); }

void OrientationAnalytics::OnEnable() {
    subscription_ = Interface::Orientation::Instance()->OrientationChanged.Subscribe([this] { LogEvent(); });
}

void OrientationAnalytics::OnDisable() {
    if (subscription_ >= 0) Interface::Orientation::Instance()->OrientationChanged.Unsubscribe(subscription_);
    // -1 means not subscribed, so a second disable does nothing.
    subscription_ = -1;
}

void OrientationAnalytics::OnApplicationPause(bool) { LogEvent(); }

void OrientationAnalytics::LogEvent() {
    _isLogging = !_isLogging;
    const double now = Engine::Time::realtimeSinceStartup();
    if (_isLogging) {
        // Taken at the start, because the closing call may come after the screen has already
        // turned.
        _currentIsPortrait = Device::IsPortrait();
        watchStart_ = now;
        return;
    }
    const int seconds = static_cast<int>(std::floor(now - watchStart_));
    // A period of 0.9 s floors to 0 and is dropped; 1.9 s counts as 1.
    if (seconds >= 1) {
        const std::string status =
            "(" + std::to_string(Engine::Screen::width()) + ", " + std::to_string(Engine::Screen::height()) + ")";
        Metrics::Analytics::LogEvent(EventCategory, {{"Type", _currentIsPortrait ? "Portrait" : "Landscape"},
                                                     {"Duration", std::to_string(FormatDuration(seconds))},
                                                     {"Status", status}});
    }
    watchStart_ = now;
}

} // namespace Morvane::Noctilo
