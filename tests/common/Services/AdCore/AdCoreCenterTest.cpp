/*
 * Runs house ads from the test server to the alert and back. The provider creates a centre that
 * fetches the ad units; a closing panel's tag offers one of them, and the alert manager shows it
 * or the offer is refused. Tests then press a button on the open alert and look at what was
 * reported, opened or fetched. Fetching takes frames, so tests wait until a count or a state
 * changes, and run some extra frames to show that nothing happened. The alert manager, analytics
 * and states must be in place before a provider is created.
 */
#include <gtest/gtest.h>

#include "common/Analytics/AppAnalytics.h"
#include "common/OpenURLManager.h"
#include "common/Services/AdCore/AdCoreCenter.h"
#include "common/Services/AdCore/AdCoreProvider.h"
#include "common/Services/AdCore/QueryDetails.h"
#include "platform/Core/Application.h"
#include "tests/common/LogCapture.h"
#include "tests/common/Services/AdCore/AdAlertBuilder.h"
#include "tests/common/Services/AdCore/AdServerFixture.h"

namespace {

using Morvane::Json;
using Morvane::ServiceInitializer;
using Morvane::Interface::Alerts::Alert;
using Morvane::Interface::Alerts::AlertManager;
using namespace Morvane::Service::AdCore;
using namespace TestSupport::AdCore;

// A text ad with display conditions.
Json Conditioned(const std::string& id, int trigger, int sessionStart = 0, int launches = 0) {
    // A trigger of 2 holds two offers and lets the third through; sessionStart is in seconds since
    // the start of the app, and launches is the number of launches needed since the install. A
    // value of 0 holds nothing back.
    Json ad = GoodAd(id);
    ad["adUnitTriggerCountDelay"] = trigger;
    ad["sessionStartSecDelay"] = sessionStart;
    ad["initialSessionsCountDelay"] = launches;
    return ad;
}

// Adds the app's side to the ad server fixture: an alert manager, a counted launch and a recorder
// for opened links.
class AdCoreCenterTest : public AdServerFixture {
protected:
    void SetUp() override {
        AdServerFixture::SetUp();
        // The opener writes into this fixture, so TearDown has to reset the application before the
        // fixture goes away.
        Engine::Application::SetUrlOpener([this](const std::string& url) { opened_.push_back(url); });
        // No image template, so the centre asks the server for text ads alone.
        manager_ = MakeAdAlertManager(nullptr, false);
        appAnalytics_ = Launch();
        ServiceInitializer::RegisterInstance<Morvane::Metrics::AppAnalytics>(appAnalytics_);
        // Registered as a bare pointer: the fixture's states_ keeps the ownership.
        ServiceInitializer::RegisterInstance<IStatesProvider>(states_.get());
    }
    void TearDown() override {
        Engine::Application::ResetForTests();
        AdServerFixture::TearDown();
    }
    // One more launch of the app: a fresh analytics component counts it.
    Morvane::Metrics::AppAnalytics* Launch() {
        return Engine::SceneObject::Create("Analytics")->AddComponent<Morvane::Metrics::AppAnalytics>();
    }
    // The scene's provider over the alert manager, with its first units in.
    AdCoreProvider* Provider() {
        // The provider wakes on activation and creates no centre if it has no alert manager by
        // then. The object is therefore inactive until the field is set.
        auto* node = Engine::SceneObject::Create("AdCore");
        node->SetActive(false);
        auto* provider = node->AddComponent<AdCoreProvider>();
        provider->_alertManager = manager_;
        node->SetActive(true);
        // A plain EXPECT, because the fatal ASSERT form cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(FramesUntil([&] { return provider->Center()->AdUnitsNow().has_value(); }));
        return provider;
    }
    // Looks at the two text alerts; this manager has no image alert. An alert that is still
    // opening counts too, so a test can press a button right after the offer without running
    // frames. The result is null when neither is up.
    Alert* Open() {
        for (auto* a : {manager_->Ok(), manager_->OkCancel()})
            if (a && (a->IsOpening() || a->IsOpened())) return a;
        return nullptr;
    }
    // What a closing panel with this tag shows.
    bool Close(const std::string& tag) { return manager_->ShowServerAlert(tag); }
    // Counts the unit queries in the server's record since the test began, so tests compare it
    // with a count taken earlier.
    size_t Fetches() { return Answered(QueryDetails::QueryName).size(); }

    AlertManager* manager_ = nullptr;
    Morvane::Metrics::AppAnalytics* appAnalytics_ = nullptr;
    // The links handed to the system, in order; links that come back into the app do not appear
    // here.
    std::vector<std::string> opened_;
};

TEST_F(AdCoreCenterTest, TheTriggerCountHoldsTheFirstOffersThenEveryFreeOfferShows) {
    unitIds_ = {"info", "menu"};
    SetUnits(Json{{"info", Conditioned("1", 2)}, {"menu", Conditioned("2", 0)}});
    auto* provider = Provider();
    EXPECT_EQ(SentVariables(QueryDetails::QueryName)["supportedAdTypes"], Json::array({"TextAd"}))
        << "this alert manager has no image alert template";
    EXPECT_FALSE(Close("launch")) << "not a unit";
    EXPECT_FALSE(Close("info"));
    EXPECT_FALSE(Close("info"));
    EXPECT_TRUE(Close("info")) << "the third closing shows";
    ASSERT_NE(Open(), nullptr);
    // This unit has no delay of its own, so only the open alert can be the reason for the refusal;
    // the same offer succeeds once that alert is closed.
    EXPECT_FALSE(Close("menu")) << "another alert is open";
    Open()->CloseAction(Alert::kButtonOk);
    // The two held offers are not asked for again after the first showing: the very next offer
    // shows.
    EXPECT_TRUE(Close("info"));
    Open()->CloseAction(Alert::kButtonCancel);
    EXPECT_TRUE(Close("menu"));
    Open()->CloseAction(Alert::kButtonBack);
    EXPECT_NE(provider->Center(), nullptr);
}

TEST_F(AdCoreCenterTest, TheSessionStartAndLaunchDelaysHoldWithoutCounting) {
    SetUnits(Json{{"info", Conditioned("1", 1, 60)}});
    auto* provider = Provider();
    // The two offers below must fall before the 60 second mark, so the test stops if the session
    // is already too old. The later step of 61 seconds passes the mark from any start.
    ASSERT_LT(appAnalytics_->TimeSinceStartup(), 50.0f);
    EXPECT_FALSE(Close("info"));
    EXPECT_FALSE(Close("info"));
    loop_->player().AdvanceClocks(61);
    // Past the 60 seconds the trigger of 1 starts to count: this offer is held as the first one
    // and the next one shows. Had the earlier offers counted, this one would show already.
    EXPECT_FALSE(Close("info")) << "the held offers before 60 s were not counted";
    EXPECT_TRUE(Close("info"));
    Open()->CloseAction(Alert::kButtonBack);

    // Launches since install: 1, 2 and 3 against a delay of 3.
    SetUnits(Json{{"info", Conditioned("1", 0, 0, 3)}});
    for (int launch = 1; launch <= 3; ++launch) {
        // SetUp has already made the first launch; each later round adds a component, and the
        // count goes up by one.
        auto* analytics = launch == 1 ? appAnalytics_ : Launch();
        ASSERT_EQ(analytics->LaunchesAfterInstall(), launch);
        // Each round gets its own presenter and centre, as a new launch would. The centre works
        // with the presenter, so the presenter is declared first and destroyed last.
        MorvaneInterfaceProvider presenter(manager_);
        AdCoreCenter center(states_.get(), &presenter, analytics);
        EXPECT_TRUE(FramesUntil([&] { return center.AdUnitsNow().has_value(); }));
        // With a delay of 3, launches 1 and 2 are refused and launch 3 shows.
        EXPECT_EQ(center.TryToShowAd("info"), launch >= 3) << launch;
        // The alert of the third launch is closed while its centre and presenter still exist.
        if (auto* open = Open()) open->CloseAction(Alert::kButtonBack);
    }
    EXPECT_NE(provider, nullptr);
}

TEST_F(AdCoreCenterTest, AnExpiredAdFetchesAgainAndNothingShowsAtThatOffer) {
    Json expired = Conditioned("2", 0);
    // The 60 second clock step below has to carry the test past this moment.
    expired["expiresAt"] = "2027-01-15T12:00:30Z";
    SetUnits(Json{{"info", Conditioned("1", 0)}, {"menu", expired}});
    auto* provider = Provider();
    const auto before = Fetches();
    loop_->player().AdvanceClocks(60);
    ASSERT_TRUE(provider->Center()->HasExpiredAds());
    // The server has new units by now; only the offer asks for them.
    SetUnits(Json{{"info", Conditioned("1", 0)}});
    Frames(5);
    // An expired ad alone starts no fetch, however many frames pass; the fetch waits for an offer.
    EXPECT_EQ(Fetches(), before);
    EXPECT_FALSE(Close("info")) << "a valid unit still waits for the new units";
    EXPECT_FALSE(Open());
    EXPECT_TRUE(FramesUntil([&] { return Fetches() == before + 1; }));
    // The server counts an answer before the centre has taken it in, so the test waits a second
    // time, for the centre's own state.
    ASSERT_TRUE(FramesUntil([&] { return !provider->Center()->HasExpiredAds(); }));
    EXPECT_TRUE(Close("info"));
    Open()->CloseAction(Alert::kButtonBack);
}

TEST_F(AdCoreCenterTest, LongerThanTenMinutesInTheBackgroundFetchesAgain) {
    SetUnits(Json{{"info", Conditioned("1", 0)}});
    Provider();
    struct Case {
        double seconds;
        bool fetches;
    };
    // The limit is strict: exactly 10 minutes fetches nothing, 11 minutes does. The 10 minute case
    // comes last, and each case compares with a count taken just before its own pause.
    for (auto c : {Case{9 * 60, false}, Case{11 * 60, true}, Case{70 * 60, true}, Case{10 * 60, false}}) {
        const auto before = Fetches();
        loop_->player().SimulatePause(c.seconds);
        // Leaves time for an unwanted fetch to arrive, without which the unchanged count below
        // would prove little.
        Frames(20);
        if (c.fetches) {
            EXPECT_TRUE(FramesUntil([&] { return Fetches() == before + 1; })) << c.seconds;
        } else {
            EXPECT_EQ(Fetches(), before) << c.seconds;
        }
    }
}

// The states read the installed apps once; a new list of the maker's apps, and each return from the
// background, update them, and a change fetches the units again with the new excludes.
TEST_F(AdCoreCenterTest, AnAppInstalledMeanwhileIsLeftOutOfTheNextFetch) {
    SetUnits(Json{{"info", Conditioned("1", 0)}});
    Provider();
    // With no installed app to leave out, the key is absent, not an empty list.
    EXPECT_FALSE(Answered(QueryDetails::QueryName).back().contains("excludeTags"));
    const auto first = Fetches();
    Engine::Android::StandInSettings::SetInstalledPackages({"com.morvane.moon"});
    // The installed packages are remembered after the first reading, so a changed list is seen
    // only after this reset.
    Morvane::Apps::AppInfo::ResetInstalledForTests();
    // The entry links the installed package to an ad id: the package name finds the app, and the
    // adcoreId is what the query excludes.
    ASSERT_TRUE(catalogue_->LoadAppsInfo(Json::array({Json{{"name", "moon"},
                                                           {"bundleId", "com.morvane.moon"},
                                                           {"platform", "android"},
                                                           {"marketId", "com.morvane.moon"},
                                                           {"adcoreId", "ad-moon"}}}),
                                         false));
    ASSERT_TRUE(FramesUntil([&] { return Fetches() == first + 1; })) << "the new list names an installed app";
    EXPECT_EQ(Answered(QueryDetails::QueryName).back()["excludeTags"], Json::array({"ad-moon"}));

    // Removed while the app was away for a minute (too short for the centre's own fetch).
    Engine::Android::StandInSettings::SetInstalledPackages({});
    Morvane::Apps::AppInfo::ResetInstalledForTests();
    loop_->player().SimulatePause(60);
    ASSERT_TRUE(FramesUntil([&] { return Fetches() == first + 2; })) << "back from the background";
    EXPECT_FALSE(Answered(QueryDetails::QueryName).back().contains("excludeTags"));
    loop_->player().SimulatePause(60);
    Frames(20);
    EXPECT_EQ(Fetches(), first + 2) << "nothing changed: no fetch";
}

TEST_F(AdCoreCenterTest, AShownAdIsReportedToTheServerAndAnalyticsAndItsLinkOpened) {
    catalogue_->SelfBundleIdentifier = "com.morvane.noctilo2";
    nlohmann::json self{
        {"name", "Noctilo2"}, {"bundleId", "com.morvane.noctilo2"}, {"platform", "android"}, {"scheme", "noctilo2"}};
    ASSERT_TRUE(catalogue_->LoadAppsInfo(nlohmann::json::array({self}), false));
    std::vector<std::string> deepLinks;
    Morvane::OpenURLManager::Instance()->AddOpenedByURL([&](const std::string& link) {
        deepLinks.push_back(link);
        return true;
    });
    Json ad = Conditioned("1", 0);
    struct Case {
        const char* target;
        const char* https;    // what the system opens, nullptr: nothing
        const char* deepLink; // what comes back into the app, nullptr: nothing
    };
    const std::vector<Case> cases = {{"self://select/eventID=x", nullptr, "noctilo2://select/eventID=x"},
                                     {"https://example.org/a?b=1", "https://example.org/a?b=1", nullptr},
                                     {"noctilo2://calendar", nullptr, "noctilo2://calendar"},
                                     {"http://example.org/plain", nullptr, nullptr},
                                     {"intent://x#Intent;end", nullptr, nullptr},
                                     {"javascript:alert(1)", nullptr, nullptr},
                                     {"", nullptr, nullptr}};
    auto* provider = Provider();
    int round = 0;
    for (const auto& c : cases) {
        ++round;
        ad["actions"] = Json::array({{{"id", "go"}, {"targetUrl", c.target}, {"title", "Go"}}});
        SetUnits(Json{{"info", ad}});
        // New units on the server cause no fetch by themselves, so each round asks for them.
        provider->Center()->Loader().FillAdUnits();
        const int number = provider->Center()->Loader().LastRequestNumber();
        // The previous round's ad sits under the same unit id, so the wait is for the new target
        // and not just for an ad.
        ASSERT_TRUE(FramesUntil([&] {
            return provider->Center()->Ad("info") &&
                   provider->Center()->Ad("info")->Actions().at(0).TargetURL == c.target;
        })) << number;
        // Emptied after the new units are in and before the offer, so the checks see this round
        // alone.
        opened_.clear();
        deepLinks.clear();
        analytics_->events.clear();
        ASSERT_TRUE(Close("info")) << c.target;
        Open()->CloseAction(Alert::kButtonOk);
        Frames(3);
        EXPECT_EQ(opened_, c.https ? std::vector<std::string>{c.https} : std::vector<std::string>{}) << c.target;
        EXPECT_EQ(deepLinks, c.deepLink ? std::vector<std::string>{c.deepLink} : std::vector<std::string>{})
            << c.target;
        auto events = analytics_->Named("AdCore");
        // Stops the test if an event is missing, because both are read by index next.
        ASSERT_EQ(events.size(), 2u) << "the finish is reported whatever the link";
        EXPECT_EQ(events[0].action, "StartImpression");
        // Info carries the campaign id, Id the ad id and AdditionalId the unit id. A start has no
        // reason yet; a finish names the action that was chosen.
        EXPECT_EQ(events[0].Get("Info"), "camp-1");
        EXPECT_EQ(events[0].Get("Id"), "ad-1");
        EXPECT_EQ(events[0].Get("AdditionalId"), "info");
        EXPECT_EQ(events[0].Get("Reason"), "<absent>");
        EXPECT_EQ(events[1].action, "FinishImpression");
        EXPECT_EQ(events[1].Get("Reason"), "go");
        EXPECT_EQ(events[1].Get("AdditionalId"), "info");
    }
    // Each shown ad reports a start and a finish, so the 7 cases make 14 impressions.
    EXPECT_TRUE(FramesUntil([&] { return Impressions().size() == 2 * cases.size(); }));
    EXPECT_EQ(round, static_cast<int>(cases.size()));
}

TEST_F(AdCoreCenterTest, BackingOutReportsBackAndOpensNothing) {
    SetUnits(Json{{"info", Conditioned("1", 0)}});
    Provider();
    const auto before = Fetches();
    ASSERT_TRUE(Close("info"));
    Open()->CloseAction(Alert::kButtonBack);
    EXPECT_TRUE(FramesUntil([&] { return Impressions().size() == 2; }));
    auto seen = Impressions();
    // The server's adId field holds the node's own id, "1", while analytics gets "ad-1" from the
    // node's adId. The start has no actionId; leaving by Back sends "back", though no action of
    // the ad has that id.
    EXPECT_EQ(seen[0], (Json{{"adId", "1"}}));
    EXPECT_EQ(seen[1], (Json{{"adId", "1"}, {"actionId", "back"}}));
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(analytics_->Named("AdCore").back().Get("Reason"), "back");
    // The reported start fetched the units again.
    EXPECT_TRUE(FramesUntil([&] { return Fetches() == before + 1; }));
}

TEST_F(AdCoreCenterTest, AnOlderAnswerDoesNotReplaceNewerUnits) {
    SetUnits(Json{{"info", Conditioned("1", 0)}});
    auto* center = Provider()->Center();
    auto units = [](const std::string& adId) {
        Json list = Json::array({Unit("info", Conditioned(adId, 0))});
        return AdParser().ParseAdUnits(&list);
    };
    // The numbers continue from the loader's last request, so they count as newer than what the
    // centre holds. Answer held + 2 comes first and held + 1 is then ignored. The empty answer
    // with held + 3 is the newest, so it is taken and clears the units.
    const int held = center->Loader().LastRequestNumber();
    center->OnAdUnitsUpdated(units("new"), held + 2);
    center->OnAdUnitsUpdated(units("old"), held + 1);
    EXPECT_EQ(center->Ad("info")->Id(), "new");
    center->OnAdUnitsUpdated(std::nullopt, held + 3);
    EXPECT_EQ(center->Ad("info"), nullptr) << "units that are no list leave the centre without units";
    EXPECT_FALSE(center->AdUnitsNow().has_value());
    EXPECT_FALSE(Close("info"));
}

TEST_F(AdCoreCenterTest, WithoutAnAdServerNothingIsSentOrShown) {
    // The address must be gone before the provider wakes, since waking starts the first fetch.
    base_->url.clear();
    TestSupport::LogCapture log;
    // Set up by hand because Provider waits for units, and none arrive here.
    auto* node = Engine::SceneObject::Create("AdCore");
    node->SetActive(false);
    auto* provider = node->AddComponent<AdCoreProvider>();
    provider->_alertManager = manager_;
    node->SetActive(true);
    Frames(5);
    EXPECT_FALSE(Close("info"));
    // An hour away is past the ten minute limit and would fetch again with a server. The log must
    // still hold the one message.
    loop_->player().SimulatePause(3600);
    Frames(5);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"AdLoader.FillAdUnits: no ad server in this build"});
    // The server's own request log is empty, so not even a failed request went out.
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(server_->Url("/__log"))).size(), 0u);
}

} // namespace

namespace {

TEST_F(AdCoreCenterTest, WithoutAnAlertManagerNothingIsFetched) {
    TestSupport::LogCapture log;
    // The object is active from the start, so the provider wakes inside AddComponent, before a
    // manager could be set. It then has no centre, and TryToShow must answer false without one.
    auto* provider = Engine::SceneObject::Create("AdCore")->AddComponent<AdCoreProvider>();
    Frames(5);
    EXPECT_EQ(provider->Center(), nullptr);
    EXPECT_FALSE(provider->TryToShow("info"));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"AdCoreProvider.Awake: no alert manager, no house ads"});
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(server_->Url("/__log"))).size(), 0u);
}

} // namespace
