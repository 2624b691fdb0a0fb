#pragma once
#include <optional>
#include <string>

#include "common/Services/Ads/IAdsInitializer.h"

namespace Morvane::Service::Ads {

// Starts the ad-mediation SDK, but only once the user has seen its privacy
// alert: before that, Initialize does nothing and raises nothing. A registry
// service for the whole run; main thread.
class MediationAdsInitializer : public IAdsInitializer {
public:
    static constexpr const char* kAlertShownKey = "IsMediationPrivacyAlertShown";

    MediationAdsInitializer() = default;
    ~MediationAdsInitializer() override;
    bool IsInitialized() const override;
    void Initialize() override;
    void InitializeWithPrivacyAlert();
    bool IsPrivacyAlertShown();
    void SetPrivacyAlertShown(bool shown);
    std::string ClassName() const override { return "MediationAdsInitializer"; }

private:
    void InitializeSdk();

    std::optional<bool> alertShown_;
    bool alertNoted_ = false;
    int subscription_ = 0;
};

} // namespace Morvane::Service::Ads
