#pragma once
#include <memory>
#include <string>

namespace Morvane::Noctilo {

class SearchPanelState;

// The sky search panel's part of the app: its component types for the JSON
// templates, and the opener the main screen's search button calls.
class SearchViewTypes {
public:
    static constexpr const char* kPanelTemplate = "Prefabs/Interface/Search/SearchPanel";

    // Registers the screen's component types.
    static void Register();
    // The state the search button opens: the minimised panel's text and tab, else an empty one.
    static std::shared_ptr<SearchPanelState> NextState();
    // Opens the panel on the navigation stack; false when there is no stack or panel template.
    static bool OpenSearchPanel();
    // Opens it as a link or shortcut asks: a fresh state that searches for `text` once, unless it is empty.
    static bool OpenSearchPanelFor(const std::string& text);
};

} // namespace Morvane::Noctilo
