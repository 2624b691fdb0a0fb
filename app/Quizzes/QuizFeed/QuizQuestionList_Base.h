#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Quizzes/Provider/Quiz.h"
#include "app/Quizzes/QuizFeed/QuizAnswer.h"
#include "common/Interface/Controls/ListControl.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Template.h"

namespace Morvane::Noctilo::Quizzes {

// A scrolling list showing one question's answers. It keeps its pick when the
// same question is set again (a turn of the device), builds its answer
// controls once per question and never lets the list control destroy them.
// Main thread.
class QuizQuestionList_Base : public Interface::ListControl {
public:
    std::shared_ptr<const Engine::Template> answerTemplate;
    // (variant id, correct): the user picked an answer in this list.
    Event<std::string, bool> AnswerSelected;
    std::string LastVariantId;
    bool IsSelected = false;

    const std::vector<QuizAnswer*>& Answers();
    virtual void SetQuestion(const QuizQuestion& question);
    void SelectAnswer(QuizAnswer* answer);
    void SelectAnswer(const std::string& variantId);
    static std::int64_t CalculateUserCount(const std::vector<QuizQuestionVariant>& variants);
    virtual void OnButtonClick(const std::string& variantId, QuizAnswer* answer);
    const std::optional<QuizQuestion>& Question() const { return _question; }
    // Forgets the question, so the next one is set whatever its id.
    void ForgetQuestion();

    bool WillItemDestroy(Control*, int, int) override { return false; }

protected:
    std::vector<QuizAnswer*> _answers;
    std::optional<QuizQuestion> _question;
    std::int64_t _userCount = 0;
};

// The answers alone, as the landscape questions page shows them beside the picture.
class QuizQuestionList_Answers : public QuizQuestionList_Base {
public:
    void Init() { ForgetQuestion(); }
    void OnButtonClick(const std::string& variantId, QuizAnswer* answer) override;

    int ItemCount(int) override;
    Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
};

} // namespace Morvane::Noctilo::Quizzes
