// The shipped app in process with the loopback ad server holding a text ad for
// each of the seven places the app asks for, and the loopback document server
// holding one server message: closing each place's screen shows that place's
// ad over the sky, and the place the message names shows the message instead.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Interface/InfoView/InfoView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/NewsFeed/NewsFeedView.h"
#include "app/Interface/PhotoView/PhotoView.h"
#include "app/Interface/SearchView/SearchViewTypes.h"
#include "app/Interface/Tutorial/TutorialView.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "app/Objects/Sky/States.h"
#include "common/Identifiers/AppIdentifier.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Services/AdCore/AdCoreProvider.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/IObjects.h"
#include "tests/common/Services/AdCore/AdFixtures.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Navigation::NavigationManager;
using TestSupport::AdCore::GoodAd;

constexpr int kWidth = 640, kHeight = 360;

// Looked up anew on each call, since it can be null until the app's services are up.
NavigationManager* Navigation() { return Morvane::ServiceInitializer::Instance<NavigationManager>(); }

// Gives false when the sky objects are not there yet, which the test reports as a screen that did
// not open.
bool OpenInfo() {
    auto* objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
    return objects && Morvane::Noctilo::InfoView::InfoView::OpenInfoPanel(
                          objects->SkyObject(Morvane::Sky::SkyObjectType::Planet, 5), "");
}

// The tag does several jobs: it is the key of the ad unit on the server, the name of the kept
// picture and the label in failure messages.
struct Place {
    const char* tag;
    std::function<bool()> open;
    const char* expectedTitle; // the alert its closing shows
};

class PlacesOfferAdsRun : public AppTestSupport::InProcessAppTest {
protected:
    PlacesOfferAdsRun() : InProcessAppTest("noctilo-places-ads") {}

    // Asks `done` before each run of the host, so a condition that already holds costs no frames,
    // and gives up after 200 runs or as soon as the host fails. `done` is called once more for the
    // result, so it must bear being repeated.
    bool StepUntil(Engine::HeadlessPlayer& player, const std::function<bool()>& done, const char* picture) const {
        auto o = Options(kWidth, kHeight, 3, picture);
        for (int i = 0; i < 200 && !done(); ++i)
            if (!Engine::HeadlessHost::Run(player, o)) return false;
        return done();
    }
};

TEST_F(PlacesOfferAdsRun, ClosingEachPlaceShowsItsServedAdOrTheServersMessage) {
    // OpenMenu returns nothing to judge by, so the menu's lambda is true whenever that hook is
    // set; the waits further down show whether a screen really came up.
    const std::vector<Place> places = {
        {"info", OpenInfo, "Title info"},
        {"menu", [] { return InterfaceScript::Panels().OpenMenu && (InterfaceScript::Panels().OpenMenu(), true); },
         "Title menu"},
        {"newsfeed", [] { return Morvane::Noctilo::NewsFeed::NewsFeedView::Open(std::nullopt, false); },
         "Title newsfeed"},
        {"photo", [] { return Morvane::Noctilo::PhotoView::Open(); }, "Title photo"},
        {"search", [] { return Morvane::Noctilo::SearchViewTypes::OpenSearchPanel(); }, "Title search"},
        // The message names this place, and a message goes before an ad.
        {"vuvoved", [] { return Morvane::Noctilo::VuvOved::VuvOvedPanel::Open(false); }, "A message for tonight"},
        {"tutorial", [] { return Morvane::Noctilo::TutorialView::Open(); }, "Title tutorial"},
    };
    // Ties this table to the app's own list of ad units: a place added there fails here until it
    // has a row too.
    ASSERT_EQ(Morvane::Noctilo::States::AdUnitIds().size(), places.size());

    auto ads = TestSupport::ServerProcess::GraphQL();
    Morvane::Json units = Morvane::Json::object();
    // The place named by the message gets an ad as well, so the message showing there proves that
    // it goes first and not merely that no ad was around.
    for (const auto& place : places) units[place.tag] = GoodAd(place.tag);
    // The ads are set before the app starts, so its very first request already finds them.
    TestSupport::HttpFetch(ads->Url("/__control"), Morvane::Json{{"set", {{"ads", {{"units", units}}}}}}.dump());

    const fs::path served = home_ / "served";
    fs::create_directories(served);
    const std::string app = Morvane::AppIdentifier::ApplicationIdentifier();
    // The message comes in two documents: this one, named after the app's identifier, lists the
    // current ids, and each id is the name of the document with the message itself. The id here
    // and the file name below must agree.
    std::ofstream(served / ("active-message-" + app)) << Morvane::Json{{"current_ids", {"tonight"}}}.dump();
    std::ofstream(served / "tonight") << Morvane::Json{
        {"_id", "tonight"},
        {"appear_after", {"vuvoved"}},
        {"ok_button", {{"title", "Open"}, {"action", ""}}},
        {"cancel_button", {{"title", "Later"}}},
        {"title", "A message for tonight"},
        {"text", "The Moon meets Jupiter."}}.dump();
    auto documents = TestSupport::ServerProcess::Files(served.string());
    // Has to be written before the scene loads, so that the app starts with the loopback
    // addresses.
    WriteServers("ads = " + ads->Url("") + "\ndocuments = " + documents->Url("/f") + "\n");

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    // Both pointers are filled in by the wait below and can be used only after it has succeeded.
    AlertManager* alerts = nullptr;
    Morvane::Service::AdCore::AdCoreCenter* center = nullptr;
    // Waits for the ad of the last place in the table and for the message, as well as for the main
    // screen. Closing a place before they have arrived would show nothing, and the test would fail
    // for the wrong reason.
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
            auto* provider = Engine::SceneObject::FindObjectOfType<Morvane::Service::AdCore::AdCoreProvider>();
            center = provider ? provider->Center() : nullptr;
            return alerts && center && center->Ad("tutorial") && alerts->ServerNotifications() &&
                   !alerts->ServerNotifications()->Notifications().empty() && Navigation() &&
                   Navigation()->IsMainScreenOpened();
        },
        "start.png"))
        << "the served ads or message never arrived";

    // All places are visited in one run of the app, so each round must end as it began, with the
    // main screen up and no alert open.
    for (const auto& place : places) {
        SCOPED_TRACE(place.tag);
        ASSERT_TRUE(place.open()) << "the place's screen did not open";
        auto* nav = Navigation();
        // Leaving the main screen is not enough; the move to the new screen must be over before
        // going back.
        ASSERT_TRUE(StepUntil(
            player, [&] { return !nav->IsMainScreenOpened() && !nav->IsTransitInProgress(); }, "open.png"));
        EXPECT_FALSE(alerts->IsAlertOpened()) << "an alert came before the place closed";
        nav->BackToMainScreen();
        // Also waits for the alert's animation and the way back to finish, so the kept picture
        // shows the alert at rest and its button can be pressed.
        ASSERT_TRUE(StepUntil(
            player, [&] { return alerts->IsAlertOpened() && !alerts->IsAnyAnimating() && !nav->IsTransitInProgress(); },
            (std::string(place.tag) + ".png").c_str()))
            << "closing the place showed nothing";
        // The alert that is open could be of another kind, so this is checked before its title is
        // read.
        ASSERT_NE(alerts->OkCancel(), nullptr);
        EXPECT_EQ(alerts->OkCancel()->alertTitle->Text(), place.expectedTitle);
        // The alert is put away with cancel, and the wait lasts until it has gone; left open, it
        // would trip the next place's check that no alert came early.
        alerts->OkCancel()->buttonCancel->OnClick({});
        ASSERT_TRUE(StepUntil(
            player, [&] { return !alerts->IsAnyOpened(); }, "closed.png"));
    }
    player.Quit();
}

} // namespace
