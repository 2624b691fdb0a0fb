/*
 * Wraps one audience-network ad object, whose callbacks are moved to the main thread and raised as
 * the adapter's events. Create builds and wires that object, for the constructor and for Refresh
 * alike; Destroy disposes of it. Whether an ad is loaded is asked of the object itself, while the
 * flags only describe the request.
 */
#include "common/Services/Ads/SocialAudienceInterstitialAd.h"

#include "platform/Sdk/Ads/AudienceNetwork.h"

namespace Morvane::Service::Ads {

using Engine::Sdk::Ads::AudienceInterstitial;

SocialAudienceInterstitialAd::SocialAudienceInterstitialAd(AdUnitInfo info) : InterstitialAdBase(std::move(info)) {
    Create();
}

SocialAudienceInterstitialAd::~SocialAudienceInterstitialAd() { Destroy(); }

bool SocialAudienceInterstitialAd::IsLoaded() const { return ad_ && ad_->IsValid(); }

bool SocialAudienceInterstitialAd::IsPerforming() const { return ad_ && requested_ && !failed_ && !ad_->IsValid(); }

void SocialAudienceInterstitialAd::Create() {
    requested_ = false;
    failed_ = false;
    // The old object is disposed of and its load timer stopped before a new one takes its place.
    Destroy();
    ad_ = std::make_shared<AudienceInterstitial>(UnitInfo().Id);
    ad_->InterstitialAdDidLoad = [this] {
        OnMain([this] {
            StopLoadTimer();
            OnAdLoaded.Raise(*this);
        });
    };
    ad_->InterstitialAdDidFailWithError = [this](const std::string& error) {
        OnMain([this, error] {
            failed_ = true;
            // The SDK gives a single error text; it goes in the code's place and the message stays
            // empty.
            ReportLoadFailed(error, "");
        });
    };
    ad_->InterstitialAdDidClick = [this] { OnMain([this] { OnAdOpening.Raise(*this); }); };
    ad_->InterstitialAdDidClose = [this] { OnMain([this] { OnAdClosed.Raise(*this); }); };
    ad_->InterstitialAdActivityDestroyed = [this] { OnMain([this] { OnAdLeavingApplication.Raise(*this); }); };
}

void SocialAudienceInterstitialAd::OnLoadTimedOut() { failed_ = true; }

void SocialAudienceInterstitialAd::LoadAd() {
    // After Destroy there is no ad object, so loading does nothing until Refresh creates one.
    if (!ad_) return;
    requested_ = true;
    failed_ = false;
    StartLoadTimer();
    ad_->LoadAd();
}

void SocialAudienceInterstitialAd::Show() {
    if (ad_) ad_->Show();
}

void SocialAudienceInterstitialAd::Destroy() {
    // Stopped before the null check, so it happens even when no ad object is left.
    StopLoadTimer();
    if (!ad_) return;
    ad_->Dispose();
    ad_.reset();
}

} // namespace Morvane::Service::Ads
