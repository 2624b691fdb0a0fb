#pragma once
#include <optional>

#include "app/Interface/ExternalLaunchManager.h"
#include "common/IPanelState.h"

namespace Morvane::Noctilo::Quizzes {

class QuizFeedView;

// The quiz screen's place on the navigation stack: a quiz to open (and at
// which stage), whether the screen was opened for that quiz alone, the list's
// scroll position, an external launch and whether details are open.
class QuizPanelState : public BasePanelState<QuizFeedView> {
public:
    QuizPanelState() = default;
    // A quiz without an id is no quiz: the screen opens at its list.
    QuizPanelState(std::optional<QuizToOpenInfo> quizToOpen, bool isExternalLaunch);

    std::optional<QuizToOpenInfo> QuizToOpen;
    bool IsCustomOpening = false;
    float ScrollPositionFeedList = 0;
    bool IsExternalLaunch = false;
    bool OpenedDetails = false;
};

} // namespace Morvane::Noctilo::Quizzes
