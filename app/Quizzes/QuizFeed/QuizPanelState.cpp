/*
 * Builds the panel state from an optional quiz request.
 */
#include "app/Quizzes/QuizFeed/QuizPanelState.h"

#include <utility>

#include "app/Quizzes/QuizFeed/QuizFeedView.h"

namespace Morvane::Noctilo::Quizzes {

// IsCustomOpening reads the id in the initialiser list, before the request is moved into
// QuizToOpen.
QuizPanelState::QuizPanelState(std::optional<QuizToOpenInfo> quizToOpen, bool isExternalLaunch)
    : IsCustomOpening(quizToOpen && !quizToOpen->id.empty()), IsExternalLaunch(isExternalLaunch) {
    if (IsCustomOpening) QuizToOpen = std::move(quizToOpen);
}

} // namespace Morvane::Noctilo::Quizzes
