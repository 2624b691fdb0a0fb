// The shipped app off screen against the loopback server, as a user meets the
// quizzes: the menu's quiz row opens the quiz screen over the sky, its list
// shows the random entry, the served quizzes and the load-more row; a row
// opens its quiz under the details' bar, whose share button shares it and
// whose close button goes back to the sky; a quiz link from outside opens
// the screen at its quiz.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/MainScreenMenu.h"
#include "app/Interface/MenuController/MenuController.h"
#include "app/Interface/Navigation/NavigationManager.h"
#include "app/Objects/Sky/States.h"
#include "app/Quizzes/QuizFeed/QuizFeedView.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Utils.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using AppTestSupport::FrameScript;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::Quizzes::QuizFeedView;
using Morvane::Noctilo::Quizzes::QuizListItem;
using Morvane::Noctilo::Quizzes::RandomQuizItem;

constexpr int kWidth = 360, kHeight = 640;

class QuizFeedRun : public AppTestSupport::InProcessAppTest {
protected:
    QuizFeedRun() : InProcessAppTest("noctilo-quizfeed-" + std::to_string(getpid())) {
        server_ = TestSupport::ServerProcess::GraphQL();
        Control({{"reset", true}, {"set", {{"cacheControl", nullptr}}}});
        auto nodes = QuizFeedSupport::QuizNodes(25);
        nodes[0]["shareUrl"] = "https://example.org/quiz/0";
        nodes[0]["content"]["text"] = "Five questions about the night sky.";
        nodes[0]["content"]["startButton"] = "Start";
        Control({{"set", {{"quizzes", {{"nodes", nodes}}}}}});
        auto base = std::make_shared<QuizFeedSupport::TestStates>();
        base->url = server_->Url("");
        Morvane::Noctilo::States::StatesProvider(std::make_shared<Morvane::Service::AdCore::StatesProvider>(base));
        // A quiz link opens its screen only where the user names the server.
        WriteServers("main = " + server_->Url("") + "\n");
    }
    void Control(const Morvane::Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    ~QuizFeedRun() override { std::filesystem::remove_all(home_); }
    static QuizFeedView* Panel() { return Engine::SceneObject::FindObjectOfType<QuizFeedView>(); }
    static bool Shown(Morvane::Interface::Control* c) { return c && c->sceneObject()->activeInHierarchy(); }

    std::unique_ptr<TestSupport::ServerProcess> server_;
};

} // namespace

TEST_F(QuizFeedRun, TheMenuRowOpensTheListAndARowItsQuizUnderTheDetailsBar) {
    int openedAt = 0, shownAt = 0, detailAt = 0, readyAt = 0, closedAt = 0, lastFrame = 0;
    int itemCount = 0, randomEntries = 0;
    std::set<std::string> titles, scores;
    bool errorShown = true, barBeforeDetail = true, barWithDetail = false, shareWithDetail = false;
    bool mainScreenAfterClose = false, menuHadHook = false;
    std::string detailTitle, barTitle;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("QuizScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        if (!openedAt && frame > 10 && screen && screen->Menu()) {
            // As the menu's row does it.
            menuHadHook = static_cast<bool>(screen->Menu()->Controller().OpenQuizFeed);
            screen->Menu()->Controller().PerformAction("OpenQuizFeed", std::nullopt);
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (!openedAt || !panel || !panel->IsOpened() || !panel->_quizFeedControl) return;
        auto* control = panel->_quizFeedControl;
        if (!shownAt && control->_list && control->_list->ItemCount(0) > 0 &&
            !Engine::SceneObject::FindObjectsOfType<QuizListItem>().empty())
            shownAt = frame;
        // The list at rest a few frames later.
        if (shownAt && frame == shownAt + 4) {
            itemCount = control->_list->ItemCount(0);
            randomEntries = static_cast<int>(Engine::SceneObject::FindObjectsOfType<RandomQuizItem>().size());
            for (auto* row : Engine::SceneObject::FindObjectsOfType<QuizListItem>())
                if (Shown(row)) {
                    titles.insert(row->Title());
                    scores.insert(row->Score());
                }
            errorShown = Shown(control->_errorMessage);
            barBeforeDetail = Shown(panel->_detailNavigationBar);
        }
    };
    // The last frame is the list at rest.
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return shownAt && lastFrame >= shownAt + 5; }, "quizfeed-list.png"));
    ASSERT_TRUE(menuHadHook) << "the main screen's menu has no quiz hook";
    ASSERT_GT(openedAt, 0) << "the main screen never came up";
    ASSERT_GT(shownAt, 0) << "the quiz screen never showed rows";

    // A tap on a row slides its quiz in under the details' bar; its close button leaves for the sky.
    script->step = [&](int frame) {
        auto* panel = Panel();
        if (!panel) return;
        lastFrame = frame;
        if (!detailAt) {
            for (auto* row : Engine::SceneObject::FindObjectsOfType<QuizListItem>())
                if (Shown(row) && row->Title() == "Sky quiz 0") {
                    row->OnButtonClick.Raise(row);
                    detailAt = frame;
                }
            return;
        }
        // Slid in and loaded: the start page's button is up.
        auto* top = panel->TopDetail();
        if (!readyAt && top && !panel->IsSliding() && Shown(top->_startPage->_startButton)) readyAt = frame;
        if (readyAt && frame > readyAt + 10 && !closedAt) { // in the next run, after the picture of the detail
            barWithDetail = Shown(panel->_detailNavigationBar);
            shareWithDetail = Shown(panel->_shareButton);
            if (top && top->QuizItem()) detailTitle = top->QuizItem()->Id();
            if (panel->_detailTitle) barTitle = panel->_detailTitle->Text();
            if (auto* share = dynamic_cast<Morvane::Interface::Button*>(panel->_shareButton))
                share->OnButtonClick.Raise(share);
            if (panel->_closeButton) panel->_closeButton->OnButtonClick.Raise(panel->_closeButton);
            closedAt = frame;
        }
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return readyAt && lastFrame >= readyAt + 3; }, "quizfeed-detail.png"));
    auto* nav = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::Navigation::NavigationManager>();
    const auto onSky = [&] { return nav && nav->IsMainScreenOpened() && !(Panel() && Panel()->IsOpened()); };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return closedAt && onSky(); }, "quizfeed-closed.png"));
    mainScreenAfterClose = onSky();

    // A quiz link from outside opens the screen at that quiz; back then leaves the screen, not the quiz.
    std::string linkedId;
    bool linkedCustom = false;
    int linkedAt = 0, backAt = 0;
    script->step = [&](int frame) {
        lastFrame = frame;
        auto* screen = InterfaceScript::Instance();
        if (!linkedAt && screen && screen->LaunchManager()) {
            screen->LaunchManager()->OpenedByURL("noctilo2://quiz/quiz-2");
            linkedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (backAt || !panel || !panel->IsOpened() || panel->IsSliding() || !panel->TopDetail()) return;
        linkedId = panel->TopDetail()->QuizItem() ? panel->TopDetail()->QuizItem()->Id() : "";
        linkedCustom = panel->State() && panel->State()->IsCustomOpening;
        panel->OnBackButtonPressed();
        backAt = frame;
    };
    ASSERT_TRUE(RunUntil(
        player, kWidth, kHeight, 10, [&] { return backAt && onSky(); }, "quizfeed-link.png"));
    const bool skyAfterLink = onSky();
    player.Quit();

    EXPECT_EQ(itemCount, 22) << "the random entry, a page of 20 and the load-more row";
    EXPECT_EQ(randomEntries, 1);
    EXPECT_TRUE(titles.count("Sky quiz 0")) << "the newest quiz is not at the top";
    EXPECT_GE(titles.size(), 3u);
    EXPECT_TRUE(scores.count("3.4 / 5"));
    EXPECT_FALSE(errorShown);
    EXPECT_FALSE(barBeforeDetail) << "the details' bar shows over the list";
    ASSERT_GT(detailAt, 0) << "no row to tap";
    ASSERT_GT(closedAt, 0) << "the detail never came to the bar's buttons";
    EXPECT_TRUE(barWithDetail);
    EXPECT_EQ(detailTitle, "quiz-0");
    EXPECT_EQ(barTitle, "Quizzes");
    EXPECT_TRUE(shareWithDetail) << "the start page of a quiz with a share address has the share button";
    // The bar's share button handed the share panel the quiz's address.
    std::vector<std::string> shared;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Android::StandInSettings::OutboxFolder()))
        if (entry.path().filename().string().rfind("openSharePanel", 0) == 0)
            shared.push_back(Morvane::Utils::ReadAllText(entry.path().string()));
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0].find("https://example.org/quiz/0"), std::string::npos) << shared[0];
    EXPECT_TRUE(mainScreenAfterClose) << "the close button did not go back to the sky";
    EXPECT_EQ(linkedId, "quiz-2") << "the quiz link did not open its quiz";
    EXPECT_TRUE(linkedCustom);
    EXPECT_TRUE(skyAfterLink) << "back from a linked quiz did not leave the screen";
    // The list came from the server: its first page, and each opened quiz's full load.
    int lists = 0, quizzes = 0;
    for (const auto& a : Morvane::Json::parse(TestSupport::HttpFetch(server_->Url("/__answered")))) {
        lists += a.value("operationName", std::string()) == "getQuizList";
        quizzes += a.value("operationName", std::string()) == "getQuiz";
    }
    EXPECT_GE(lists, 1);
    EXPECT_EQ(quizzes, 2) << "one full load for the tapped quiz and one for the linked";
}
