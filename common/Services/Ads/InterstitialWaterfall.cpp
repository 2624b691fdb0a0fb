/*
 * Pools ad objects by unit and takes an ad point's units through creation, refresh, load and show.
 * CreateAds fills the pool and subscribes to each new ad, whose events are then raised again as
 * the waterfall's own. A failed load or a show flags the ad for refresh; Refresh has to run before
 * LoadAd, which passes over flagged ads. The index holds positions in the pool, so the two are
 * filled and emptied together.
 */
#include "common/Services/Ads/InterstitialWaterfall.h"

#include "common/Services/Ads/NetworkAdFactory.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Ads {

InterstitialWaterfall::InterstitialWaterfall(AdFactory factory)
    : factory_(factory ? std::move(factory) : AdFactory(NetworkAdFactory::Create)) {}

InterstitialWaterfall::~InterstitialWaterfall() { Clear(); }

std::size_t InterstitialWaterfall::UnitHash::operator()(const AdUnitInfo& unit) const {
    // The type is mixed in so that one id used under two types hashes to two values; the map still
    // compares whole units when hashes meet.
    return std::hash<std::string>()(unit.Id) * 31u + static_cast<std::size_t>(unit.Type);
}

std::shared_ptr<IInterstitialAd> InterstitialWaterfall::GetAd(const AdUnitInfo& unit) const {
    auto it = index_.find(unit);
    return it == index_.end() ? nullptr : pool_[it->second].ad;
}

std::shared_ptr<IInterstitialAd> InterstitialWaterfall::GetOrCreate(const std::string& adId, const AdUnitInfo& unit,
                                                                    bool& created) {
    // Stays false both for a pooled ad and for a failed creation, the two cases in which CreateAds
    // has nothing to subscribe to.
    created = false;
    if (auto pooled = GetAd(unit)) return pooled;
    std::shared_ptr<IInterstitialAd> ad;
    switch (unit.Type) {
    case AdUnitType::MOBILEADS:
    case AdUnitType::VIDEONETWORK:
    case AdUnitType::SOCIALAUDIENCE:
    case AdUnitType::MEDIATION: ad = factory_(unit); break;
    case AdUnitType::PHONEMAKER:
    case AdUnitType::ADMANAGER:
        Engine::Debug::LogWarning("Ad type \"" + AdUnitTypeName(unit.Type) +
                                  "\" is present in config but its ads are not enabled in project");
        break;
    default: Engine::Debug::LogWarning("Unsupported ad type: " + AdUnitTypeName(unit.Type)); break;
    }
    if (!ad) {
        // The failure is not remembered: the next CreateAds with this unit tries again and, if
        // that fails too, raises this again.
        OnAdCreationError.Raise(adId, unit);
        return nullptr;
    }
    created = true;
    return ad;
}

void InterstitialWaterfall::CreateAds(const AdInfo& info) {
    for (const auto& unit : info.AdUnits) {
        bool created = false;
        auto ad = GetOrCreate(info.AdID, unit.UnitInfo, created);
        if (!created) continue;
        Pooled p;
        p.ad = ad;
        p.failed = ad->OnAdFailedToLoad.Subscribe(
            [this](IInterstitialAd& a, const std::string& reason, const std::string& message) {
                // Flagged before the event, so a listener that requests the ad point at once
                // already gets this ad refreshed.
                a.SetNeedRefresh(true);
                OnAdFailedToLoad.Raise(a, reason, message);
            });
        p.loaded = ad->OnAdLoaded.Subscribe([this](IInterstitialAd& a) { OnAdLoaded.Raise(a); });
        p.opening = ad->OnAdOpening.Subscribe([this](IInterstitialAd& a) { OnAdOpening.Raise(a); });
        p.closed = ad->OnAdClosed.Subscribe([this](IInterstitialAd& a) { OnAdClosed.Raise(a); });
        p.leaving =
            ad->OnAdLeavingApplication.Subscribe([this](IInterstitialAd& a) { OnAdLeavingApplication.Raise(a); });
        // The size before the push is the new ad's position, 0 for the first one. Positions,
        // unlike pointers, stay right when the vector grows and moves its elements.
        index_.emplace(ad->UnitInfo(), pool_.size());
        pool_.push_back(std::move(p));
    }
}

std::vector<std::shared_ptr<IInterstitialAd>> InterstitialWaterfall::GetAds(const AdInfo& info) const {
    // Shared pointers are copied out, so a callback that clears the pool during a caller's loop
    // cannot free the ads being walked. Units without an ad are left out.
    std::vector<std::shared_ptr<IInterstitialAd>> ads;
    for (const auto& unit : info.AdUnits)
        if (auto ad = GetAd(unit.UnitInfo)) ads.push_back(std::move(ad));
    return ads;
}

void InterstitialWaterfall::Refresh(const AdInfo& info) {
    for (auto& ad : GetAds(info)) {
        if (!ad->IsNeedRefresh()) continue;
        ad->SetNeedRefresh(false);
        ad->Refresh();
    }
}

void InterstitialWaterfall::LoadAd(const AdInfo& info) {
    for (auto& ad : GetAds(info))
        if (!ad->IsNeedRefresh() && !ad->IsLoaded() && !ad->IsRequested()) ad->LoadAd();
}

bool InterstitialWaterfall::IsAdLoaded(const AdInfo& info) const {
    for (auto& ad : GetAds(info))
        if (ad->IsLoaded()) return true;
    return false;
}

bool InterstitialWaterfall::IsAdPerforming(const AdInfo& info) const {
    for (auto& ad : GetAds(info))
        if (ad->IsPerforming()) return true;
    return false;
}

std::shared_ptr<IInterstitialAd> InterstitialWaterfall::Loaded(const AdUnitInfo& unit) const {
    for (const auto& p : pool_)
        if (p.ad->UnitInfo() == unit && p.ad->IsLoaded()) return p.ad;
    return nullptr;
}

std::optional<AdUnitInfo> InterstitialWaterfall::FirstAdUnitInfo(const AdInfo& info) const {
    for (const auto& unit : info.AdUnits)
        if (Loaded(unit.UnitInfo)) return unit.UnitInfo;
    return std::nullopt;
}

void InterstitialWaterfall::ShowAd(IInterstitialAd& ad) {
    // Raised first, so that listeners hear of the show before any opening or close that Show
    // itself brings about.
    OnShowAd.Raise(ad);
    ad.Show();
    ad.SetNeedRefresh(true);
}

void InterstitialWaterfall::Show(const AdInfo& info) {
    // With units A, B and C of which B and C are loaded, B is shown and C stays loaded for a later
    // try.
    for (const auto& unit : info.AdUnits) {
        if (auto ad = Loaded(unit.UnitInfo)) {
            ShowAd(*ad);
            return;
        }
    }
}

void InterstitialWaterfall::Show(const AdUnitInfo& unit) {
    if (auto ad = Loaded(unit)) ShowAd(*ad);
}

void InterstitialWaterfall::Clear() {
    // The pool is moved out first: a callback during Destroy finds the waterfall empty while the
    // local vector keeps the ads alive. Each ad is unsubscribed before its Destroy, so events of
    // the teardown are not forwarded.
    auto pool = std::move(pool_);
    pool_.clear();
    index_.clear();
    for (auto& p : pool) {
        p.ad->OnAdFailedToLoad.Unsubscribe(p.failed);
        p.ad->OnAdLoaded.Unsubscribe(p.loaded);
        p.ad->OnAdOpening.Unsubscribe(p.opening);
        p.ad->OnAdClosed.Unsubscribe(p.closed);
        p.ad->OnAdLeavingApplication.Unsubscribe(p.leaving);
        p.ad->Destroy();
    }
}

} // namespace Morvane::Service::Ads
