#pragma once
#include <string>

#include "common/Services/Ads/AdUnitInfo.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::Ads {

class IInterstitialAd;
using InterstitialAdEvent = Event<IInterstitialAd&>;
// (ad, reason, message)
using InterstitialAdLoadFailedEvent = Event<IInterstitialAd&, const std::string&, const std::string&>;

// One interstitial ad unit of one network, behind the adapter of that
// network's SDK. Its events arrive on the main thread.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    InterstitialAdLoadFailedEvent OnAdFailedToLoad;
    InterstitialAdEvent OnAdLoaded;
    InterstitialAdEvent OnAdOpening;
    InterstitialAdEvent OnAdClosed;
    InterstitialAdEvent OnAdLeavingApplication;

    virtual const AdUnitInfo& UnitInfo() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsRequested() const = 0;
    bool IsNeedRefresh() const { return needRefresh_; }
    void SetNeedRefresh(bool value) { needRefresh_ = value; }
    // A load is under way; it holds the app's quit.
    virtual bool IsPerforming() const = 0;
    // The adapter's class name, for the crash log.
    virtual std::string ClassName() const = 0;

    virtual void Refresh() = 0;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

private:
    bool needRefresh_ = false;
};

} // namespace Morvane::Service::Ads
