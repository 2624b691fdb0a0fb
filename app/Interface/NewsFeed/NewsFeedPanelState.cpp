/*
 * Normalizes the item asked for: an empty id counts as none, and IsCustomOpening follows the id as
 * stored, not as passed in.
 */
#include "app/Interface/NewsFeed/NewsFeedPanelState.h"

#include <utility>

#include "app/Interface/NewsFeed/NewsFeedView.h"

namespace Morvane::Noctilo::NewsFeed {

NewsFeedPanelState::NewsFeedPanelState(std::optional<std::string> idToOpen, bool isExternalLaunch)
    : IdToOpen(idToOpen && !idToOpen->empty() ? std::move(idToOpen) : std::nullopt),
      IsCustomOpening(IdToOpen.has_value()), IsExternalLaunch(isExternalLaunch) {}

} // namespace Morvane::Noctilo::NewsFeed
