/*
 * Starts the video SDK for the build's game id and loads and shows one unit through it. A single
 * listener receives the SDK's initialization, load and show callbacks; the load and show ones are
 * moved to the main thread, where they update the adapter's flags or raise its events. started_
 * guards loading, and IsLoaded needs both the SDK's own word and loaded_.
 */
#include "common/Services/Ads/VideoNetworkInterstitialAd.h"

#include "common/Services/Ads/GameIdentifier.h"
#include "platform/Core/Debug.h"
#include "platform/Sdk/Ads/VideoAds.h"

namespace Morvane::Service::Ads {

using Engine::Sdk::Ads::VideoAds;

// The SDK's listener; it lives as long as the adapter, which the SDK holds weakly.
class VideoNetworkInterstitialAd::Listener : public VideoAds::Listener {
public:
    explicit Listener(VideoNetworkInterstitialAd& ad) : ad_(ad) {}
    // The outcome of the start is only logged; IsLoaded asks the SDK directly instead of keeping a
    // flag for it.
    void OnInitializationComplete() override { Engine::Debug::Log("VideoNetworkInterstitialAd: SDK initialized"); }
    void OnInitializationFailed(const std::string& error, const std::string& message) override {
        Engine::Debug::LogError("VideoNetworkInterstitialAd: SDK initialization failed: " + error + " " + message);
    }
    void OnUnityAdsAdLoaded(const std::string& unitId) override {
        // Load answers name their unit, and those for another unit are ignored.
        if (unitId != ad_.UnitInfo().Id) return;
        ad_.OnMain([this] {
            ad_.requested_ = false;
            ad_.loaded_ = true;
            ad_.StopLoadTimer();
            ad_.OnAdLoaded.Raise(ad_);
        });
    }
    void OnUnityAdsFailedToLoad(const std::string& unitId, const std::string& error,
                                const std::string& message) override {
        if (unitId != ad_.UnitInfo().Id) return;
        ad_.OnMain([this, error, message] {
            // Ends the request before the report, so a handler that reads IsRequested sees false.
            ad_.requested_ = false;
            ad_.ReportLoadFailed(error, message);
        });
    }
    void OnShowStart(const std::string&) override {
        ad_.OnMain([this] { ad_.OnAdOpening.Raise(ad_); });
    }
    void OnShowComplete(const std::string&) override {
        ad_.OnMain([this] { ad_.OnAdClosed.Raise(ad_); });
    }
    void OnShowFailure(const std::string&, const std::string& error, const std::string& message) override {
        ad_.OnMain([this, error, message] { ad_.ReportDisplayFailed(error + " " + message); });
    }

private:
    VideoNetworkInterstitialAd& ad_;
};

VideoNetworkInterstitialAd::VideoNetworkInterstitialAd(AdUnitInfo info) : InterstitialAdBase(std::move(info)) {
    // Made first, because the SDK start below takes it, as do later loads and shows.
    listener_ = std::make_shared<Listener>(*this);
    const std::string gameId = GameIdentifier::gameId();
    if (!VideoAds::IsSupported()) {
        Engine::Debug::LogError("VideoNetworkInterstitialAd: the platform is not supported");
        return;
    }
    if (gameId.empty()) {
        Engine::Debug::LogError("VideoNetworkInterstitialAd: no game id in this build");
        return;
    }
    // Means that the start was asked for, not that it has finished. With no support or no game id
    // it stays false, and LoadAd then returns before it reaches the SDK.
    started_ = true;
    VideoAds::Initialize(gameId, false, listener_);
}

VideoNetworkInterstitialAd::~VideoNetworkInterstitialAd() { StopLoadTimer(); }

bool VideoNetworkInterstitialAd::IsLoaded() const { return VideoAds::IsInitialized() && loaded_; }

void VideoNetworkInterstitialAd::LoadAd() {
    if (!started_) return; // it stays unloaded, as its construction logged
    // A new load withdraws the earlier ad: Show does nothing until the SDK reports this unit
    // loaded again. Refresh has the same effect, as it is just LoadAd.
    loaded_ = false;
    requested_ = true;
    StartLoadTimer();
    VideoAds::Load(UnitInfo().Id, listener_);
}

void VideoNetworkInterstitialAd::Show() {
    if (IsLoaded()) VideoAds::Show(UnitInfo().Id, listener_);
}

} // namespace Morvane::Service::Ads
