#pragma once
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "common/Service/IUpdateManager.h"
#include "platform/Scene/Component.h"

namespace Morvane::Service {

// Tells the app that time passed or the network came back: an hour of real
// time, a local midnight, a stay in the background, a successful
// connectivity check. Handlers never run at the moment: the events only raise
// flags, and after each frame the handlers of every flagged event run once
// each, however many of their events fell due together.
class UpdateManager : public Engine::Component, public IUpdateManager {
public:
    static constexpr double NetworkAvailableTimeLimit = 10 * 60.0; // seconds
    static constexpr double HourPassedDuration = 3600.0;

    void Subscribe(UpdateEvent event, RequestUpdateEventHandler handler) override;
    void Unsubscribe(UpdateEvent event, const RequestUpdateEventHandler& handler) override;
    double ForegroundEnteredDefaultDeltaTime() const override { return defaultDeltaTime_; }
    void ForegroundEnteredDefaultDeltaTime(double seconds) override { defaultDeltaTime_ = seconds; }
    void SubscribeToForegroundEnteredAfterCustomDeltaTime(RequestUpdateEventHandler handler, double seconds) override;
    void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const RequestUpdateEventHandler& handler,
                                                              double seconds) override;

    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The connectivity checker's success callback.
    void OnInternetAvailable();
    void ApplicationActiveChanged(bool active);

    // Local day number (days since 1970-01-01 in the device's zone) of a UTC instant.
    static int64_t LocalDay(int64_t utcMs);
    // The UTC instant at which the local day after `localDay` begins.
    static int64_t LocalMidnightAfter(int64_t localDay);

private:
    static constexpr int kEventCount = 6;
    void StartTimers();
    void StopTimers();
    Engine::Routine HourTimer();
    Engine::Routine DayTimer();
    void CallMethodsSubscribedToEvents();
    static double Now();

    std::vector<RequestUpdateEventHandler> handlers_[kEventCount];
    bool flags_[kEventCount] = {};
    bool customFlag_ = false;
    std::vector<std::pair<RequestUpdateEventHandler, double>> _foregroundEnteredDelegateList;
    double defaultDeltaTime_ = 5 * 60.0;

    // Hours and stays away are measured on the monotonic real-time clock, so
    // a daylight-saving change or a wall-clock jump never fires them early;
    // only the midnight rule reads local time.
    double _lastNetworkAvailableUpdate = -std::numeric_limits<double>::infinity();
    double _lastHourPassedUpdate = 0.0;
    int64_t _lastDayPassedUpdate = 0;
    double _lastPauseTime = 0.0;
    double _lastbackgroundTime = 0.0;
    Engine::RoutineHandle hourTimer_, dayTimer_;
    int checkerSubscription_ = 0;
};

} // namespace Morvane::Service
