#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Services/Ads/IInterstitialAd.h"
#include "platform/Time/Timer.h"

namespace Morvane::Service::Ads {

// What the network adapters share: SDK answers brought to the main thread,
// a load that fails when its SDK never answers, and a display failure
// reported as a close, so that nobody waits for a close that never comes.
// Main thread.
class InterstitialAdBase : public IInterstitialAd {
public:
    // A load without an answer after this long fails with reason "Timeout".
    static constexpr double kLoadTimeoutSeconds = 60.0;

    const AdUnitInfo& UnitInfo() const override { return info_; }

protected:
    explicit InterstitialAdBase(AdUnitInfo info) : info_(std::move(info)) {}

    // At once on the main thread, else posted to it; dropped once this ad is gone.
    void OnMain(std::function<void()> action);
    void StartLoadTimer();
    void StopLoadTimer() { loadTimer_.Stop(); }
    // Logs the failure and raises it.
    void ReportLoadFailed(const std::string& reason, const std::string& message);
    // Logs the display failure and raises a close in its place.
    void ReportDisplayFailed(const std::string& message);
    // The SDK never answered: clear the load flags as a failure would.
    virtual void OnLoadTimedOut() = 0;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    AdUnitInfo info_;
    Engine::Timer loadTimer_;
};

} // namespace Morvane::Service::Ads
