#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Quizzes/QuizFeed/QuizAnswerVoteButtons.h"
#include "app/Quizzes/QuizFeed/QuizBlockViews.h"
#include "app/Quizzes/QuizFeed/QuizQuestionList_Base.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Markdown/Blocks/IBlock.h"

namespace Morvane::Noctilo::Quizzes {

// The whole of one question as a scrolling list: in portrait its title, its
// picture and its answers; in landscape only the picture, the answers being
// in the list beside it. Once an answer is picked here or there, the answer
// comment follows and, when the quiz asks for it, the vote row. Main thread.
class QuizQuestionList_Full : public QuizQuestionList_Base {
public:
    Interface::Control* _questionTitleContainer = nullptr;
    Interface::SpriteText* _questionTitle = nullptr;
    // The picture row; its height is its design height (0 without one).
    Interface::Control* _picturesControl = nullptr;
    QuizAnswerVoteButtons* _voteButtons = nullptr;
    int _questionTitleBottomOffset = 12, _pictureBottomOffset = 12;
    std::string _commentFontSizeTag = "Body";
    QuizTextSpacing spacing;
    bool IsPortrait = true;

    // (question id, vote).
    Event<std::string, VoteValue> QuestionVoted;
    Interface::SpriteText::HrefEvent HrefOpened;
    // Shows the question's answer picture in the picture row, after a pick.
    std::function<void()> ShowAnswer;

    void Awake() override;
    void OnDestroy() override;
    // The answers list of the same page, whose picks this list follows.
    void OtherList(QuizQuestionList_Base* other);
    void Init(bool showVoteButtons);
    void SetQuestion(const QuizQuestion& question) override;
    void OnButtonClick(const std::string& variantId, QuizAnswer* answer) override;
    void ResetComment();
    void OnLayout() override;
    const std::vector<Interface::NewsFeed::InfoBlock*>& CommentViews() const { return _infoBlockViews; }

    int ItemCount(int) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;

private:
    // What row `index` shows: an answer, a comment block, the vote row or one of the top rows.
    struct Row {
        enum class Kind { None, Title, Picture, Answer, Comment, Votes } kind = Kind::None;
        int index = 0;
    };
    Row RowAt(int index);
    void DestroyComment();

    QuizQuestionList_Base* _otherList = nullptr;
    int otherId_ = 0, voteId_ = 0;
    Markdown::Blocks _infoBlocks;
    std::vector<Interface::NewsFeed::InfoBlock*> _infoBlockViews;
    std::vector<std::pair<Interface::NewsFeed::TextInfoBlock*, int>> hrefSubscriptions_;
    bool _showVoteButtons = false, _answerSelected = false, _needLayout = false;
};

} // namespace Morvane::Noctilo::Quizzes
