// The intro panel from its shipped template over hand-driven location and
// alert services: which pages show, how the location page passes or stays,
// and that every way out clears the first-run flag and closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"
#include "app/Interface/Intro/IntroParallaxComponent.h"
#include "app/Interface/Intro/IntroParallaxNew.h"
#include "app/Interface/Intro/IntroParallaxPageLocation.h"
#include "app/Interface/Intro/IntroParallaxPageNotification.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/LocationService/LocationManager.h"
#include "common/Services/Ads/AdNetworks.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/Singleton.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"
#include "platform/Storage/KeyValueStore.h"
#include "tests/app/Interface/Location/LocationDoubles.h"
#include "tests/app/Interface/Menu/Places.h"
#include "tests/app/Interface/Menu/ShippedStyles.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/support/TestHome.h"

namespace {

namespace fs = std::filesystem;
using Morvane::LocationService::Location;
using Morvane::LocationService::LocationManager;
using Morvane::Noctilo::IntroPage;
using Morvane::Noctilo::IntroParallaxNew;
using Morvane::Noctilo::States;

// The sky's place, undetermined until one is given; every change is told.
class IntroPlaces : public TestSupport::Places {
public:
    // A default-built place has type Default, so each test starts with no determined location
    // unless it sets one.
    IntroPlaces() { current = std::make_shared<Location>(); }
    // A null place counts as undetermined too, so a test may pass null without a crash here.
    bool LocationIsDetermined() const override { return current && current->type != Location::Type::Default; }
    // The value is stored before the event goes out, so a handler that reads the place back
    // already gets the new one. Assigning `current` directly changes the place without telling
    // anyone.
    void CurrentLocation(LocationPtr value) override {
        current = value;
        changed.Raise(value);
    }
    using TestSupport::Places::CurrentLocation;
};

class IntroPanel : public TestSupport::InterfaceTest {
protected:
    // Order matters here: the home and resource paths are set before anything reads them,
    // leftovers of an earlier test are reset next, and the doubles are in place before the root
    // and any panel exist.
    IntroPanel() {
        // The process id and test name keep the folders apart when several tests run at the same
        // time.
        home_ = fs::temp_directory_path() / ("noctilo-intro-panel-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home_);
        fs::create_directories(home_);
        setenv("NOCTILO_HOME", home_.c_str(), 1);
        Engine::KeyValueStore::CloseAll();
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Morvane::Noctilo::NoctiloTypes::Register();
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        TestSupport::RestoreShippedStyles();
        States::ResetForTests();
        Morvane::Service::Ads::AdNetworks::ResetForTests();
        LocationManager::ResetForTests();
        // The manager owns the service the factory returns; the fixture keeps only a raw pointer
        // for steering it. The factory has to be set before the Instance() call below, which would
        // otherwise start without the double.
        LocationManager::SetServiceFactory([this] {
            auto s = std::make_unique<TestSupport::HandService>();
            service = s.get();
            return s;
        });
        LocationManager::Instance();
        // Both doubles are registered by address and belong to the fixture, so they must outlive
        // every panel that looks them up.
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Sky::ILocationProvider>(&places);
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Noctilo::Alerts::ILocationAlertController>(&alerts);
        // Portrait to begin with; the turning test swaps the two numbers.
        Engine::Screen::SetSize(360, 640);
        root_ = Root();
    }
    ~IntroPanel() override {
        // The inherited player goes first, while the services and doubles its objects may use
        // still exist.
        player.reset();
        LocationManager::ResetForTests();
        // The factory captured this fixture, so it is replaced with an empty one before the
        // pointer dangles.
        LocationManager::SetServiceFactory({});
        Morvane::Dispatcher::ResetForTests();
        Morvane::ResetAllSingletonsForTests();
        States::ResetForTests();
        Engine::KeyValueStore::CloseAll();
        TestSupport::RestoreProcessHome();
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        fs::remove_all(home_);
    }
    // Builds the panel from its template, hooks up the end counter and only then opens it, so an
    // early end would still be counted. Returns null, with intro_ left unset, when the template
    // gives no panel.
    IntroParallaxNew* Open() {
        auto* intro = Morvane::Utils::CreateComponent<IntroParallaxNew>(IntroParallaxNew::kTemplatePath);
        if (!intro) return nullptr;
        intro->sceneObject()->transform()->SetParent(root_->sceneObject()->transform(), false);
        intro->OnEnded = [this] { ++ended_; };
        // The qualified name calls the base Panel's Open itself, without virtual dispatch.
        intro->Morvane::Interface::Panel::Open();
        intro_ = intro;
        return intro;
    }
    // Runs whole frames at 60 to the second, cutting off any fraction: 2.5 gives 150 frames, 0.5
    // gives 30.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60); ++i) Frame();
    }
    // Waits for the page shown to take touches; false when it never does.
    bool Settled(Morvane::Noctilo::IntroParallaxPage* page, float most = 4) {
        // The change starts at the first layout pass.
        Frame();
        Frame();
        // With the default of 4 this allows up to 240 more frames and stops at the first one where
        // the button takes touches and the page is no longer animating. A null page uses them all
        // up and gives false.
        for (int i = 0; i < int(most * 60); ++i) {
            if (page && page->_firstButton && page->_firstButton->MouseControl() && !page->IsAnimating()) return true;
            Frame();
        }
        return false;
    }
    // Raises the click event directly, with no touch or hit test, so it would fire even on a
    // button that is not taking touches. Tests call Settled first for that reason. An empty
    // reference is ignored.
    static void Press(Engine::Ref<Morvane::Interface::Button>& button) {
        if (button) button->OnButtonClick.Raise(button.get());
    }
    // Without a navigation stack the panel stays "opening" until it is told to close.
    bool Closed() const { return intro_ && ended_ == 1 && (intro_->IsClosing() || intro_->IsClosed()); }
    // A determined place that is not a GPS fix, which the location page treats differently while
    // it waits for one.
    static Morvane::LocationService::LocationPtr City() {
        return std::make_shared<Location>(7, "Sydney", "Sydney", "Australia/Sydney", "AU", -33.87, 151.21, 20.0);
    }
    fs::path home_;
    IntroPlaces places;
    TestSupport::CountingAlerts alerts;
    // Not owned; valid only until the location manager is reset.
    TestSupport::HandService* service = nullptr;
    Engine::Ref<IntroParallaxNew> intro_;
    // A count and not a flag: Closed() wants exactly 1, so a panel that ends twice fails.
    int ended_ = 0;
    Morvane::Noctilo::BaseInterfaceScript* root_ = nullptr;
};

TEST_F(IntroPanel, AFirstStartShowsTheLocationPageThenTheNotificationPageThenFadesAndEnds) {
    auto* intro = Open();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->_nextPage, IntroPage::Location);
    ASSERT_TRUE(Settled(intro->_pageLocation.get()));
    // The device already knows where it is: the page passes at once.
    service->position = std::make_shared<Location>(-33.87, 151.21, 20.0, Location::Type::GPS);
    Press(intro->_pageLocation->_firstButton);
    // No frame runs between the press and these checks, so the page must pass within the click
    // itself.
    EXPECT_EQ(places.CurrentLocation(), service->position);
    EXPECT_EQ(intro->_nextPage, IntroPage::Notification);
    ASSERT_TRUE(Settled(intro->_pageNotification.get()));
    EXPECT_FALSE(Morvane::Service::Ads::AdNetworks::HasStarted());
    Press(intro->_pageNotification->_secondButton);
    EXPECT_EQ(intro->_nextPage, IntroPage::None);
    EXPECT_TRUE(Morvane::Service::Ads::AdNetworks::HasStarted()) << "started as the notification page passes";
    // Pressing back while it fades out changes nothing.
    Seconds(1.0f);
    // One second into the fade. If back ended the panel a second time, ended_ would be 2 and
    // Closed() false.
    intro->OnBackButtonPressed();
    Seconds(2.5f);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(States::shouldShowTutorial);
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(Morvane::PlayerPrefsEx::GetBool("ShowTutorialRED", true)) << "saved";
}

TEST_F(IntroPanel, APlaceLostAfterTheFirstRunShowsOnlyTheLocationPage) {
    // Cleared before opening, since the flag decides whether the notification page follows.
    States::shouldShowTutorial = false;
    auto* intro = Open();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->_nextPage, IntroPage::Location);
    ASSERT_TRUE(Settled(intro->_pageLocation.get()));
    places.CurrentLocation(City());
    // Passes the page directly instead of through a button; with the place known and the first run
    // over, no page is left.
    intro->PagePassed();
    EXPECT_EQ(intro->_nextPage, IntroPage::None) << "no notification page once the first run is over";
    Seconds(2.5f);
    EXPECT_TRUE(Closed());
}

TEST_F(IntroPanel, WithoutAPositionSourceTheFirstButtonShowsTheErrorAtOnceAndThePageStays) {
    // Set before the press, so the request fails at once and the error is counted without running
    // a frame.
    service->available = false;
    auto* intro = Open();
    ASSERT_TRUE(Settled(intro->_pageLocation.get()));
    Press(intro->_pageLocation->_firstButton);
    EXPECT_EQ(alerts.errors, 1) << "the location list's error alert";
    EXPECT_FALSE(places.UseDeviceLocation());
    EXPECT_FALSE(intro->_pageLocation->IsWaitingForLocation());
    Seconds(0.5f);
    EXPECT_EQ(intro->_nextPage, IntroPage::Location);
    EXPECT_TRUE(intro->_pageLocation->_secondButton->MouseControl()) << "\"Choose a place\" is still there";
    intro->OnBackButtonPressed();
    Seconds(0.2f);
    EXPECT_FALSE(Closed()) << "the back key never leaves the intro on the desktop";
}

TEST_F(IntroPanel, ARequestThatTimesOutShowsTheErrorAndOnlyAGpsFixPassesThePage) {
    auto* intro = Open();
    ASSERT_TRUE(Settled(intro->_pageLocation.get()));
    Press(intro->_pageLocation->_firstButton);
    ASSERT_TRUE(intro->_pageLocation->IsWaitingForLocation());
    // Raised by hand through the manager, so the test need not wait out a real timeout.
    LocationManager::Instance()->OnError.Raise(Morvane::LocationService::LocationError::TimeOut);
    EXPECT_EQ(alerts.errors, 1);
    EXPECT_FALSE(intro->_pageLocation->IsWaitingForLocation());
    EXPECT_EQ(intro->_nextPage, IntroPage::Location);
    // Again: a place of another kind arriving meanwhile leaves the page; a fix passes it.
    Press(intro->_pageLocation->_firstButton);
    places.CurrentLocation(City());
    EXPECT_EQ(intro->_nextPage, IntroPage::Location);
    // Written straight to the field, so the place is undetermined again without a change event
    // reaching the waiting page.
    places.current = std::make_shared<Location>();
    Press(intro->_pageLocation->_firstButton);
    // Goes through the setter, whose event is what lets the page pass.
    places.CurrentLocation(std::make_shared<Location>(-33.87, 151.21, 20.0, Location::Type::GPS));
    EXPECT_EQ(intro->_nextPage, IntroPage::Notification);
}

TEST_F(IntroPanel, AnIntroWithNoPageLeftStillClearsTheFlagAndCloses) {
    // Given before opening, so the location page is not needed.
    places.CurrentLocation(City());
    intro_ = Open();
    ASSERT_NE(intro_, nullptr);
    // Marking the notification page as passed and asking again leaves nothing to show: the place
    // is known and the other page is done. The panel then has to end from its own frames, with no
    // button pressed.
    intro_->_pageNotification->_passed = true;
    intro_->_nextPage = intro_->GetActualPage();
    EXPECT_EQ(intro_->_nextPage, IntroPage::None);
    Seconds(0.3f);
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(States::shouldShowTutorial);
}

TEST_F(IntroPanel, TurningTheScreenLaysThePagesOutAgainAndKeepsThePage) {
    auto* intro = Open();
    ASSERT_TRUE(Settled(intro->_pageLocation.get()));
    // The same container is checked before and after the turn, so the page must be laid out again
    // in place.
    auto* title = intro->_pageLocation->_interfaceElements[0]->Container();
    // Portrait wraps at 0.8 of the panel's width: a width of 360 would give 288. After the turn
    // the share is 0.6, so 640 would give 384.
    EXPECT_FLOAT_EQ(title->DesignSize.x, 0.8f * intro->get_size(true).x);
    Engine::Screen::SetSize(640, 360);
    Seconds(0.2f);
    EXPECT_EQ(intro->_nextPage, IntroPage::Location);
    EXPECT_FLOAT_EQ(title->DesignSize.x, 0.6f * intro->get_size(true).x) << "landscape wrap";
    EXPECT_NEAR(title->FinalAlpha(), 1, 1e-6) << "still in view";
    EXPECT_GE(title->BorderMax.y, 0) << "in place, not a screen above";
}

} // namespace
