#pragma once
#include "common/Services/Ads/InterstitialAdBase.h"
#include "platform/Time/Timer.h"

namespace Morvane::Service::Ads {

class MediationAdsInitializer;

// A unit of the ad-mediation SDK. It hears only its own unit's events, and
// retries a failed load after 2, 4, 8, 16 and 32 ms on the main thread
// before it reports the failure; after a reported failure the next one is
// reported at once. Main thread.
class MediationInterstitialAd : public InterstitialAdBase {
public:
    static constexpr int kAttempts = 6;

    explicit MediationInterstitialAd(AdUnitInfo info);
    ~MediationInterstitialAd() override;

    bool IsLoaded() const override { return loaded_; }
    bool IsRequested() const override { return requested_; }
    bool IsPerforming() const override { return requested_ && !failed_ && !loaded_; }
    std::string ClassName() const override { return "MediationInterstitialAd"; }
    void Refresh() override;
    void LoadAd() override;
    void Show() override;
    void Destroy() override;
    int RetryCount() const { return retryCount_; }

private:
    void Create();
    void RemoveSdkHandlers();
    void OnLoadFailed(const std::string& code, const std::string& message);
    void OnLoadTimedOut() override;

    MediationAdsInitializer* initializer_ = nullptr;
    int initSubscription_ = 0;
    int sdkHandlers_ = 0;
    bool loaded_ = false, requested_ = false, failed_ = false, loadLater_ = false;
    int retryCount_ = 0;
    Engine::Timer retryTimer_;
};

} // namespace Morvane::Service::Ads
