#pragma once
#include <optional>
#include <string>

#include "common/IPanelState.h"

namespace Morvane::Noctilo::Infographics {

class InfographicsFeedView;

// The infographics screen's place on the navigation stack: an infographic to
// open on arrival (taken once), whether the screen was opened for it alone,
// and where the list was scrolled to.
class InfographicsPanelState : public BasePanelState<InfographicsFeedView> {
public:
    InfographicsPanelState() = default;
    // An id names an infographic opened for itself: back then leaves the screen.
    explicit InfographicsPanelState(std::optional<std::string> idToOpen);

    std::optional<std::string> IdToOpen;
    bool IsCustomOpening = false;
    float ScrollPositionFeedList = 0;
};

} // namespace Morvane::Noctilo::Infographics
