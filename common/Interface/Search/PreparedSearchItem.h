#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Interface {

class SearchItem;

// An item's texts as the index takes them, read on the main thread so that
// a worker can build an index without calling into the item: the display
// name and the search texts, already in the trie's preparation. No texts
// for an item that is not selectable or not searchable: it is recorded but
// never found.
struct PreparedSearchItem {
    std::shared_ptr<SearchItem> item;
    std::u16string displayName;
    std::vector<std::u16string> texts;

    // Initializes the item first, as the drain would. Main thread.
    static PreparedSearchItem Prepare(const std::shared_ptr<SearchItem>& item);
};

// A sealed run of prepared items; shared with a worker, never changed after.
using PreparedSearchItems = std::shared_ptr<const std::vector<PreparedSearchItem>>;

} // namespace Morvane::Interface
