/*
 * Brings SDK answers to the main thread and turns a silent, failed or undisplayed ad into an event
 * its listeners can act on.
 */
#include "common/Services/Ads/InterstitialAdBase.h"

#include "platform/Core/Debug.h"
#include "platform/Time/MainThread.h"

namespace Morvane::Service::Ads {

void InterstitialAdBase::OnMain(std::function<void()> action) {
    if (Engine::MainThread::IsCurrent()) {
        action();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    Engine::MainThread::Post([alive, action = std::move(action)] {
        // The action may use an ad destroyed while it was queued; the weak pointer drops it then,
        // without keeping anything alive.
        if (!alive.expired()) action();
    });
}

void InterstitialAdBase::StartLoadTimer() {
    loadTimer_.Start(kLoadTimeoutSeconds, [this] {
        Engine::Debug::LogError(ClassName() + ".LoadAd: " + info_.Id + " had no answer in " +
                                std::to_string(static_cast<int>(kLoadTimeoutSeconds)) + " s");
        // Runs before the event, so a listener that asks for a new load at once finds the old
        // request's flags cleared.
        OnLoadTimedOut();
        OnAdFailedToLoad.Raise(*this, "Timeout", "No answer from the SDK");
    });
}

void InterstitialAdBase::ReportLoadFailed(const std::string& reason, const std::string& message) {
    // Stopped first, or the timer could later raise a second failure for the same load.
    StopLoadTimer();
    Engine::Debug::LogError(ClassName() + ": " + info_.Id + " failed to load: " + reason + " " + message);
    OnAdFailedToLoad.Raise(*this, reason, message);
}

void InterstitialAdBase::ReportDisplayFailed(const std::string& message) {
    Engine::Debug::LogError(ClassName() + ".Show: " + info_.Id + " was not displayed (" + message +
                            "); reported as closed");
    OnAdClosed.Raise(*this);
}

} // namespace Morvane::Service::Ads
