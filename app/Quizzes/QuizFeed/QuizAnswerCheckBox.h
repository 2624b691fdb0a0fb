#pragma once
#include "common/Interface/Controls/Control.h"

namespace Morvane::Noctilo::Quizzes {

// The mark beside an answer: the open box, the right mark or the wrong mark,
// one at a time. Main thread.
class QuizAnswerCheckBox : public Interface::Control {
public:
    enum class Mark { Normal, True, False };

    Engine::SceneObject* _normal = nullptr;
    Engine::SceneObject* _true = nullptr;
    Engine::SceneObject* _false = nullptr;

    void Reset();
    void Set(bool correct);
    Mark Shown() const { return shown_; }

private:
    void Show(Mark mark);
    Mark shown_ = Mark::Normal;
};

} // namespace Morvane::Noctilo::Quizzes
