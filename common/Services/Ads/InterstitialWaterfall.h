#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Services/Ads/AdInfo.h"
#include "common/Services/Ads/IInterstitialAd.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::Ads {

// One ad object per ad unit across all ad points, made through the network
// adapters; every unit of an ad point loads at the same time, and a show takes
// the first loaded unit in the rule's order. Ad points that name the same unit
// share its ad. Forwards the ads' events. Main thread.
class InterstitialWaterfall {
public:
    // Makes the adapter of a network unit; none when it cannot.
    using AdFactory = std::function<std::shared_ptr<IInterstitialAd>(const AdUnitInfo&)>;

    // Without a factory the network adapters of this build are made.
    explicit InterstitialWaterfall(AdFactory factory = nullptr);
    ~InterstitialWaterfall();
    InterstitialWaterfall(const InterstitialWaterfall&) = delete;
    InterstitialWaterfall& operator=(const InterstitialWaterfall&) = delete;

    void CreateAds(const AdInfo& info);
    void Refresh(const AdInfo& info);
    void LoadAd(const AdInfo& info);
    bool IsAdLoaded(const AdInfo& info) const;
    bool IsAdPerforming(const AdInfo& info) const;
    std::optional<AdUnitInfo> FirstAdUnitInfo(const AdInfo& info) const;
    void Show(const AdInfo& info);
    void Show(const AdUnitInfo& unit);
    void Clear();

    std::size_t PoolSize() const { return pool_.size(); }
    std::shared_ptr<IInterstitialAd> GetAd(const AdUnitInfo& unit) const;

    Event<const std::string&, const AdUnitInfo&> OnAdCreationError; // (ad point id, unit info)
    InterstitialAdLoadFailedEvent OnAdFailedToLoad;
    InterstitialAdEvent OnAdLoaded;
    InterstitialAdEvent OnAdOpening;
    InterstitialAdEvent OnAdClosed;
    InterstitialAdEvent OnAdLeavingApplication;
    InterstitialAdEvent OnShowAd;

private:
    struct Pooled {
        std::shared_ptr<IInterstitialAd> ad;
        int failed = 0, loaded = 0, opening = 0, closed = 0, leaving = 0; // subscriptions
    };
    std::shared_ptr<IInterstitialAd> GetOrCreate(const std::string& adId, const AdUnitInfo& unit, bool& created);
    std::vector<std::shared_ptr<IInterstitialAd>> GetAds(const AdInfo& info) const;
    std::shared_ptr<IInterstitialAd> Loaded(const AdUnitInfo& unit) const;
    void ShowAd(IInterstitialAd& ad);

    struct UnitHash {
        std::size_t operator()(const AdUnitInfo& unit) const;
    };

    AdFactory factory_;
    std::vector<Pooled> pool_;
    // Each unit info's first ad in the pool: every show try asks for them.
    std::unordered_map<AdUnitInfo, std::size_t, UnitHash> index_;
};

} // namespace Morvane::Service::Ads
