/*
 * Gates the SDK start on a stored flag and turns the SDK's answer into InitializationComplete.
 * Both public ways to start end in InitializeSdk, which subscribes before it calls the SDK. The
 * callback then drops that subscription, which also serves as the mark of a start in progress.
 */
#include "common/Services/Ads/MediationAdsInitializer.h"

#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"
#include "platform/Sdk/Ads/Mediation.h"

namespace Morvane::Service::Ads {

using Engine::Sdk::Ads::Mediation;

MediationAdsInitializer::~MediationAdsInitializer() {
    if (subscription_) Mediation::RemoveInitialized(subscription_);
}

bool MediationAdsInitializer::IsInitialized() const { return Mediation::IsInitialized(); }

bool MediationAdsInitializer::IsPrivacyAlertShown() {
    if (!alertShown_) alertShown_ = PlayerPrefsEx::GetBool(kAlertShownKey, false);
    return *alertShown_;
}

void MediationAdsInitializer::SetPrivacyAlertShown(bool shown) {
    alertShown_ = shown;
    PlayerPrefsEx::SetBool(kAlertShownKey, shown);
    PlayerPrefsEx::Save();
}

void MediationAdsInitializer::Initialize() {
    if (!IsInitialized() && IsPrivacyAlertShown()) InitializeSdk();
}

void MediationAdsInitializer::InitializeWithPrivacyAlert() {
    if (IsInitialized()) return;
    // Set even when a start is already running: that start's answer then stores the flag, whether
    // it succeeded or failed.
    alertNoted_ = true;
    InitializeSdk();
}

void MediationAdsInitializer::InitializeSdk() {
    if (subscription_) return; // one start at a time
    subscription_ = Mediation::AddInitialized([this](bool success) {
        const bool alert = alertNoted_;
        if (alertNoted_) {
            SetPrivacyAlertShown(true);
            alertNoted_ = false;
        }
        // The subscription goes before the event is raised, so a handler that calls Initialize
        // after a failure passes the guard in InitializeSdk.
        Mediation::RemoveInitialized(subscription_);
        subscription_ = 0;
        Engine::Debug::Log(std::string("MediationAdsInitializer.Initialize: ") + (success ? "initialized" : "failed"));
        InitializationComplete.Raise(*this, success, alert);
    });
    Mediation::Initialize();
}

} // namespace Morvane::Service::Ads
