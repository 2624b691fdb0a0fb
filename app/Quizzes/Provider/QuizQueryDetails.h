#pragma once
#include <string>

namespace Morvane::Noctilo::Quizzes {

// The GraphQL texts of the quiz operations; the picture selection is the one
// the other media queries share.
struct QuizQueryDetails {
    static const std::string& QuizDetails();
    static const std::string& QuizzesDetails();
    static const std::string& VoteQuizQuestionDetails();
    static const std::string& PickQuizQuestionVariantDetails();
    static const std::string& SaveQuizResultDetails();
    static constexpr const char* QuizRequestTag = "quiz";
    static constexpr const char* QuizzesRequestTag = "quizzes";
};

} // namespace Morvane::Noctilo::Quizzes
