/*
 * Builds the results tab, hands out browsing tabs by index, gathers the items of all tabs and
 * chooses the waiting icon. Browsing tabs are loaded on demand in Items, while the finds of
 * external searches are read from the results tab.
 */
#include "common/Interface/Search/SearchProvider.h"
#include "common/Interface/Controls/Control.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NavigationBar.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface {

// The tab only stores this pointer during construction and calls FilterItems later, so the
// provider must still be alive whenever results are updated.
SearchProvider::SearchProvider() : searchResults_(std::make_shared<SearchResultsTab>(this)) {}

std::shared_ptr<SearchTab> SearchProvider::GetTab(int index) const {
    if (index < 0 || index >= NumTabs()) return nullptr;
    return Tabs[static_cast<size_t>(index)];
}

SearchItemList SearchProvider::Items() {
    SearchItemList all;
    for (const auto& tab : Tabs) {
        tab->Load();
        SearchItemList items = tab->Items();
        all.insert(all.end(), items.begin(), items.end());
    }
    // Earlier external finds follow the tabs' own items; duplicates are not removed here.
    const SearchItemList& outside = searchResults_->PreviousExternalResults();
    all.insert(all.end(), outside.begin(), outside.end());
    return all;
}

std::string SearchProvider::GetItemCacheId(int, int, int) const {
    Engine::Debug::LogError("SearchProvider.GetItemCacheId: not implemented");
    return {};
}

Control* SearchProvider::GetCustomIcon(const SearchItemPtr& item) {
    const auto& source = searchResults_->ExternalSearchSource();
    // Only the find-more row gets the wheel, and only while the source is searching; null leaves a
    // row to its normal image.
    if (!item || item != searchResults_->FindMoreItem || !source || !source->IsSearching()) return nullptr;
    auto original = Engine::Template::Load("Templates/Interface/WaitWheel");
    if (!original) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original);
    return node ? node->GetComponent<Control>() : nullptr;
}

void SearchProvider::SetActiveNavigationBar(NavigationBar* bar, bool isSearchable) {
    if (bar) bar->SetActive(!isSearchable);
}

void SearchProvider::LocalizeTitle(SpriteText* title, const std::string& key) {
    if (title) title->Text(Localization::Localize(key));
}

} // namespace Morvane::Interface
