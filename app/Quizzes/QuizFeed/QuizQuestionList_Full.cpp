/*
 * Lays one question out as the rows of a scrolling list. Setting a question builds its comment
 * blocks at once, but they stay out of the row count until IsSelected is true. RowAt maps a row
 * number to its content for both CreateItem and GetItemSpace, and ItemCount must agree with it. A
 * pick, made here or in the other list, sets a flag that the next layout pass turns into one
 * ShowAnswer call.
 */
#include "app/Quizzes/QuizFeed/QuizQuestionList_Full.h"

#include "app/Quizzes/Provider/QuizFeedProvider.h"
#include "common/Markdown/MarkdownParser.h"
#include "platform/Scene/Object.h"

namespace Morvane::Noctilo::Quizzes {

using Interface::NewsFeed::TextInfoBlock;

void QuizQuestionList_Full::Awake() {
    QuizQuestionList_Base::Awake();
    if (_voteButtons && !voteId_) {
        // The id guard keeps a repeated Awake from subscribing twice. The event's own first
        // argument is dropped; the id of the question held here goes out instead, empty when there
        // is none.
        voteId_ = _voteButtons->QuestionVoted.Subscribe([this](const std::string&, VoteValue vote) {
            QuestionVoted.Raise(_question ? _question->Id.value_or("") : std::string(), vote);
        });
    }
}

void QuizQuestionList_Full::OnDestroy() {
    if (_otherList && otherId_) _otherList->AnswerSelected.Unsubscribe(otherId_);
    _otherList = nullptr;
    for (auto& [view, id] : hrefSubscriptions_) view->OpenHref.Unsubscribe(id);
    hrefSubscriptions_.clear();
    _infoBlockViews.clear();
    QuizQuestionList_Base::OnDestroy();
}

void QuizQuestionList_Full::OtherList(QuizQuestionList_Base* other) {
    if (_otherList && otherId_) _otherList->AnswerSelected.Unsubscribe(otherId_);
    _otherList = other;
    // A pick in the other list only reveals the comment here; this list's own AnswerSelected is
    // not raised, so the pick is not announced a second time. ResetContent is needed because
    // IsSelected adds rows.
    otherId_ = other ? other->AnswerSelected.Subscribe([this](const std::string&, bool) {
        if (IsSelected) return;
        _answerSelected = true;
        IsSelected = true;
        ResetContent();
    })
                     : 0;
}

void QuizQuestionList_Full::Init(bool showVoteButtons) {
    _showVoteButtons = showVoteButtons;
    ForgetQuestion();
}

void QuizQuestionList_Full::SetQuestion(const QuizQuestion& question) {
    // The same id keeps the pick and the comment views, which a turn of the device relies on. Init
    // forgets the question first, so a quiz started again gets past this check.
    if (_question && _question->Id == question.Id) return;
    _answerSelected = false;
    DestroyComment();
    _infoBlocks = Markdown::MarkdownParser::Parse(question.AnswerComment.value_or(""));
    _infoBlockViews = CreateQuizBlockViews(*this, _infoBlocks, spacing, [this](TextInfoBlock& text) {
        text.UpdateFontSizeTag(_commentFontSizeTag);
        const int id =
            text.OpenHref.Subscribe([this](Interface::SpriteText* sender, const Interface::OpenHrefEventsArg& link) {
                HrefOpened.Raise(sender, link);
            });
        hrefSubscriptions_.emplace_back(&text, id);
    });
    if (_voteButtons) {
        _voteButtons->SetActive(false);
        _voteButtons->Reset();
    }
    if (_questionTitle) _questionTitle->Text(QuizFeedProvider::ParseMarkdownText(question.Text.value_or("")));
    QuizQuestionList_Base::SetQuestion(question);
    _needLayout = true;
}

void QuizQuestionList_Full::OnButtonClick(const std::string& variantId, QuizAnswer* answer) {
    if (IsSelected) return;
    _answerSelected = true;
    QuizQuestionList_Base::OnButtonClick(variantId, answer);
}

void QuizQuestionList_Full::DestroyComment() {
    // Unsubscribing goes through the view pointers, so it must come before the views are
    // destroyed.
    for (auto& [view, id] : hrefSubscriptions_) view->OpenHref.Unsubscribe(id);
    hrefSubscriptions_.clear();
    for (auto* view : _infoBlockViews)
        if (view) Engine::Object::Destroy(view->sceneObject());
    _infoBlockViews.clear();
    _infoBlocks.clear();
}

void QuizQuestionList_Full::ResetComment() {
    const auto points = get_size(true);
    // Each axis falls back to the measured size on its own: a DesignSize of 400 by 0 in a measured
    // 380 by 700 gives 400 by 700.
    const float width = DesignSize.x > 0 ? DesignSize.x : points.x;
    const float height = DesignSize.y > 0 ? DesignSize.y : points.y;
    StackQuizBlockViews(_infoBlockViews, width, height);
}

void QuizQuestionList_Full::OnLayout() {
    if (_needLayout) {
        ResetComment();
        _needLayout = false;
    }
    if (_answerSelected) {
        // A question without an answer image asks for nothing. The flag is cleared either way, so
        // one pick calls ShowAnswer at most once.
        if (_question && _question->AnswerImage && ShowAnswer) ShowAnswer();
        _answerSelected = false;
    }
    QuizQuestionList_Base::OnLayout();
}

// Portrait with 4 variants, 2 comment blocks and votes has 9 rows after a pick: row 5 less the 2
// top rows is answer 3, row 7 is comment 1 and row 8 the votes. In landscape comment 1 is row 2,
// as only the picture comes before the comments.
QuizQuestionList_Full::Row QuizQuestionList_Full::RowAt(int index) {
    if (!_question) return {};
    int at = index;
    if (IsPortrait) {
        if (at == 0) return {Row::Kind::Title, 0};
        if (at == 1) return {Row::Kind::Picture, 0};
        at -= 2;
        const int n = static_cast<int>(_question->Variants.size());
        if (at < n) return {Row::Kind::Answer, at};
        at -= n;
    } else {
        if (at == 0) return {Row::Kind::Picture, 0};
        at -= 1;
    }
    if (!IsSelected) return {};
    const int comments = static_cast<int>(_infoBlockViews.size());
    if (at < comments) return {Row::Kind::Comment, at};
    at -= comments;
    if (_showVoteButtons && at == 0) return {Row::Kind::Votes, 0};
    return {};
}

int QuizQuestionList_Full::ItemCount(int) {
    if (!_question) return 0;
    int count = IsPortrait ? static_cast<int>(_question->Variants.size()) + 2 : 1;
    if (IsSelected) count += static_cast<int>(_infoBlockViews.size()) + (_showVoteButtons ? 1 : 0);
    return count;
}

Interface::Control* QuizQuestionList_Full::CreateItem(int, int index) {
    const Row row = RowAt(index);
    switch (row.kind) {
    case Row::Kind::Title: return _questionTitleContainer;
    case Row::Kind::Picture: return _picturesControl;
    case Row::Kind::Answer: {
        const auto& answers = Answers();
        // RowAt counts the question's variants while this vector holds the built controls, so a
        // row without a control gives null.
        return row.index < static_cast<int>(answers.size()) ? answers[static_cast<size_t>(row.index)] : nullptr;
    }
    case Row::Kind::Comment: return _infoBlockViews[static_cast<size_t>(row.index)];
    case Row::Kind::Votes: return _voteButtons;
    default: return nullptr;
    }
}

float QuizQuestionList_Full::GetItemSpace(int, int index) {
    const Row row = RowAt(index);
    const auto points = get_size(true);
    switch (row.kind) {
    case Row::Kind::Title: {
        if (!_questionTitle) return 0;
        // The width is set first because the text height read below depends on it. An empty title
        // is 0 high but still takes the bottom offset, so with 12 the row asks for WholePixel(12).
        _questionTitle->SetExpectedWidth(points.x - _questionTitle->BorderMin.x - _questionTitle->BorderMax.x);
        const float height = _questionTitle->Text().empty() ? 0 : _questionTitle->_realTextHeight;
        if (_questionTitleContainer) _questionTitleContainer->DesignSize.y = height;
        return WholePixel(height + _questionTitleBottomOffset);
    }
    case Row::Kind::Picture:
        return _picturesControl ? WholePixel(_picturesControl->DesignSize.y + _pictureBottomOffset) : 0;
    case Row::Kind::Answer: {
        const auto& answers = Answers();
        return row.index < static_cast<int>(answers.size())
                   ? answers[static_cast<size_t>(row.index)]->Height(points.x, points.y)
                   : 0;
    }
    case Row::Kind::Comment: {
        auto* view = _infoBlockViews[static_cast<size_t>(row.index)];
        if (!view) return 0;
        view->DesignSize.y = view->Height();
        return view->DesignSize.y;
    }
    case Row::Kind::Votes: return _voteButtons ? _voteButtons->DesignSize.y : 0;
    default: return 0;
    }
}

} // namespace Morvane::Noctilo::Quizzes
