/*
 * Drives the external launch manager with links, notification payloads and shortcuts, and checks
 * which app actions it asks for and in what order. The fixture replaces the screens, the selector
 * and the sky catalogue with fakes whose callbacks append text to one shared log, and the tests
 * compare that log with the expected list. Panels are opened inside the call under test, while
 * selections arrive on later main loop frames, so selection tests pump frames before comparing.
 * Callbacks that would wait for an animation or for the intro are stored instead, and the test
 * runs them by hand. Some settings are static and outlive a test, so the fixture sets them on
 * entry and puts them back on exit.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/ServerScreens/ServerScreens.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "platform/Core/Application.h"
#include "platform/Sdk/DesktopNotifications.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Time/Clock.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "tests/app/Interface/PlanetsPanel/FakePlanetsDataProvider.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"
#include "tests/platform/Sdk/FakeNotificationServer.h"
#include "tests/sky/SkyCalculator/FixedCalendar.h"

namespace {

using namespace Morvane;
using Noctilo::ExternalLaunchManager;
using Sky::SkyObjectType;

// Builds a catalogue entry, a planet unless told otherwise. The name follows from the id, so
// Body(5) is called "body5".
std::shared_ptr<Sky::SolarObject> Body(int id, SkyObjectType type = SkyObjectType::Planet) {
    return std::make_shared<Sky::SolarObject>(id, type, "body" + std::to_string(id), nullptr, 1000.0, false);
}

// A loader that answers one satellite by id.
class OneSatelliteLoader : public Sky::ISatellitesLoader {
public:
    // Null until a test sets it, and then every request is answered with null.
    std::shared_ptr<Sky::Satellite> satellite;
    // Records every requested id, including those answered with null, so a test can tell "asked
    // and not found" from "never asked".
    std::vector<int> asked;
    const std::vector<CategoryPtr>& Categories() const override { return none_; }
    CategoryPtr Category(const std::string&) const override { return nullptr; }
    std::vector<SatellitePtr> VisibleSatellites(const LocationService::Location*) const override { return {}; }
    void InitialLoad() override {}
    void LoadCategories() override {}
    void LoadCategory(const CategoryPtr&, CategoryCallback) override {}
    // The callback runs before this returns, so the answer needs no frame of its own. With
    // satellite 25544 set, a request for 1 gets null.
    void LoadSatellite(std::int32_t id, SatelliteCallback callback) override {
        asked.push_back(id);
        callback(satellite && satellite->id() == id ? satellite : nullptr);
    }
    void LoadVisible(const LocationService::Location*, std::int32_t, std::int32_t, SatellitesCallback) override {}
    void Search(const std::string&, SearchCallback) override {}
    void CancelSearch() override {}
    bool IsSearchEnded() const override { return true; }

private:
    std::vector<CategoryPtr> none_;
};

// The catalogue is keyed by type and id together, because the tests rely on planet 31 and star 31
// being two different objects.
class FakeObjects : public Sky::IObjects {
public:
    std::map<std::pair<SkyObjectType, int>, std::shared_ptr<Sky::SkyObject>> objects;
    // Planet 3 really is in the catalogue, so a link to it that selects nothing was refused and
    // did not merely miss in the lookup.
    std::shared_ptr<Sky::SolarObject> earth = Body(3);
    OneSatelliteLoader loader;
    // Holds planets 3, 5 and 31, stars 7 and 31, and mission 12. Star 3 is left out on purpose:
    // the notification table needs a star whose id equals the Earth's but which cannot be found.
    FakeObjects() {
        Add(earth);
        for (int id : {5, 31}) Add(Body(id));
        Add(Body(7, SkyObjectType::Star));
        Add(Body(31, SkyObjectType::Star));
        Add(Body(12, SkyObjectType::Mission));
    }
    // The key can be read from o on the same line because std::move is only a cast; the pointer is
    // taken inside the assignment, after the key has been built. Adding the same type and id again
    // replaces the earlier object.
    void Add(std::shared_ptr<Sky::SkyObject> o) { objects[{o->type(), o->id()}] = std::move(o); }
    std::shared_ptr<Sky::SolarObject> Sun() const override { return nullptr; }
    std::shared_ptr<Sky::SolarObject> Moon() const override { return nullptr; }
    std::shared_ptr<Sky::SolarObject> Earth() const override { return earth; }
    // The getter is const but must hand out a loader that can be changed, since loading logs the
    // id. The loader is a member, so the pointer is valid only while this object lives.
    Sky::ISatellitesLoader* SatellitesLoader() const override { return const_cast<OneSatelliteLoader*>(&loader); }
    void Initialize() override {}
    // Uses find rather than operator[], which would insert a null entry for each miss.
    std::shared_ptr<Sky::SkyObject> SkyObject(SkyObjectType kind, std::int32_t id) override {
        auto it = objects.find({kind, id});
        return it == objects.end() ? nullptr : it->second;
    }
    Sky::SkyObjectPtrs SkyObjects(SkyObjectType) const override { return {}; }
    std::vector<std::shared_ptr<Sky::SolarObject>> SolarObjects() const override { return {}; }
    void RequestUpdate(SkyObjectType) override {}
    void RequestUpdate() override {}
    std::shared_ptr<Sky::SkyObject> Merge(const Sky::Data::SkyObjectPtr&) override { return nullptr; }
    ListenerId AddObjectsUpdated(Sky::ObjectsUpdatedEventHandler) override { return 0; }
    void RemoveObjectsUpdated(ListenerId) override {}
    const Sky::SunAltitudeDelegate& SunAltitude() const override { return sun_; }
    void SunAltitude(Sky::SunAltitudeDelegate value) override { sun_ = std::move(value); }

private:
    Sky::SunAltitudeDelegate sun_;
};

// The main screen, the navigation stack and the selector as a log of calls.
class ExternalLaunchTest : public testing::Test {
protected:
    // Fills the services before any manager exists; M() builds the manager from them on first use.
    // The callbacks capture this and read the flags when called, so a test can flip a flag between
    // a link and the frames that follow it.
    ExternalLaunchTest() {
        // The shortcut ids used in the tests begin with this identifier.
        Engine::Application::SetIdentifier("org.example.noctilo");
        Metrics::Analytics::ResetForTests();
        Metrics::Analytics::AddAnalytics(analytics);
        // With the intro off, links act at once. Tests about waiting switch it on themselves.
        Noctilo::States::shouldShowTutorial = false;
        Noctilo::States::isPlanetrailMode = false;
        services.objects = &objects;
        services.calendar = &calendar;
        services.planets = &planets;
        services.locationIsDetermined = [this] { return located; };
        services.isTransitInProgress = [this] { return transit; };
        services.isMainScreenOpened = [this] { return mainScreen; };
        services.isInfoViewOnTop = [this] { return infoOnTop; };
        services.isInfoAnimating = [] { return false; };
        // Calls done without testing it, unlike the two callbacks below, which accept an empty
        // action.
        services.externalCloseInfoView = [this](ExternalLaunchManager::Action done) {
            calls.push_back("ExternalClose");
            done();
        };
        services.backToMainScreen = [this](ExternalLaunchManager::Action done) {
            calls.push_back("BackToMainScreen");
            if (done) done();
        };
        services.minimizeTopPanel = [this](ExternalLaunchManager::Action done) {
            calls.push_back("MinimizeTopPanel");
            if (done) done();
        };
        // Only keeps the action. A selection made over an open info panel therefore stays pending
        // until the test calls zoomedOut().
        services.onceInfoCameraZoomedOut = [this](ExternalLaunchManager::Action a) { zoomedOut = std::move(a); };
        // Logs type, id and date, so planet 5 at 2451545.5 becomes "Select 2/5 jd=2451545.500000",
        // with the six decimals of std::to_string. When before is given, it receives the selection
        // and decides when it runs, which is how "MinimizeTopPanel" can come ahead of "Select" in
        // the log.
        services.selectObject = [this](std::shared_ptr<Sky::SkyObject> o, double jd,
                                       ExternalLaunchManager::BeforeSelect before) {
            // Copies the object pointer and the date, because before may keep this action and run
            // it long after selectObject has returned.
            auto select = [this, o, jd] {
                calls.push_back("Select " + std::to_string(static_cast<int>(o->type())) + "/" +
                                std::to_string(o->id()) + " jd=" + std::to_string(jd));
            };
            if (before) before(select);
            else select();
        };
        services.addSatellite = [this](std::shared_ptr<Sky::Satellite> s) {
            calls.push_back("AddSatellite " + s->name);
        };
        services.openSearch = [this](const std::string& text) { calls.push_back("OpenSearch '" + text + "'"); };
        services.spotterOff = [this] { calls.push_back("SpotterOff"); };
        services.stopTimeSpinner = [this] { calls.push_back("StopTime"); };
        services.spotterOnWithChecks = [this] { calls.push_back("SpotterOn"); };
        // One flag answers for all screens; the screen asked about is ignored.
        services.hasServer = [this](Noctilo::ServerScreens::Screen) { return mainServer; };
        services.noServer = [this](Noctilo::ServerScreens::Screen screen) {
            calls.push_back(std::string("NoServer ") + Noctilo::ServerScreens::TitleKey(screen));
        };
    }
    // Members are destroyed in reverse order of declaration, so calls, deferred and zoomedOut
    // would be gone before the manager. Resetting it here ends it while everything its callbacks
    // write to is still alive.
    ~ExternalLaunchTest() override {
        manager.reset();
        Metrics::Analytics::ResetForTests();
        Noctilo::States::shouldShowTutorial = true;
        Noctilo::States::isPlanetrailMode = false;
    }
    // Creates the manager on first use, so a test that swaps a service does so before its first
    // call to M(). Later calls return the same manager with the handlers already attached.
    ExternalLaunchManager& M() {
        if (!manager) {
            manager = std::make_unique<ExternalLaunchManager>(services);
            auto& m = *manager;
            // There is a single slot: a second waiting action overwrites the first. The test about
            // two links during the intro depends on this.
            m.SetActionAfterPanelClosed = [this](ExternalLaunchManager::Action a) { deferred = std::move(a); };
            m.OpenDovUzevava = [this] { calls.push_back("OpenDovUzevava"); };
            m.OpenVuvOved = [this] { calls.push_back("OpenVuvOved"); };
            m.OpenCalendar = [this] { calls.push_back("OpenCalendar"); };
            m.OpenNewsFeedItem = [this](const std::string& id, bool ext) {
                calls.push_back("OpenNewsFeedItem " + id + (ext ? " external" : ""));
            };
            m.OpenCalendarItem = [this](const std::string& id, bool) { calls.push_back("OpenCalendarItem " + id); };
            m.SelectMission = [this](const std::string& id) { calls.push_back("SelectMission " + id); };
            m.ClosePlanetrail = [this] { calls.push_back("ClosePlanetrail"); };
            // Derived from mainScreen, so this answer and isMainScreenOpened cannot contradict
            // each other.
            m.IsAnyOpenedOrAnimating = [this] { return !mainScreen; };
            m.SkipNextInterstitial.Subscribe([this] { calls.push_back("SkipNextInterstitial"); });
        }
        return *manager;
    }
    // Runs the main loop by hand. Selections are not made inside the call that accepts the link,
    // so without these frames the log would lack them.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) loop.Frame();
    }

    // Declared first, so home and loop are built before the other members and destroyed after
    // them.
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    std::shared_ptr<TestSupport::AnalyticsRecorder> analytics = std::make_shared<TestSupport::AnalyticsRecorder>();
    FakeObjects objects;
    SkyTestSupport::FixedCalendar calendar;
    TestSupport::FakePlanetsDataProvider planets;
    ExternalLaunchManager::Services services;
    std::unique_ptr<ExternalLaunchManager> manager;
    std::vector<std::string> calls;
    // Both are empty until the manager hands over an action, so tests assert that they are set
    // before running them.
    ExternalLaunchManager::Action deferred, zoomedOut;
    // The defaults describe the plain case: location known, main screen showing, nothing moving
    // and the server available. Each test changes only what it is about.
    bool located = true, transit = false, mainScreen = true, infoOnTop = false, mainServer = true;
};

// An empty calls list means that the link must be accepted and yet select nothing.
struct SelectCase {
    std::string link;
    std::vector<std::string> calls;
    // GoogleTest finds this by argument-dependent lookup and prints the link for a failing case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.link; }
};

class ExternalLaunchSelect : public ExternalLaunchTest, public testing::WithParamInterface<SelectCase> {};

// The return value says that the command was understood, not that an object was found, so it is
// true for the rows that select nothing as well.
TEST_P(ExternalLaunchSelect, SelectsWhatTheLinkNamesOrNothing) {
    EXPECT_TRUE(M().OpenedByURL(GetParam().link));
    Frames();
    EXPECT_EQ(calls, GetParam().calls) << GetParam().link;
}

// A link with a date first stops the pointing and the running time; one without a date leaves both
// alone and passes 0. The id 4294967301 is 2^32 + 5, so cutting it to 32 bits would wrongly find
// planet 5. Four hundred nines are too large for a double, and a date that cannot be read drops
// the whole selection. An extra parameter such as from, even in the middle, does not disturb the
// others.
INSTANTIATE_TEST_SUITE_P(
    Table, ExternalLaunchSelect,
    testing::Values(SelectCase{"noctilo2://select/typeID=2&objectID=5&jd=2451545.5",
                               {"SpotterOff", "StopTime", "Select 2/5 jd=2451545.500000"}},
                    SelectCase{"noctilo2://select/typeID=2&objectID=5", {"Select 2/5 jd=0.000000"}},
                    SelectCase{"noctilo2://select/type=planet&objectID=5", {"Select 2/5 jd=0.000000"}},
                    SelectCase{"noctilo2://select/type=comet2&objectID=5", {}},
                    // The Earth is refused; only a notification's Earth means the Moon.
                    SelectCase{"noctilo2://select/typeID=2&objectID=3", {}},
                    // Ids are 32-bit; dates must be numbers; other scripts' digits are no numbers.
                    SelectCase{"noctilo2://select/typeID=2&objectID=4294967301", {}},
                    SelectCase{"noctilo2://select/typeID=2&objectID=99999999999999999999999", {}},
                    SelectCase{"noctilo2://select/typeID=2&objectID=5&jd=.", {}},
                    SelectCase{"noctilo2://select/typeID=2&objectID=5&jd=" + std::string(400, '9'), {}},
                    SelectCase{"noctilo2://select/typeID=2&objectID=\xd9\xa5", {}},
                    SelectCase{"noctilo2://select/typeID=10&objectID=12", {"SelectMission 12"}},
                    SelectCase{"noctilo2://select/eventID=nothing-here", {}},
                    SelectCase{"noctilo2://select/typeID=2&from=widget&objectID=5", {"Select 2/5 jd=0.000000"}}));

// The event starts at 2460000.25 and that date is used when the link has none; a jd in the link
// overrides it, giving 2460001. The id contains a bar and a hyphen and must survive parsing whole.
// Both links are accepted before any frame runs, and both selections are then made in order.
TEST_F(ExternalLaunchTest, AnEventLinkSelectsTheEventsFirstObjectAtItsStart) {
    Sky::SkyCalculator::CalendarEvent event(
        std::string("ev|1-a"), Sky::SkyCalculator::CalendarEventType(1), 2460000.25, 2460000.5,
        std::vector<Sky::SkyCalculator::CalendarEventObject>{{SkyObjectType::Planet, 5}});
    calendar.Add(event);
    EXPECT_TRUE(M().OpenedByURL("noctilo2://select/eventID=ev|1-a"));
    EXPECT_TRUE(M().OpenedByURL("noctilo2://select/eventID=ev|1-a&jd=2460001"));
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"SpotterOff", "StopTime", "Select 2/5 jd=2460000.250000", "SpotterOff",
                                               "StopTime", "Select 2/5 jd=2460001.000000"}));
}

// The catalogue has no satellites, so both ids go to the loader. The one it finds is added first
// and then selected; id 1 is asked for, gets null and leaves nothing in the log.
TEST_F(ExternalLaunchTest, ASatelliteNotYetKnownComesThroughTheLoader) {
    auto earth = Body(3);
    objects.loader.satellite =
        std::make_shared<Sky::Satellite>(25544, 25544, "ISS", "1998-067A", earth,
                                         "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                                         "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
    EXPECT_TRUE(M().OpenedByURL("noctilo2://select/typeID=6&objectID=25544"));
    EXPECT_TRUE(M().OpenedByURL("noctilo2://select/typeID=6&objectID=1"));
    Frames();
    EXPECT_EQ(objects.loader.asked, (std::vector<int>{25544, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"AddSatellite ISS", "Select 6/25544 jd=0.000000"}));
}

// An unknown screen after show still counts as handled, while show with no screen and an unknown
// command return false. IsExternalLaunch follows the latest links, going back to false after the
// refused ones. All four are reported to analytics, refused or not, with the query cut from the
// URL and its from value sent separately.
TEST_F(ExternalLaunchTest, CommandsAnswerAndLogTheLaunch) {
    TestSupport::LogCapture log;
    EXPECT_TRUE(M().OpenedByURL("noctilo2://show/visibletonight?from=push"));
    EXPECT_TRUE(M().OpenedByURL("noctilo2://show/nowhere"));
    EXPECT_TRUE(M().IsExternalLaunch());
    EXPECT_FALSE(M().OpenedByURL("noctilo2://show"));
    EXPECT_FALSE(M().OpenedByURL("noctilo2://launch/rocket"));
    EXPECT_FALSE(M().IsExternalLaunch());
    EXPECT_EQ(log.CountStartingWith("OpenedByURL: unknown command"), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"BackToMainScreen", "OpenDovUzevava"}));
    auto sent = analytics->Named("External");
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].action, "Open");
    EXPECT_EQ(sent[0].Get("Source"), "URL");
    EXPECT_EQ(sent[0].Get("URL"), "noctilo2://show/visibletonight");
    EXPECT_EQ(sent[0].Get("From"), "push");
    EXPECT_EQ(sent[1].Get("From"), "<absent>");
}

// Both links return true although nothing opens yet. Only the calendar link runs when the intro's
// action is released; the news link has been replaced, not queued.
TEST_F(ExternalLaunchTest, PanelLinksDuringTheIntroWaitAndTheLaterOneWins) {
    Noctilo::States::shouldShowTutorial = true;
    EXPECT_TRUE(M().OpenedByURL("noctilo2://news/first"));
    EXPECT_TRUE(M().OpenedByURL("noctilo2://calendar/second"));
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(deferred);
    deferred();
    EXPECT_EQ(calls, (std::vector<std::string>{"BackToMainScreen", "OpenCalendarItem second"}));
}

struct ServerLinkCase {
    std::string link;
    std::string opened, withoutServer; // the call with the main server, and without it
};

// A link to a screen of the main server's opens it only with that server; without it the link is
// answered by saying so, on the main screen as it stands, and during the intro once that is over.
TEST_F(ExternalLaunchTest, ALinkToAScreenWithoutItsServerSaysSoInsteadOfOpeningIt) {
    // The text after NoServer is the title key of the screen, so a link to one news item and a
    // link to the whole news feed expect the same answer.
    const std::vector<ServerLinkCase> cases = {
        {"noctilo2://news/n1", "OpenNewsFeedItem n1 external", "NoServer menuNewsFeed"},
        {"noctilo2://quiz/q1", "OpenQuizFeedItem q1", "NoServer menuQuizFeed"},
        {"noctilo2://infographics/i1", "OpenInfographicsFeedItem i1", "NoServer menuInfographicsFeed"},
        {"noctilo2://show/astronews", "OpenNewsFeed", "NoServer menuNewsFeed"},
        {"noctilo2://show/quizzes", "OpenQuizFeed", "NoServer menuQuizFeed"},
        {"noctilo2://show/infographics", "OpenInfographicsFeed", "NoServer menuInfographicsFeed"},
        {"noctilo2://show/cartoons", "OpenNXKVideos", "NoServer NXKVideos"},
        {"noctilo2://show/emailsubscription", "OpenEmailSubscription", "NoServer HELP_SUBSCRIBE"},
        // The calendar needs no server.
        {"noctilo2://show/calendar", "OpenCalendar", "OpenCalendar"}};
    auto& m = M();
    // The returned handler holds its own copy of the text, because the string passed in is a
    // temporary that ends with the statement.
    const auto record = [this](const std::string& call) { return [this, call] { calls.push_back(call); }; };
    m.OpenNewsFeed = record("OpenNewsFeed");
    m.OpenQuizFeed = record("OpenQuizFeed");
    m.OpenInfographicsFeed = record("OpenInfographicsFeed");
    m.OpenNXKVideos = record("OpenNXKVideos");
    m.OpenEmailSubscription = record("OpenEmailSubscription");
    m.OpenQuizFeedItem = [this](const Noctilo::QuizToOpenInfo& quiz, bool) {
        calls.push_back("OpenQuizFeedItem " + quiz.id);
    };
    m.OpenInfographicsFeedItem = [this](const std::string& id) { calls.push_back("OpenInfographicsFeedItem " + id); };
    // One manager serves both rounds. Changing mainServer is enough because hasServer reads the
    // flag at each call.
    for (bool server : {true, false}) {
        mainServer = server;
        for (const auto& c : cases) {
            // Each link is compared with its own calls only. No frames are needed, as panels open
            // within OpenedByURL.
            calls.clear();
            EXPECT_TRUE(m.OpenedByURL(c.link));
            const std::string& expected = server ? c.opened : c.withoutServer;
            // Opening a screen goes back to the main screen first; saying there is none leaves it as it is.
            const bool opens = expected.rfind("NoServer", 0) != 0;
            const std::vector<std::string> wanted =
                opens ? std::vector<std::string>{"BackToMainScreen", expected} : std::vector<std::string>{expected};
            EXPECT_EQ(calls, wanted) << c.link << (server ? " with" : " without") << " the server";
        }
    }
    // mainServer is still false from the last round, so what waits for the end of the intro here
    // is the message and not a screen.
    calls.clear();
    Noctilo::States::shouldShowTutorial = true;
    EXPECT_TRUE(m.OpenedByURL("noctilo2://show/cartoons"));
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(deferred);
    deferred();
    EXPECT_EQ(calls, (std::vector<std::string>{"NoServer NXKVideos"}));
}

// The fakes run their continuations at once, so closing the info panel, going back and opening the
// news all finish inside the one call.
TEST_F(ExternalLaunchTest, AnOpenInfoPanelIsRolledBackBeforeAPanelOpens) {
    infoOnTop = true;
    M().OpenedByURL("noctilo2://news/n1");
    EXPECT_EQ(calls, (std::vector<std::string>{"ExternalClose", "BackToMainScreen", "OpenNewsFeedItem n1 external"}));
}

// The transition begins after the link was accepted but before the frames run, so this proves that
// the check is made when the selection is due and not only on arrival.
TEST_F(ExternalLaunchTest, ASelectionThatMeetsATransitionIsDropped) {
    M().OpenedByURL("noctilo2://select/typeID=2&objectID=5");
    transit = true;
    Frames();
    EXPECT_TRUE(calls.empty());
}

// From another panel, an outside link goes back to the main screen while an inside one only
// minimises the panel. Both interstitial skips are logged ahead of the first selection because
// they are raised during the calls, before any frame.
TEST_F(ExternalLaunchTest, OverAnotherPanelTheSelectionGoesBackOrMinimisesFromInside) {
    mainScreen = false;
    M().OpenedByURL("noctilo2://select/typeID=2&objectID=5");
    M().OpenedByURLInternal("self://select/typeID=2&objectID=31");
    Frames();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"SkipNextInterstitial", "SkipNextInterstitial", "BackToMainScreen",
                                        "Select 2/5 jd=0.000000", "MinimizeTopPanel", "Select 2/31 jd=0.000000"}));
    calls.clear();
    // With the info view on top even an outside link minimises, and the selection then waits for
    // the camera to zoom out.
    infoOnTop = true;
    M().OpenedByURL("noctilo2://select/typeID=2&objectID=5");
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"SkipNextInterstitial", "MinimizeTopPanel"}));
    ASSERT_TRUE(zoomedOut);
    zoomedOut();
    EXPECT_EQ(calls.back(), "Select 2/5 jd=0.000000");
}

// Star 7 closes the mode and planet 5 does not. The fake close only logs and leaves
// isPlanetrailMode true, so the second link is still judged inside the mode.
TEST_F(ExternalLaunchTest, PlanetrailClosesForAnObjectItCannotShow) {
    Noctilo::States::isPlanetrailMode = true;
    M().OpenedByURL("noctilo2://select/typeID=1&objectID=7");
    M().OpenedByURL("noctilo2://select/typeID=2&objectID=5");
    Frames();
    EXPECT_EQ(calls, (std::vector<std::string>{"ClosePlanetrail", "Select 1/7 jd=0.000000", "Select 2/5 jd=0.000000"}));
}

TEST_F(ExternalLaunchTest, PlanetrailAsksTheRegisteredPlanetsDataWhenNoneIsGiven) {
    services.planets = nullptr;
    ServiceInitializer::RegisterInstance<Noctilo::PlanetsPanel::IPlanetsDataProvider>(&planets);
    Noctilo::States::isPlanetrailMode = true;
    M().OpenedByURL("noctilo2://select/typeID=1&objectID=7");
    M().OpenedByURL("noctilo2://select/typeID=2&objectID=5");
    Frames();
    // The registry was given a plain pointer to a fixture member, so the entry has to go before
    // the fixture does.
    ServiceInitializer::UnregisterInstance(&planets);
    EXPECT_EQ(calls, (std::vector<std::string>{"ClosePlanetrail", "Select 1/7 jd=0.000000", "Select 2/5 jd=0.000000"}));
}

// Follows a reminder the whole way: scheduled, shown over D-Bus, clicked, and turned into a
// selection. The manager is not called directly after Subscribe, so the click has to reach it
// through its subscription.
TEST_F(ExternalLaunchTest, AReminderClickedOnTheDesktopSelectsItsObjectAtTheEventsTime) {
    // The test starts a bus of its own, so a machine without dbus-daemon skips it instead of
    // failing.
    if (!TestSupport::PrivateSessionBus::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    using Engine::Sdk::LocalNotifications;
    TestSupport::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.empty());
    TestSupport::FakeNotificationServer server(bus.address);
    ASSERT_TRUE(server.ok);
    // Both classes keep static state, so leftovers from another test are cleared before the clock
    // and the delivery are set.
    LocalNotifications::ResetForTests();
    NotificationScript::ResetForTests();
    constexpr int64_t kNoon = 1782993600000; // 2026-07-02T12:00:00Z
    Engine::Clock::SetUtcNowMs(kNoon);
    LocalNotifications::SetDelivery(Engine::Sdk::DesktopNotifications::Connect({}));
    LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed);
    ASSERT_NE(NotificationScript::Instance(), nullptr);
    M().Subscribe();
    // Julian days begin at noon, so kNoon is 2461224.0 and the event, at .25, is six hours later,
    // at 18:00. The reminder fires one second after noon; the expected date can therefore come
    // only from the event and not from the time of the click.
    const Sky::SkyCalculator::CalendarEvent event(
        "conj-7", Sky::SkyCalculator::CalendarEventType::Conjunction, 2461224.25, 2461224.25,
        std::vector<Sky::SkyCalculator::CalendarEventObject>{{SkyObjectType::Planet, 5}, {SkyObjectType::Planet, 31}});
    // The event travels as JSON text in the reminder's data and has to be rebuilt from it after
    // the click.
    std::vector<NotificationScript::LocalNotification> reminders = {NotificationScript::LocalNotification(
        *Astronomy::CalendarTime::FromUnixMs(kNoon + 1000, Astronomy::DateTimeKind::Utc), "Jupiter meets the Moon",
        "Tonight", {{"CalendarEvent_v2", event.ToDictionary().dump()}})};
    NotificationScript::Instance()->ScheduleLocalNotifications(reminders);
    // Moves the clock exactly onto the reminder's time, which already counts as due.
    Engine::Clock::SetUtcNowMs(kNoon + 1000);
    ASSERT_EQ(LocalNotifications::CheckDue(), 1);
    ASSERT_EQ(server.Calls().size(), 1u);
    server.Click(server.Calls()[0].id);
    // The click arrives over the bus after an unknown number of frames, so wait for the first
    // call. The thirty frames after it give a second, unwanted selection time to show up.
    EXPECT_TRUE(loop.FramesUntil([&] { return !calls.empty(); }));
    Frames(30);
    // The sky goes to the event's time, so the pointing and the running clock stop first.
    EXPECT_EQ(calls, (std::vector<std::string>{"SpotterOff", "StopTime", "Select 2/5 jd=2461224.250000"}));
    M().Unsubscribe();
    // Drops the delivery while the local bus and server still exist; both are destroyed when the
    // test returns.
    LocalNotifications::SetDelivery(nullptr);
    LocalNotifications::ResetForTests();
    NotificationScript::ResetForTests();
}

struct PushCase {
    std::string json;
    std::vector<std::string> calls;
    friend void PrintTo(const PushCase& c, std::ostream* out) { *out << c.json; }
};

class ExternalLaunchLocalPush : public ExternalLaunchTest, public testing::WithParamInterface<PushCase> {};

// The handler gets the parsed data and the raw text, and both come from the same case.
TEST_P(ExternalLaunchLocalPush, SelectsTheNotifiedObject) {
    const Json info = Json::parse(GetParam().json);
    M().LocalPushAccepted(info, GetParam().json);
    Frames();
    EXPECT_EQ(calls, GetParam().calls) << GetParam().json;
}

// An entry without a number is passed over, so the list case selects its second object. An
// unreadable startDate only loses the date and the object is still selected, whereas a bad jd in a
// link drops the selection. A number beyond 32 bits, or data that is not a JSON object, selects
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, ExternalLaunchLocalPush,
                         testing::Values(
                             // Planet 3 is the Moon, but star 3 stays star 3 (which does not exist here).
                             PushCase{R"({"object":{"type":2,"number":3}})", {"Select 2/31 jd=0.000000"}},
                             PushCase{R"({"object":{"type":1,"number":31}})", {"Select 1/31 jd=0.000000"}},
                             PushCase{R"({"object":{"type":1,"number":3}})", {}},
                             PushCase{R"({"objects":[{"type":2},{"type":2,"number":5}],"startDate":"2460000.5"})",
                                      {"SpotterOff", "StopTime", "Select 2/5 jd=2460000.500000"}},
                             PushCase{R"({"object":{"type":2,"number":5},"startDate":"soon"})",
                                      {"Select 2/5 jd=0.000000"}},
                             PushCase{R"({"object":{"type":2,"number":99999999999}})", {}}, PushCase{R"([1,2])", {}}));

// The type comes as a string and the id as a number, and both forms are accepted. Analytics shows
// the order of the checks: object, object name, news. In the log the news comes first, because it
// opens at once while the selection waits for a frame. The name "santa" matches nothing here and
// adds no call.
TEST_F(ExternalLaunchTest, ARemotePushRunsItsThreeChecksInOrder) {
    const Json info = Json::parse(R"({"typeID":"2","objectID":5,"objectName":"santa","newsId":"n7"})");
    M().RemotePushAccepted(info, info.dump());
    Frames();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"BackToMainScreen", "OpenNewsFeedItem n7 external", "Select 2/5 jd=0.000000"}));
    auto sent = analytics->Named("External");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Get("URL"), "noctilo2://select/typeID=2&objectID=5");
    EXPECT_EQ(sent[1].Get("URL"), "noctilo2://select/objectName=santa");
    EXPECT_EQ(sent[2].Get("Source"), "RemotePush");
}

TEST_F(ExternalLaunchTest, ShortcutsWaitDuringTheIntroAndAreResetOnceHandled) {
    Morvane::Initializer::ShortcutInitializer shortcuts;
    // Set before the first M(), so the manager is built with it.
    services.shortcuts = &shortcuts;
    Noctilo::States::shouldShowTutorial = true;
    M().Subscribe();
    // During the intro the shortcut is neither run nor cleared, which lets CheckShortcut below
    // offer it again.
    shortcuts.OnShortcutActivated("org.example.noctilo.openvuvoved");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(shortcuts.ActiveShortcut());
    Noctilo::States::shouldShowTutorial = false;
    shortcuts.CheckShortcut();
    EXPECT_EQ(calls, (std::vector<std::string>{"BackToMainScreen", "OpenVuvOved"}));
    EXPECT_FALSE(shortcuts.ActiveShortcut());
    shortcuts.OnShortcutActivated("org.example.noctilo.opensearch");
    EXPECT_EQ(calls.back(), "OpenSearch ''");
    // Contains a known name but does not end with it, so the match must be on the ending.
    shortcuts.OnShortcutActivated("org.example.noctilo.openvuvoved.other");
    EXPECT_TRUE(shortcuts.ActiveShortcut()) << "an unknown ending stays pending";
    // The shortcuts object is local and dies before the fixture's manager, so the manager must let
    // go of it here.
    M().Unsubscribe();
}

// Goes through the shared OpenURLManager instead of calling the manager, and runs frames before
// comparing. That instance outlives the test, so the subscription is removed at the end.
TEST_F(ExternalLaunchTest, LinksReachTheManagerThroughTheOpenURLManager) {
    M().Subscribe();
    OpenURLManager::Instance()->OnOpenedByURL("noctilo2://show/calendar");
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"BackToMainScreen", "OpenCalendar"}));
    M().Unsubscribe();
}

} // namespace
