/*
 * Ties one ad unit to the mediation SDK's global events. If the SDK is up, the constructor
 * registers the handlers at once; otherwise it waits for the initializer's success and then runs a
 * load that was asked for too early. SDK events are filtered by unit id, moved to the main thread
 * through OnMain, and there change the flags and raise the adapter's own events. Load failures
 * pass through OnLoadFailed, which either starts the retry timer or reports.
 */
#include "common/Services/Ads/MediationInterstitialAd.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Ads/MediationAdsInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Sdk/Ads/Mediation.h"

namespace Morvane::Service::Ads {

using Engine::Sdk::Ads::Mediation;

MediationInterstitialAd::MediationInterstitialAd(AdUnitInfo info) : InterstitialAdBase(std::move(info)) {
    initializer_ = ServiceInitializer::Instance<MediationAdsInitializer>();
    if (!initializer_) Engine::Debug::LogError("MediationInterstitialAd: no MediationAdsInitializer");
    if (Mediation::IsInitialized()) {
        Create();
    } else if (initializer_) {
        initSubscription_ =
            initializer_->InitializationComplete.Subscribe([this](IAdsInitializer&, bool success, bool) {
                // A failed start keeps loadLater_ set, so a later successful start still runs the
                // waiting load.
                if (!success) return;
                Create();
                if (loadLater_) {
                    loadLater_ = false;
                    LoadAd();
                }
            });
    }
}

MediationInterstitialAd::~MediationInterstitialAd() { Destroy(); }

void MediationInterstitialAd::Create() {
    failed_ = requested_ = loaded_ = false;
    // The old handlers must go before new ones are added, or one SDK event would reach the adapter
    // twice.
    RemoveSdkHandlers();
    const std::string unit = UnitInfo().Id;
    // The SDK's events are global: each adapter takes only its own unit's.
    auto mine = [unit](const std::string& id) { return id == unit; };
    Mediation::InterstitialHandlers h;
    h.loaded = [this, mine](const std::string& id) {
        if (!mine(id)) return;
        OnMain([this] {
            // A successful load gives the next failure its full series of retries again.
            retryCount_ = 0;
            requested_ = false;
            loaded_ = true;
            StopLoadTimer();
            OnAdLoaded.Raise(*this);
        });
    };
    h.loadFailed = [this, mine](const std::string& id, const std::string& code, const std::string& message) {
        if (mine(id)) OnMain([this, code, message] { OnLoadFailed(code, message); });
    };
    h.displayed = [this, mine](const std::string& id) {
        if (mine(id)) OnMain([this] { OnAdOpening.Raise(*this); });
    };
    h.hidden = [this, mine](const std::string& id) {
        if (mine(id)) OnMain([this] { OnAdClosed.Raise(*this); });
    };
    h.displayFailed = [this, mine](const std::string& id, const std::string& message) {
        if (mine(id)) OnMain([this, message] { ReportDisplayFailed(message); });
    };
    sdkHandlers_ = Mediation::AddInterstitialHandlers(std::move(h));
}

void MediationInterstitialAd::RemoveSdkHandlers() {
    if (sdkHandlers_) Mediation::RemoveInterstitialHandlers(sdkHandlers_);
    sdkHandlers_ = 0;
}

void MediationInterstitialAd::OnLoadFailed(const std::string& code, const std::string& message) {
    const int attempt = retryCount_ + 1;
    retryCount_ = attempt;
    Engine::Debug::Log("MediationInterstitialAd: " + UnitInfo().Id + " failed to load, attempt " +
                       std::to_string(attempt));
    // With kAttempts at 6, failures 1 to 5 retry: attempt 1 waits 1 << 1 = 2 ms, attempt 5 waits
    // 32 ms, and the sixth falls through to the report. The divisor is 1000.0 because integer
    // division would make each wait 0. requested_ stays true while a retry is pending, and the
    // count is not reset here.
    if (attempt < kAttempts) {
        // On the player's clock and the main thread, like every other call of the adapter.
        retryTimer_.Start((1 << attempt) / 1000.0, [this] { LoadAd(); });
        return;
    }
    requested_ = false;
    failed_ = true;
    ReportLoadFailed(code, message);
}

void MediationInterstitialAd::OnLoadTimedOut() {
    requested_ = false;
    failed_ = true;
}

void MediationInterstitialAd::LoadAd() {
    if (!Mediation::IsInitialized()) {
        // Several early calls become a single load, since only a flag is kept.
        loadLater_ = true;
        return;
    }
    failed_ = false;
    requested_ = true;
    StartLoadTimer();
    Mediation::LoadInterstitial(UnitInfo().Id);
}

void MediationInterstitialAd::Show() {
    if (Mediation::IsInitialized() && loaded_) Mediation::ShowInterstitial(UnitInfo().Id);
}

void MediationInterstitialAd::Refresh() {
    if (Mediation::IsInitialized()) LoadAd();
}

void MediationInterstitialAd::Destroy() {
    // The retry timer stops first, so no pending retry can call LoadAd on a destroyed adapter.
    retryTimer_.Stop();
    StopLoadTimer();
    RemoveSdkHandlers();
    // The initializer is touched only while the registry still hands out the same instance, since
    // the stored pointer does not own it. Zeroing the subscription afterwards lets the destructor
    // repeat an explicit Destroy without harm.
    if (initSubscription_ && initializer_ && ServiceInitializer::Instance<MediationAdsInitializer>() == initializer_)
        initializer_->InitializationComplete.Unsubscribe(initSubscription_);
    initSubscription_ = 0;
}

} // namespace Morvane::Service::Ads
