#pragma once
#include <optional>
#include <string>

#include "common/IPanelState.h"

namespace Morvane::Noctilo::NewsFeed {

class NewsFeedView;

// The news screen's place on the navigation stack: an item to open, whether
// the screen was opened for that item alone, an external launch (the item may
// still be on its way from the server) and whether articles are open.
class NewsFeedPanelState : public BasePanelState<NewsFeedView> {
public:
    NewsFeedPanelState() = default;
    // An id names an item opened for itself: back then leaves the screen.
    NewsFeedPanelState(std::optional<std::string> idToOpen, bool isExternalLaunch);

    std::optional<std::string> IdToOpen;
    bool IsCustomOpening = false;
    bool IsExternalLaunch = false;
    bool OpenedDetails = false;
};

} // namespace Morvane::Noctilo::NewsFeed
