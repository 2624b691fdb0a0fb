// The question lists of the quiz pages: answers with their shares of players,
// the marks of a pick, one pick and one vote per question, the comment and
// vote rows after the pick, and the spaces of quiz texts.
#include "app/Quizzes/QuizFeed/QuizQuestionList_Full.h"

#include <gtest/gtest.h>

#include "app/Quizzes/QuizFeed/QuizMarkdownList.h"
#include "app/Quizzes/QuizFeed/QuizTemplates.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Scene/Template.h"
#include "tests/common/Interface/InterfaceFixture.h"

namespace Morvane::Noctilo::Quizzes {
namespace {

using Mark = QuizAnswerCheckBox::Mark;

// Each pair is the number of players who picked the answer and whether it is right. Ids follow the
// position, so the third answer of "q1" is "q1-v2".
QuizQuestion Question(const std::string& id, std::vector<std::pair<int, bool>> variants,
                      const std::string& comment = "Jupiter's **Great Red Spot** is a storm.") {
    QuizQuestion q;
    q.Id = id;
    q.Text = "Which planet has the Great Red Spot?";
    q.AnswerComment = comment;
    int i = 0;
    for (const auto& [picked, correct] : variants) {
        QuizQuestionVariant v;
        v.Id = id + "-v" + std::to_string(i);
        // The counter moves on here, after the id has used it, so id and text carry the same
        // number.
        v.Text = "Answer " + std::to_string(i++);
        v.PickedCount = picked;
        v.IsCorrect = correct;
        q.Variants.push_back(v);
    }
    return q;
}

// Eighths land exactly on halves: 12.5 goes down to 12 and 37.5 up to 38, then 62.5 down to 62 and
// 87.5 up to 88, each to the even neighbour. Without players the share is 0%, even when picks are
// counted, so nothing is divided by zero. The last case needs more than 32 bits.
TEST(QuizAnswerShare, PercentagesRoundHalvesToEvenAndNobodyPlayingGivesZero) {
    struct Case {
        std::int64_t picked, users;
        const char* text;
    };
    for (const Case& c : {Case{1, 4, "25%"}, Case{2, 4, "50%"}, Case{1, 3, "33%"}, Case{2, 3, "67%"}, Case{1, 8, "12%"},
                          Case{7, 8, "88%"}, Case{3, 8, "38%"}, Case{5, 8, "62%"}, Case{0, 0, "0%"}, Case{3, 0, "0%"},
                          Case{3000000000LL, 6000000000LL, "50%"}})
        EXPECT_EQ(QuizAnswer::PercentText(c.picked, c.users), c.text) << c.picked << "/" << c.users;
}

// Keeps one full list with vote buttons on and turns its two events into strings, so that a test
// can compare whole sequences of picks and votes, including that nothing more was raised.
class QuizQuestionListTest : public TestSupport::InterfaceTest {
protected:
    QuizQuestionListTest() {
        Engine::Screen::SetSize(360, 640);
        Dispatcher::ResetForTests();
        Dispatcher::Instance();
        QuizTemplates::Register();
        root_ = Root();
        full_ = QuizTemplates::CreateQuestionList(root_->sceneObject());
        full_->ForcedScaleRecursive(1);
        // The argument switches the vote row on; one test calls Init again with false to do
        // without it.
        full_->Init(true);
        full_->AnswerSelected.Subscribe(
            [this](const std::string& id, bool correct) { picks_.push_back(id + (correct ? ":right" : ":wrong")); });
        full_->QuestionVoted.Subscribe(
            [this](const std::string& id, VoteValue v) { votes_.push_back(id + ":" + VoteValueName(v)); });
    }
    ~QuizQuestionListTest() override {
        if (root_) Engine::Object::DestroyImmediate(root_->sceneObject());
        Engine::Template::ClearCache();
        Dispatcher::ResetForTests();
    }
    // Reads the labels even while they are hidden, since the shares are written when the question
    // is set and only revealed by a pick.
    std::vector<std::string> Percents() {
        std::vector<std::string> out;
        for (auto* a : full_->Answers()) out.push_back(a->_percent->Text());
        return out;
    }

    BaseInterfaceScript* root_ = nullptr;
    QuizQuestionList_Full* full_ = nullptr;
    std::vector<std::string> picks_, votes_;
};

// Shares are taken of all picks of the question: 1 + 1 + 2 = 4, so one pick is 25% and two are
// 50%.
TEST_F(QuizQuestionListTest, AWrongPickMarksBothAnswersRevealsEveryShareAndCannotBeRepeated) {
    full_->SetQuestion(Question("q1", {{1, false}, {1, true}, {2, false}}));
    ASSERT_EQ(full_->Answers().size(), 3u);
    EXPECT_EQ(Percents(), (std::vector<std::string>{"25%", "25%", "50%"}));
    for (auto* a : full_->Answers()) {
        EXPECT_FALSE(a->_percent->sceneObject()->activeSelf());
        EXPECT_EQ(a->_checkBox->Shown(), Mark::Normal);
    }
    // The third answer is wrong and the second right. Both get a mark, but only the tapped one
    // gets the background, which tells the player's own choice from the solution.
    auto* wrong = full_->Answers()[2];
    wrong->_button->OnButtonClick.Raise(wrong->_button);
    EXPECT_EQ(picks_, (std::vector<std::string>{"q1-v2:wrong"}));
    EXPECT_EQ(full_->LastVariantId, "q1-v2");
    EXPECT_EQ(wrong->_checkBox->Shown(), Mark::False);
    EXPECT_TRUE(wrong->_background->sceneObject()->activeSelf());
    EXPECT_EQ(full_->Answers()[1]->_checkBox->Shown(), Mark::True);
    EXPECT_FALSE(full_->Answers()[1]->_background->sceneObject()->activeSelf());
    EXPECT_EQ(full_->Answers()[0]->_checkBox->Shown(), Mark::Normal);
    for (auto* a : full_->Answers()) {
        EXPECT_TRUE(a->_percent->sceneObject()->activeSelf());
        // The buttons stop taking the pointer. The next tap raises the event directly, so it
        // checks that the list itself refuses a second pick as well.
        EXPECT_FALSE(a->_button->MouseControl());
    }
    // A second tap, on any answer, picks nothing.
    full_->Answers()[1]->_button->OnButtonClick.Raise(full_->Answers()[1]->_button);
    EXPECT_EQ(picks_.size(), 1u);
    EXPECT_EQ(full_->Answers()[1]->_checkBox->Shown(), Mark::True);
    EXPECT_FALSE(full_->Answers()[1]->_background->sceneObject()->activeSelf());

    // The same question again (a turn of the device) keeps the pick; another one starts afresh.
    full_->SetQuestion(Question("q1", {{1, false}, {1, true}, {2, false}}));
    // The id decides: the same "q1" in a newly built question keeps the selection, and "q2" clears
    // it.
    EXPECT_TRUE(full_->IsSelected);
    full_->SetQuestion(Question("q2", {{0, true}, {0, false}}));
    EXPECT_FALSE(full_->IsSelected);
    EXPECT_EQ(Percents(), (std::vector<std::string>{"0%", "0%"}));
    full_->Answers()[0]->_button->OnButtonClick.Raise(full_->Answers()[0]->_button);
    // The player's own pick is not added to the counts, so the shares stay at 0% after the tap.
    EXPECT_EQ(Percents(), (std::vector<std::string>{"0%", "0%"}));
    EXPECT_EQ(picks_.back(), "q2-v0:right");
}

// The comment parses into three blocks, a header and two list items, and each becomes a row of its
// own. The shares come from eight picks: 1 / 8 is 12.5%, shown as 12%, and 7 / 8 is 87.5%, shown
// as 88%.
TEST_F(QuizQuestionListTest, TheCommentAndTheVoteRowComeOnlyAfterThePickAndOneVoteCounts) {
    full_->SetQuestion(Question("q1", {{1, false}, {7, true}}, "## Why\n\n* Storm\n* Older than 300 years"));
    const int comments = static_cast<int>(full_->CommentViews().size());
    ASSERT_EQ(comments, 3);
    EXPECT_EQ(full_->ItemCount(0), 4); // title, pictures, two answers
    EXPECT_EQ(Percents(), (std::vector<std::string>{"12%", "88%"}));
    full_->Answers()[1]->_button->OnButtonClick.Raise(full_->Answers()[1]->_button);
    // The pick adds three comment rows and the vote row, eight in all. Rows count from 0, so the
    // comment starts at 4 and the votes sit at 7.
    EXPECT_EQ(full_->ItemCount(0), 4 + comments + 1);
    EXPECT_EQ(full_->CreateItem(0, 4 + comments), full_->_voteButtons);
    EXPECT_EQ(full_->CreateItem(0, 4), full_->CommentViews()[0]);

    auto* votes = full_->_voteButtons;
    // Neither the opposite vote nor a repeat of the first is raised again: the first vote is final
    // for this question.
    votes->_like->OnButtonClick.Raise(votes->_like);
    votes->_dislike->OnButtonClick.Raise(votes->_dislike);
    votes->_like->OnButtonClick.Raise(votes->_like);
    EXPECT_EQ(votes_, (std::vector<std::string>{"q1:LIKE"}));
    EXPECT_TRUE(votes->QuestionIsVoted);
    EXPECT_EQ(votes->LastVote, VoteValue::LIKE);
    EXPECT_FALSE(votes->_like->MouseControl());
    // The vote shows in the colour tags of the normal look: the chosen button gets its own colour
    // and the other one the pressed colour.
    auto* likeLook = votes->_like->normal->GetComponent<Interface::Colored>();
    auto* dislikeLook = votes->_dislike->normal->GetComponent<Interface::Colored>();
    ASSERT_TRUE(likeLook && dislikeLook);
    EXPECT_EQ(likeLook->colorTag, "QuizLike");
    EXPECT_EQ(dislikeLook->colorTag, "QuizVotePressed");

    // The next question reopens the row; without vote buttons it never shows.
    full_->SetQuestion(Question("q2", {{1, true}, {1, false}}));
    EXPECT_FALSE(votes->QuestionIsVoted);
    // The vote row is now off, so the pick below adds just the single comment block: 4 + 1.
    full_->Init(false);
    full_->SetQuestion(Question("q3", {{1, true}, {1, false}}, "Plain comment."));
    full_->Answers()[0]->_button->OnButtonClick.Raise(full_->Answers()[0]->_button);
    EXPECT_EQ(full_->ItemCount(0), 4 + 1);
}

// In landscape the answers move to a list of their own, and the full list keeps the pictures, the
// comment and the votes. Linking the two with OtherList lets a pick made in one open the rows of
// the other.
TEST_F(QuizQuestionListTest, InLandscapeThePictureRowFollowsPicksMadeInTheAnswersList) {
    auto* node = Engine::SceneObject::Create("Answers", root_->sceneObject());
    auto* answers = node->AddComponent<QuizQuestionList_Answers>();
    answers->forcedScale = 1;
    answers->answerTemplate = Engine::Template::Load(QuizTemplates::AnswerPath);
    full_->OtherList(answers);
    full_->IsPortrait = false;
    // Both lists receive the same question, so they agree on its id and its variants.
    const auto question = Question("q1", {{2, true}, {2, false}, {4, false}}, "One.\n\n## Two");
    full_->SetQuestion(question);
    answers->Init();
    answers->SetQuestion(question);
    // Before the pick the full list holds only the picture row, with no title and no answers.
    EXPECT_EQ(full_->ItemCount(0), 1);
    EXPECT_EQ(answers->ItemCount(0), 3);
    // Two taps on different answers; the first one stands, so LastVariantId stays at the third
    // answer.
    answers->Answers()[2]->_button->OnButtonClick.Raise(answers->Answers()[2]->_button);
    answers->Answers()[0]->_button->OnButtonClick.Raise(answers->Answers()[0]->_button);
    EXPECT_TRUE(full_->IsSelected);
    // One picture row, two comment blocks (a text and a header) and the vote row.
    EXPECT_EQ(full_->ItemCount(0), 1 + 2 + 1);
    EXPECT_TRUE(picks_.empty()); // the full list follows without raising
    EXPECT_EQ(answers->LastVariantId, "q1-v2");
    EXPECT_GT(answers->GetItemSpace(0, 0), 0);
}

TEST(QuizTextSpacing, HeadersListsAndTextsGetTheirSpaces) {
    // As the results below show, 10 goes before a text, 3 between items of a list, 12 after a
    // header, 30 before an H2 and 20 before an H3.
    QuizTextSpacing spacing{10, 3, 12, 30, 20};
    const auto blocks = Markdown::MarkdownParser::Parse("## Rings\n\n* Ice\n* Rock\n\nText.\n\n### Moons\n\nTitan.");
    std::vector<float> tops;
    // The spacer remembers the block before, so one spacer serves one text and must be given its
    // blocks in order.
    QuizBlockSpacer spacer(spacing);
    for (const auto& b : blocks) tops.push_back(spacer.Next(*b));
    // H2 first; the first item after a header takes the larger of the two spaces, the next the
    // space inside a list; text after a list; H3; text after a header.
    ASSERT_EQ(tops.size(), 6u);
    EXPECT_EQ(tops, (std::vector<float>{30, 12, 3, 10, 20, 12}));
}

// Covers the life of a text view: empty, then filled, then filled again.
TEST_F(QuizQuestionListTest, AQuizTextBecomesStackedBlocksAndAnEmptyOneHasNoHeight) {
    auto* node = Engine::SceneObject::Create("Text", root_->sceneObject());
    auto* text = node->AddComponent<QuizMarkdownList>();
    text->forcedScale = 1;
    text->SetText("");
    EXPECT_TRUE(text->BlockViews().empty());
    EXPECT_EQ(text->Height(), 0);
    text->SetText("## Saturn\n\nThe rings are ice. [More](https://example.org/saturn)");
    // Checked with ASSERT because both views are indexed below.
    ASSERT_EQ(text->BlockViews().size(), 2u);
    text->SetSize(360, 640);
    EXPECT_GT(text->Height(), 0);
    EXPECT_EQ(text->ItemCount(0), 2);
    // The second block starts exactly where the first one ends, so no space lies outside the
    // blocks' own heights.
    EXPECT_EQ(text->BlockViews()[1]->BorderMax.y, text->BlockViews()[0]->BorderMax.y + text->BlockViews()[0]->Height());
    // A new text replaces the old blocks instead of adding to them.
    text->SetText("Again.");
    EXPECT_EQ(text->BlockViews().size(), 1u);
}

} // namespace
} // namespace Morvane::Noctilo::Quizzes
