/*
 * Drives the controller from reading its rules to pacing, showing, closing and reloading, with
 * fake ads and recorded analytics in place of real networks. Make stores the rules and builds the
 * controller; later changes go into remote_.values and are announced by Fetch. The random draw and
 * the clocks are in the test's hands, so each refusal can be brought about on purpose. The
 * locator, the random source, the SDK level and the quit checks are shared by the whole process,
 * so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/AndroidPermissions.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Services/Ads/InterstitialsController.h"
#include "common/Services/Ads/MediationAdsInitializer.h"
#include "common/Services/Ads/MobileAdsInitializer.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/common/Services/Ads/FakeInterstitialAd.h"
#include "tests/common/Services/Ads/FakeRemoteConfig.h"

namespace {

using namespace Morvane::Service::Ads;
using nlohmann::json;
using TestSupport::Ads::FakeAdFactory;
using TestSupport::Ads::FakeInterstitialAd;
using TestSupport::Ads::FakeRemoteConfig;
using Settings = InterstitialsController::Settings;

// Has no behaviour of its own; it is the component handed to the settings in the test where the
// show waits over several frames.
struct Host : Engine::Component {};

// Gives a unit in the form the rules use, with its type and value only. Tests that need unitID or
// usePanel write the object out.
json Unit(const std::string& value, const std::string& type = "MOBILEADS") {
    return {{"type", type}, {"value", value}};
}

class InterstitialsControllerTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        TestSupport::NetFixture::SetUp();
        Morvane::ApplicationExtensions::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
        Morvane::Initializer::RemoteConfigLocator::Reset();
        // The fixture owns remote_ as a plain member, so the shared pointer gets a deleter that
        // does nothing. With the default one, the last pointer to go would delete an object that
        // was never allocated with new.
        Morvane::Initializer::RemoteConfigLocator::SetCreator(
            [this] { return std::shared_ptr<Morvane::Initializer::IRemoteConfig>(&remote_, [](auto*) {}); });
        // Counting the draws lets a test prove that a decision was made without one, which the
        // returned value alone could not show.
        AdCenter::SetRandomSource([this] {
            ++draws_;
            return draw_;
        });
    }
    void TearDown() override {
        // The controller goes first, while the remote configuration it has subscribed to and the
        // services it reports to are still in place.
        controller_.reset();
        // The random source holds a pointer to this fixture, so it must not stay behind for the
        // next test.
        AdCenter::SetRandomSource(nullptr);
        Morvane::Initializer::RemoteConfigLocator::Reset();
        Morvane::ApplicationExtensions::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
        TestSupport::NetFixture::TearDown();
    }
    // The rules have to be stored before the controller is built, because it reads them during
    // construction when ads are supported. On a second call in one test the new controller is
    // built before the assignment destroys the old one, so both exist for a moment.
    InterstitialsController& Make(const json& rules, Settings settings = Settings([] { return true; })) {
        remote_.values[AdCenter::kRulesKey] = rules;
        controller_ = std::make_unique<InterstitialsController>(std::move(settings), factory_);
        return *controller_;
    }
    // The factory keeps the ads of earlier pools too, so a match by id counts only when the
    // controller's waterfall holds that very ad.
    FakeInterstitialAd& Ad(const std::string& id) {
        for (auto& ad : *factory_.made)
            if (ad->UnitInfo().Id == id && controller_->Waterfall().GetAd(ad->UnitInfo()) == ad) return *ad;
        throw std::runtime_error("no pooled ad " + id);
    }
    std::vector<std::string> Actions(const std::string& category) {
        std::vector<std::string> out;
        for (auto& e : analytics_->Named(category)) out.push_back(e.action);
        return out;
    }
    // Each match overwrites the one before, so the latest event wins. The reference points into
    // the recorder's list and must not be used after that list is cleared. An absent event throws,
    // which fails the test with the names that were looked for.
    const TestSupport::AnalyticsRecorder::Event& Last(const std::string& category, const std::string& action) {
        const TestSupport::AnalyticsRecorder::Event* found = nullptr;
        for (auto& e : analytics_->events)
            if (e.category == category && e.action == action) found = &e;
        if (!found) throw std::runtime_error("no event " + category + "/" + action);
        return *found;
    }

    FakeRemoteConfig remote_;
    FakeAdFactory factory_;
    std::unique_ptr<InterstitialsController> controller_;
    float draw_ = 0.5f;
    int draws_ = 0;
};

TEST_F(InterstitialsControllerTest, LoadInfosSkipsFaultyUnitsAndRulesAndReportsTheErrors) {
    TestSupport::LogCapture log;
    // The level decides about the unit whose unitID is Main_PhoneMaker: it is left out at 26 and
    // kept at 25, as the end of the test shows.
    Engine::Android::StandInSettings::SetSdkInt(26);
    // Of Main's eight units three survive: m1, mgr and the one whose value is the number 7. Left
    // out are the bare 5, the unit without a type, the unknown BANNER, the unit without a value
    // and the one named Main_PhoneMaker.
    auto& c = Make(json::array({
        {{"adID", "Main"},
         {"adUnits", json::array({Unit("m1", "mediation"),
                                  5,
                                  {{"value", "typeless"}},
                                  Unit("u", "BANNER"),
                                  {{"type", "MOBILEADS"}},
                                  Unit("mgr", "ADMANAGER"),
                                  {{"type", "VIDEONETWORK"}, {"value", "pm"}, {"unitID", "Main_PhoneMaker"}},
                                  {{"type", "MOBILEADS"}, {"value", 7}, {"unitID", "n"}, {"usePanel", true}}})}},
        {{"adID", ""}, {"adUnits", json::array({Unit("e")})}},
        {{"adUnits", json::array()}},
        {{"adID", "NoUnits"}},
        {{"adID", "Info"}, {"adUnits", json::array({Unit("i1")})}},
        {{"adID", "Info"}, {"adUnits", json::array()}},
        {{"adID", "Late"}, {"adUnits", json::array({Unit("l")})}},
    }));
    ASSERT_EQ(c.AdInfos().size(), 2u) << "the rules before the repeated id load";
    const auto& main = c.AdInfos().at("Main");
    ASSERT_EQ(main.AdUnits.size(), 3u);
    // The rule spells this type in lower case, and it is still read as MEDIATION.
    EXPECT_EQ(main.AdUnits[0].UnitInfo, (AdUnitInfo{"m1", AdUnitType::MEDIATION}));
    EXPECT_EQ(main.AdUnits[1].UnitInfo, (AdUnitInfo{"mgr", AdUnitType::ADMANAGER}));
    EXPECT_EQ(main.AdUnits[2].UnitInfo.Id, "") << "a value that is no text gives no id";
    EXPECT_TRUE(main.AdUnits[2].UsePanel);
    EXPECT_EQ(main.AdUnits[2].Name, "n");
    // Nothing is wrong with the rule for Late itself. It stands after the repeated Info, which
    // ended the reading, while the first Info was kept.
    EXPECT_EQ(c.AdInfos().count("Late"), 0u);
    for (const char* line : {"No Ad ID set", "Ad NoUnits has no adUnits tag", "Main: ad unit has no type",
                             "Unknown ad type: BANNER", "Main: ad unit has no id"})
        EXPECT_EQ(log.CountStartingWith(line), 1u) << line;
    // The repeated id does not throw out of the constructor: it ends up as an analytics event that
    // carries the error's text.
    EXPECT_EQ(Last("Ad", "Error").Get("Info"),
              "Exception: An item with the same key has already been added. Key: Info");
    // The unit mgr passes the reading of the rules and fails later, when its ad is to be made. The
    // event names the unit in Id and the ad point in AdditionalId.
    EXPECT_EQ(Last("AdsWaterfall", "Error").Get("Id"), "mgr");
    EXPECT_EQ(Last("AdsWaterfall", "Error").Get("AdditionalId"), "Main");
    EXPECT_EQ(Last("AdsWaterfall", "Error").Get("Type"), "ADMANAGER");

    // Below API level 26 the excluded network's unit stays.
    Engine::Android::StandInSettings::SetSdkInt(25);
    // A new controller is needed here, since the rules are checked against the SDK level when they
    // are read.
    auto& older = Make(json::array(
        {{{"adID", "Main"},
          {"adUnits", json::array({{{"type", "VIDEONETWORK"}, {"value", "pm"}, {"unitID", "Main_PhoneMaker"}}})}}}));
    EXPECT_EQ(older.AdInfos().at("Main").AdUnits.size(), 1u);
}

TEST_F(InterstitialsControllerTest, EmptyIdsEmptyRulesAndUnchangedRulesKeepTheInfos) {
    auto& c = Make(json::array({{{"adID", ""}, {"adUnits", json::array({Unit("e")})}},
                                {{"adID", "Main"}, {"adUnits", json::array({Unit("a")})}}}));
    EXPECT_EQ(Last("Ad", "Error").Get("Info"), "No Ad ID");
    ASSERT_EQ(c.AdInfos().size(), 1u);
    // The rule with the empty id was dropped together with its unit e, so a is the only ad made.
    EXPECT_EQ(factory_.made->size(), 1u);

    TestSupport::LogCapture log;
    // Cleared so that the check for no events below speaks of the next fetch alone and not of the
    // error from the first rules.
    analytics_->events.clear();
    // Only the name and the panel choice changed: the same rules.
    remote_.values[AdCenter::kRulesKey] = json::array(
        {{{"adID", "Main"},
          {"adUnits", json::array({{{"type", "MOBILEADS"}, {"value", "a"}, {"unitID", "x"}, {"usePanel", true}}})}}});
    remote_.Fetch();
    EXPECT_EQ(log.CountStartingWith("Ads: Interstital controller [Same AdInfos were found]"), 1u);
    // The earlier infos are kept whole when the rules count as the same, so the new usePanel value
    // is not taken over either.
    EXPECT_FALSE(c.AdInfos().at("Main").AdUnits[0].UsePanel);
    EXPECT_EQ(factory_.made->size(), 1u) << "no ad was made anew";
    EXPECT_TRUE(analytics_->Named("Ad").empty());

    remote_.values[AdCenter::kRulesKey] = json::array();
    remote_.Fetch();
    // An empty list is reported as an error, but it does not empty the infos: the ad point from
    // the last good rules stays usable.
    EXPECT_EQ(Last("Ad", "Error").Get("Info"), "No infos");
    EXPECT_EQ(c.AdInfos().size(), 1u);

    analytics_->events.clear();
    remote_.values[AdCenter::kRulesKey] = json::object();
    remote_.Fetch();
    EXPECT_TRUE(analytics_->Named("Ad").empty()) << "rules that are no list stop before any event";
    EXPECT_EQ(c.AdInfos().size(), 1u);

    // A changed unit replaces the infos and makes every ad anew.
    remote_.values[AdCenter::kRulesKey] =
        json::array({{{"adID", "Main"}, {"adUnits", json::array({Unit("a"), Unit("b")})}}});
    remote_.Fetch();
    EXPECT_EQ(c.AdInfos().at("Main").AdUnits.size(), 2u);
    // One ad from the first rules plus a and b from the new ones makes three. The ad for a is not
    // carried over although its unit did not change; the old one is destroyed.
    EXPECT_EQ(factory_.made->size(), 3u);
    EXPECT_EQ(factory_.made->front()->destroys, 1);
}

TEST_F(InterstitialsControllerTest, CanShowAdDelaysBeforeItIgnoresAndRequestsWhatIsNotLoaded) {
    auto& c = Make(json::array(
        {{{"adID", "Main"}, {"adDelayInSeconds", 20}, {"adProbability", 0.5}, {"adUnits", json::array({Unit("a")})}}}));
    // An ad point without a rule is refused before anything is reported, unlike the refusals
    // below, which each leave an event behind.
    EXPECT_FALSE(c.CanShowAd("Nowhere"));
    EXPECT_TRUE(analytics_->Named("Ad").empty()) << "no rule, no event";
    // The rule's 20 seconds have not passed yet, so the try ends at the delay and never reaches
    // the probability.
    EXPECT_FALSE(c.CanShowAd("Main"));
    EXPECT_EQ(Actions("Ad"), (std::vector<std::string>{"Try", "Delay"}));
    EXPECT_EQ(draws_, 0) << "a delayed try draws nothing";
    // 21 seconds pass the delay of 20, and the draw now decides: 0.9 lies above the probability of
    // 0.5 and is ignored, while 0.1 below it lets the try go on to the question whether an ad is
    // loaded.
    loop_->player().AdvanceClocks(21.0);
    draw_ = 0.9f;
    EXPECT_FALSE(c.CanShowAd("Main"));
    EXPECT_EQ(analytics_->Named("Ad").back().action, "Ignore");
    draw_ = 0.1f;
    // Neither the delayed nor the ignored try asked for a load, so the count is still the 1 from
    // construction.
    EXPECT_EQ(Ad("a").loads, 1);
    Ad("a").FailLoad("3");
    EXPECT_FALSE(c.CanShowAd("Main"));
    EXPECT_EQ(analytics_->Named("Ad").back().action, "NotLoaded");
    EXPECT_EQ(Ad("a").loads, 2) << "NotLoaded asks for the ad point's ads again";
    Ad("a").FinishLoad();
    EXPECT_TRUE(c.CanShowAd("Main"));
    const auto& t = Last("Ad", "Try");
    EXPECT_EQ(t.parameters, (Morvane::Metrics::AnalyticsParameters{{"AdditionalId", "Main"}, {"Reason", "AdInfo"}}));
    // The ad's own events name the unit and its type but no ad point, since a unit may serve
    // several.
    EXPECT_EQ(Last("AdsWaterfall", "FailedToLoad").parameters,
              (Morvane::Metrics::AnalyticsParameters{{"Id", "a"}, {"Type", "MOBILEADS"}, {"Reason", "3"}}));
    EXPECT_EQ(Last("AdsWaterfall", "Loaded").parameters,
              (Morvane::Metrics::AnalyticsParameters{{"Id", "a"}, {"Type", "MOBILEADS"}}));
}

TEST_F(InterstitialsControllerTest, TheDirectShowReportsTheWaterfallAndTheCloseReloadsAndStartsTheSpacing) {
    // The spacing between shows is a remote value of its own beside the rules, and it is set
    // before Make so that the controller has it from the start.
    remote_.values[AdCenter::kDelayKey] = 30;
    auto& c = Make(json::array({{{"adID", "Main"}, {"adUnits", json::array({Unit("a"), Unit("b")})}}}));
    int opened = 0, closed = 0;
    c.OnAdOpening.Subscribe([&] { ++opened; });
    c.OnAdClosed.Subscribe([&] { ++closed; });
    // Only b is loaded, so the show has to pass over a, which stands first in the rule.
    Ad("b").FinishLoad();
    c.TryToShowInterstitial("Main");
    EXPECT_EQ(Ad("b").shows, 1);
    // The ad point is remembered from the show on, which is how the events that follow can name
    // Main; the close clears it again.
    EXPECT_EQ(c.AdPointInProgress().value_or(""), "Main");
    Ad("b").Open();
    Ad("b").Close();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(c.AdInProgress());
    // No request is made by the test here: the close itself leads the controller to refresh the ad
    // and load it a second time.
    EXPECT_EQ(Ad("b").refreshes, 1) << "the shown ad is reloaded";
    EXPECT_EQ(Ad("b").loads, 2);
    for (const char* action : {"Show", "Open", "Close"}) {
        EXPECT_EQ(Last("AdsWaterfall", action).parameters,
                  (Morvane::Metrics::AnalyticsParameters{
                      {"Id", "b"}, {"AdditionalId", "Main"}, {"Type", "MOBILEADS"}, {"URL", "1"}}))
            << action;
    }
    // 10 s after the close the spacing holds every ad point, without a "Try".
    Ad("b").FinishLoad();
    analytics_->events.clear();
    loop_->player().Step(10.0);
    EXPECT_FALSE(c.CanShowAd("Main"));
    // The spacing refuses before the try is counted, whereas the rule's own delay is reported as a
    // "Try" followed by a "Delay".
    EXPECT_TRUE(analytics_->Named("Ad").empty());
    loop_->player().Step(20.5);
    // The ad was loaded again before the wait, so the spacing alone had refused. 10 plus 20.5
    // seconds is 30.5, which passes the 30.
    EXPECT_TRUE(c.CanShowAd("Main"));
}

TEST_F(InterstitialsControllerTest, ThePanelPathOpensTheOfferAndTheForcedShowSkipsThePacing) {
    std::vector<std::string> offers;
    // Stands for the code that would open a panel. It records what it was given and shows nothing,
    // so the test can tell an offer from a show.
    auto open = [&](InterstitialsController&, const std::string& adId, const AdUnitInfo& unit) {
        offers.push_back(adId + " " + unit.Id);
    };
    auto& c = Make(
        json::array(
            {{{"adID", "Main"},
              {"adUnits", json::array({Unit("a"), {{"type", "MOBILEADS"}, {"value", "p"}, {"usePanel", true}}})}}}),
        Settings([] { return true; }, open));
    // Only the unit with usePanel is loaded, so the waterfall's choice falls on p and the show
    // turns into an offer.
    Ad("p").FinishLoad();
    c.TryToShowInterstitial("Main");
    EXPECT_EQ(offers, (std::vector<std::string>{"Main p"}));
    EXPECT_FALSE(c.AdInProgress()) << "nothing is in progress until the panel's button";
    EXPECT_EQ(Ad("p").shows, 0);

    // Pacing that would skip every try does not stop the forced show.
    remote_.values[AdCenter::kRulesKey] = json::array(
        {{{"adID", "Main"},
          {"adProbability", 0},
          {"adUnits", json::array({Unit("a"), {{"type", "MOBILEADS"}, {"value", "p"}, {"usePanel", true}}})}}});
    remote_.Fetch();
    draw_ = 0.7f;
    // Counted anew from here, so the zero at the end covers the forced shows only.
    draws_ = 0;
    TestSupport::LogCapture log;
    // The ad point exists but has no unit zz. The call logs one line and shows nothing, not even
    // another unit of the same ad point: p has a single show after the second call.
    c.ShowInterstitialForced("Main", AdUnitInfo{"zz", AdUnitType::MOBILEADS});
    EXPECT_EQ(log.CountStartingWith("InterstitialsController: unknown ad info or ad unit passed!"), 1u);
    c.ShowInterstitialForced("Main", AdUnitInfo{"p", AdUnitType::MOBILEADS});
    EXPECT_EQ(Ad("p").shows, 1);
    EXPECT_EQ(c.AdPointInProgress().value_or(""), "Main");
    // A forced show is reported with the reason AdUnit, where a try by ad point carries AdInfo.
    EXPECT_EQ(Last("Ad", "Show").parameters,
              (Morvane::Metrics::AnalyticsParameters{
                  {"Id", "p"}, {"AdditionalId", "Main"}, {"Type", "MOBILEADS"}, {"Reason", "AdUnit"}}));
    EXPECT_EQ(draws_, 0);
}

TEST_F(InterstitialsControllerTest, ACallerWaitsASecondOfEngineTimeThenWaitsForTheClose) {
    auto* host = Engine::SceneObject::Create("Ads")->AddComponent<Host>();
    int before = 0, after = 0;
    // The settings hold a callback for before the show, a wait of 1 second, a callback for after
    // the ad, a second wait of 0 and the host component.
    auto& c = Make(json::array({{{"adID", "Main"}, {"adUnits", json::array({Unit("a")})}}}),
                   Settings([] { return true; }, [&] { ++before; }, 1.0f, [&] { ++after; }, 0.0f, host));
    Ad("a").FinishLoad();
    c.TryToShowInterstitial("Main");
    EXPECT_EQ(before, 1);
    // Nine frames of 0.1 make 0.9 seconds, just short of the wait. Two more make 1.1, so the check
    // does not hang on whether ten rounded tenths reach 1.
    loop_->player().Steps(9, 0.1);
    EXPECT_EQ(Ad("a").shows, 0);
    loop_->player().Steps(2, 0.1);
    EXPECT_EQ(Ad("a").shows, 1);
    loop_->player().Steps(3, 0.1);
    EXPECT_EQ(after, 0) << "the routine waits for the close";
    // The wait after the show has no time limit in this test, so it takes the close to end it. The
    // frames stepped afterwards give the routine its turn to go on.
    Ad("a").Close();
    loop_->player().Steps(2, 0.1);
    EXPECT_EQ(after, 1);
}

TEST_F(InterstitialsControllerTest, TheQuitWaitsForLoadsAndDestroyAveragesTheLaunchLength) {
    // Starts without a stored average, as a value left by an earlier run would change the number
    // expected below.
    Morvane::PlayerPrefsEx::DeleteKey(InterstitialsController::kMediumSessionKey);
    auto& c = Make(json::array({{{"adID", "Main"}, {"adUnits", json::array({Unit("a")})}}}));
    // The controller has registered one check that is asked before the application may quit; while
    // a load runs, it refuses.
    EXPECT_EQ(Morvane::ApplicationExtensions::CheckCount(), 1u);
    EXPECT_FALSE(c.CanBeDestroyed());
    Morvane::ApplicationExtensions::Quit();
    EXPECT_EQ(Morvane::ApplicationExtensions::CheckCount(), 1u) << "the quit is held while a load runs";
    Ad("a").FinishLoad();
    EXPECT_TRUE(c.CanBeDestroyed());
    // The clock has already run for some time when the test gets here, so it is advanced only by
    // what is missing to 300 seconds.
    loop_->player().AdvanceClocks(300.0 - Engine::Time::realtimeSinceStartupAsDouble());
    // Called by hand, so that the controller object still exists while its clean-up is checked.
    // With nothing stored, a launch of 300 seconds leaves 100. After that the quit check, the
    // pooled ad and the subscription to the remote configuration must all be gone.
    c.Destroy();
    EXPECT_FLOAT_EQ(Morvane::PlayerPrefsEx::GetFloat(InterstitialsController::kMediumSessionKey), 100.0f);
    EXPECT_EQ(Morvane::ApplicationExtensions::CheckCount(), 0u);
    EXPECT_EQ(factory_.made->front()->destroys, 1);
    EXPECT_FALSE(remote_.fetched.HasListeners());
}

TEST_F(InterstitialsControllerTest, UnsupportedAdsMakeNoRulesAndShowNothing) {
    bool supported = false;
    // The settings take a function and not a fixed answer, so turning the flag over later changes
    // what the same controller is told.
    auto& c = Make(json::array({{{"adID", "Main"}, {"adUnits", json::array({Unit("a")})}}}),
                   Settings([&] { return supported; }));
    EXPECT_EQ(c.GetAdCenter(), nullptr);
    EXPECT_FALSE(c.CanShowAd("Main"));
    EXPECT_TRUE(factory_.made->empty());
    supported = true;
    EXPECT_NE(c.GetAdCenter(), nullptr) << "made on first use once supported";
    EXPECT_EQ(c.AdInfos().size(), 1u);
}

} // namespace

namespace {

TEST_F(InterstitialsControllerTest, InitializerOutcomesAreReportedAndTheRulesMarkTheirNetworksAvailable) {
    auto mobile = std::make_shared<MobileAdsInitializer>();
    auto mediation = std::make_shared<MediationAdsInitializer>();
    // Both initializers are registered before Make, so the controller can find them when it reads
    // the rules and subscribe to their outcomes.
    Morvane::ServiceInitializer::RegisterInstance(mobile);
    Morvane::ServiceInitializer::RegisterInstance(mediation);
    Make(json::array({{{"adID", "Main"}, {"adUnits", json::array({Unit("m", "mediation")})}}}));
    EXPECT_TRUE(mediation->IsAvailable());
    EXPECT_FALSE(mobile->IsAvailable()) << "no mobile-ads unit in the rules";
    mediation->InitializationComplete.Raise(*mediation, true, true);
    mobile->InitializationComplete.Raise(*mobile, false, false);
    const auto events = analytics_->Named("AdsInitializer");
    ASSERT_EQ(events.size(), 2u);
    // Both flags set are reported as Success with Alert; both clear, as in the next event, as Fail
    // with None.
    EXPECT_EQ(events[0].parameters,
              (Morvane::Metrics::AnalyticsParameters{
                  {"Source", "MediationAdsInitializer"}, {"Info", "Alert"}, {"Status", "Success"}}));
    EXPECT_EQ(events[1].parameters, (Morvane::Metrics::AnalyticsParameters{
                                        {"Source", "MobileAdsInitializer"}, {"Info", "None"}, {"Status", "Fail"}}));
    // Destroyed early on purpose: the initializers outlive the controller here, and a subscription
    // left behind would add a third event. The reset in TearDown then finds an empty pointer and
    // does nothing.
    controller_.reset();
    mediation->InitializationComplete.Raise(*mediation, true, false);
    EXPECT_EQ(analytics_->Named("AdsInitializer").size(), 2u) << "a destroyed controller hears nothing";
}

} // namespace
