#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/Services/AdCore/AdLoader.h"
#include "common/Services/AdCore/IInterfaceProvider.h"

namespace Morvane::Metrics {
class AppAnalytics;
}

namespace Morvane::Service::AdCore {

// Keeps the current house ad units and shows a unit's ad when the alert
// manager offers its identifier (a closing panel's tag), under the ad's
// display conditions; reports each impression to the ad server and to
// analytics and opens the chosen action's link, only the app's own scheme or
// https. Answers older than the units it holds are dropped. Main thread.
class AdCoreCenter {
public:
    // Background time after which the units are fetched again on return.
    static constexpr int64_t RefetchAfterPauseMs = 10 * 60 * 1000;

    // Takes AppAnalytics from the registry unless one is given; fetches at once.
    AdCoreCenter(IStatesProvider* statesProvider, IInterfaceProvider* interfaceProvider,
                 Metrics::AppAnalytics* analytics = nullptr);
    ~AdCoreCenter();
    AdCoreCenter(const AdCoreCenter&) = delete;
    AdCoreCenter& operator=(const AdCoreCenter&) = delete;

    bool TryToShowAd(const std::string& identifier);
    std::shared_ptr<IAd> Ad(const std::string& identifier) const;
    template <class T>
    std::shared_ptr<T> Ad(const std::string& identifier) const {
        return std::dynamic_pointer_cast<T>(Ad(identifier));
    }
    bool HasExpiredAds() const;
    // True when the ad must wait; counts only the offers held by the trigger count.
    bool NeedToDelay(const std::string& identifier, const IAd& ad);
    void OnApplicationPause(bool paused);
    void StartAd(const std::string& identifier, const IAd& ad);
    void FinishAd(const std::string& identifier, const IAd& ad, const std::optional<AdAction>& action);
    void OnAdUnitsUpdated(const std::optional<AdUnits>& adUnits, int requestNumber);

    AdLoader& Loader() { return *loader_; }
    const std::optional<AdUnits>& AdUnitsNow() const { return adUnits_; }

private:
    void OpenTarget(const std::string& targetUrl);

    std::unique_ptr<AdLoader> loader_;
    IInterfaceProvider* interfaceProvider_;
    std::optional<AdUnits> adUnits_;
    std::optional<int64_t> pauseTime_; // UTC milliseconds
    Metrics::AppAnalytics* analytics_;
    std::map<std::string, int> triggeredIdentifiers_;
    int adUnitsRequestNumber_ = 0;
    int loaderSubscription_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::AdCore
