#pragma once
#include <string>

#include "common/Utils/Event.h"
#include "common/Utils/IntState.h"
#include "platform/Scene/Component.h"

namespace Morvane::Metrics {

// The stored usage counters (launches, days since install and update), and a
// request to refresh data after a long absence.
class AppAnalytics : public Engine::Component {
public:
    static constexpr double MaxRefreshPeriod = 3600.0; // seconds

    AppAnalytics();

    int DaysAfterInstall();
    int LaunchesAfterInstall();
    int DaysAfterLastUpdate();
    int LaunchesAfterLastUpdate();
    float TimeSinceStartup() const;
    float TimeSinceBackground() const;
    Event<>& NeedToRefreshData() { return needToRefreshData_; }
    std::string PrintCurrentStates();

    // Whole days from 1 January of year 1 to the current UTC time.
    static int TodayDayNumber();

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    IntState installDay_;
    IntState launchesAfterInstall_;
    IntState lastUpdateDay_;
    IntState launchesAfterLastUpdate_;
    Event<> needToRefreshData_;
    // Real time, which runs on through pauses and never jumps with the wall clock.
    double _lastBackgroundDate = 0.0;
};

} // namespace Morvane::Metrics
