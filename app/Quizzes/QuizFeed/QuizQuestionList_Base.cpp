/*
 * Holds one question, builds its answer controls on first use and handles the pick. SetQuestion
 * and ForgetQuestion empty the answers, and Answers builds them again from the template when next
 * asked. A pick selects one answer, reveals them all and is then raised through AnswerSelected.
 */
#include "app/Quizzes/QuizFeed/QuizQuestionList_Base.h"

#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "platform/Scene/Object.h"

namespace Morvane::Noctilo::Quizzes {

std::int64_t QuizQuestionList_Base::CalculateUserCount(const std::vector<QuizQuestionVariant>& variants) {
    std::int64_t sum = 0;
    // Negative counts add nothing: 5, -1 and 3 give 8.
    for (const auto& v : variants) sum += std::max<std::int64_t>(0, v.PickedCount);
    return sum;
}

void QuizQuestionList_Base::ForgetQuestion() {
    for (auto* answer : _answers) Engine::Object::Destroy(answer->sceneObject());
    _answers.clear();
    _question.reset();
    IsSelected = false;
    LastVariantId.clear();
    ResetContent();
}

void QuizQuestionList_Base::SetQuestion(const QuizQuestion& question) {
    // The same id keeps the answers and the pick, so changed content under that id is taken only
    // after ForgetQuestion.
    if (_question && _question->Id == question.Id) return;
    _question = question;
    _userCount = CalculateUserCount(question.Variants);
    for (auto* answer : _answers) Engine::Object::Destroy(answer->sceneObject());
    _answers.clear();
    IsSelected = false;
    ResetContent();
}

const std::vector<QuizAnswer*>& QuizQuestionList_Base::Answers() {
    // An empty list is not remembered as built: the next call tries again once a question and a
    // template are there.
    if (!_answers.empty() || !_question || !answerTemplate) return _answers;
    for (const auto& variant : _question->Variants) {
        auto* answer = Engine::Instantiate(answerTemplate, transform())->GetComponent<QuizAnswer>();
        if (!answer) continue;
        answer->ForcedScaleRecursive(forcedScale);
        // Each answer gets the total of all variants next to its own variant.
        answer->Init(variant, _userCount);
        answer->OnButtonClick.Subscribe(
            [this](const std::string& id, QuizAnswer* picked) { OnButtonClick(id, picked); });
        answer->SetActive(false);
        _answers.push_back(answer);
    }
    QuizLook::ApplyStyles(sceneObject());
    return _answers;
}

void QuizQuestionList_Base::SelectAnswer(QuizAnswer* answer) {
    if (!answer) return;
    LastVariantId = answer->VarianId;
    answer->Select();
    // Reveals the picked answer as well, after its Select.
    for (auto* a : Answers()) a->Reveal();
    QuizLook::ApplyStyles(sceneObject());
    IsSelected = true;
    ResetContent();
}

void QuizQuestionList_Base::SelectAnswer(const std::string& variantId) {
    for (auto* a : Answers()) {
        if (a->VarianId == variantId) {
            SelectAnswer(a);
            return;
        }
    }
}

void QuizQuestionList_Base::OnButtonClick(const std::string& variantId, QuizAnswer* answer) {
    // Selecting comes before the event, so listeners already see IsSelected and LastVariantId
    // updated.
    SelectAnswer(answer);
    AnswerSelected.Raise(variantId, answer && answer->IsCorrect);
}

void QuizQuestionList_Answers::OnButtonClick(const std::string& variantId, QuizAnswer* answer) {
    // The first tap counts; later ones neither change the pick nor raise AnswerSelected.
    if (IsSelected) return;
    QuizQuestionList_Base::OnButtonClick(variantId, answer);
}

// Counts the question's variants, not the built controls, so CreateItem returns null for a row
// that has no answer.
int QuizQuestionList_Answers::ItemCount(int) { return _question ? static_cast<int>(_question->Variants.size()) : 0; }

Interface::Control* QuizQuestionList_Answers::CreateItem(int, int index) {
    const auto& answers = Answers();
    return index >= 0 && index < static_cast<int>(answers.size()) ? answers[static_cast<size_t>(index)] : nullptr;
}

float QuizQuestionList_Answers::GetItemSpace(int, int index) {
    const auto& answers = Answers();
    if (index < 0 || index >= static_cast<int>(answers.size())) return 0;
    const auto points = get_size(true);
    return answers[static_cast<size_t>(index)]->Height(points.x, points.y);
}

} // namespace Morvane::Noctilo::Quizzes
