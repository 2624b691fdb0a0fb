/*
 * Hands page and single-quiz loads to the shared feed service and turns votes, picks and results
 * into GraphQL mutations posted through that same service. The three mutation methods choose the
 * names, the document, the input and the boolean expected back; Mutate posts them and checks the
 * answer. A failed mutation ends in a log line: the caller is told nothing and nothing is retried
 * here.
 */
#include "app/Quizzes/Provider/QuizInfoProvider.h"

#include "app/Quizzes/Provider/QuizQueryDetails.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Apps/AppIds.h"

namespace Morvane::Noctilo::Quizzes {

using Status = Service::Core::GraphQL::QueryRequest::Status;

const std::string& QuizFeedTraits::ListDocument() { return QuizQueryDetails::QuizzesDetails(); }
const std::string& QuizFeedTraits::SingleDocument() { return QuizQueryDetails::QuizDetails(); }

QuizFeedItem QuizFeedTraits::FromEdge(const Json& edge) {
    return QuizFeedItem::FromEdge(edge, ServiceInitializer::Instance<Apps::AppIds>());
}

QuizInfoProvider::QuizInfoProvider(Service::Core::IBaseServiceStates* states) : service_(states) {
    // Read during construction, so an owner can ask QuizFeedItems() for the cached page straight
    // afterwards.
    service_.ReadCache();
}

void QuizInfoProvider::Load(int count, const std::string& cursorAfter, const std::string& cursorBefore, bool save,
                            LoadCompletionHandler completion) {
    service_.Load(count, cursorAfter, cursorBefore, save, std::move(completion));
}

void QuizInfoProvider::LoadSingle(const std::string& id, LoadCompletionHandler completion) {
    service_.LoadSingle(id, std::move(completion));
}

void QuizInfoProvider::VoteQuestion(const std::string& quizID, const std::string& questionID, VoteValue voteValue) {
    Mutate("VoteQuestion", "voteQuizQuestion", QuizQueryDetails::VoteQuizQuestionDetails(), "voted",
           {{"quizId", quizID}, {"questionId", questionID}, {"voteValue", VoteValueName(voteValue)}});
}

void QuizInfoProvider::PickQuestionVariant(const std::string& quizID, const std::string& variantID) {
    Mutate("PickQuestionVariant", "pickQuizQuestionVariant", QuizQueryDetails::PickQuizQuestionVariantDetails(),
           "picked", {{"quizId", quizID}, {"variantId", variantID}});
}

void QuizInfoProvider::SaveResult(const std::string& quizID, int result) {
    Mutate("SaveResult", "saveQuizResult", QuizQueryDetails::SaveQuizResultDetails(), "saved",
           {{"quizId", quizID}, {"result", result}});
}

// The name goes to Post twice because each mutation document gives its operation and the field it
// selects the same name, as with saveQuizResult.
void QuizInfoProvider::Mutate(const char* operation, const char* name, const std::string& document, const char* key,
                              Json input) {
    const std::string prefix = std::string("QuizInfoProvider.") + operation + ": ";
    const std::string field = key;
    // The callback holds its two strings by value and does not capture this, so it needs nothing
    // from the provider when the answer arrives.
    service_.Post(
        name, document, name, Json{{"input", std::move(input)}}, [prefix, field](Status status, const Json* node) {
            // The order of the tests matters: the node is looked at after the status is Complete,
            // and the null, object and type tests come before the value is read as a boolean. For
            // a vote, {"voted": false} logs "QuizInfoProvider.VoteQuestion: voted == false", a
            // missing or non-boolean field logs "voted is null", and true logs nothing.
            if (status != Status::Complete) {
                Engine::Debug::LogError(prefix + "request status: " + Service::Core::GraphQL::StatusName(status));
            } else if (!node || node->is_null()) {
                Engine::Debug::LogError(prefix + "json: null");
            } else if (!node->is_object() || !node->contains(field) || !(*node)[field].is_boolean()) {
                Engine::Debug::LogError(prefix + field + " is null");
            } else if (!(*node)[field].get<bool>()) {
                Engine::Debug::LogError(prefix + field + " == false");
            }
        });
}

} // namespace Morvane::Noctilo::Quizzes
