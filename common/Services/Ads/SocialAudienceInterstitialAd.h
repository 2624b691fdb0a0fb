#pragma once
#include <memory>

#include "common/Services/Ads/InterstitialAdBase.h"

namespace Engine::Sdk::Ads {
class AudienceInterstitial;
}

namespace Morvane::Service::Ads {

// A unit of the audience network: a new SDK ad object at every refresh. Its
// ad reports opening only when the user clicks it. Main thread.
class SocialAudienceInterstitialAd : public InterstitialAdBase {
public:
    explicit SocialAudienceInterstitialAd(AdUnitInfo info);
    ~SocialAudienceInterstitialAd() override;

    bool IsLoaded() const override;
    bool IsRequested() const override { return ad_ && requested_; }
    bool IsPerforming() const override;
    std::string ClassName() const override { return "SocialAudienceInterstitialAd"; }
    void Refresh() override { Create(); }
    void LoadAd() override;
    void Show() override;
    void Destroy() override;

private:
    void Create();
    void OnLoadTimedOut() override;

    std::shared_ptr<Engine::Sdk::Ads::AudienceInterstitial> ad_;
    bool requested_ = false, failed_ = false;
};

} // namespace Morvane::Service::Ads
