// The quiz page rules and the questions page's walk through a quiz.
#include "app/Quizzes/QuizFeed/QuizQuestionsPage.h"

#include <gtest/gtest.h>

#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "tests/app/Quizzes/QuizPagesSupport.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using namespace QuizPagesSupport;

// The fixture owns what the page borrows: the feed that Init takes by pointer and the portrait
// flag that the page asks for through a function. Pages hang under root_, so they are destroyed in
// the destructor body, before these members go away.
class QuizPageTest : public TestSupport::InterfaceTest {
protected:
    // Instance() follows the reset so that each test starts with a fresh dispatcher, and the
    // templates are registered before MakePage builds a page from them.
    QuizPageTest() {
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        QuizTemplates::Register();
        root_ = Root();
    }
    ~QuizPageTest() override {
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        Engine::Template::ClearCache();
        Dispatcher::ResetForTests();
    }
    // Builds a page that still has no quiz; a test that walks one calls Init and then SelectPage
    // itself. The IsPortrait function reads portrait_ each time it is called, so a test turns the
    // device by changing the flag and then telling the page.
    QuizQuestionsPage* MakePage() {
        auto* page = QuizTemplates::CreateQuestionsPage(root_->sceneObject());
        page->ForcedScaleRecursive(1);
        page->IsPortrait = [this] { return portrait_; };
        return page;
    }
    // Raises the click event on the button itself, with no pointer or hit test in between. A tap
    // that must have no effect therefore has to be refused by whoever handles the click.
    static void Tap(Interface::Button* button) { button->OnButtonClick.Raise(button); }

    BaseInterfaceScript* root_ = nullptr;
    RecordingFeed feed_;
    bool portrait_ = true;
};

// In portrait the picture takes the full width, 320, and 320 * 9 / 16 gives the height of 180.
TEST_F(QuizPageTest, PicturesTakeTheWidthTheAspectGivesAndButtonsKeepTheirMinimum) {
    auto* page = MakePage();
    auto* picture = page->_picturesControl->_firstQuestion;
    page->SetPictureLayout({320, 500}, picture, true);
    EXPECT_EQ(picture->Scaler->DesignSize, (Engine::Vector2{320, 180}));
    // The height follows the width after it is truncated: 392 * 9 / 16 is 220.5, while 392.5 would
    // give about 220.8.
    page->SetPictureLayout({801, 400}, picture, false);
    EXPECT_EQ(picture->Scaler->DesignSize, (Engine::Vector2{392, 220})); // 392.5 and 220.5 truncated
    // An empty size is ignored, so the picture keeps the 392 by 220 of the call before.
    page->SetPictureLayout({0, 0}, picture, true);
    EXPECT_EQ(picture->Scaler->DesignSize, (Engine::Vector2{392, 220}));

    auto* pictures = page->_picturesControl;
    // One text is empty and the other long, so the first button falls back to the minimum width
    // set below and the second has to grow past it.
    pictures->InitButtonsTexts("", "Result of the whole quiz so far");
    page->_minButtonSize = 120;
    page->SetButtonWidth(300, pictures->_nextQuestionButton, pictures->_nextNormalText, pictures->_nextPressedText);
    EXPECT_EQ(pictures->_nextQuestionButton->DesignSize.x, 120);
    page->SetButtonWidth(300, pictures->_showResultButton, pictures->_resultNormalText, pictures->_resultPressedText);
    const float wide = pictures->_showResultButton->DesignSize.x;
    EXPECT_GT(wide, 120);
    // Button widths are even whole numbers, as the margins below are.
    EXPECT_EQ(static_cast<int>(wide) % 2, 0);

    Interface::Control c;
    c.BorderMax.y = 7.9f;
    c.DesignSize.y = 20;
    // The margin is the border, the height and the extra space added up: 7.9 + 20 + 3 = 30.9. The
    // bottom margin does the same with BorderMin: 4 + 20 + 3 = 27, made even as 26.
    EXPECT_EQ(QuizPage::TopMargin(c, 3), 30); // 30.9 truncated to 30, even
    c.BorderMin.y = 4;
    EXPECT_EQ(QuizPage::BottomMargin(c, 3), 26); // 27 with its lowest bit cleared
}

TEST_F(QuizPageTest, FiveQuestionsWalkedWithTwoRightAndATurnOnTheThirdEndWithTheScore) {
    auto* page = MakePage();
    // No score can be -1, so the value shows whether QuizEnded was raised at all.
    int ended = -1;
    page->QuizEnded.Subscribe([&](int score) { ended = score; });
    auto item = std::make_shared<const QuizFeedItem>(std::nullopt, SkyQuiz(5, 5));
    // Init alone leaves the page waiting with its wheel turning; the content appears only when
    // SelectPage brings the item with the questions.
    page->Init(item->Quiz, &feed_);
    EXPECT_TRUE(page->_wheel->sceneObject()->activeSelf());
    EXPECT_FALSE(page->_content->sceneObject()->activeSelf());
    page->SelectPage(item);
    EXPECT_FALSE(page->_wheel->sceneObject()->activeSelf());
    EXPECT_TRUE(page->_content->sceneObject()->activeSelf());
    // Both buttons are fetched once and serve all five questions; the page only switches them on
    // and off.
    auto* next = page->_picturesControl->NextQuestionButton();
    auto* result = page->_picturesControl->ShowResultButton();
    EXPECT_EQ(page->_picturesControl->_nextNormalText->Text(), "Next question");
    // Right on 1 and 4, wrong on the others; question 2 liked; a turn on 3 and back.
    const std::vector<int> picks = {1, 0, 2, 1, 0};
    // Questions count from 1 and picks from 0, hence the n - 1 below. Before a pick neither button
    // shows, so a question cannot be skipped by tapping.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(page->CurrentQuestion, n);
        EXPECT_EQ(page->_progress->Text(), std::to_string(n) + " / 5");
        EXPECT_FALSE(next->sceneObject()->activeSelf());
        EXPECT_FALSE(result->sceneObject()->activeSelf());
        if (n == 3) {
            // The flag changes before ChangeOrientation, because the page asks IsPortrait to
            // decide which lists to show.
            portrait_ = false;
            page->ChangeOrientation(3);
            ASSERT_TRUE(page->_answerList->sceneObject()->activeSelf());
            Tap(page->_answerList->Answers()[2]->_button);
            // The tap was made in the landscape list, yet the portrait list counts as answered
            // too: the two share the pick.
            EXPECT_TRUE(page->_questionList->IsSelected);
            portrait_ = true;
            page->ChangeOrientation(3);
            EXPECT_FALSE(page->_answerList->sceneObject()->activeSelf());
            // The pick made in landscape shows in the portrait list, and cannot be made again.
            EXPECT_EQ(page->_questionList->LastVariantId, "q3-2");
            // This is the right answer, tapped after a wrong one. If it counted, the score would
            // be 3 and the feed would hold a sixth pick.
            Tap(page->_questionList->Answers()[1]->_button);
        } else {
            Tap(page->_questionList->Answers()[static_cast<size_t>(picks[static_cast<size_t>(n - 1)])]->_button);
        }
        // The vote comes after the pick because the vote row belongs to an answered question.
        if (n == 2) Tap(page->_questionList->_voteButtons->_like);
        // After a pick exactly one button shows: next on questions 1 to 4, the result on question
        // 5.
        EXPECT_EQ(next->sceneObject()->activeSelf(), n < 5);
        EXPECT_EQ(result->sceneObject()->activeSelf(), n == 5);
        if (n < 5) Tap(next);
    }
    // Answer 1 is the right one in each question, and picks holds it for questions 1 and 4, which
    // makes 2.
    EXPECT_EQ(page->CurrentResult, 2);
    Tap(result);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(feed_.picks,
              (std::vector<std::string>{"sky-1/q1-1", "sky-1/q2-0", "sky-1/q3-2", "sky-1/q4-1", "sky-1/q5-0"}));
    EXPECT_EQ(feed_.votes, (std::vector<std::string>{"sky-1/q2/LIKE"}));
}

// The quiz announces seven questions but carries two, so the progress counts to 2 and the result
// button comes after the second pick.
TEST_F(QuizPageTest, TheWalkStopsAtTheQuestionsSentAndAQuizWithoutAnyShowsTheRequestError) {
    auto* page = MakePage();
    auto shortQuiz = std::make_shared<const QuizFeedItem>(std::nullopt, SkyQuiz(7, 2));
    page->Init(shortQuiz->Quiz, &feed_);
    page->SelectPage(shortQuiz);
    EXPECT_EQ(page->_progress->Text(), "1 / 2");
    Tap(page->_questionList->Answers()[1]->_button);
    Tap(page->_picturesControl->NextQuestionButton());
    EXPECT_EQ(page->_progress->Text(), "2 / 2");
    Tap(page->_questionList->Answers()[1]->_button);
    EXPECT_TRUE(page->_picturesControl->ShowResultButton()->sceneObject()->activeSelf());
    // A number past the last question is ignored and the page stays where it was.
    page->SelectQuestion(3);
    EXPECT_EQ(page->CurrentQuestion, 2);

    // Three ways to have nothing to show: five questions announced and none sent, three sent but
    // zero announced, and no item at all. Init runs before each one, so every case starts again
    // from the waiting page.
    for (const auto& empty : {std::make_shared<const QuizFeedItem>(std::nullopt, SkyQuiz(5, 0)),
                              std::make_shared<const QuizFeedItem>(std::nullopt, SkyQuiz(0, 3)), QuizFeedItemPtr()}) {
        page->Init(SkyQuiz(5, 0), &feed_);
        page->SelectPage(empty);
        EXPECT_FALSE(page->_wheel->sceneObject()->activeSelf());
        EXPECT_FALSE(page->_content->sceneObject()->activeSelf());
        EXPECT_TRUE(page->_errorMessage->sceneObject()->activeSelf());
        EXPECT_FALSE(page->_errorMessage->Text().empty());
    }
}

// Two picture slots take turns holding the question, and a smaller z lies nearer the viewer.
// ShowAnswer only asks for the swap; OnLayout carries it out once AnswerReady has reported the
// picture, and until then the question stays in front.
TEST_F(QuizPageTest, TheAnswerPictureComesForwardAfterThePickOnceItHasLoaded) {
    auto* pictures = MakePage()->_picturesControl;
    pictures->Reset();
    pictures->Initialize(nullptr, nullptr);
    EXPECT_FALSE(pictures->FirstPictureIsShown()); // the first call fills the hidden first slot
    pictures->Initialize(nullptr, nullptr);
    EXPECT_TRUE(pictures->FirstPictureIsShown());
    EXPECT_LT(pictures->QuestionPicture()->Scaler->transform()->localPosition().z, 0);
    EXPECT_GT(pictures->_secondQuestion->Scaler->transform()->localPosition().z, 0);
    pictures->ShowAnswer();
    pictures->OnLayout();
    EXPECT_TRUE(pictures->AnswerSelected()); // still loading
    EXPECT_GT(pictures->AnswerPicture()->Scaler->transform()->localPosition().z, 0);
    // The request made before loading is still pending, so the next layout completes it and clears
    // AnswerSelected.
    pictures->AnswerReady(true);
    pictures->OnLayout();
    EXPECT_FALSE(pictures->AnswerSelected());
    EXPECT_LT(pictures->AnswerPicture()->Scaler->transform()->localPosition().z, 0);
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
