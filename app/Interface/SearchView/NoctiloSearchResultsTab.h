#pragma once
#include "common/Interface/Search/SearchResultsTab.h"

namespace Morvane::Noctilo {

// The sky search's results: every outside result is shown, since a star
// found by its number need not hold the typed words in its texts.
class NoctiloSearchResultsTab : public Interface::SearchResultsTab {
public:
    using SearchResultsTab::SearchResultsTab;
    bool IsRelevant(const Interface::SearchItemPtr&, const Interface::IExternalSearchSource&) const override {
        return true;
    }
};

} // namespace Morvane::Noctilo
