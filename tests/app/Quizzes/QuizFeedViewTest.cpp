// The quiz screen's stack: details sliding in and out, all closed at once by
// a fresh state, nothing taken during a slide, the back action of a custom
// opening, the wait for a deep-linked quiz, the share button and the links.
#include "app/Quizzes/QuizFeed/QuizFeedView.h"

#include <gtest/gtest.h>

#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizPagesSupport;

// A list entry with a cursor and a share address. Each step of i moves the date back by one day in
// milliseconds, so Entry(0) is the newest.
QuizFeedItemPtr Entry(int i) {
    Quiz quiz = SkyQuiz(5, 5);
    quiz.Id = "quiz-" + std::to_string(i);
    quiz.ShareUrl = "https://example.org/q/" + std::to_string(i);
    quiz.Date = DateTime::FromUnixMilliseconds(1798761600000LL - i * 86400000LL);
    return std::make_shared<const QuizFeedItem>("c" + std::to_string(i), quiz);
}

class QuizFeedViewTest : public TestSupport::InterfaceTest {
protected:
    QuizFeedViewTest() {
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Localization::ResetForTests();
        QuizTemplates::Register();
        root_ = Root();
        feed_.items = {Entry(0), Entry(1), Entry(2)};
        auto* node = Engine::SceneObject::Create("QuizFeedView", root_->sceneObject());
        // The node stays inactive while the feed, the list control and the bar are attached, so
        // the view has them all in place when it is activated below.
        node->SetActive(false);
        view_ = node->AddComponent<QuizFeedView>();
        view_->forcedScale = 1;
        view_->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
        view_->FeedProvider(&feed_);
        view_->_quizFeedControl = QuizTemplates::CreateFeedControl(node, &feed_);
        auto* bar = Engine::SceneObject::Create("DetailBar", node)->AddComponent<Interface::Control>();
        view_->_detailNavigationBar = bar;
        view_->_shareButton =
            Engine::SceneObject::Create("ShareButton", bar->sceneObject())->AddComponent<Interface::Control>();
        // Leaving the screen and opening a link are recorded here instead of carried out, so the
        // tests can count the one and compare the other as source:url.
        view_->ClosePanel = [this] { ++closed_; };
        view_->OpenLink = [this](const std::string& url, const std::string& source, const std::string&) {
            links_.push_back(source + ":" + url);
        };
        node->SetActive(true);
        view_->ForcedScaleRecursive(1);
        Frame();
    }
    ~QuizFeedViewTest() override {
        // The scene tree goes first, while the templates, texts and dispatcher it was built with
        // are still there. feed_ also outlives the view, because members are destroyed after this
        // body has run.
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        Engine::Template::ClearCache();
        Localization::ResetForTests();
        AssetLocations::Reset();
        Dispatcher::ResetForTests();
    }
    // With no id the state asks for the plain list. custom makes the back action leave the whole
    // screen, and external marks a launch from outside, for which a quiz missing from the list is
    // waited for.
    std::shared_ptr<QuizPanelState> State(const std::string& id = "", bool custom = false, bool external = false) {
        auto state = std::make_shared<QuizPanelState>();
        if (!id.empty()) state->QuizToOpen = QuizToOpenInfo{id, QuizToOpenInfo::QuizStage::Start};
        state->IsCustomOpening = custom;
        state->IsExternalLaunch = external;
        return state;
    }
    // The animation ends on the step after the one that reaches its target, as each frame steps it.
    void Finish() {
        view_->Step(10);
        view_->Step(0.01f);
    }

    BaseInterfaceScript* root_ = nullptr;
    QuizFeedView* view_ = nullptr;
    RecordingFeed feed_;
    int closed_ = 0;
    std::vector<std::string> links_;
};

TEST_F(QuizFeedViewTest, DetailsSlideInOneAtATimeAndAFreshStateClosesThemAllAtOnce) {
    view_->SetState(State(), {});
    // The last argument tells whether the detail appears at once: false slides it in over several
    // steps, true puts it in place within the call, so no Finish is needed.
    view_->OpenQuiz(feed_.items[0], QuizStage::Start, false);
    EXPECT_TRUE(view_->IsSliding());
    EXPECT_TRUE(view_->_detailNavigationBar->sceneObject()->activeSelf());
    // Nothing is taken while the slide runs.
    view_->OpenQuiz(feed_.items[1], QuizStage::Start, false);
    view_->CloseItem();
    view_->OnBackButtonPressed();
    // The list itself is the bottom of the stack, so 2 means one open detail: the second OpenQuiz
    // was dropped, not queued, and neither closing call took effect.
    EXPECT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(closed_, 0);
    Finish();
    EXPECT_FALSE(view_->IsSliding());
    EXPECT_FALSE(view_->_quizFeedControl->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(view_->Shift(), 0); // the detail is the left control now, in place
    view_->OpenQuiz(feed_.items[1], QuizStage::Start, true);
    // Opening at once works on top of other details: the list and three quizzes make 4.
    view_->OpenQuiz(feed_.items[2], QuizStage::Questions, true);
    EXPECT_EQ(view_->StackSize(), 4u);
    EXPECT_TRUE(view_->State()->OpenedDetails);
    EXPECT_EQ(view_->TopDetail()->QuizItem()->Id(), "quiz-2");

    // Coming back with its own state keeps the details; a fresh one shows the list.
    auto own = view_->State();
    view_->SetState(own, {});
    EXPECT_EQ(view_->StackSize(), 4u);
    view_->SetState(State(), {});
    EXPECT_EQ(view_->StackSize(), 1u);
    EXPECT_TRUE(view_->_quizFeedControl->sceneObject()->activeSelf());
    EXPECT_FALSE(view_->_detailNavigationBar->sceneObject()->activeSelf());
    EXPECT_FALSE(view_->State()->OpenedDetails);
}

TEST_F(QuizFeedViewTest, BackClosesTheTopDetailOrTheScreenWhenItWasOpenedForOneQuiz) {
    view_->SetState(State(), {});
    view_->OpenQuiz(feed_.items[0], QuizStage::Start, true);
    view_->OnBackButtonPressed();
    EXPECT_TRUE(view_->IsSliding());
    Finish();
    EXPECT_EQ(view_->StackSize(), 1u);
    EXPECT_EQ(closed_, 0);
    // With the list alone on the stack there is no detail left to close, so back asks for the
    // screen to be closed.
    view_->OnBackButtonPressed();
    EXPECT_EQ(closed_, 1);

    view_->SetState(State("quiz-1", true), {});
    view_->OpenByState();
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_FALSE(view_->State()->QuizToOpen);
    view_->OnBackButtonPressed();
    EXPECT_EQ(closed_, 2); // the custom opening leaves the screen at once
    // The detail stays on the stack, because back asked for the screen to close instead of sliding
    // the quiz out.
    EXPECT_EQ(view_->StackSize(), 2u);
}

TEST_F(QuizFeedViewTest, ADeepLinkedQuizIsWaitedForFiveSecondsThenReportedMissing) {
    view_->SetState(State("quiz-7", false, true), {});
    view_->OpenByState();
    EXPECT_TRUE(view_->IsWaitingForQuiz());
    EXPECT_EQ(view_->StackSize(), 1u);
    // Four seconds are within the limit, and the 1.5 that follow bring the total to 5.5. The quiz
    // is added in between without raising ItemsLoaded, so it is the wait that has to find it.
    view_->Step(4);
    feed_.items.push_back(Entry(7));
    view_->Step(1.5f);
    view_->Step(0.01f);
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(view_->TopDetail()->QuizItem()->Id(), "quiz-7");
    EXPECT_FALSE(view_->State()->IsExternalLaunch);

    // The capture starts after the first half, so it counts the report for quiz-9 alone. Once
    // reported, the request is cleared and the list stays on screen.
    TestSupport::LogCapture log;
    view_->SetState(State("quiz-9", false, true), {});
    view_->OpenByState();
    EXPECT_EQ(view_->StackSize(), 1u);
    view_->Step(5.5f);
    view_->Step(0.01f);
    EXPECT_EQ(view_->StackSize(), 1u);
    EXPECT_EQ(log.CountStartingWith("QuizFeedView: Item not found [quiz-9]"), 1u);
    EXPECT_FALSE(view_->State()->QuizToOpen);
}

// As a quiz link reopens the screen that still holds an earlier quiz.
TEST_F(QuizFeedViewTest, AFreshStateNamingAQuizReplacesTheOpenDetailsWithIt) {
    view_->SetState(State(), {});
    view_->OpenQuiz(feed_.items[0], QuizStage::Start, true);
    view_->OpenQuiz(feed_.items[1], QuizStage::Start, false); // still sliding in when the link comes
    view_->SetState(State("quiz-2", true, true), {});
    view_->OpenByState();
    // The list and quiz-2 make 2: both earlier details are gone, the one in mid-slide included. A
    // running slide blocks OpenQuiz, so the fresh state has to end it before the linked quiz can
    // open.
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(view_->TopDetail()->QuizItem()->Id(), "quiz-2");
    EXPECT_FALSE(view_->IsSliding());
    EXPECT_FALSE(view_->State()->QuizToOpen);
    EXPECT_TRUE(view_->_detailNavigationBar->sceneObject()->activeSelf());
    EXPECT_FALSE(view_->_quizFeedControl->sceneObject()->activeSelf());
    view_->OnBackButtonPressed();
    EXPECT_EQ(closed_, 1); // opened for that quiz: back leaves the screen
}

TEST_F(QuizFeedViewTest, AQuizAskedForBeforeTheListCameOpensWhenItArrives) {
    // The copy is kept so that the same entries can be delivered later, after the feed has been
    // emptied to stand for a list not yet loaded.
    const auto items = feed_.items;
    feed_.items.clear();
    view_->SetState(State("quiz-2", false, true), {});
    view_->OpenByState();
    EXPECT_FALSE(view_->IsWaitingForQuiz()); // no list to look in yet
    // The request stays in the state instead of starting the five-second wait, and ItemsLoaded
    // takes it up. Opening the quiz clears it, which is why the last event below opens nothing.
    EXPECT_TRUE(view_->State()->QuizToOpen);
    feed_.ItemsLoaded.Raise(false); // a failed load brings nothing to look in
    EXPECT_EQ(view_->StackSize(), 1u);
    feed_.items = items;
    feed_.ItemsLoaded.Raise(true);
    ASSERT_EQ(view_->StackSize(), 2u);
    EXPECT_EQ(view_->TopDetail()->QuizItem()->Id(), "quiz-2");
    EXPECT_FALSE(view_->State()->QuizToOpen);
    feed_.ItemsLoaded.Raise(true); // a later page opens nothing more
    EXPECT_EQ(view_->StackSize(), 2u);
}

TEST_F(QuizFeedViewTest, TheShareButtonHidesOnTheQuestionsPageAndLinksLeaveOnlyToTheWeb) {
    view_->SetState(State(), {});
    view_->OpenQuiz(feed_.items[0], QuizStage::Start, true);
    auto* detail = view_->TopDetail();
    ASSERT_EQ(feed_.pending.size(), 1u);
    // Opening the detail left one request with the feed. Answering it by hand completes the load,
    // after which the start page can offer its button.
    feed_.pending[0](QuizFeedItems{feed_.items[0]}, true);
    detail->OnLayout();
    EXPECT_TRUE(view_->_shareButton->sceneObject()->activeSelf());
    // The start button leads to the questions page, where sharing is not offered.
    detail->_startPage->_startButton->OnButtonClick.Raise(detail->_startPage->_startButton);
    EXPECT_FALSE(view_->_shareButton->sceneObject()->activeSelf());

    // Of the three addresses the https one is passed on; the file and javascript ones are dropped
    // before OpenLink is called.
    view_->OnDetailLink("https://example.org/more", "TextHref", "quiz-0");
    view_->OnDetailLink("file:///etc/passwd", "TextHref", "quiz-0");
    view_->OnDetailLink("javascript:alert(1)", "TextHref", "quiz-0");
    EXPECT_EQ(links_, (std::vector<std::string>{"TextHref:https://example.org/more"}));
}

// The screen as its template builds it: the list, and the details' bar with its back, title and close buttons.
TEST_F(QuizFeedViewTest, TheTemplatesBarGoesBackOnlyBetweenSlidesAndItsCloseLeavesForTheSky) {
    // This view gets no FeedProvider call, so the feed has to be registered while the template is
    // instantiated. It is taken out again right after, so the registry keeps no pointer to a
    // member of this fixture.
    ServiceInitializer::RegisterInstance<IQuizFeedProvider>(&feed_);
    auto original = Engine::Template::Load(QuizTemplates::PanelPath);
    ASSERT_TRUE(original);
    auto* node = Engine::Instantiate(original, root_->sceneObject()->transform());
    ServiceInitializer::UnregisterInstance<IQuizFeedProvider>(&feed_);
    auto* view = node->GetComponent<QuizFeedView>();
    ASSERT_NE(view, nullptr);
    view->ForcedScaleRecursive(1);
    int toSky = 0;
    view->BackToMainScreen = [&] { ++toSky; };
    ASSERT_NE(view->_quizFeedControl, nullptr);
    ASSERT_NE(view->_detailBackButton, nullptr);
    ASSERT_NE(view->_closeButton, nullptr);
    ASSERT_NE(view->_detailTitleButton, nullptr);
    EXPECT_EQ(view->_detailTitle->Text(), "Quizzes");
    EXPECT_EQ(view->_quizFeedControl->_title->Text(), "Quizzes");
    EXPECT_FALSE(view->_detailNavigationBar->sceneObject()->activeSelf());
    EXPECT_FALSE(view->_shareButton->sceneObject()->activeSelf());
    view->SetState(State(), {});
    Frame();
    // A row's tap, as the list raises it.
    view->_quizFeedControl->SelectItem.Raise(feed_.items[0]);
    ASSERT_EQ(view->StackSize(), 2u);
    EXPECT_TRUE(view->_detailNavigationBar->sceneObject()->activeSelf());
    // The detail's upper border equals the bar's height, so the page begins below the bar and is
    // not covered by it.
    EXPECT_FLOAT_EQ(view->TopDetail()->BorderMax.y, QuizTemplates::BarHeight);
    const auto tap = [](Interface::Button* b) { b->OnButtonClick.Raise(b); };
    tap(view->_detailBackButton); // during the slide: nothing
    view->Step(10);
    view->Step(0.01f);
    EXPECT_EQ(view->StackSize(), 2u);
    tap(view->_detailTitleButton); // scrolls the page on screen; must not leave it
    EXPECT_EQ(view->StackSize(), 2u);
    // The same tap that did nothing during the slide now starts the way back, and the bar
    // disappears with the last detail.
    tap(view->_detailBackButton);
    EXPECT_TRUE(view->IsSliding());
    view->Step(10);
    view->Step(0.01f);
    EXPECT_EQ(view->StackSize(), 1u);
    EXPECT_FALSE(view->_detailNavigationBar->sceneObject()->activeSelf());
    EXPECT_EQ(toSky, 0);
    // The close button goes through BackToMainScreen, unlike the back action, which asks for
    // ClosePanel. Sliding the detail out has not called it, hence the 0 before and 1 after.
    tap(view->_closeButton);
    EXPECT_EQ(toSky, 1);
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
