// A quiz detail through its three stages: the load and a stale one dropped,
// the start, the walk, the result with its summary and score, a restart, and
// the share texts with the analytics of a finished share.
#include "app/Quizzes/QuizFeed/QuizFeedDetail.h"

#include <gtest/gtest.h>

#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Analytics/Analytics.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/Sharing.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"
#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizPagesSupport;

// Runs a real detail, built from the registered templates, against a recording feed that holds
// each load until the test answers it. That lets a test look at the pages between request and
// answer, and answer two loads in order. The dispatcher, localization, analytics and resource path
// are shared by the whole process, so they are set up before the detail is made and put back
// afterwards.
class QuizFeedDetailTest : public TestSupport::InterfaceTest {
protected:
    QuizFeedDetailTest() {
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Localization::ResetForTests();
        Metrics::Analytics::ResetForTests();
        Metrics::Analytics::Instance();
        // The recorder joins after the reset, so it receives only the events of this test.
        Metrics::Analytics::AddAnalytics(analytics_);
        QuizTemplates::Register();
        root_ = Root();
        detail_ = QuizTemplates::CreateDetail(root_->sceneObject());
        detail_->FeedProvider(&feed_);
        for (auto* page :
             std::initializer_list<QuizPage*>{detail_->_startPage, detail_->_questionsPage, detail_->_endPage})
            page->ForcedScaleRecursive(1);
        // Layout direction is fixed here for all three pages, so no page has to work it out from
        // the screen.
        detail_->_questionsPage->IsPortrait = [] { return true; };
        detail_->_startPage->IsPortrait = [] { return true; };
        detail_->_endPage->IsPortrait = [] { return true; };
        // Keeps the tap on the promoted app inside the test: the call is written down as
        // app/source/campaign, and the flag in between is ignored.
        detail_->_endPage->OpenMarket = [this](const std::string& app, bool, const std::string& source,
                                               const std::string& campaign) {
            market_.push_back(app + "/" + source + "/" + campaign);
        };
        // Records the stage as its number before the address, so a start page gives an entry
        // beginning with 0.
        detail_->PageSelected.Subscribe([this](QuizStage stage, const std::string& url) {
            selected_.push_back(std::to_string(static_cast<int>(stage)) + ":" + url);
        });
    }
    ~QuizFeedDetailTest() override {
        // The detail was created under the root, so it goes with it. This happens while the
        // dispatcher, analytics and localization are still set up, and before the members,
        // including the feed the detail points to, are destroyed.
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        Engine::Template::ClearCache();
        Metrics::Analytics::ResetForTests();
        Localization::ResetForTests();
        AssetLocations::Reset();
        Dispatcher::ResetForTests();
    }
    // Answers the oldest load with a full quiz (or nothing) and runs the layout pass it waits for.
    void Answer(const std::optional<Quiz>& quiz) {
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_FALSE(feed_.pending.empty());
        // The completion is taken out of the queue before it runs, because a completion that asked
        // for another load would change the vector it is stored in.
        auto completion = std::move(feed_.pending.front());
        feed_.pending.erase(feed_.pending.begin());
        if (quiz) completion(QuizFeedItems{std::make_shared<const QuizFeedItem>(std::nullopt, *quiz)}, true);
        else completion(std::nullopt, false);
        detail_->OnLayout();
    }
    // The quiz as the server would give it in full: five questions, texts and three summaries. Two
    // summaries share the minimum 3, so a score of 3 tests which one wins, while 0 to 2 can only
    // reach the first.
    static Quiz FullQuiz() {
        Quiz quiz = SkyQuiz(5, 5);
        quiz.ShareUrl = "https://example.org/quiz/sky-1";
        quiz.Content.Text = "Five questions about the planets.";
        quiz.Content.StartButton = "Start";
        quiz.Content.RestartButton = "Again";
        quiz.Content.ShareMessage = "I got %CORRECT% of %TOTAL% right!";
        quiz.Content.Summaries = {{0, "Keep looking up", "Try again.", nullptr},
                                  {3, "Stargazer", "Well done.", nullptr},
                                  {3, "Astronomer", "Very well done.", nullptr}};
        return quiz;
    }
    // Carries just what a list row knows, with no questions, button texts or summaries, so the
    // pages have to wait for the load to show those.
    static QuizFeedItemPtr ListEntry(const std::string& id = "sky-1") {
        Quiz quiz;
        quiz.Id = id;
        quiz.Content.Title = "Planets";
        quiz.AvgScore = 3.4f;
        quiz.QuestionsNumber = 5;
        quiz.UsersCount = 1500;
        return std::make_shared<const QuizFeedItem>(id, quiz);
    }
    // Answers the questions in order by raising the click events directly, and must start on the
    // questions page. The last pick is followed by the result button instead of the next button,
    // so picks needs one entry per question. In these quizzes pick 1 is the right answer: {1, 0,
    // 1, 2, 1} scores 3.
    void Walk(const std::vector<int>& picks) {
        auto* page = detail_->_questionsPage;
        for (size_t i = 0; i < picks.size(); ++i) {
            // The answers are fetched anew for each question, since the page moves on after every
            // click.
            auto* answer = page->_questionList->Answers()[static_cast<size_t>(picks[i])];
            answer->_button->OnButtonClick.Raise(answer->_button);
            auto* button = i + 1 < picks.size() ? page->_picturesControl->NextQuestionButton()
                                                : page->_picturesControl->ShowResultButton();
            button->OnButtonClick.Raise(button);
        }
    }

    BaseInterfaceScript* root_ = nullptr;
    QuizFeedDetail* detail_ = nullptr;
    RecordingFeed feed_;
    std::shared_ptr<TestSupport::AnalyticsRecorder> analytics_ = std::make_shared<TestSupport::AnalyticsRecorder>();
    std::vector<std::string> market_, selected_;
};

TEST_F(QuizFeedDetailTest, AQuizRunsFromTheStartThroughItsQuestionsToItsSummaryAndScore) {
    detail_->Init(ListEntry(), QuizStage::Start);
    auto* start = detail_->_startPage;
    // Title, score and users are already there before any answer, taken from the list entry.
    EXPECT_EQ(start->_title->Text(), "Planets");
    EXPECT_EQ(start->_avgScore->Text(), QuizFeedItem::FormatScore(ListEntry()->Quiz));
    EXPECT_EQ(start->_usersCount->Text(), "1K");
    EXPECT_TRUE(start->_wheel->sceneObject()->activeSelf());
    EXPECT_FALSE(start->_startButton->sceneObject()->activeSelf());
    EXPECT_EQ(feed_.loads, (std::vector<std::string>{"sky-1"}));
    Answer(FullQuiz());
    EXPECT_FALSE(start->_wheel->sceneObject()->activeSelf());
    EXPECT_TRUE(start->_startButton->sceneObject()->activeSelf());
    EXPECT_EQ(start->_startNormalText->Text(), "Start");
    EXPECT_EQ(start->_text->BlockViews().size(), 1u);
    // The page is announced once, after the load, with the share address that the list entry
    // lacks.
    EXPECT_EQ(selected_, (std::vector<std::string>{"0:https://example.org/quiz/sky-1"}));
    EXPECT_EQ(detail_->ShareMessage(), "Test what you know about the sky with this quiz.");
    EXPECT_EQ(detail_->ShareSubject(), "Quiz: Planets");

    start->_startButton->OnButtonClick.Raise(start->_startButton);
    EXPECT_EQ(detail_->Stage(), QuizStage::Questions);
    EXPECT_TRUE(detail_->_questionsPage->sceneObject()->activeSelf());
    EXPECT_FALSE(start->sceneObject()->activeSelf());
    // In the middle of the questions there is nothing to share, so the message is empty.
    EXPECT_EQ(detail_->ShareMessage(), "");
    Walk({1, 0, 1, 2, 1}); // three right
    EXPECT_EQ(detail_->Stage(), QuizStage::Result);
    auto* end = detail_->_endPage;
    EXPECT_EQ(end->_score->Text(), "3 / 5");
    EXPECT_EQ(end->_title->Text(), "Astronomer"); // the later of two equal minimums
    EXPECT_FALSE(end->_promoButton->sceneObject()->activeSelf());
    // The feed is told the result once, as id/score.
    EXPECT_EQ(feed_.results, (std::vector<std::string>{"sky-1/3"}));
    EXPECT_EQ(feed_.picks.size(), 5u);
    EXPECT_EQ(detail_->ShareMessage(), "I got 3 of 5 right!");
}

TEST_F(QuizFeedDetailTest, ARestartCountsOnceOpensAtQuestionOneAndItsShareSaysSo) {
    // Opens straight at the result without a walk, so the score is 0 and the summary with minimum
    // 0 applies.
    detail_->Init(ListEntry(), QuizStage::Result);
    Answer(FullQuiz());
    EXPECT_EQ(detail_->_endPage->_score->Text(), "0 / 5");
    EXPECT_EQ(detail_->_endPage->_title->Text(), "Keep looking up");
    auto* restart = detail_->_endPage->_restartButton;
    restart->OnButtonClick.Raise(restart);
    // The second tap comes while the restart's load is still unanswered and must not start
    // another: one load from Init and one from the restart make two.
    restart->OnButtonClick.Raise(restart);
    EXPECT_EQ(feed_.loads.size(), 2u);
    EXPECT_TRUE(detail_->Restarted());
    EXPECT_EQ(detail_->Stage(), QuizStage::Questions);
    Answer(FullQuiz());
    EXPECT_EQ(detail_->_questionsPage->CurrentQuestion, 1);
    EXPECT_EQ(detail_->_questionsPage->_progress->Text(), "1 / 5");
    Walk({1, 1, 0, 0, 0});
    EXPECT_EQ(detail_->Result(), 2);

    // A share that was not completed must leave no event, which is checked before the completed
    // one so the single event below can only come from the latter.
    detail_->SharingFinished(false);
    EXPECT_TRUE(analytics_->Named("Quiz").empty());
    detail_->SharingFinished(true);
    const auto shares = analytics_->Named("Quiz");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].action, "Sharing");
    EXPECT_EQ(shares[0].Get("Id"), "sky-1");
    EXPECT_EQ(shares[0].Get("Info"), "True");
    EXPECT_EQ(shares[0].Get("Reason"), "True");
    EXPECT_EQ(shares[0].Get("Count"), "2");
}

TEST_F(QuizFeedDetailTest, AStaleLoadIsDroppedAFailedOneShowsTheErrorAndAPromotedAppGetsItsButton) {
    // Two loads are now waiting, with the one for "old" first in the queue, although the detail
    // already shows "sky-1".
    detail_->Init(ListEntry("old"), QuizStage::Start);
    detail_->Init(ListEntry("sky-1"), QuizStage::Start);
    Quiz stale = FullQuiz();
    stale.Id = "old";
    stale.Content.StartButton = "Stale";
    Answer(stale);
    // The late answer changes nothing: the wheel still turns for the second load and no page has
    // been announced.
    EXPECT_TRUE(detail_->_startPage->_wheel->sceneObject()->activeSelf());
    EXPECT_TRUE(selected_.empty());
    // Answers the load for "sky-1", this time with a failure.
    Answer(std::nullopt);
    EXPECT_FALSE(detail_->_startPage->_wheel->sceneObject()->activeSelf());
    EXPECT_TRUE(detail_->_startPage->_errorMessage->sceneObject()->activeSelf());
    EXPECT_EQ(detail_->_startPage->_errorMessage->Text(),
              "The quiz could not be loaded. Check your connection and try again.");

    Quiz promoted = FullQuiz();
    promoted.PromoApp = Apps::AppInfo{};
    promoted.PromoApp->Name = "helioro";
    promoted.PromoApp->Title = "Helioro";
    detail_->Init(ListEntry(), QuizStage::Result);
    Answer(promoted);
    auto* promo = detail_->_endPage->_promoButton;
    EXPECT_TRUE(promo->sceneObject()->activeSelf());
    EXPECT_EQ(detail_->_endPage->_promoNormalText->Text(), "Helioro");
    promo->OnButtonClick.Raise(promo);
    EXPECT_EQ(market_, (std::vector<std::string>{"helioro/quizzes/sky-1"}));

    // A score above the questions is logged and never sent.
    TestSupport::LogCapture log;
    // Cleared so that any result found below can only come from the direct call that follows.
    feed_.results.clear();
    // Goes to the end page directly, since a walk through five questions could never reach a score
    // of 6.
    detail_->_endPage->SelectPage(std::make_shared<const QuizFeedItem>(std::nullopt, promoted), 6);
    EXPECT_TRUE(feed_.results.empty());
    EXPECT_EQ(log.CountStartingWith("QuizEndPage.Select: _currentScore > QuestionsNumber"), 1u);
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
