/*
 * Keeps the vote state of a question's like and dislike buttons. Reset opens the row for a new
 * question, a tap records and shows the vote, and the QuestionVoted event passes it on. Once
 * voted, the row ignores taps until the next Reset.
 */
#include "app/Quizzes/QuizFeed/QuizAnswerVoteButtons.h"

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Interface/Controls/Colored.h"

namespace Morvane::Noctilo::Quizzes {

void QuizAnswerVoteButtons::Awake() {
    Control::Awake();
    Reset();
}

// Called on each Reset; the stored ids keep a button from being subscribed twice.
void QuizAnswerVoteButtons::Bind() {
    // The list resets the row before it is ever shown, so the taps are routed from either.
    if (_like && !likeId_)
        likeId_ = _like->OnButtonClick.Subscribe([this](Interface::Button*) { Tap(VoteValue::LIKE); });
    if (_dislike && !dislikeId_)
        dislikeId_ = _dislike->OnButtonClick.Subscribe([this](Interface::Button*) { Tap(VoteValue::DISLIKE); });
}

// LastVote is left alone, so it means something only while QuestionIsVoted is true.
void QuizAnswerVoteButtons::Reset() {
    Bind();
    SetButtonsColors(_normalColor, _normalColor);
    QuestionIsVoted = false;
    SetMouseControl(true);
}

void QuizAnswerVoteButtons::SetButtonsColors(const std::string& likeKey, const std::string& dislikeKey) {
    const auto paint = [](Interface::Button* button, const std::string& key) {
        if (!button) return;
        Interface::Control* look = button->normalControl;
        // A button with no normalControl falls back to the control on its normal object; a look
        // that is not Colored keeps its colour key.
        if (!look && button->normal) look = button->normal->GetComponent<Interface::Control>();
        if (auto* colored = dynamic_cast<Interface::Colored*>(look)) colored->colorTag = key;
    };
    paint(_like, likeKey);
    paint(_dislike, dislikeKey);
    QuizLook::ApplyStyles(sceneObject());
}

void QuizAnswerVoteButtons::SetMouseControl(bool on) {
    if (_like) _like->MouseControl(on);
    if (_dislike) _dislike->MouseControl(on);
}

// Shows and records the vote without raising QuestionVoted; Tap does that.
void QuizAnswerVoteButtons::Vote(VoteValue vote) {
    if (vote == VoteValue::LIKE) SetButtonsColors(_likeSelectedColor, _pressedColor);
    else SetButtonsColors(_pressedColor, _dislikeSelectedColor);
    LastVote = vote;
    SetMouseControl(false);
    QuestionIsVoted = true;
}

void QuizAnswerVoteButtons::Tap(VoteValue vote) {
    // Guards against a tap delivered directly, which switching off the mouse would not stop.
    if (QuestionIsVoted) return;
    QuizLook::PlayClick();
    // Voting comes before the event, so listeners already see QuestionIsVoted and LastVote set.
    Vote(vote);
    QuestionVoted.Raise("", vote);
}

} // namespace Morvane::Noctilo::Quizzes
