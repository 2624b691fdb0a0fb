/*
 * Plays an interstitial whose load and show outcomes come from the unit's script in StandIn.
 * LoadAd marks the ad valid once a fill arrives, Show spends that validity, and Dispose ends both.
 * Pending events hold the ad weakly, so the ad must be owned by a shared_ptr; otherwise the lock
 * fails and no event is raised.
 */
#include "platform/Sdk/Ads/AudienceNetwork.h"

#include "platform/Sdk/Ads/StandInAds.h"

namespace Engine::Sdk::Ads {
namespace {
constexpr const char* kSdk = "audience";
} // namespace

AudienceInterstitial::AudienceInterstitial(std::string unitId) : unitId_(std::move(unitId)) {
    StandIn::Record(kSdk, "create", {{"unitId", unitId_}});
}

void AudienceInterstitial::LoadAd() {
    if (disposed_) return;
    StandIn::Record(kSdk, "load", {{"unitId", unitId_}});
    const UnitScript script = StandIn::ScriptFor(unitId_);
    std::weak_ptr<AudienceInterstitial> weak = weak_from_this();
    StandIn::Answer(script, [weak, script] {
        auto self = weak.lock();
        // The ad may have been released or disposed between the load and its answer; then neither
        // an event nor a record follows.
        if (!self || self->disposed_) return;
        if (script.answer == UnitScript::Answer::Fill) {
            // Set before the event, so a handler can call Show directly.
            self->valid_ = true;
            StandIn::Record(kSdk, "loaded", {{"unitId", self->unitId_}});
            if (self->InterstitialAdDidLoad) self->InterstitialAdDidLoad();
        } else {
            StandIn::Record(kSdk, "loadFailed", {{"unitId", self->unitId_}});
            if (self->InterstitialAdDidFailWithError) self->InterstitialAdDidFailWithError(script.message);
        }
    });
}

void AudienceInterstitial::Show() {
    if (!IsValid()) return;
    // One load pays for one show, even if the display then fails.
    valid_ = false;
    std::weak_ptr<AudienceInterstitial> weak = weak_from_this();
    ShowCallbacks callbacks;
    callbacks.clicked = [weak] {
        if (auto self = weak.lock(); self && self->InterstitialAdDidClick) self->InterstitialAdDidClick();
    };
    callbacks.closed = [weak] {
        if (auto self = weak.lock(); self && self->InterstitialAdDidClose) self->InterstitialAdDidClose();
    };
    // The network tells nothing of a display it could not make: the ad only closes.
    callbacks.displayFailed = [weak](const std::string&) {
        if (auto self = weak.lock(); self && self->InterstitialAdDidClose) self->InterstitialAdDidClose();
    };
    StandIn::Show(kSdk, unitId_, std::move(callbacks));
}

void AudienceInterstitial::Dispose() {
    // A repeated call leaves no second dispose record.
    if (disposed_) return;
    disposed_ = true;
    StandIn::Record(kSdk, "dispose", {{"unitId", unitId_}});
}

} // namespace Engine::Sdk::Ads
