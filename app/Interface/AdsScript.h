#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/Services/Ads/InterstitialsController.h"
#include "platform/Scene/Component.h"

namespace Morvane::Noctilo {

// The main screen's hold on the interstitials controller: creates it, passes
// the ad points on to it and destroys it with itself. Main thread.
class AdsScript : public Engine::Component {
public:
    // Replaces any earlier controller.
    void CreateAds(std::function<bool()> isSupported, Service::Ads::OpenAdPanelDelegate openAdsPanel);
    void DestroyAds();
    void TryToShowInterstitial(const std::string& adId);
    void TryToShowInterstitial() { TryToShowInterstitial("Interstitial"); }
    void TurnVideo() { TryToShowInterstitial("Video"); }
    void TurnImage() { TryToShowInterstitial("Image"); }
    Service::Ads::InterstitialsController* Controller() const { return controller_.get(); }

    void OnDestroy() override;

private:
    std::unique_ptr<Service::Ads::InterstitialsController> controller_;
};

} // namespace Morvane::Noctilo
