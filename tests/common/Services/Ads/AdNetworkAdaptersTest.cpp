#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Ads/AdNetworks.h"
#include "common/Services/Ads/GameIdentifier.h"
#include "common/Services/Ads/MediationAdsInitializer.h"
#include "common/Services/Ads/MediationInterstitialAd.h"
#include "common/Services/Ads/MobileAdsInitializer.h"
#include "common/Services/Ads/MobileAdsInterstitialAd.h"
#include "common/Services/Ads/NetworkAdFactory.h"
#include "common/Services/Ads/SocialAudienceInterstitialAd.h"
#include "common/Services/Ads/VideoNetworkInterstitialAd.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Sdk/Ads/AppTracking.h"
#include "platform/Sdk/Ads/Mediation.h"
#include "platform/Sdk/Ads/MobileAds.h"
#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Sdk/Ads/VideoAds.h"
#include "platform/Time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"

namespace {

using namespace Morvane::Service::Ads;
namespace Sdk = Engine::Sdk::Ads;
using Morvane::ServiceInitializer;

// What an adapter told its listeners, in order.
struct Heard {
    // The callbacks capture this object's address, so a Heard must not be copied or moved, and its
    // ad must raise nothing once it is gone.
    explicit Heard(IInterstitialAd& ad) {
        ad.OnAdLoaded.Subscribe([this](IInterstitialAd&) { events.push_back("loaded"); });
        ad.OnAdFailedToLoad.Subscribe([this](IInterstitialAd&, const std::string& reason, const std::string&) {
            events.push_back("failed " + reason);
            failedAt.push_back(Engine::Time::realtimeSinceStartupAsDouble());
        });
        ad.OnAdOpening.Subscribe([this](IInterstitialAd&) { events.push_back("opening"); });
        ad.OnAdClosed.Subscribe([this](IInterstitialAd&) { events.push_back("closed"); });
        ad.OnAdLeavingApplication.Subscribe([this](IInterstitialAd&) { events.push_back("leaving"); });
    }
    // Failures are stored with their reason appended, as in "failed Timeout", so one comparison
    // checks kind, reason and order together.
    std::vector<std::string> events;
    // Times come from the player's clock, which lets a test measure how long the retries took.
    std::vector<double> failedAt;
};

class AdNetworkAdaptersTest : public TestSupport::NetFixture {
protected:
    AdNetworkAdaptersTest() {
        ResetSdks();
        // The call record goes into this test's own home folder, so Calls finds only what this
        // test caused.
        Sdk::StandIn::SetFilePath((home_.Path() / "ads.jsonl").string());
    }
    ~AdNetworkAdaptersTest() override { ResetSdks(); }
    static void ResetSdks() {
        Sdk::StandIn::ResetForTests();
        Sdk::MobileAds::ResetForTests();
        Sdk::ConsentInformation::ResetForTests();
        Sdk::Mediation::ResetForTests();
        Sdk::VideoAds::ResetForTests();
        Sdk::AppTracking::ResetForTests();
        AdNetworks::ResetForTests();
        // Withdraws the game id that one test sets; the first part of the video test relies on
        // there being none.
        GameIdentifier::SetForTests(std::nullopt);
    }
    // Made and registered at the first call, then the same instance is returned. A test that never
    // calls it runs with no such service registered, and the fixture keeps ownership of the
    // pointer.
    MobileAdsInitializer* Mobile() {
        if (!mobile_) {
            mobile_ = std::make_shared<MobileAdsInitializer>();
            ServiceInitializer::RegisterInstance(mobile_);
        }
        return mobile_.get();
    }
    MediationAdsInitializer* MediationInit() {
        if (!mediation_) {
            mediation_ = std::make_shared<MediationAdsInitializer>();
            ServiceInitializer::RegisterInstance(mediation_);
        }
        return mediation_.get();
    }
    // The recorded calls of one SDK, as "call unitId".
    std::vector<std::string> Calls(const std::string& sdk) {
        std::vector<std::string> out;
        std::ifstream in(Sdk::StandIn::filePath());
        // The record holds one JSON object per line, in the order the calls were made.
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            // Calls that concern the whole SDK have no unit, so their entries end in a space, as
            // in "initialize ". Expected values must keep that space.
            if (j["sdk"] == sdk) out.push_back(j["call"].get<std::string>() + " " + j.value("unitId", std::string()));
        }
        return out;
    }
    void Initialized(IAdsInitializer& init) {
        init.Initialize();
        // A failed ASSERT here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(FramesUntil([&] { return init.IsInitialized(); }));
    }

    std::shared_ptr<MobileAdsInitializer> mobile_;
    std::shared_ptr<MediationAdsInitializer> mediation_;
};

TEST_F(AdNetworkAdaptersTest, MobileAdsLoadsAskedBeforeTheSdkStartedRunOnceItHas) {
    // The initializer has to be registered but not started, so that the load below has something
    // to wait for.
    Mobile();
    MobileAdsInterstitialAd ad({"m1", AdUnitType::MOBILEADS});
    Heard heard(ad);
    ad.LoadAd();
    EXPECT_FALSE(ad.IsRequested()) << "deferred";
    Initialized(*Mobile());
    EXPECT_TRUE(Sdk::MobileAds::RaiseAdEventsOnMainThread());
    EXPECT_TRUE(ad.IsRequested());
    ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded(); }));
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded"}));
    ad.Show();
    EXPECT_EQ(Sdk::StandIn::Showing().value_or(""), "m1");
    Sdk::StandIn::CloseShown();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // The refresh gives up the shown ad, which appears in the record as "destroy m1".
    ad.Refresh();
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(ad.IsRequested());
    AdManagerInterstitialAd manager({"g1", AdUnitType::ADMANAGER});
    manager.LoadAd();
    // The Ad Manager unit goes through the same SDK, so its load is recorded here too. No frame
    // runs after that load, which is why g1 has no "loaded" entry.
    EXPECT_EQ(Calls("mobileAds"),
              (std::vector<std::string>{"consentUpdate ", "consentForm ", "raiseAdEventsOnMainThread ", "initialize ",
                                        "load m1", "loaded m1", "show m1", "closed m1", "destroy m1", "load g1"}));
}

TEST_F(AdNetworkAdaptersTest, MobileAdsFailuresCarryTheCodeAndADisplayFailureCloses) {
    Initialized(*Mobile());
    Sdk::UnitScript noFill;
    noFill.answer = Sdk::UnitScript::Answer::NoFill;
    // The code becomes the reason as plain digits, giving "failed 3".
    noFill.code = 3;
    Sdk::StandIn::Script("nf", noFill);
    Sdk::UnitScript badDisplay;
    badDisplay.failDisplay = true;
    badDisplay.sdkThread = true; // overruled: the SDK raises on the main thread
    Sdk::StandIn::Script("bd", badDisplay);
    MobileAdsInterstitialAd empty({"nf", AdUnitType::MOBILEADS}), broken({"bd", AdUnitType::MOBILEADS});
    Heard heardEmpty(empty), heardBroken(broken);
    empty.LoadAd();
    broken.LoadAd();
    // One unit loads and the other fails, so the wait has to cover both outcomes.
    ASSERT_TRUE(FramesUntil([&] { return broken.IsLoaded() && !heardEmpty.events.empty(); }));
    EXPECT_EQ(heardEmpty.events, (std::vector<std::string>{"failed 3"}));
    TestSupport::LogCapture log;
    // The display fails at once, so the listener gets "closed" with no "opening" before it.
    broken.Show();
    EXPECT_EQ(heardBroken.events, (std::vector<std::string>{"loaded", "closed"})) << "no close would trap the caller";
    EXPECT_EQ(log.CountStartingWith("MobileAdsInterstitialAd.Show: bd was not displayed"), 1u);
}

TEST_F(AdNetworkAdaptersTest, ALoadWithoutAnswerFailsAfterSixtySeconds) {
    Initialized(*Mobile());
    Sdk::UnitScript silent;
    silent.answer = Sdk::UnitScript::Answer::Never;
    Sdk::StandIn::Script("s", silent);
    MobileAdsInterstitialAd mobile({"s", AdUnitType::MOBILEADS});
    SocialAudienceInterstitialAd audience({"s", AdUnitType::SOCIALAUDIENCE});
    Heard heardMobile(mobile), heardAudience(audience);
    mobile.LoadAd();
    audience.LoadAd();
    EXPECT_TRUE(audience.IsPerforming());
    // Stops at 59 s, where nothing may be reported yet; the next step reaches 60.5 s and passes
    // the limit for both adapters.
    loop_->player().Step(59.0);
    EXPECT_TRUE(heardMobile.events.empty());
    loop_->player().Step(1.5);
    EXPECT_EQ(heardMobile.events, (std::vector<std::string>{"failed Timeout"}));
    EXPECT_EQ(heardAudience.events, (std::vector<std::string>{"failed Timeout"}));
    EXPECT_FALSE(audience.IsPerforming()) << "the quit is no longer held";
}

TEST_F(AdNetworkAdaptersTest, MediationRetriesFiveTimesOnThePlayersClockThenReportsOnceThenAtOnce) {
    // The alert must count as shown before the start, or the mediation SDK would not initialize
    // and the wait would fail.
    MediationInit()->SetPrivacyAlertShown(true);
    Initialized(*MediationInit());
    Sdk::UnitScript fails;
    fails.answer = Sdk::UnitScript::Answer::Error;
    // The failures arrive on the SDK's own thread, while the waits between retries must still
    // follow the player's clock.
    fails.sdkThread = true;
    Sdk::StandIn::Script("x", fails);
    MediationInterstitialAd ad({"x", AdUnitType::MEDIATION}), other({"y", AdUnitType::MEDIATION});
    Heard heard(ad), heardOther(other);
    ad.LoadAd();
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    // The 400 steps are only a bound that ends the loop if no failure is ever reported; the waits
    // need 62 ms.
    for (int i = 0; i < 400 && heard.events.empty(); ++i) loop_->player().Step(0.001);
    ASSERT_EQ(heard.events, (std::vector<std::string>{"failed Unspecified"}));
    // The first load and five retries all fail, so the count is 6, the same as the number of loads
    // recorded below.
    EXPECT_EQ(ad.RetryCount(), 6);
    // 2 + 4 + 8 + 16 + 32 ms of waits, stepped a millisecond at a time (plus a frame per answer).
    EXPECT_GE(heard.failedAt[0] - start, 0.062 - 1e-9);
    // The extra 15 ms leave room for the frames in which the six answers are delivered.
    EXPECT_LT(heard.failedAt[0] - start, 0.062 + 0.015);
    std::vector<std::string> loadsOfX;
    for (auto& c : Calls("mediation"))
        if (c == "load x") loadsOfX.push_back(c);
    EXPECT_EQ(loadsOfX.size(), 6u);
    EXPECT_TRUE(heardOther.events.empty()) << "another unit hears nothing of x";
    // The count is not started over after the report. Three steps of 1 ms are enough for the
    // second event, while a new round of retries would take 62 ms.
    ad.LoadAd();
    loop_->player().Steps(3, 0.001);
    EXPECT_EQ(heard.events.size(), 2u) << "the next failure is reported at once";
}

TEST_F(AdNetworkAdaptersTest, MediationEventsReachOnlyTheirUnit) {
    MediationInit()->SetPrivacyAlertShown(true);
    Initialized(*MediationInit());
    MediationInterstitialAd a({"a", AdUnitType::MEDIATION}), b({"b", AdUnitType::MEDIATION});
    Heard heardA(a), heardB(b);
    a.LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return a.IsLoaded(); }));
    a.Show();
    // The show and the click together give the listener a single "opening".
    Sdk::StandIn::ClickShown();
    Sdk::StandIn::CloseShown();
    EXPECT_EQ(heardA.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_TRUE(heardB.events.empty());
    EXPECT_FALSE(b.IsLoaded());
    // This differs from the Mobile Ads adapter, where a refresh clears both the loaded and the
    // requested flag.
    a.Refresh();
    EXPECT_TRUE(a.IsLoaded()) << "a mediation refresh keeps the loaded flag";
    EXPECT_TRUE(a.IsRequested());
}

TEST_F(AdNetworkAdaptersTest, AnAudienceAdOpensOnlyOnClick) {
    // No initializer is created in this test: the audience adapter loads without one.
    SocialAudienceInterstitialAd ad({"f", AdUnitType::SOCIALAUDIENCE});
    Heard heard(ad);
    ad.LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded(); }));
    ad.Show();
    Sdk::StandIn::CloseShown();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "closed"}));
    // One adapter serves several ads in turn: after the close, a refresh and a new load make it
    // ready to show again.
    ad.Refresh();
    ad.LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded(); }));
    ad.Show();
    Sdk::StandIn::ClickShown();
    Sdk::StandIn::CloseShown();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "closed", "loaded", "opening", "closed"}));
    EXPECT_EQ(Calls("audience")[0], "create f");
    const auto calls = Calls("audience");
    // Two ads were closed but only one was disposed, so a close does not dispose by itself; the
    // second ad is still held at this point.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "dispose f"), 1);
}

TEST_F(AdNetworkAdaptersTest, VideoAdsNeedTheGameIdAndReportNetworkErrorNames) {
    TestSupport::LogCapture log;
    VideoNetworkInterstitialAd none({"v", AdUnitType::VIDEONETWORK});
    // Without a game id the load is dropped with a log line: nothing is requested, and the adapter
    // does not claim a load is under way.
    none.LoadAd();
    EXPECT_FALSE(none.IsRequested());
    EXPECT_EQ(log.CountStartingWith("VideoNetworkInterstitialAd: no game id in this build"), 1u);
    GameIdentifier::SetForTests("1234567");
    Sdk::UnitScript noFill;
    noFill.answer = Sdk::UnitScript::Answer::NoFill;
    Sdk::StandIn::Script("nf", noFill);
    VideoNetworkInterstitialAd ad({"v", AdUnitType::VIDEONETWORK}), empty({"nf", AdUnitType::VIDEONETWORK});
    Heard heard(ad), heardEmpty(empty);
    ad.LoadAd();
    empty.LoadAd();
    ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded() && !heardEmpty.events.empty(); }));
    // The reason is the error's name here, while the Mobile Ads adapter passes on the number.
    EXPECT_EQ(heardEmpty.events, (std::vector<std::string>{"failed NO_FILL"}));
    ad.Show();
    Sdk::StandIn::CloseShown();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkAdaptersTest, ConsentRunsWhateverTheTrackingStatusAndItsOutcomesDecide) {
    struct Case {
        Sdk::ConsentInformation::Outcome outcome;
        bool success;
    };
    // Tracking is denied for all the cases, so a success shows that consent does not depend on it.
    Sdk::AppTracking::SetForTests(true, Sdk::AppTracking::Status::Denied, Sdk::AppTracking::Status::Denied);
    for (const Case& c : {Case{Sdk::ConsentInformation::Outcome::Allowed, true},
                          Case{Sdk::ConsentInformation::Outcome::UpdateError, false},
                          Case{Sdk::ConsentInformation::Outcome::FormError, false},
                          Case{Sdk::ConsentInformation::Outcome::NotAllowed, false}}) {
        // The SDK and the consent state outlive an initializer, so both are reset for each case;
        // otherwise the SDK started by the first case would still count as initialized in the
        // next.
        Sdk::MobileAds::ResetForTests();
        Sdk::ConsentInformation::ResetForTests();
        Sdk::ConsentInformation::SetOutcome(c.outcome);
        MobileAdsInitializer init;
        std::vector<bool> results;
        init.InitializationComplete.Subscribe([&](IAdsInitializer&, bool ok, bool) { results.push_back(ok); });
        init.Initialize();
        ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
        // Comparing the whole list also proves that completion is raised just once for each
        // outcome.
        EXPECT_EQ(results, (std::vector<bool>{c.success})) << static_cast<int>(c.outcome);
        // Any outcome other than Allowed must leave the SDK unstarted, not merely report a
        // failure.
        EXPECT_EQ(Sdk::MobileAds::IsInitialized(), c.success);
    }
}

TEST_F(AdNetworkAdaptersTest, StartAdNetworksRunsOnceAfterTheTrackingPromptInOrder) {
    // The status begins undetermined and becomes authorized once the prompt is answered, so the
    // start has a prompt to wait for.
    Sdk::AppTracking::SetForTests(true, Sdk::AppTracking::Status::NotDetermined, Sdk::AppTracking::Status::Authorized);
    Mobile()->SetAvailable();
    MediationInit()->SetAvailable();
    MediationInit()->SetPrivacyAlertShown(true);
    std::vector<std::string> done;
    // The casts give both pointers one type; without them the braced list has no single element
    // type and the loop does not compile.
    for (IAdsInitializer* i : {static_cast<IAdsInitializer*>(Mobile()), static_cast<IAdsInitializer*>(MediationInit())})
        i->InitializationComplete.Subscribe([&](IAdsInitializer& who, bool, bool) { done.push_back(who.ClassName()); });
    AdNetworks::StartAdNetworks();
    AdNetworks::StartAdNetworks();
    EXPECT_FALSE(Sdk::MobileAds::IsInitialized()) << "the prompt answers first";
    ASSERT_TRUE(FramesUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::string>{"MobileAdsInitializer", "MediationAdsInitializer"}));
    EXPECT_EQ(Sdk::AppTracking::RequestCount(), 1);
    // A few more frames give a second start, if the repeated call had caused one, the chance to
    // appear in the record before the count.
    Frames(3);
    EXPECT_EQ(Calls("mobileAds")[0], "consentUpdate ");
    const auto calls = Calls("mediation");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "initialize "), 1);
}

TEST_F(AdNetworkAdaptersTest, TheMediationSdkWaitsForThePrivacyAlertOfferedAfterTwoLaunches) {
    auto* init = MediationInit();
    init->SetAvailable();
    MediationInterstitialAd ad({"a", AdUnitType::MEDIATION});
    // Asked before the SDK can start, so the request has to survive until the alert has been
    // offered.
    ad.LoadAd();
    AdNetworks::StartAdNetworks();
    Frames(3);
    EXPECT_FALSE(init->IsInitialized()) << "never before the alert";
    // Two launches are not enough and the offer is refused; the third is the first at which it is
    // accepted.
    EXPECT_FALSE(AdNetworks::OfferMediationPrivacyAlert(2));
    std::vector<bool> alerts;
    init->InitializationComplete.Subscribe([&](IAdsInitializer&, bool, bool alert) { alerts.push_back(alert); });
    EXPECT_TRUE(AdNetworks::OfferMediationPrivacyAlert(3));
    ASSERT_TRUE(FramesUntil([&] { return ad.IsLoaded(); })) << "the deferred load runs after the start";
    // The last argument of the completion event tells that this start came with the alert.
    EXPECT_EQ(alerts, (std::vector<bool>{true}));
    // The flag is kept in the player preferences, and the offer below is refused even with a
    // higher launch count.
    EXPECT_TRUE(Morvane::PlayerPrefsEx::GetBool(MediationAdsInitializer::kAlertShownKey));
    EXPECT_FALSE(AdNetworks::OfferMediationPrivacyAlert(5)) << "shown once";
}

TEST_F(AdNetworkAdaptersTest, TheFactoryMakesTheFourNetworksAdapters) {
    EXPECT_EQ(NetworkAdFactory::Create({"a", AdUnitType::MOBILEADS})->ClassName(), "MobileAdsInterstitialAd");
    EXPECT_EQ(NetworkAdFactory::Create({"a", AdUnitType::VIDEONETWORK})->ClassName(), "VideoNetworkInterstitialAd");
    EXPECT_EQ(NetworkAdFactory::Create({"a", AdUnitType::SOCIALAUDIENCE})->ClassName(), "SocialAudienceInterstitialAd");
    EXPECT_EQ(NetworkAdFactory::Create({"a", AdUnitType::MEDIATION})->ClassName(), "MediationInterstitialAd");
    // No adapter is made for this type, although AdManagerInterstitialAd exists, so callers must
    // be ready for a null pointer.
    EXPECT_EQ(NetworkAdFactory::Create({"a", AdUnitType::ADMANAGER}), nullptr);
}

} // namespace
