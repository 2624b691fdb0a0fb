#include "common/Interface/Search/SearchSection.h"

#include <algorithm>

namespace Morvane::Interface {

SearchItemList SearchSection::Items() const {
    SearchItemList all;
    for (const SearchItemPtr& item : items_) {
        if (!item) continue;
        SearchItemList below = item->ThisAndChildren();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

bool SearchSection::Contains(const SearchItemPtr& item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
}

} // namespace Morvane::Interface
