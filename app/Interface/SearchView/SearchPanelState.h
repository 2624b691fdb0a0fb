#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/Interface/Navigation/ViewPanelState.h"

namespace Morvane::Noctilo {

class NoctiloSearchView;

// The open top-level tab (index, -1, 0), or a child tab as its parent's
// index and the section and item index of the row it hangs below.
using SearchTabIndex = std::array<std::int32_t, 3>;

// What the sky search panel shows when it opens: a text to search for once,
// and the tab the user had open.
class SearchPanelState : public Navigation::ViewPanelState<NoctiloSearchView> {
public:
    SearchPanelState();
    explicit SearchPanelState(std::optional<std::u16string> searchText,
                              std::optional<SearchTabIndex> openedTab = std::nullopt);
    ~SearchPanelState() override;

    std::optional<std::u16string> SearchText;
    std::optional<SearchTabIndex> OpenedTab;
};

} // namespace Morvane::Noctilo
