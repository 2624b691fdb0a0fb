#pragma once
#include <string>

#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

// A titled group of rows in a tab; an empty title means no header.
class SearchSection {
public:
    explicit SearchSection(std::string title = {}) : Title(std::move(title)) {}

    std::string Title;

    size_t NumItems() const { return items_.size(); }
    const SearchItemPtr& Item(size_t index) const { return items_.at(index); }
    const SearchItemList& DirectItems() const { return items_; }
    // Each item followed by the items below it.
    SearchItemList Items() const;
    void Clear() { items_.clear(); }
    void AddItem(SearchItemPtr item) { items_.push_back(std::move(item)); }
    void AddItems(const SearchItemList& items) { items_.insert(items_.end(), items.begin(), items.end()); }
    bool Contains(const SearchItemPtr& item) const;

private:
    SearchItemList items_;
};

} // namespace Morvane::Interface
