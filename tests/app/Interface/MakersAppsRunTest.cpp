// The shipped app in process with a list of the maker's apps in its reserve
// file: the catalogue finds them by title, the menu's app rows offer the one
// that is not installed with its icon from the loopback file server, and the
// registry's launch manager routes content links: one in this app's scheme to
// the app's own screens, one into an app that is not installed to its store
// page.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/VuvOvedPanel/VuvOvedPanel.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Menu/MenuItems/AppMenuItem.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Market.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Apps/AppInfo.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/Configs/ConfigDataProvider.h"
#include "common/Utils/Paths.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
namespace Menu = Morvane::Interface::Menu;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Navigation::NavigationManager;

constexpr int kWidth = 640, kHeight = 360;
// The same id serves as the application identifier, the installed package and the first catalogue
// entry's bundleId, so this app counts as installed while Helioro, absent from the package list,
// does not.
constexpr const char* kSelf = "com.morvane.noctilo2free";

NavigationManager* Navigation() { return Morvane::ServiceInitializer::Instance<NavigationManager>(); }

// Sets up process-wide state for one run: the application identifier, the installed packages and
// the opener for store pages. The destructor body clears the packages and the opener while the
// fixture's own members are still alive.
class MakersAppsRun : public AppTestSupport::InProcessAppTest {
protected:
    MakersAppsRun() : InProcessAppTest("noctilo-makers-apps") {
        Engine::Application::SetIdentifier(kSelf);
        Engine::Android::StandInSettings::SetInstalledPackages({kSelf});
        // The reset comes after the package list is replaced, here and in the destructor, so that
        // what AppInfo works out next starts from the new list.
        Morvane::Apps::AppInfo::ResetInstalledForTests();
        // Store pages are recorded instead of opened. The lambda holds this fixture's address, so
        // the destructor must take it away before market_ is destroyed.
        Morvane::Market::SetOpener([this](const std::string& url) { market_.push_back(url); });
    }
    ~MakersAppsRun() override {
        Morvane::Market::ResetForTests();
        Engine::Android::StandInSettings::SetInstalledPackages({});
        Morvane::Apps::AppInfo::ResetInstalledForTests();
    }
    // Runs the player in short bursts until the condition holds, at most 200 times. The condition
    // is tested before each burst, so one that already holds costs no frames, and a failed run
    // ends the wait with false.
    bool StepUntil(Engine::HeadlessPlayer& player, const std::function<bool()>& done, const char* picture) const {
        auto o = Options(kWidth, kHeight, 3, picture);
        for (int i = 0; i < 200 && !done(); ++i)
            if (!Engine::HeadlessHost::Run(player, o)) return false;
        // Asked once more so that a condition met by the 200th burst still counts. Conditions that
        // also fill in a caller's variable therefore leave it as of this last call.
        return done();
    }
    std::vector<std::string> market_;
};

TEST_F(MakersAppsRun, TheCatalogueReachesTheMenuAndRoutesContentLinks) {
    const fs::path served = home_ / "served";
    fs::create_directories(served);
    Engine::Texture2D icon(64, 64, Engine::TextureFormat::RGBA32, false);
    icon.SetPixels32(std::vector<Engine::Color32>(64 * 64, Engine::Color32(240, 160, 30, 255)));
    const auto png = icon.EncodeToPNG();
    // The file name is the end of the catalogue's sourceUrl, "helioro-", followed by its size
    // name, "x512". The temporary stream closes at the end of the statement, so the picture is
    // complete before the server starts.
    std::ofstream(served / "helioro-x512", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    auto files = TestSupport::ServerProcess::Files(served.string());
    ASSERT_TRUE(files);
    // Each entry's name differs from its title, which lets the lookups below tell the two apart.
    // The links further down use the baseScheme values, noctilo2 and helioro2, not the longer
    // scheme values. Only Helioro has an icon.
    const Morvane::Json apps = Morvane::Json::array(
        {{{"bundleId", kSelf},
          {"name", "Noctilo2Free"},
          {"title", "Noctilo"},
          {"platform", "android"},
          {"scheme", "noctilo2free"},
          {"baseScheme", "noctilo2"},
          {"marketId", kSelf}},
         {{"bundleId", "com.morvane.helioro2free"},
          {"name", "Helioro2Free"},
          {"title", "Helioro"},
          {"platform", "android"},
          {"scheme", "helioro2free"},
          {"baseScheme", "helioro2"},
          {"marketId", "com.morvane.helioro2free"},
          {"icon", {{"id", "helioro"}, {"sourceUrl", files->Url("/f/helioro-")}, {"sizes", {"x512"}}}}}});
    fs::create_directories(Morvane::Paths::PersistentDataPath());
    // Written before the scene loads, so the list is in place however early the start-up reads it.
    // The unnamed stream flushes and closes at the semicolon.
    std::ofstream(fs::path(Morvane::Paths::PersistentDataPath()) /
                  Morvane::Service::Configs::ConfigDataProvider::ReserveFileName)
        << apps.dump();

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    ASSERT_TRUE(StepUntil(
        player, [] { return Navigation() && Navigation()->IsMainScreenOpened() && InterfaceScript::Instance(); },
        "start.png"));
    auto* catalogue = Morvane::ServiceInitializer::Instance<Morvane::Apps::AppIds>();
    ASSERT_NE(catalogue, nullptr);
    const auto helioro = catalogue->AppByTitle("Helioro");
    ASSERT_TRUE(helioro.has_value());
    EXPECT_EQ(helioro->Name, "Helioro2Free");
    EXPECT_FALSE(catalogue->AppByTitle("Helioro2Free").has_value()) << "a name is not a title";

    // The menu's first app row offers the app that is not installed, with its served icon.
    ASSERT_TRUE(InterfaceScript::Panels().OpenMenu);
    InterfaceScript::Panels().OpenMenu();
    Menu::AppMenuItem* row = nullptr;
    Menu::NewMenuList* root = nullptr;
    int section = 0, index = 0;
    ASSERT_TRUE(StepUntil(
        player,
        [&] {
            // The panel, its tab and the list may each be missing in early frames, so every step
            // passes null on and the wait continues. root is set again on each call, and success
            // means it is not null and the slide is over.
            auto* panel = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Menu::MenuPanel>();
            auto* tab = panel ? panel->Tab("MENU") : nullptr;
            root = tab ? dynamic_cast<Menu::NewMenuList*>(tab->Content()) : nullptr;
            return root && !Navigation()->IsTransitInProgress();
        },
        "menu.png"));
    // Both loops stop as soon as row is set, so section and index keep the place of the first app
    // row. Rows of other kinds give null from the cast and are passed over.
    for (int s = 0; !row && s < root->SectionCount(); ++s)
        for (int i = 0; !row && i < root->ItemCount(s); ++i)
            if ((row = dynamic_cast<Menu::AppMenuItem*>(root->GetMenuItem(s, i)))) {
                section = s;
                index = i;
            }
    ASSERT_NE(row, nullptr) << "the menu has no app row";
    // This app stands first in the catalogue, yet the first row is Helioro, so the installed app
    // is not offered ahead of it.
    EXPECT_EQ(row->App().Name, "Helioro2Free");
    root->ScrollToItem(section, index, false);
    EXPECT_TRUE(StepUntil(
        player,
        [&] {
            // A row without a control is treated as not ready, not as a failure. The icon counts
            // as arrived when a sprite's object name begins with "Image"; rfind with position 0
            // tests just that prefix.
            auto* cell = row->Control();
            if (!cell) return false;
            for (auto* sprite : cell->sceneObject()->GetComponentsInChildren<Morvane::Interface::Sprite>(true))
                if (sprite->sceneObject()->name().rfind("Image", 0) == 0) return true;
            return false;
        },
        "menu-apps.png"))
        << "the row's icon never came";
    // The row scrolled into view, drawn with its icon.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 6, "menu-apps.png")));
    // The link test starts from the main screen, so the top panel found afterwards comes from the
    // link and not from the menu.
    Navigation()->BackToMainScreen();
    ASSERT_TRUE(StepUntil(
        player, [] { return Navigation()->IsMainScreenOpened(); }, "back.png"));

    // Content links through the registry's launch manager.
    auto* launch = Morvane::ServiceInitializer::Instance<Morvane::Apps::InternalLaunchManager>();
    ASSERT_NE(launch, nullptr) << "the registry holds no launch manager";
    // noctilo2 is this app's own baseScheme, so the link must end in a panel inside the app and
    // leave market_ empty.
    launch->OpenUrl("noctilo2://show/vuvoved", "", "n1", "NewsFeed", "newsfeed");
    EXPECT_TRUE(StepUntil(
        player, [] { return dynamic_cast<Morvane::Noctilo::VuvOved::VuvOvedPanel*>(Navigation()->TopPanel()); },
        "vuvoved.png"))
        << "the app's own link did not open its screen";
    EXPECT_TRUE(market_.empty());
    launch->OpenUrl("helioro2://news/n2", "", "n2", "NewsFeed", "newsfeed");
    // Exactly one page is expected, and the assertion also guards the market_[0] reads. The page
    // address must carry Helioro's id and "newsfeed-n2", which joins the last argument,
    // "newsfeed", to the third, "n2".
    ASSERT_EQ(market_.size(), 1u) << "the link into an app that is not installed opened no store page";
    EXPECT_NE(market_[0].find("com.morvane.helioro2free"), std::string::npos) << market_[0];
    EXPECT_NE(market_[0].find("newsfeed-n2"), std::string::npos) << market_[0];
    player.Quit();
}

} // namespace
