// The shipped app in process, through the shipped "menu.json" and templates: the screens that
// show only what the main server sends (news, quizzes, infographics, video lessons, the
// newsletter) and the account page. Without their servers, their menu rows are hidden and a
// link to one of them answers with an alert that says so; with the loopback servers' addresses
// in the user's configuration file, the rows are there and open on the server's content.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Interface/ExternalLaunchManager.h"
#include "app/Interface/Infographics/InfographicsFeedView.h"
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Interface/NewsFeed/NewsFeedView.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/ListItem.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Menu/NewMenuList.h"
#include "common/Interface/Menu/NewMenuTab.h"
#include "common/Localization/Localization.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/Services/NewsFeed/NewsFeedFixtures.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

namespace Menu = Morvane::Interface::Menu;
using Morvane::Interface::Alerts::AlertManager;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Navigation::NavigationManager;

constexpr int kWidth = 640, kHeight = 360;
constexpr double kFrameSeconds = 1.0 / 12;

// The root rows of the screens that need a server.
const std::vector<std::string> kServerRows = {"menuNewsFeed", "menuQuizFeed",   "menuInfographicsFeed",
                                              "NXKVideos",    "HELP_SUBSCRIBE", "MENU_ACCOUNT"};

NavigationManager* Navigation() { return Morvane::ServiceInitializer::Instance<NavigationManager>(); }

class ServerScreensRun : public AppTestSupport::InProcessAppTest {
protected:
    ServerScreensRun()
        : InProcessAppTest("noctilo-server-screens-" +
                           std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    // The app up on the sky, drawn once as the window draws it, then in long frames.
    void Start(Engine::HeadlessPlayer& player) {
        ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
        auto o = Options(kWidth, kHeight, 2, "start.png");
        o.screenshot.clear();
        ASSERT_TRUE(Engine::HeadlessHost::Run(player, o));
        player.Steps(8, kFrameSeconds);
    }
    // Drawn frames until `done`, at most a generous number: the servers answer and the alerts
    // slide in real time, which frames that are not drawn hardly take.
    bool StepUntil(Engine::HeadlessPlayer& player, const std::function<bool()>& done) const {
        auto o = Options(kWidth, kHeight, 3, "frame.png");
        o.screenshot.clear();
        for (int i = 0; i < 200 && !done(); ++i)
            if (!Engine::HeadlessHost::Run(player, o)) return false;
        return done();
    }
    // The menu opened over the sky, and its root page's rows by name.
    Menu::NewMenuList* OpenMenu(Engine::HeadlessPlayer& player) const {
        if (!InterfaceScript::Panels().OpenMenu) return nullptr;
        InterfaceScript::Panels().OpenMenu();
        Menu::NewMenuList* root = nullptr;
        StepUntil(player, [&] {
            auto* panel = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::Menu::MenuPanel>();
            auto* tab = panel ? panel->Tab("MENU") : nullptr;
            root = tab ? dynamic_cast<Menu::NewMenuList*>(tab->Content()) : nullptr;
            // Slid in: a row takes a tap only then.
            return root && Navigation() && !Navigation()->IsTransitInProgress();
        });
        return root;
    }
    // The row of that name, with its section and index.
    static Menu::IMenuItem* Row(Menu::NewMenuList* root, const std::string& name, int& section, int& index) {
        for (section = 0; section < root->SectionCount(); ++section)
            for (index = 0; index < root->ItemCount(section); ++index)
                if (auto* item = root->GetMenuItem(section, index); item && item->Name() == name) return item;
        return nullptr;
    }
    void BackToSky(Engine::HeadlessPlayer& player) const {
        if (auto* nav = Navigation()) nav->BackToMainScreen();
        StepUntil(player, [] { return Navigation() && !Navigation()->IsTransitInProgress(); });
    }
};

struct LinkCase {
    const char* link;
    const char* titleKey;
};

TEST_F(ServerScreensRun, WithoutServersTheirRowsAreHiddenAndALinkToOneSaysSoInAnAlert) {
    const std::vector<LinkCase> links = {{"noctilo2://news/n1", "menuNewsFeed"},
                                         {"noctilo2://quiz/q1", "menuQuizFeed"},
                                         {"noctilo2://infographics/i1", "menuInfographicsFeed"},
                                         {"noctilo2://show/astronews", "menuNewsFeed"},
                                         {"noctilo2://show/quizzes", "menuQuizFeed"},
                                         {"noctilo2://show/infographics", "menuInfographicsFeed"},
                                         {"noctilo2://show/cartoons", "NXKVideos"},
                                         {"noctilo2://show/emailsubscription", "HELP_SUBSCRIBE"}};
    Engine::HeadlessPlayer player;
    Start(player);
    auto* root = OpenMenu(player);
    ASSERT_NE(root, nullptr) << "the menu opened no root page";
    for (const std::string& name : kServerRows) {
        SCOPED_TRACE(name);
        int section = 0, index = 0;
        auto* row = Row(root, name, section, index);
        ASSERT_NE(row, nullptr) << "menu.json has no such row";
        EXPECT_EQ(root->GetItemSpace(section, index), 0) << "takes space";
        EXPECT_FALSE(row->IsVisible());
    }
    // A row that needs no server is still there.
    int section = 0, index = 0;
    ASSERT_NE(Row(root, "menuCalendar", section, index), nullptr);
    EXPECT_GT(root->GetItemSpace(section, index), 0);
    BackToSky(player);

    auto* alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
    auto* screen = InterfaceScript::Instance();
    ASSERT_NE(alerts, nullptr);
    ASSERT_TRUE(screen && screen->LaunchManager());
    const std::string text = Morvane::Localization::Localize("SERVER_NOT_SET");
    EXPECT_NE(text, "SERVER_NOT_SET") << "the alert's text is not in the strings";
    for (const LinkCase& c : links) {
        SCOPED_TRACE(c.link);
        const auto* before = Navigation()->TopPanel();
        EXPECT_TRUE(screen->LaunchManager()->OpenedByURL(c.link));
        player.Steps(6, kFrameSeconds);
        ASSERT_TRUE(alerts->IsAnyOpened()) << "no alert";
        ASSERT_NE(alerts->Ok(), nullptr);
        EXPECT_EQ(alerts->Ok()->Title(), Morvane::Localization::Localize(c.titleKey));
        EXPECT_EQ(alerts->Ok()->Text(), text);
        EXPECT_EQ(Navigation()->TopPanel(), before) << "a screen opened under the alert";
        alerts->Ok()->buttonOk->OnClick({});
        EXPECT_TRUE(StepUntil(player, [&] { return !alerts->IsAnyOpened(); }));
    }
    player.Quit();
}

// A label under the panel that reads `text`.
bool Shows(Morvane::Noctilo::Navigation::INavigationPanel* panel, const std::string& text) {
    if (!panel || !panel->RootControl()) return false;
    for (auto* label : panel->RootControl()->sceneObject()->GetComponentsInChildren<Morvane::Interface::SpriteText>())
        if (label->Text() == text && label->sceneObject()->activeInHierarchy()) return true;
    return false;
}

TEST_F(ServerScreensRun, WithTheLoopbackServersInTheConfigurationFileTheRowsShowAndOpenOnTheirContent) {
    auto graphql = TestSupport::ServerProcess::GraphQL();
    auto account = std::make_unique<TestSupport::ServerProcess>(
        std::vector<std::string>{"/usr/bin/python3", NOCTILO_ACCOUNT_SERVER, "noctilo2free"});
    const auto control = [&](const Morvane::Json& body) {
        TestSupport::HttpFetch(graphql->Url("/__control"), body.dump());
    };
    control({{"reset", true}, {"set", {{"cacheControl", "no-store"}}}});
    using NewsFeedTestSupport::NewsNode;
    const Morvane::Json edges = Morvane::Json::array(
        {{{"cursor", "c1"},
          {"removed", false},
          {"node", NewsNode("n1", "2026-01-15T20:00:00.000Z", "Comet over the harbour", graphql->Url("/img/"))}},
         {{"cursor", "c2"},
          {"removed", false},
          {"node", NewsNode("n2", "2026-01-15T19:00:00.000Z", "Mars at its brightest", graphql->Url("/img/"))}}});
    control({{"set", {{"news", {{"pages", {{"", {{"totalCount", 2}, {"offset", 0}, {"edges", edges}}}}}}}}}});
    WriteServers("# the loopback servers\nmain = " + graphql->Url("") + "\naccount = " + account->Url("") + "\n");

    Engine::HeadlessPlayer player;
    Start(player);
    auto* root = OpenMenu(player);
    ASSERT_NE(root, nullptr) << "the menu opened no root page";
    int section = 0, index = 0;
    for (const std::string& name : kServerRows) {
        SCOPED_TRACE(name);
        auto* row = Row(root, name, section, index);
        ASSERT_NE(row, nullptr) << "menu.json has no such row";
        EXPECT_GT(root->GetItemSpace(section, index), 0);
        EXPECT_TRUE(row->IsVisible());
    }

    // The news row opens the news, which fill with the server's articles.
    auto* news = Row(root, "menuNewsFeed", section, index);
    ASSERT_NE(news, nullptr);
    root->ScrollToItem(section, index, false);
    player.Steps(1, kFrameSeconds);
    ASSERT_TRUE(news->Control() && news->Control()->sceneObject()->activeInHierarchy());
    // The row carries the label for the count of unread news beside its title.
    EXPECT_NE(dynamic_cast<Morvane::Interface::SpriteText*>(news->Control()->Right()), nullptr)
        << "the row has no news counter";
    news->Control()->OnButtonClick.Raise(news->Control());
    const auto top = [] { return Navigation() ? Navigation()->TopPanel() : nullptr; };
    EXPECT_TRUE(StepUntil(player, [&] {
        return dynamic_cast<Morvane::Noctilo::NewsFeed::NewsFeedView*>(top()) &&
               Shows(top(), "Comet over the harbour") && Shows(top(), "Mars at its brightest");
    })) << "the news screen did not show the served articles";
    BackToSky(player);

    // A link to the infographics opens their screen rather than an alert.
    auto* alerts = Morvane::ServiceInitializer::Instance<AlertManager>();
    ASSERT_TRUE(InterfaceScript::Instance() && InterfaceScript::Instance()->LaunchManager());
    EXPECT_TRUE(InterfaceScript::Instance()->LaunchManager()->OpenedByURL("noctilo2://show/infographics"));
    EXPECT_TRUE(StepUntil(player, [&] {
        return dynamic_cast<Morvane::Noctilo::Infographics::InfographicsFeedView*>(top()) != nullptr;
    })) << "the link did not open the infographics";
    EXPECT_FALSE(alerts && alerts->IsAnyOpened());
    player.Quit();
}

} // namespace
