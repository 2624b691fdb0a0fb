/*
 * Keeps the install day, the last update day and two launch counters in stored IntState values,
 * and derives ages in days from them. Awake() has to run once per launch, since it fills in a
 * missing install day, restarts the update counters on a new version and then counts the launch.
 * Days are whole UTC day numbers, so the ages are plain subtractions.
 */
#include "common/Analytics/AppAnalytics.h"

#include "common/Utils/PlayerPrefsEx.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"

namespace Morvane::Metrics {

namespace {
constexpr int64_t kMsPerDay = 86'400'000;
constexpr int kDaysFromYear1To1970 = 719'162;
} // namespace

int AppAnalytics::TodayDayNumber() {
    int64_t ms = Engine::Clock::UtcNowMs();
    // Integer division rounds towards zero, so times before 1970 are rounded down by hand. For ms
    // = -1 this gives -(86,400,000 / 86,400,000) = -1, the day before the epoch, where plain
    // division would give 0 and merge two days.
    int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    return static_cast<int>(days + kDaysFromYear1To1970);
}

AppAnalytics::AppAnalytics()
    : installDay_(TodayDayNumber(), "InstallDay"), launchesAfterInstall_(0, "LaunchesAfterInstall"),
      lastUpdateDay_(TodayDayNumber(), "LastUpdateDay"), launchesAfterLastUpdate_(0, "LaunchesAfterLastUpdate") {}

void AppAnalytics::Awake() {
    _lastBackgroundDate = Engine::Time::realtimeSinceStartupAsDouble();
    // Without a stored install day every run would count from its own start.
    if (!PlayerPrefsEx::HasKey(installDay_.PrefsKey())) {
        installDay_.Value(TodayDayNumber());
        installDay_.Save();
    }
    if (Versions::IsNewVersionLaunch()) {
        lastUpdateDay_.Value(TodayDayNumber());
        lastUpdateDay_.Save();
        // Set to 0 before the increment below, so the first launch of a new version counts as 1.
        launchesAfterLastUpdate_.Value(0);
        launchesAfterLastUpdate_.Save();
    }
    launchesAfterInstall_.Value(launchesAfterInstall_.Value() + 1);
    launchesAfterLastUpdate_.Value(launchesAfterLastUpdate_.Value() + 1);
}

// Counts UTC midnights passed, not full 24-hour spans: an install at 23:55 UTC gives 1 ten minutes
// later. A clock set back before the install day gives a negative number.
int AppAnalytics::DaysAfterInstall() { return TodayDayNumber() - installDay_.Value(); }
int AppAnalytics::LaunchesAfterInstall() { return launchesAfterInstall_.Value(); }
int AppAnalytics::DaysAfterLastUpdate() { return TodayDayNumber() - lastUpdateDay_.Value(); }
int AppAnalytics::LaunchesAfterLastUpdate() { return launchesAfterLastUpdate_.Value(); }
float AppAnalytics::TimeSinceStartup() const { return Engine::Time::realtimeSinceStartup(); }

float AppAnalytics::TimeSinceBackground() const {
    return static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - _lastBackgroundDate);
}

void AppAnalytics::OnApplicationPause(bool paused) {
    if (paused) return;
    double away = Engine::Time::realtimeSinceStartupAsDouble() - _lastBackgroundDate;
    _lastBackgroundDate = Engine::Time::realtimeSinceStartupAsDouble();
    if (away > MaxRefreshPeriod) needToRefreshData_.Raise();
}

std::string AppAnalytics::PrintCurrentStates() {
    std::string text = "DaysAfterInstall: " + std::to_string(DaysAfterInstall()) + "\n" +
                       "LaunchesAfterInstall: " + std::to_string(LaunchesAfterInstall()) + "\n" +
                       "DaysAfterLastUpdate: " + std::to_string(DaysAfterLastUpdate()) + "\n" +
                       "LaunchesAfterLastUpdate: " + std::to_string(LaunchesAfterLastUpdate()) + "\n" +
                       "TimeSinceStartup: " + std::to_string(TimeSinceStartup()) + "\n" +
                       "TimeSinceBackground: " + std::to_string(TimeSinceBackground());
    Engine::Debug::Log(text);
    return text;
}

} // namespace Morvane::Metrics
