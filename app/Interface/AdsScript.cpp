/*
 * Owns one interstitials controller and forwards ad requests to it; requests made before CreateAds
 * do nothing.
 */
#include "app/Interface/AdsScript.h"

namespace Morvane::Noctilo {

void AdsScript::CreateAds(std::function<bool()> isSupported, Service::Ads::OpenAdPanelDelegate openAdsPanel) {
    DestroyAds();
    controller_ = std::make_unique<Service::Ads::InterstitialsController>(
        Service::Ads::InterstitialsController::Settings(std::move(isSupported), std::move(openAdsPanel)));
}

void AdsScript::DestroyAds() {
    // Only calls Destroy; the object itself stays held until CreateAds replaces it or OnDestroy
    // resets it.
    if (controller_) controller_->Destroy();
}

void AdsScript::TryToShowInterstitial(const std::string& adId) {
    if (controller_) controller_->TryToShowInterstitial(adId);
}

void AdsScript::OnDestroy() {
    DestroyAds();
    controller_.reset();
}

} // namespace Morvane::Noctilo
