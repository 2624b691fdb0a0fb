#pragma once
#include <memory>

#include "common/Services/Ads/InterstitialAdBase.h"

namespace Engine::Sdk::Ads {
class MobileAdsInterstitial;
}

namespace Morvane::Service::Ads {

class MobileAdsInitializer;

// A unit of the mobile-ads SDK: loads once the initializer has started the
// SDK (earlier loads wait for it), holds the loaded ad object until a
// refresh. Main thread.
class MobileAdsInterstitialAd : public InterstitialAdBase {
public:
    explicit MobileAdsInterstitialAd(AdUnitInfo info);
    ~MobileAdsInterstitialAd() override;

    bool IsLoaded() const override { return ad_ != nullptr; }
    bool IsRequested() const override { return requested_; }
    bool IsPerforming() const override { return false; }
    std::string ClassName() const override { return "MobileAdsInterstitialAd"; }
    void Refresh() override { Reset(); }
    void LoadAd() override;
    void Show() override;
    void Destroy() override;

protected:
    // The ad-manager product asks with its own request.
    virtual bool AdManagerRequest() const { return false; }

private:
    void Reset();
    void DestroyAd();
    void OnLoadTimedOut() override;

    MobileAdsInitializer* initializer_ = nullptr;
    int initSubscription_ = 0;
    std::shared_ptr<Engine::Sdk::Ads::MobileAdsInterstitial> ad_;
    bool requested_ = false, failed_ = false, loadLater_ = false;
    int loadNumber_ = 0; // answers to an older load are dropped
};

// A unit of the mobile-ads SDK's ad-manager product.
class AdManagerInterstitialAd : public MobileAdsInterstitialAd {
public:
    using MobileAdsInterstitialAd::MobileAdsInterstitialAd;
    std::string ClassName() const override { return "AdManagerInterstitialAd"; }

protected:
    bool AdManagerRequest() const override { return true; }
};

} // namespace Morvane::Service::Ads
