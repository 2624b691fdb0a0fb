/*
 * A plain holder of two optional values, taken over as given: leaving out the tab means that none
 * is reopened.
 */
#include "app/Interface/SearchView/SearchPanelState.h"

#include "app/Interface/SearchView/NoctiloSearchView.h"

namespace Morvane::Noctilo {

SearchPanelState::SearchPanelState() = default;

SearchPanelState::SearchPanelState(std::optional<std::u16string> searchText, std::optional<SearchTabIndex> openedTab)
    : SearchText(std::move(searchText)), OpenedTab(openedTab) {}

SearchPanelState::~SearchPanelState() = default;

} // namespace Morvane::Noctilo
