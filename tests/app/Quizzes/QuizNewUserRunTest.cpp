// A new user's way through the quizzes, in process against the loopback
// server: the first page and the next, a quiz opened, started and answered
// (two right, turning the device on the third question and back), the result
// with its summary, a restart and a share. The server's record of picks,
// votes and the score must match. Then an offline start: the cached list,
// and a quiz opened shows the request error.
#include "app/Quizzes/Provider/QuizFeedProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Quizzes/QuizFeed/QuizFeedDetail.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/Sharing.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"
#include "tests/app/Quizzes/QuizFeedSupport.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizFeedSupport;
namespace fs = std::filesystem;

// Quiz i of the sky: five questions of three answers, the second right, the
// third with a comment; summaries from 0, 2 and 4 right.
Json FullQuizNode(int i) {
    Json node = QuizNode(i);
    Json questions = Json::array();
    for (int q = 1; q <= 5; ++q) {
        // The ids name quiz, question and variant, so a recorded pick can be read back:
        // quiz-3-q2-v1 is the right answer to question 2 of quiz 3. The variants start with 5, 10
        // and 15 picks.
        Json variants = Json::array();
        for (int v = 0; v < 3; ++v)
            variants.push_back(
                {{"id", "quiz-" + std::to_string(i) + "-q" + std::to_string(q) + "-v" + std::to_string(v)},
                 {"text", std::string("Answer ") + static_cast<char>('A' + v)},
                 {"isCorrect", v == 1},
                 {"pickedCount", 5 * (v + 1)}});
        questions.push_back({{"id", "quiz-" + std::to_string(i) + "-q" + std::to_string(q)},
                             {"text", "Question " + std::to_string(q) + " about the night sky?"},
                             {"answerComment", "Because the sky says so."},
                             {"variants", variants}});
    }
    node["content"]["text"] = "Five questions about the sky.";
    node["content"]["startButton"] = "Start";
    node["content"]["nextQuestionButton"] = "Next";
    node["content"]["showResultButton"] = "Result";
    node["content"]["restartButton"] = "Again";
    node["content"]["shareMessage"] = "I got %CORRECT% of %TOTAL%!";
    node["content"]["questions"] = questions;
    // The summary shown is the one with the highest minCorrect that the score reaches: 2 right
    // gives "Stargazer", 5 right gives "Astronomer".
    node["content"]["summaries"] = Json::array({{{"minCorrect", 0}, {"title", "Keep looking up"}},
                                                {{"minCorrect", 2}, {"title", "Stargazer"}},
                                                {{"minCorrect", 4}, {"title", "Astronomer"}}});
    node["shareUrl"] = "https://example.org/quiz/" + std::to_string(i);
    node["showVoteQuestionButtons"] = true;
    return node;
}

// Puts the real detail screen on top of a provider that talks to the local server. The tests press
// its buttons directly and pump frames and layout passes by hand.
class QuizNewUserRun : public ServerFixture {
protected:
    // The base class goes first because ServeQuizzes needs its server. Dispatcher and localization
    // are process-wide, so they are reset here and again in TearDown to keep one test's state out
    // of the next.
    void SetUp() override {
        ServerFixture::SetUp();
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        AssetLocations::SetResourcesPath(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources");
        Localization::ResetForTests();
        QuizTemplates::Register();
        Json nodes = Json::array();
        // 25 quizzes make one full page of 20 and a second page of 5 that ends the list.
        for (int i = 0; i < 25; ++i) nodes.push_back(FullQuizNode(i));
        ServeQuizzes({{"nodes", nodes}});
    }
    // Undoes SetUp from the top down: the screen goes first, while the templates and texts it was
    // built with still exist, and the server fixture goes last.
    void TearDown() override {
        CloseDetail();
        Engine::Template::ClearCache();
        Localization::ResetForTests();
        AssetLocations::Reset();
        Dispatcher::ResetForTests();
        ServerFixture::TearDown();
    }
    // Builds the detail under a fresh root at a fixed scale of 1. The result belongs to the scene
    // and is destroyed with the root in CloseDetail, so callers must not delete it.
    QuizFeedDetail* OpenDetail(QuizFeedProvider& feed) {
        root_ = Engine::SceneObject::Create("Root")->AddComponent<Interface::Control>();
        root_->forcedScale = 1;
        auto* detail = QuizTemplates::CreateDetail(root_->sceneObject());
        detail->ForcedScaleRecursive(1);
        detail->FeedProvider(&feed);
        // The three pages ask the fixture for the orientation, so changing portrait_ turns them
        // all. A page takes notice when its OnOrientationChanged is called.
        const auto portrait = [this] { return portrait_; };
        detail->_startPage->IsPortrait = detail->_questionsPage->IsPortrait = detail->_endPage->IsPortrait = portrait;
        return detail;
    }
    // Does nothing when no detail was opened, so TearDown can call it for any test. Clearing root_
    // keeps a second call from destroying the same object again.
    void CloseDetail() {
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        root_ = nullptr;
    }
    // The detail's load answered and its reaction run at the next layout pass.
    bool Loaded(QuizFeedDetail& detail, int loads) {
        return FramesUntil([&] {
            detail.OnLayout();
            return static_cast<int>(Answered("getQuiz").size()) == loads && !IsLoading(detail);
        });
    }
    static bool IsLoading(QuizFeedDetail& detail) {
        return detail._startPage->_wheel->sceneObject()->activeSelf() && detail.Stage() == QuizStage::Start;
    }
    // Raises the click event itself, so neither touch input nor the button's position on the
    // screen plays a part.
    static void Tap(Interface::Button* button) { button->OnButtonClick.Raise(button); }

    Interface::Control* root_ = nullptr;
    bool portrait_ = true;
};

TEST_F(QuizNewUserRun, TheListAQuizTakenTwiceAndSharedAndTheServersRecordMatches) {
    QuizFeedProvider feed(&states_);
    bool loaded = false;
    feed.ItemsLoaded.Subscribe([&](bool ok) { loaded = ok; });
    feed.Load();
    ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    ASSERT_EQ(feed.Items().size(), 21u); // a page of 20 and the load-more entry
    EXPECT_EQ(feed.Items().back(), feed.FindMoreQuizzes());
    // Nothing was cached before, so the whole first page counts as read and none of it as new.
    EXPECT_EQ(feed.NewItemCount(), 0);
    loaded = false;
    // Entry 19 is the last quiz of the page, as entry 20 is the load-more one. Its cursor asks for
    // the remaining 5, and 20 + 5 gives the 25 below.
    feed.RefreshItems(*feed.Items()[19]->Cursor);
    ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    EXPECT_EQ(feed.Items().size(), 25u); // the end of the list: no load-more entry any more
    EXPECT_FALSE(feed.FindMoreQuizzes());

    auto* detail = OpenDetail(feed);
    const auto item = feed.QuizFeedItem("quiz-3");
    ASSERT_TRUE(item);
    detail->Init(item, QuizStage::Start);
    // The list entry is shown first and the whole quiz is fetched afterwards. The start button
    // appears once that has arrived, and only layout passes let the page react to it.
    ASSERT_TRUE(FramesUntil([&] {
        detail->OnLayout();
        return detail->_startPage->_startButton->sceneObject()->activeSelf();
    }));
    EXPECT_EQ(detail->_startPage->_title->Text(), "Sky quiz 3");
    Tap(detail->_startPage->_startButton);
    auto* page = detail->_questionsPage;
    // Indexes of the variants tapped, by question. Variant 1 is the right one, so the first run
    // scores 2.
    const std::vector<int> picks = {1, 0, 2, 1, 0}; // right on 1 and 4
    for (int n = 1; n <= 5; ++n) {
        // In landscape the answers are in another list, so question 3 is answered through
        // _answerList. After the turn back the answer must still stand, or the tap on the next
        // button below would not lead on.
        if (n == 3) {
            portrait_ = false;
            page->OnOrientationChanged();
            Tap(page->_answerList->Answers()[2]->_button);
            portrait_ = true;
            page->OnOrientationChanged();
        } else {
            Tap(page->_questionList->Answers()[static_cast<size_t>(picks[static_cast<size_t>(n - 1)])]->_button);
        }
        // The vote is cast after the answer to question 2, and must reach the server with that
        // question's id.
        if (n == 2) Tap(page->_questionList->_voteButtons->_dislike);
        // The last question offers the result button in place of the next one.
        Tap(n < 5 ? page->_picturesControl->NextQuestionButton() : page->_picturesControl->ShowResultButton());
    }
    ASSERT_EQ(detail->Stage(), QuizStage::Result);
    EXPECT_EQ(detail->_endPage->_score->Text(), "2 / 5");
    EXPECT_EQ(detail->_endPage->_title->Text(), "Stargazer");

    // Restart: straight to question 1, and the run's score is sent again.
    Tap(detail->_endPage->_restartButton);
    // Waits for the content as well as the question number, because the answers can be tapped only
    // when the page is showing.
    ASSERT_TRUE(FramesUntil([&] {
        detail->OnLayout();
        return page->CurrentQuestion == 1 && page->_content->sceneObject()->activeSelf();
    }));
    // Variant 1 throughout, so all five are right and the score differs from the first run's.
    for (int n = 1; n <= 5; ++n) {
        Tap(page->_questionList->Answers()[1]->_button);
        Tap(n < 5 ? page->_picturesControl->NextQuestionButton() : page->_picturesControl->ShowResultButton());
    }
    EXPECT_EQ(detail->_endPage->_title->Text(), "Astronomer");
    EXPECT_EQ(detail->ShareMessage(), "I got 5 of 5!");
    detail->Share();
    // The event is reported some frames after Share, so it is waited for. Its count is the text
    // "5", not a number.
    ASSERT_TRUE(FramesUntil([&] { return !analytics_->Named("Quiz").empty(); }));
    EXPECT_EQ(analytics_->Named("Quiz")[0].Get("Info"), "True");
    EXPECT_EQ(analytics_->Named("Quiz")[0].Get("Count"), "5");
    // The share panel got the message, the link and the subject.
    std::vector<Json> shared;
    // Each opening of the share panel leaves one JSON file in the outbox folder, so the number of
    // matching files is the number of times it was opened.
    for (const auto& entry : fs::directory_iterator(Engine::Android::StandInSettings::OutboxFolder()))
        if (entry.path().filename().string().rfind("openSharePanel", 0) == 0)
            shared.push_back(Json::parse(Utils::ReadAllText(entry.path().string())));
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["subject"], "Quiz: Sky quiz 3");
    // Searched for as parts, so the text around the message and the link may change without
    // breaking the test.
    EXPECT_NE(shared[0]["message"].get<std::string>().find("I got 5 of 5!"), std::string::npos);
    EXPECT_NE(shared[0]["message"].get<std::string>().find("https://example.org/quiz/3"), std::string::npos);

    // One result is sent for each of the two runs. The few frames after it let stragglers come in
    // before the record is read.
    ASSERT_TRUE(FramesUntil([&] { return Answered("saveQuizResult").size() == 2; }));
    Frames(3);
    std::vector<std::string> picked;
    for (const auto& a : Answered("pickQuizQuestionVariant")) picked.push_back(a["variables"]["input"]["variantId"]);
    // The picks are sent and forgotten, so they may reach the server in any order.
    std::sort(picked.begin(), picked.end());
    // Two runs of five questions give ten picks. The first run chose v1, v0, v2, v1, v0 and the
    // second v1 five times, so only questions 1 and 4 have the same variant twice.
    EXPECT_EQ(picked, (std::vector<std::string>{"quiz-3-q1-v1", "quiz-3-q1-v1", "quiz-3-q2-v0", "quiz-3-q2-v1",
                                                "quiz-3-q3-v1", "quiz-3-q3-v2", "quiz-3-q4-v1", "quiz-3-q4-v1",
                                                "quiz-3-q5-v0", "quiz-3-q5-v1"}));
    const auto votes = Answered("voteQuizQuestion");
    // The second run cast no vote, so the one from the first run must stand alone.
    ASSERT_EQ(votes.size(), 1u);
    EXPECT_EQ(votes[0]["variables"]["input"],
              (Json{{"quizId", "quiz-3"}, {"questionId", "quiz-3-q2"}, {"voteValue", "DISLIKE"}}));
    std::vector<int> scores;
    for (const auto& a : Answered("saveQuizResult")) {
        EXPECT_EQ(a["variables"]["input"]["quizId"], "quiz-3");
        scores.push_back(a["variables"]["input"]["result"]);
    }
    // Sorted for the same reason as the picks: the score of 2 from the first run may be recorded
    // after the 5.
    std::sort(scores.begin(), scores.end());
    EXPECT_EQ(scores, (std::vector<int>{2, 5}));
}

TEST_F(QuizNewUserRun, OfflineTheCachedListShowsAndAnOpenedQuizShowsTheRequestError) {
    {
        // This provider loads and caches one page, then goes out of scope before the server stops,
        // so the next one depends on the file alone.
        QuizFeedProvider online(&states_);
        bool loaded = false;
        online.ItemsLoaded.Subscribe([&](bool ok) { loaded = ok; });
        online.Load();
        ASSERT_TRUE(FramesUntil([&] { return loaded; }));
    }
    StopServer();
    QuizFeedProvider feed(&states_);
    // The items are there without a call to Load. There are 20 and not 21, since the load-more
    // entry is not part of the cached page.
    ASSERT_EQ(feed.Items().size(), 20u);
    auto* detail = OpenDetail(feed);
    // The cached entry is enough to show the title, but opening it still requests the whole quiz,
    // and that request fails here.
    detail->Init(feed.Items()[0], QuizStage::Start);
    ASSERT_TRUE(FramesUntil([&] {
        detail->OnLayout();
        return detail->_startPage->_errorMessage->sceneObject()->activeSelf();
    }));
    // The wheel must give way to the message, or the page would seem to be loading still.
    EXPECT_FALSE(detail->_startPage->_wheel->sceneObject()->activeSelf());
    EXPECT_EQ(detail->_startPage->_errorMessage->Text(),
              "The quiz could not be loaded. Check your connection and try again.");
    EXPECT_EQ(detail->_startPage->_title->Text(), "Sky quiz 0"); // the list entry's title stays
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
