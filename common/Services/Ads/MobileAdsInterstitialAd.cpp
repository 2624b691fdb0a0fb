/*
 * Loads and shows one SDK ad object for a unit, and defers an early load until the initializer
 * reports success. The SDK answers asynchronously, so loadNumber_ decides which answer counts: a
 * new load, a reset, a timeout and Destroy each raise it. An answer that carries an older number
 * is dropped and its ad destroyed. IsLoaded rests on ad_ alone, which an accepted answer sets and
 * DestroyAd clears.
 */
#include "common/Services/Ads/MobileAdsInterstitialAd.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Ads/MobileAdsInitializer.h"
#include "platform/Core/Debug.h"
#include "platform/Sdk/Ads/MobileAds.h"

namespace Morvane::Service::Ads {

using Engine::Sdk::Ads::MobileAdsInterstitial;

MobileAdsInterstitialAd::MobileAdsInterstitialAd(AdUnitInfo info) : InterstitialAdBase(std::move(info)) {
    initializer_ = ServiceInitializer::Instance<MobileAdsInitializer>();
    if (!initializer_) {
        Engine::Debug::LogError("MobileAdsInterstitialAd: no MobileAdsInitializer");
        return;
    }
    if (initializer_->IsInitialized()) {
        Reset();
        return;
    }
    initSubscription_ = initializer_->InitializationComplete.Subscribe([this](IAdsInitializer&, bool success, bool) {
        // loadLater_ survives a failed start, so the load still runs if a later start succeeds.
        if (!success) return;
        Reset();
        if (loadLater_) {
            loadLater_ = false;
            LoadAd();
        }
    });
}

MobileAdsInterstitialAd::~MobileAdsInterstitialAd() { Destroy(); }

void MobileAdsInterstitialAd::DestroyAd() {
    if (ad_) ad_->Destroy();
    ad_.reset();
}

void MobileAdsInterstitialAd::Reset() {
    requested_ = false;
    failed_ = false;
    // Makes the answer to a load still in progress stale, so it cannot bring back an ad after the
    // reset.
    ++loadNumber_;
    StopLoadTimer();
    DestroyAd();
}

void MobileAdsInterstitialAd::OnLoadTimedOut() {
    // For example, a load numbered 2 times out and the number becomes 3; an ad that arrives later
    // with 2 no longer matches and is destroyed.
    ++loadNumber_;
    failed_ = true;
}

void MobileAdsInterstitialAd::LoadAd() {
    if (!initializer_ || !initializer_->IsInitialized()) {
        loadLater_ = true;
        return;
    }
    requested_ = true;
    failed_ = false;
    const int number = ++loadNumber_;
    std::weak_ptr<bool> alive = alive_;
    StartLoadTimer();
    MobileAdsInterstitial::Load(
        UnitInfo().Id, AdManagerRequest(),
        [this, alive, number](std::shared_ptr<MobileAdsInterstitial> ad,
                              std::optional<MobileAdsInterstitial::Error> error) {
            // The token is checked before OnMain, which is itself a member of the adapter.
            if (alive.expired()) return;
            OnMain([this, number, ad, error] {
                if (number != loadNumber_) {
                    // The adapter never takes this ad into ad_, so DestroyAd could not reach it
                    // later.
                    if (ad) ad->Destroy();
                    return;
                }
                if (error || !ad) {
                    failed_ = true;
                    // An answer with neither an ad nor an error also counts as a failure, reported
                    // with code "0" and an empty message.
                    ReportLoadFailed(std::to_string(error ? error->code : 0), error ? error->message : "");
                    return;
                }
                StopLoadTimer();
                ad_ = ad;
                OnAdLoaded.Raise(*this);
                ad_->OnAdFullScreenContentOpened = [this] { OnMain([this] { OnAdOpening.Raise(*this); }); };
                ad_->OnAdFullScreenContentClosed = [this] { OnMain([this] { OnAdClosed.Raise(*this); }); };
                ad_->OnAdFullScreenContentFailed = [this](const std::string& message) {
                    OnMain([this, message] { ReportDisplayFailed(message); });
                };
            });
        });
}

void MobileAdsInterstitialAd::Show() {
    if (ad_) ad_->Show();
}

void MobileAdsInterstitialAd::Destroy() {
    StopLoadTimer();
    // An answer still on its way is now dropped by its number. The initializer is then used only
    // if the registry still hands out the same instance.
    ++loadNumber_;
    DestroyAd();
    if (initSubscription_ && initializer_ && ServiceInitializer::Instance<MobileAdsInitializer>() == initializer_)
        initializer_->InitializationComplete.Unsubscribe(initSubscription_);
    initSubscription_ = 0;
}

} // namespace Morvane::Service::Ads
