/*
 * Starts the ad SDKs as a chain: a shared list holds the initializers, and each one's completion
 * event starts the next. When the tracking choice is still open, the chain begins in the answer's
 * callback, whatever the answer is. The privacy alert offer runs outside this chain and does not
 * look at whether it has started.
 */
#include "common/Services/Ads/AdNetworks.h"

#include <deque>
#include <memory>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Ads/MediationAdsInitializer.h"
#include "common/Services/Ads/MobileAdsInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Sdk/Ads/AppTracking.h"

namespace Morvane::Service::Ads {
namespace {

bool gStarted = false;

// Takes initializers off the list until one is available and starts it; its
// completion goes on with the rest.
void StartNext(std::shared_ptr<std::deque<IAdsInitializer*>> list) {
    while (!list->empty()) {
        IAdsInitializer* next = list->front();
        list->pop_front();
        // One that is unavailable when its turn comes is dropped from the list, not put back for
        // later.
        if (!next->IsAvailable()) continue;
        // The id is known only after Subscribe returns, so the handler reads it through this
        // shared holder.
        auto subscription = std::make_shared<int>(0);
        *subscription =
            next->InitializationComplete.Subscribe([list, next, subscription](IAdsInitializer&, bool, bool) {
                // Unsubscribing keeps a later completion from advancing the list again. The
                // success flag is ignored, so a failed SDK does not stop the rest.
                next->InitializationComplete.Unsubscribe(*subscription);
                StartNext(list);
            });
        // Must follow Subscribe, or a completion raised during this call would be missed.
        next->Initialize();
        return;
    }
}

} // namespace

void AdNetworks::StartAdNetworks() {
    if (gStarted) return;
    // Set before the prompt, so a second call made while it is open does nothing.
    gStarted = true;
    auto list = std::make_shared<std::deque<IAdsInitializer*>>();
    if (auto* mobile = ServiceInitializer::Instance<MobileAdsInitializer>()) list->push_back(mobile);
    if (auto* mediation = ServiceInitializer::Instance<MediationAdsInitializer>()) list->push_back(mediation);
    Engine::Debug::Log("AdNetworks.StartAdNetworks: " + std::to_string(list->size()) + " initializers");
    using Engine::Sdk::Ads::AppTracking;
    if (AppTracking::IsOffered() && AppTracking::status() == AppTracking::Status::NotDetermined) {
        AppTracking::Request([list](AppTracking::Status) { StartNext(list); });
        return;
    }
    StartNext(list);
}

bool AdNetworks::HasStarted() { return gStarted; }

bool AdNetworks::OfferMediationPrivacyAlert(int launchesAfterInstall) {
    if (launchesAfterInstall <= 2) return false;
    auto* mediation = ServiceInitializer::Instance<MediationAdsInitializer>();
    if (!mediation || !mediation->IsAvailable() || mediation->IsPrivacyAlertShown()) return false;
    mediation->InitializeWithPrivacyAlert();
    return true;
}

void AdNetworks::ResetForTests() { gStarted = false; }

} // namespace Morvane::Service::Ads
