/*
 * Switches three optional scene objects so that just the one for the current mark is active; Reset
 * and Set both go through Show, which records the mark even where an object is not set.
 */
#include "app/Quizzes/QuizFeed/QuizAnswerCheckBox.h"

namespace Morvane::Noctilo::Quizzes {

void QuizAnswerCheckBox::Reset() { Show(Mark::Normal); }

void QuizAnswerCheckBox::Set(bool correct) { Show(correct ? Mark::True : Mark::False); }

void QuizAnswerCheckBox::Show(Mark mark) {
    shown_ = mark;
    if (_normal) _normal->SetActive(mark == Mark::Normal);
    if (_true) _true->SetActive(mark == Mark::True);
    if (_false) _false->SetActive(mark == Mark::False);
}

} // namespace Morvane::Noctilo::Quizzes
