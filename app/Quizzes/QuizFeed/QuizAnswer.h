#pragma once
#include <cstdint>
#include <string>

#include "app/Quizzes/Provider/Quiz.h"
#include "app/Quizzes/QuizFeed/QuizAnswerCheckBox.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo::Quizzes {

// One answer of a question: its text on a button, the share of players who
// picked it (shown once revealed), the picked background and the check box.
// Main thread.
class QuizAnswer : public Interface::Control {
public:
    Interface::Button* _button = nullptr;
    Interface::SpriteText* _text = nullptr;
    Interface::SpriteText* _percent = nullptr;
    Interface::Control* _background = nullptr;
    QuizAnswerCheckBox* _checkBox = nullptr;
    int _textExpectedHeight = 200;
    int _offset = 0;

    // (variant id, this answer), on a tap of the button.
    Event<std::string, QuizAnswer*> OnButtonClick;
    std::string VarianId;
    bool IsCorrect = false;

    void Awake() override;
    void Init(const QuizQuestionVariant& variant, std::int64_t userCount);
    void Select();
    void Reveal();
    // The row height for a list of that size, in whole pixels.
    float Height(float width, float height);

    bool IsSelected() const { return selected_; }
    bool IsRevealed() const { return revealed_; }
    // "{n}%" of picked over users, halves to even; "0%" when nobody played.
    static std::string PercentText(std::int64_t picked, std::int64_t users);

private:
    bool selected_ = false, revealed_ = false;
    int clickId_ = 0;
};

} // namespace Morvane::Noctilo::Quizzes
