#pragma once
#include <string>

#include "app/Quizzes/Provider/Quiz.h"
#include "common/Interface/Controls/Button.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Quizzes {

// The like and dislike buttons of a question: one vote per question, shown
// by the colours of both buttons. Main thread.
class QuizAnswerVoteButtons : public Interface::Control {
public:
    Interface::Button* _like = nullptr;
    Interface::Button* _dislike = nullptr;
    std::string _normalColor = "Button", _pressedColor = "ButtonPressed", _likeSelectedColor = "QuizLike",
                _dislikeSelectedColor = "QuizDislike";

    // (question id, vote); this row leaves the id empty, the list fills it in.
    Event<std::string, VoteValue> QuestionVoted;
    VoteValue LastVote = VoteValue::LIKE;
    bool QuestionIsVoted = false;

    void Awake() override;
    void Reset();
    void SetButtonsColors(const std::string& likeKey, const std::string& dislikeKey);
    void SetMouseControl(bool on);
    void Vote(VoteValue vote);
    // A tap on one of the buttons, as the router delivers it.
    void Tap(VoteValue vote);

private:
    void Bind();
    int likeId_ = 0, dislikeId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
