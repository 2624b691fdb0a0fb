#pragma once
#include <memory>
#include <string>

#include "common/Services/Ads/IAdsInitializer.h"

namespace Morvane::Service::Ads {

// Starts the mobile-ads SDK after the user-consent flow, which runs whatever
// the app-tracking status is, so that no ad is requested without the
// consent service's word. The SDK then raises its ad events on the main
// thread. A registry service for the whole run; main thread.
class MobileAdsInitializer : public IAdsInitializer {
public:
    MobileAdsInitializer() = default;
    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    std::string ClassName() const override { return "MobileAdsInitializer"; }

private:
    void RunConsent();
    void InitializeAds();
    void Fail(const std::string& operation, const std::string& error);

    bool initialized_ = false;
    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::Ads
