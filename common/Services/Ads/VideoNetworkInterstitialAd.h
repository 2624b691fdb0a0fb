#pragma once
#include <memory>

#include "common/Services/Ads/InterstitialAdBase.h"

namespace Morvane::Service::Ads {

// A unit of the video-ads network, which it starts itself with the build's
// game id; without a game id or on an unsupported platform it stays unloaded.
// Main thread.
class VideoNetworkInterstitialAd : public InterstitialAdBase {
public:
    explicit VideoNetworkInterstitialAd(AdUnitInfo info);
    ~VideoNetworkInterstitialAd() override;

    bool IsLoaded() const override;
    bool IsRequested() const override { return requested_; }
    bool IsPerforming() const override { return false; }
    std::string ClassName() const override { return "VideoNetworkInterstitialAd"; }
    void Refresh() override { LoadAd(); }
    void LoadAd() override;
    void Show() override;
    void Destroy() override {}

private:
    class Listener;
    void OnLoadTimedOut() override { requested_ = false; }

    std::shared_ptr<Listener> listener_;
    bool started_ = false;
    bool loaded_ = false, requested_ = false;
};

} // namespace Morvane::Service::Ads
