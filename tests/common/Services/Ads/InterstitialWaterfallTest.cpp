/*
 * Checks which ad a waterfall of units loads, shows, refreshes and drops, with fake ads whose
 * loads the tests finish or fail by hand. The fixture writes the waterfall's events into one list
 * of short strings, so a test can compare both the events and their order. Request prepares an ad
 * point the way the controller does, and Ad then finds the fake now in the pool, so the test can
 * drive it and read its counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Services/Ads/InterstitialWaterfall.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Services/Ads/FakeInterstitialAd.h"

namespace {

using namespace Morvane::Service::Ads;
using TestSupport::Ads::FakeAdFactory;
using TestSupport::Ads::FakeInterstitialAd;

AdUnit Unit(const std::string& id, AdUnitType type = AdUnitType::MOBILEADS) { return AdUnit{{id, type}, id, false}; }

class InterstitialWaterfallTest : public ::testing::Test {
protected:
    InterstitialWaterfallTest() : waterfall_(factory_) {
        // The handlers are subscribed in the constructor's body, when events_ already exists. A
        // failed load of unit a with reason 3 becomes "failed a 3"; the last argument of that
        // event is dropped.
        waterfall_.OnShowAd.Subscribe([this](IInterstitialAd& ad) { events_.push_back("show " + ad.UnitInfo().Id); });
        waterfall_.OnAdLoaded.Subscribe(
            [this](IInterstitialAd& ad) { events_.push_back("loaded " + ad.UnitInfo().Id); });
        waterfall_.OnAdFailedToLoad.Subscribe(
            [this](IInterstitialAd& ad, const std::string& reason, const std::string&) {
                events_.push_back("failed " + ad.UnitInfo().Id + " " + reason);
            });
        waterfall_.OnAdCreationError.Subscribe([this](const std::string& adId, const AdUnitInfo& unit) {
            events_.push_back("error " + adId + " " + unit.Id);
        });
    }
    // The controller's request: create, refresh, load.
    void Request(const AdInfo& info) {
        waterfall_.CreateAds(info);
        waterfall_.Refresh(info);
        waterfall_.LoadAd(info);
    }
    // After Clear the factory's list still holds the destroyed ads, so an id alone could match an
    // old one. Comparing with the pool's own pointer picks the ad in use. An unpooled id throws,
    // which fails the test at that point instead of handing back a null reference.
    FakeInterstitialAd& Ad(const std::string& id) {
        for (auto& ad : *factory_.made)
            if (ad->UnitInfo().Id == id && waterfall_.GetAd(ad->UnitInfo()) == ad) return *ad;
        throw std::runtime_error("no pooled ad " + id);
    }

    // Declared before the waterfall, which is constructed from it and destroyed before it.
    FakeAdFactory factory_;
    InterstitialWaterfall waterfall_;
    std::vector<std::string> events_;
};

TEST_F(InterstitialWaterfallTest, ShowsTheFirstLoadedUnitInRuleOrderWhicheverLoadedFirst) {
    AdInfo main{"Main", {Unit("a"), Unit("b", AdUnitType::MEDIATION), Unit("c")}};
    Request(main);
    EXPECT_EQ(waterfall_.PoolSize(), 3u);
    for (const char* id : {"a", "b", "c"}) EXPECT_EQ(Ad(id).loads, 1) << "every unit loads at once: " << id;
    // The loads have been requested and none has ended yet; that is enough for the ad point to
    // count as performing.
    EXPECT_TRUE(waterfall_.IsAdPerforming(main));
    // Unit c finishes before b, and a does not finish at all. Picking b therefore proves two
    // things: an unloaded unit ahead is passed over, and the order of loading does not matter.
    Ad("c").FinishLoad();
    Ad("b").FinishLoad();
    EXPECT_EQ(waterfall_.FirstAdUnitInfo(main)->Id, "b");
    waterfall_.Show(main);
    EXPECT_EQ(Ad("b").shows, 1);
    EXPECT_EQ(Ad("c").shows, 0);
    EXPECT_TRUE(Ad("b").IsNeedRefresh());
    EXPECT_EQ(events_, (std::vector<std::string>{"loaded c", "loaded b", "show b"}));

    // A show of one unit takes only that one, and only when it is loaded.
    waterfall_.Show(AdUnitInfo{"a", AdUnitType::MOBILEADS});
    EXPECT_EQ(Ad("a").shows, 0);
    waterfall_.Show(AdUnitInfo{"c", AdUnitType::MOBILEADS});
    EXPECT_EQ(Ad("c").shows, 1);
    waterfall_.Show(AdUnitInfo{"c", AdUnitType::VIDEONETWORK});
    EXPECT_EQ(Ad("c").shows, 1) << "the type is part of a unit's identity";
}

TEST_F(InterstitialWaterfallTest, AdPointsNamingOneUnitShareItsAdUntilTheRefreshAndReload) {
    AdInfo main{"Main", {Unit("shared")}};
    AdInfo info{"Info", {Unit("own"), Unit("shared")}};
    Request(main);
    Request(info);
    // The two rules name three units between them, but "shared" is one entry in the pool, which
    // leaves two ads.
    EXPECT_EQ(waterfall_.PoolSize(), 2u);
    EXPECT_EQ(Ad("shared").loads, 1) << "requested already: no second load";
    Ad("shared").FinishLoad();
    EXPECT_TRUE(waterfall_.IsAdLoaded(info));
    waterfall_.Show(main);
    // The ad was shown through Main, yet this request for Info refreshes it, because the mark
    // belongs to the ad and not to the ad point. Its load count goes from 1 to 2, and it counts as
    // not loaded until that second load ends.
    Request(info);
    EXPECT_EQ(Ad("shared").refreshes, 1);
    EXPECT_EQ(Ad("shared").loads, 2);
    EXPECT_FALSE(waterfall_.IsAdLoaded(info));
    Request(info);
    EXPECT_EQ(Ad("shared").loads, 2) << "no second load while requested";
    EXPECT_EQ(waterfall_.PoolSize(), 2u);
}

// A failed ad stays in the pool, marked for refresh. Its load count is 1 after the failure, is
// still 1 after a bare LoadAd, and becomes 2 only when Refresh has run before LoadAd.
TEST_F(InterstitialWaterfallTest, AFailedLoadIsPassedOnAndReloadsAtTheNextRequest) {
    AdInfo main{"Main", {Unit("a")}};
    Request(main);
    Ad("a").FailLoad("3");
    EXPECT_EQ(events_.back(), "failed a 3");
    EXPECT_TRUE(Ad("a").IsNeedRefresh());
    waterfall_.LoadAd(main);
    EXPECT_EQ(Ad("a").loads, 1) << "a unit marked for refresh does not load before its refresh";
    Request(main);
    EXPECT_EQ(Ad("a").refreshes, 1);
    EXPECT_EQ(Ad("a").loads, 2);
}

TEST_F(InterstitialWaterfallTest, UnitsWithoutAdapterWarnAndRaiseACreationErrorAtEveryRequest) {
    TestSupport::LogCapture log;
    // The last unit carries a number for which the waterfall has no ad, so its log line gives the
    // number where the lines for m and p give a type name.
    AdInfo main{"Main",
                {Unit("m", AdUnitType::ADMANAGER), Unit("p", AdUnitType::PHONEMAKER), Unit("a"),
                 Unit("x", static_cast<AdUnitType>(9))}};
    Request(main);
    // A unit without an ad is tried again at the second request, so each line and event is counted
    // twice, while a keeps its one ad and its one load.
    Request(main);
    EXPECT_EQ(waterfall_.PoolSize(), 1u);
    EXPECT_EQ(Ad("a").loads, 1) << "the other units go on";
    EXPECT_EQ(
        log.CountStartingWith("Ad type \"ADMANAGER\" is present in config but its ads are not enabled in project"), 2u);
    EXPECT_EQ(log.CountStartingWith("Ad type \"PHONEMAKER\""), 2u);
    EXPECT_EQ(log.CountStartingWith("Unsupported ad type: 9"), 2u);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "error Main m"), 2);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "error Main x"), 2);
}

TEST_F(InterstitialWaterfallTest, ClearDestroysEveryAdAndTheNextRequestsFillThePoolAgain) {
    AdInfo main{"Main", {Unit("a"), Unit("b")}};
    Request(main);
    Ad("a").FinishLoad();
    // Taken before Clear, since Ad finds pooled ads only and this one is still needed after the
    // pool has dropped it.
    auto old = factory_.made->front();
    waterfall_.Clear();
    EXPECT_EQ(old->destroys, 1);
    EXPECT_EQ(waterfall_.PoolSize(), 0u);
    EXPECT_FALSE(waterfall_.IsAdLoaded(main));
    EXPECT_FALSE(waterfall_.FirstAdUnitInfo(main).has_value());
    events_.clear();
    old->FinishLoad();
    EXPECT_TRUE(events_.empty()) << "a destroyed ad's events are no longer forwarded";
    Request(main);
    EXPECT_EQ(waterfall_.PoolSize(), 2u);
    // Two ads come from the first filling and two from the second: the pool makes new ones and
    // does not take the destroyed ones back.
    EXPECT_EQ(factory_.made->size(), 4u);
}

} // namespace
