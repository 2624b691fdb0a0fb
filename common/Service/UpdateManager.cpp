/*
 * Raises life-cycle events as flags and runs their subscribers from LateUpdate. Awake sets the
 * starting times and starts two routines, one for the hour and one for local midnight; these, the
 * connectivity callback and the pause callback only set flags. CallMethodsSubscribedToEvents then
 * gathers the handlers of the raised flags without duplicates, clears the flags and calls copies.
 * The timers stop in the background and restart on return, working from the recorded times of the
 * last events.
 */
#include "common/Service/UpdateManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IInternetChecker.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"

namespace Morvane::Service {
namespace {

constexpr int64_t kDayMs = 86'400'000;

const Astronomy::AstronomyTimeZoneInfo& DeviceZone() {
    if (auto* zone = Astronomy::AstronomyTimeZoneInfo::TryFindSystemTimeZoneById(Engine::Clock::LocalZoneId()))
        return *zone;
    return Astronomy::AstronomyTimeZoneInfo::Local();
}

// Rounds down below zero too, where plain division rounds toward zero: one millisecond before the
// epoch gives day -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

double UnixMsToJd(int64_t ms) { return 2440587.5 + static_cast<double>(ms) / kDayMs; }

// Keeps pointers into the subscription lists, so those must not change until the handlers have
// been copied.
void AppendUnique(std::vector<const RequestUpdateEventHandler*>& list, const RequestUpdateEventHandler& h) {
    for (auto* existing : list)
        if (*existing == h) return;
    list.push_back(&h);
}

} // namespace

double UpdateManager::Now() { return Engine::Time::realtimeSinceStartupAsDouble(); }

// With a zone three hours ahead, 22:00 UTC on day 0 is 79,200,000 ms; adding 10,800,000 gives
// 90,000,000, which is day 1.
int64_t UpdateManager::LocalDay(int64_t utcMs) {
    auto offset = DeviceZone().GetUtcOffsetAtInstant(UnixMsToJd(utcMs));
    return FloorDiv(utcMs + offset.count() * 1000, kDayMs);
}

int64_t UpdateManager::LocalMidnightAfter(int64_t localDay) {
    int64_t wall = (localDay + 1) * kDayMs;
    // The offset is looked up for the midnight reading itself, since it may differ from the
    // present one around a daylight-saving change. Three hours ahead, the midnight after day 0 is
    // 86,400,000 - 10,800,000 = 75,600,000, or 21:00 UTC.
    return wall - DeviceZone().OffsetForLocalReading(wall).count() * 1000;
}

void UpdateManager::Subscribe(UpdateEvent event, RequestUpdateEventHandler handler) {
    handlers_[static_cast<int>(event)].push_back(std::move(handler));
}

void UpdateManager::Unsubscribe(UpdateEvent event, const RequestUpdateEventHandler& handler) {
    auto& list = handlers_[static_cast<int>(event)];
    // Like removing a delegate: the last matching subscription goes.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
            // base() of a reverse iterator points one element past its own, so step on once to
            // erase the match itself.
            list.erase(std::next(it).base());
            return;
        }
    }
}

void UpdateManager::SubscribeToForegroundEnteredAfterCustomDeltaTime(RequestUpdateEventHandler handler,
                                                                     double seconds) {
    _foregroundEnteredDelegateList.emplace_back(std::move(handler), seconds);
}

void UpdateManager::UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const RequestUpdateEventHandler& handler,
                                                                         double seconds) {
    auto& list = _foregroundEnteredDelegateList;
    // The seconds are compared exactly, and one call removes at most one pair.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& p) { return p.first == handler && p.second == seconds; });
    if (it != list.end()) list.erase(it);
}

void UpdateManager::Awake() {
    double now = Now();
    _lastHourPassedUpdate = now;
    _lastPauseTime = now;
    _lastDayPassedUpdate = LocalDay(Engine::Clock::UtcNowMs());
    if (auto* checker = ServiceInitializer::Instance<IInternetChecker>()) {
        checkerSubscription_ = checker->InternetAvailableAction().Subscribe([this] { OnInternetAvailable(); });
    }
    StartTimers();
}

void UpdateManager::OnDestroy() {
    // Zero means there is no subscription to undo. The subscribed callback holds this object, so
    // it must be removed before the object goes.
    if (checkerSubscription_ == 0) return;
    if (auto* checker = ServiceInitializer::Instance<IInternetChecker>())
        checker->InternetAvailableAction().Unsubscribe(checkerSubscription_);
    checkerSubscription_ = 0;
}

void UpdateManager::StartTimers() {
    // Stopping first keeps a repeated call from leaving two sets of timers running.
    StopTimers();
    hourTimer_ = StartRoutine(HourTimer());
    dayTimer_ = StartRoutine(DayTimer());
}

void UpdateManager::StopTimers() {
    if (hourTimer_) StopRoutine(hourTimer_);
    if (dayTimer_) StopRoutine(dayTimer_);
    hourTimer_ = {};
    dayTimer_ = {};
}

Engine::Routine UpdateManager::HourTimer() {
    for (;;) {
        // After 900 seconds h is 0.25 and the wait 2700. When more than the hour went by while the
        // timers were stopped, the wait is negative and the event is raised a frame later, once
        // however many hours passed.
        double h = (Now() - _lastHourPassedUpdate) / HourPassedDuration;
        double wait = (1.0 - h) * HourPassedDuration;
        if (wait > 0) co_await Engine::WaitForSecondsRealtime(wait);
        else co_await Engine::NextFrame;
        _lastHourPassedUpdate = Now();
        flags_[static_cast<int>(UpdateEvent::HourPassed)] = true;
    }
}

Engine::Routine UpdateManager::DayTimer() {
    for (;;) {
        int64_t nowMs = Engine::Clock::UtcNowMs();
        int64_t today = LocalDay(nowMs);
        // Less-than covers a clock set back: with day 100 recorded and day 99 now, the wait runs
        // to the start of day 101, so day 100 is not announced twice.
        if (today <= _lastDayPassedUpdate) {
            double wait = static_cast<double>(LocalMidnightAfter(_lastDayPassedUpdate) - nowMs) / 1000.0;
            if (wait > 0) co_await Engine::WaitForSecondsRealtime(wait);
            else co_await Engine::NextFrame;
            // The wall clock may have moved while we slept: ask again.
            if (LocalDay(Engine::Clock::UtcNowMs()) <= _lastDayPassedUpdate) continue;
        } else {
            // Midnight passed while the timers were stopped.
            co_await Engine::NextFrame;
        }
        _lastDayPassedUpdate = LocalDay(Engine::Clock::UtcNowMs());
        flags_[static_cast<int>(UpdateEvent::DayPassed)] = true;
    }
}

void UpdateManager::OnInternetAvailable() {
    double now = Now();
    // The first check passes at any time, as the last update starts at minus infinity. A check
    // inside the limit leaves that time unchanged.
    if (now - _lastNetworkAvailableUpdate < NetworkAvailableTimeLimit) return;
    _lastNetworkAvailableUpdate = now;
    flags_[static_cast<int>(UpdateEvent::NetworkAvailable)] = true;
}

void UpdateManager::OnApplicationPause(bool paused) { ApplicationActiveChanged(!paused); }

void UpdateManager::ApplicationActiveChanged(bool active) {
    if (!active) {
        StopTimers();
        _lastPauseTime = Now();
        flags_[static_cast<int>(UpdateEvent::BackgroundEntered)] = true;
        return;
    }
    StartTimers();
    double away = Now() - _lastPauseTime;
    // Kept for CallMethodsSubscribedToEvents, which picks the custom handlers by it at the next
    // LateUpdate.
    _lastbackgroundTime = away;
    flags_[static_cast<int>(UpdateEvent::ForegroundEnteredDefault)] = true;
    if (away >= defaultDeltaTime_) flags_[static_cast<int>(UpdateEvent::ForegroundEnteredAfterDefaultDeltaTime)] = true;
    for (auto& [handler, span] : _foregroundEnteredDelegateList)
        if (span <= away) customFlag_ = true;
}

void UpdateManager::LateUpdate() {
    bool any = customFlag_;
    for (bool f : flags_) any = any || f;
    if (any) CallMethodsSubscribedToEvents();
}

void UpdateManager::CallMethodsSubscribedToEvents() {
    std::vector<const RequestUpdateEventHandler*> list;
    for (int e = 0; e < kEventCount; ++e) {
        if (!flags_[e]) continue;
        for (auto& h : handlers_[e]) AppendUnique(list, h);
        // Cleared before any handler runs, so an event raised by a handler is kept for the next
        // LateUpdate.
        flags_[e] = false;
    }
    if (customFlag_) {
        for (auto& [handler, span] : _foregroundEnteredDelegateList)
            if (span <= _lastbackgroundTime) AppendUnique(list, handler);
        customFlag_ = false;
    }
    // Handlers may subscribe or unsubscribe while they run: call copies.
    std::vector<RequestUpdateEventHandler> calls;
    calls.reserve(list.size());
    for (auto* h : list) calls.push_back(*h);
    for (auto& h : calls) {
        // One handler's exception is logged and the rest still run.
        try {
            if (h.call) h.call();
        } catch (const std::exception& e) {
            Engine::Debug::LogError("UpdateManager.CallMethodsSubscribedToEvents(): \xD1\x81"
                                    "an't invoke delegate " +
                                    h.MethodName() + ". Exception = " + e.what());
        } catch (...) {
            Engine::Debug::LogError("UpdateManager.CallMethodsSubscribedToEvents(): \xD1\x81"
                                    "an't invoke delegate " +
                                    h.MethodName() + ". Exception = unknown");
        }
    }
}

} // namespace Morvane::Service
