/*
 * Provides an interstitial ad that does nothing on its own, and a factory that hands such ads to
 * the code under test while keeping them for the test. The code under test calls the interface,
 * which only counts calls and sets flags; the test then plays the network's part by raising the
 * events.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/Services/Ads/IInterstitialAd.h"

namespace TestSupport::Ads {

// An ad unit whose state a test drives: LoadAd requests, Finish answers.
class FakeInterstitialAd : public Morvane::Service::Ads::IInterstitialAd {
public:
    explicit FakeInterstitialAd(Morvane::Service::Ads::AdUnitInfo info) : info_(std::move(info)) {}
    const Morvane::Service::Ads::AdUnitInfo& UnitInfo() const override { return info_; }
    bool IsLoaded() const override { return loaded; }
    bool IsRequested() const override { return requested; }
    bool IsPerforming() const override { return requested && !loaded; }
    std::string ClassName() const override { return "FakeInterstitialAd"; }
    void Refresh() override {
        ++refreshes;
        loaded = false;
        requested = false;
    }
    void LoadAd() override {
        ++loads;
        requested = true;
    }
    void Show() override { ++shows; }
    void Destroy() override { ++destroys; }

    void FinishLoad() {
        requested = false;
        // The flags change before the event is raised, so a listener that asks for the state
        // already sees the ad as loaded.
        loaded = true;
        OnAdLoaded.Raise(*this);
    }
    void FailLoad(const std::string& reason) {
        requested = false;
        OnAdFailedToLoad.Raise(*this, reason, "message");
    }
    void Open() { OnAdOpening.Raise(*this); }
    void Close() { OnAdClosed.Raise(*this); }

    bool loaded = false, requested = false;
    int loads = 0, refreshes = 0, shows = 0, destroys = 0;

private:
    Morvane::Service::Ads::AdUnitInfo info_;
};

// Makes fakes and keeps them, newest last.
struct FakeAdFactory {
    std::shared_ptr<Morvane::Service::Ads::IInterstitialAd> operator()(const Morvane::Service::Ads::AdUnitInfo& info) {
        auto ad = std::make_shared<FakeInterstitialAd>(info);
        made->push_back(ad);
        return ad;
    }
    // The list is held by pointer, so copies of the factory share it, and a test can still see ads
    // made by a copy it gave away.
    std::shared_ptr<std::vector<std::shared_ptr<FakeInterstitialAd>>> made =
        std::make_shared<std::vector<std::shared_ptr<FakeInterstitialAd>>>();
};

} // namespace TestSupport::Ads
