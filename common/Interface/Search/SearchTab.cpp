#include "common/Interface/Search/SearchTab.h"

namespace Morvane::Interface {

SearchItemList SearchTab::Items() const {
    SearchItemList all;
    for (const auto& section : sections_) {
        SearchItemList items = section->Items();
        all.insert(all.end(), items.begin(), items.end());
    }
    return all;
}

std::shared_ptr<SearchSection> SearchTab::AddSection(const std::string& name) {
    sections_.push_back(std::make_shared<SearchSection>(name));
    return sections_.back();
}

void SearchTab::HasLoaded(bool value) {
    if (value == hasLoaded_) return;
    hasLoaded_ = value;
    OnLoaded();
}

void SearchTab::Load() {
    if (hasLoaded_ && !NeedReload()) return;
    HasLoaded(LoadImpl());
}

void SearchTab::Reset() {
    Clear();
    if (hasLoaded_) {
        hasLoaded_ = false;
        OnLoaded();
    }
    Load();
}

} // namespace Morvane::Interface
