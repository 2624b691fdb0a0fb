/*
 * Makes the screen's navigation state from an optional id; an empty id counts as none and opens
 * the plain list.
 */
#include "app/Interface/Infographics/InfographicsPanelState.h"

#include <utility>

#include "app/Interface/Infographics/InfographicsFeedView.h"

namespace Morvane::Noctilo::Infographics {

// IdToOpen is declared before IsCustomOpening, so it is already set when the flag reads it.
InfographicsPanelState::InfographicsPanelState(std::optional<std::string> idToOpen)
    : IdToOpen(idToOpen && !idToOpen->empty() ? std::move(idToOpen) : std::nullopt),
      IsCustomOpening(IdToOpen.has_value()) {}

} // namespace Morvane::Noctilo::Infographics
