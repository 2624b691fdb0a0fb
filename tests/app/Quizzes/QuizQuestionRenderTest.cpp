// A picked question drawn by the GPU in portrait: the title, the answers with
// their marks and shares, the comment and the vote row. Written beside the
// tests for a look by eye; the checks read what only a right layout shows.
#include "tests/common/Interface/ReferencePicture.h"

#include "app/Quizzes/QuizFeed/QuizFeedControl.h"
#include "app/Quizzes/QuizFeed/QuizFeedDetail.h"
#include "app/Quizzes/QuizFeed/QuizQuestionList_Full.h"
#include "app/Quizzes/QuizFeed/QuizQuestionsPage.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/AssetLocations.h"
#include "common/Interface/Styles.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "platform/Text/FontCatalog.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

// The portrait screen in pixels; Turn swaps the two.
constexpr int W = 360, H = 640;

// The picks add up to 100 (12 + 61 + 21 + 6), so each count is also its percentage, and Jupiter
// must show 61%. The comment parses into two blocks, a header and a text.
QuizQuestion Jupiter() {
    QuizQuestion q;
    q.Id = "q3";
    q.Text = "Which planet has the **Great Red Spot**?";
    q.AnswerComment = "## A storm\n\nThe spot is a storm wider than the Earth, watched for more than 150 years.";
    const std::vector<std::tuple<const char*, int, bool>> variants = {
        {"Mars", 12, false}, {"Jupiter", 61, true}, {"Saturn", 21, false}, {"Neptune", 6, false}};
    for (const auto& [text, picked, correct] : variants) {
        QuizQuestionVariant v;
        v.Id = text;
        v.Text = text;
        v.PickedCount = picked;
        v.IsCorrect = correct;
        q.Variants.push_back(v);
    }
    return q;
}

// Sets up what a drawn page needs beyond the plain interface tests: a camera on a render texture,
// the fonts and the loaded styles. Pages hang under root, which is laid out by Frames.
class QuizQuestionRender : public TestSupport::InterfaceScreenScene {
protected:
    QuizQuestionRender() : InterfaceScreenScene(W, H) {
        // Global state is reset before use, so nothing carries over from an earlier test. The
        // style table loads before its mode is chosen, and both come before root and the pages
        // under it.
        Engine::FontCatalog::ResetForTests();
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        camera = TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.11f, 0.19f, 1));
        AssetLocations::Reset();
        Interface::Styles::ResetForTests();
        Interface::Styles::Instance().Load(Interface::Styles::StyleTablePath);
        Interface::Styles::Instance().CurrentModeTag("normal");
        QuizTemplates::Register();
        root = Engine::SceneObject::Create("Root")->AddComponent<Interface::Control>();
        root->forcedScale = 1;
        // Anchored to both sides on both axes, so root follows the screen size, also after Turn.
        root->Anchor = {Interface::Control::BOTH_SIDE, Interface::Control::BOTH_SIDE};
    }
    ~QuizQuestionRender() override {
        // The scene goes first, while the templates, styles, fonts and dispatcher it was built
        // with still exist.
        if (root) Engine::Object::DestroyImmediate(root->sceneObject());
        Engine::Template::ClearCache();
        Interface::Styles::ResetForTests();
        Engine::FontCatalog::ResetForTests();
        Dispatcher::ResetForTests();
    }
    // Each frame lays out first and then steps the player by a sixtieth of a second, so that what
    // is drawn has its current positions.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            root->Layout(nullptr);
            player.Step(1.0 / 60);
        }
    }
    // The device turned: the screen and its camera at the other size.
    void Turn() {
        // The sizes are read before the texture is replaced. The old camera is switched off,
        // leaving the new one to draw, and the new texture becomes the screen that is measured
        // afterwards. Pages are not told; a test does that itself.
        const int w = screen->width(), h = screen->height();
        camera->sceneObject()->SetActive(false);
        Engine::Screen::SetSize(h, w);
        screen = std::make_shared<Engine::RenderTexture>(h, w, 24);
        camera = TestSupport::MakeInterfaceCamera(screen, Engine::Color(0.08f, 0.11f, 0.19f, 1));
    }
    Interface::Control* root = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(QuizQuestionRender, APickedQuestionShowsMarksSharesTheCommentAndTheVotes) {
    auto* list = QuizTemplates::CreateQuestionList(root->sceneObject());
    list->ForcedScaleRecursive(1);
    list->Init(true);
    list->SetQuestion(Jupiter());
    // The unanswered question is laid out before the tap, so the pick has to change rows that
    // already exist.
    Frames(2);
    auto* mars = list->Answers()[0];
    mars->_button->OnButtonClick.Raise(mars->_button);
    Frames(3);
    // Title and pictures, four answers, two comment blocks and the vote row make nine.
    EXPECT_EQ(list->ItemCount(0), 2 + 4 + 2 + 1);
    // Every row of the picked question is laid out on screen, the vote row last.
    for (int i = 0; i < list->ItemCount(0); ++i) EXPECT_TRUE(list->visibleItems.count({0, i})) << "row " << i;
    EXPECT_TRUE(list->_voteButtons->sceneObject()->activeInHierarchy());
    // Positions grow upwards from the middle of the screen, so -320 is the bottom edge. The vote
    // row must lie above it and below the last answer.
    EXPECT_GT(list->_voteButtons->position.y, -H / 2.0f);
    EXPECT_LT(list->_voteButtons->position.y, list->Answers()[3]->position.y);
    EXPECT_EQ(list->Answers()[1]->_percent->Text(), "61%");
    // The colour is the camera's background in bytes, 0.08 * 255 = 20, 0.11 * 255 = 28 and 0.19 *
    // 255 = 48, so only pixels that differ from it count as drawn.
    const auto drawn = TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "",
                                                        "quiz_question_picked.png");
    // A question laid out properly covers more than 320 pixels in height and 270 in width.
    EXPECT_GT(drawn.height, H / 2);
    EXPECT_GT(drawn.width, W * 3 / 4);
}

// The questions page with the third of five questions picked wrong, drawn in
// portrait and, after a turn of the device, in landscape.
TEST_F(QuizQuestionRender, TheQuestionsPageShowsAPickedQuestionInBothOrientations) {
    // Captured by reference below, so changing this variable is what turns the page later in the
    // test.
    bool portrait = true;
    auto* page = QuizTemplates::CreateQuestionsPage(root->sceneObject());
    page->ForcedScaleRecursive(1);
    page->IsPortrait = [&portrait] { return portrait; };
    QuizPagesSupport::RecordingFeed feed;
    auto item = std::make_shared<const QuizFeedItem>(std::nullopt, QuizPagesSupport::SkyQuiz(5, 5));
    page->Init(item->Quiz, &feed);
    page->SelectPage(item);
    // NextQuestion moves on without a pick, so two calls lead from question 1 to 3 and leave the
    // first two unanswered.
    page->NextQuestion();
    page->NextQuestion();
    ASSERT_EQ(page->CurrentQuestion, 3);
    // The second answer is the right one in this quiz, so the first makes a wrong pick.
    auto* wrong = page->_questionList->Answers()[0];
    wrong->_button->OnButtonClick.Raise(wrong->_button);
    Frames(3);
    EXPECT_EQ(page->_progress->Text(), "3 / 5");
    EXPECT_TRUE(page->_picturesControl->NextQuestionButton()->sceneObject()->activeInHierarchy());
    const auto tall = TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "",
                                                       "quiz_questions_portrait.png");
    EXPECT_GT(tall.height, H / 2);

    // The turn: the same pick shows in the answers list beside the comment.
    portrait = false;
    Turn();
    page->OnOrientationChanged();
    Frames(3);
    EXPECT_TRUE(page->_answerList->sceneObject()->activeInHierarchy());
    // The landscape list takes over the pick and also marks the right answer, which was not the
    // one tapped.
    EXPECT_EQ(page->_answerList->LastVariantId, wrong->VarianId);
    EXPECT_EQ(page->_answerList->Answers()[1]->_checkBox->Shown(), QuizAnswerCheckBox::Mark::True);
    // Showing the pick in the other list does not send it to the feed a second time.
    EXPECT_EQ(feed.picks.size(), 1u);
    const auto wide = TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "",
                                                       "quiz_questions_landscape.png");
    // Wider than the whole portrait screen, which is possible only if the page spread over the
    // turned one.
    EXPECT_GT(wide.width, W);
}

// The start page once the whole quiz has come, then the result page after a
// walk with two right answers.
TEST_F(QuizQuestionRender, TheStartAndResultPagesShowTheirQuiz) {
    auto* detail = QuizTemplates::CreateDetail(root->sceneObject());
    detail->ForcedScaleRecursive(1);
    QuizPagesSupport::RecordingFeed feed;
    // The feed is set before Init, because Init asks it at once for the whole quiz.
    detail->FeedProvider(&feed);
    Quiz quiz = QuizPagesSupport::SkyQuiz(5, 5);
    quiz.AvgScore = 3.4f;
    quiz.UsersCount = 12840;
    quiz.Content.Text = "## Five planets\n\nHow well do you know the wanderers of the night sky?";
    quiz.Content.StartButton = "Start the quiz";
    quiz.Content.RestartButton = "Play again";
    // Each summary starts with a score. The walk below ends with 2, which picks the second
    // summary, "Stargazer", over the one for 0.
    quiz.Content.Summaries = {{0, "Keep looking up", "Every clear night is a new chance.", nullptr},
                              {2, "Stargazer", "You know your way around the planets.", nullptr}};
    auto entry = std::make_shared<const QuizFeedItem>("sky-1", quiz);
    detail->Init(entry, QuizStage::Start);
    // The load is still open here. Calling the stored handler with the entry plays the feed's
    // answer and brings up the start button.
    ASSERT_EQ(feed.pending.size(), 1u);
    feed.pending[0](QuizFeedItems{entry}, true);
    Frames(4);
    EXPECT_TRUE(detail->_startPage->_startButton->sceneObject()->activeInHierarchy());
    const auto start =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "quiz_start_page.png");
    EXPECT_GT(start.height, H / 2);

    detail->_startPage->_startButton->OnButtonClick.Raise(detail->_startPage->_startButton);
    // Answer 1 is right throughout, so these picks score on the first two questions and miss the
    // other three: 2 / 5.
    for (int pick : {1, 1, 0, 0, 2}) {
        auto* page = detail->_questionsPage;
        // The answers are fetched anew in each round, since moving on puts another question in the
        // list.
        auto* answer = page->_questionList->Answers()[static_cast<size_t>(pick)];
        answer->_button->OnButtonClick.Raise(answer->_button);
        // The fifth question has no next one; its result button ends the walk and opens the end
        // page.
        auto* next = page->CurrentQuestion < 5 ? page->_picturesControl->NextQuestionButton()
                                               : page->_picturesControl->ShowResultButton();
        next->OnButtonClick.Raise(next);
    }
    Frames(4);
    EXPECT_EQ(detail->_endPage->_score->Text(), "2 / 5");
    EXPECT_EQ(detail->_endPage->_title->Text(), "Stargazer");
    // The score is saved once, when the walk ends.
    EXPECT_EQ(feed.results, (std::vector<std::string>{"sky-1/2"}));
    const auto result =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "quiz_result_page.png");
    EXPECT_GT(result.height, H / 2);
}

// The quiz list: the random entry, three quizzes (one read) and the load-more row.
TEST_F(QuizQuestionRender, TheQuizListShowsItsRows) {
    // Declared before the control, which keeps a pointer to it, and filled before the control is
    // built and reset.
    QuizPagesSupport::RecordingFeed feed;
    for (int i = 0; i < 3; ++i) {
        Quiz quiz;
        quiz.Id = "quiz-" + std::to_string(i);
        quiz.Content.Title = std::vector<std::string>{"The planets", "Moons of Jupiter", "Winter sky"}[i];
        quiz.AvgScore = 2.5f + i;
        quiz.QuestionsNumber = 5;
        // Players grow with the square of the row, 1500, 6000 and 13500, so the rows show
        // different numbers.
        quiz.UsersCount = 1500 * (i + 1) * (i + 1);
        // Each quiz is dated one day, 86400000 milliseconds, before the one above it.
        quiz.Date = DateTime::FromUnixMilliseconds(1798761600000LL - i * 86400000LL);
        feed.items.push_back(std::make_shared<const QuizFeedItem>("c" + std::to_string(i), quiz));
    }
    // The same pointer goes into more and into items; comparing the two is how the feed tells the
    // load-more entry from a quiz.
    feed.more = std::make_shared<const QuizFeedItem>();
    feed.items.push_back(feed.more);
    // Puts the second quiz in the read state. The fake does not derive newCount from this, so it
    // is set to match the two quizzes left unread.
    feed.marked = {"quiz-1"};
    feed.newCount = 2;
    auto* control = QuizTemplates::CreateFeedControl(root->sceneObject(), &feed);
    control->ForcedScaleRecursive(1);
    control->Reset();
    Frames(4);
    // The random entry, three quizzes and the load-more row make five, all of them on screen at
    // once.
    EXPECT_EQ(control->_list->visibleItems.size(), 5u);
    // With new items in the feed the button to mark them read is offered.
    EXPECT_TRUE(control->_markReadButton->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(control->_errorMessage->sceneObject()->activeInHierarchy());
    const auto drawn =
        TestSupport::MeasureDrawnPicture(*device, screen, Engine::Color32(20, 28, 48, 255), "", "quiz_list.png");
    EXPECT_GT(drawn.height, H / 2);
    // The feed outlives the screen that follows it.
    Engine::Object::DestroyImmediate(control->sceneObject());
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
