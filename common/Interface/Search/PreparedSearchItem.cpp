/*
 * Copies an item's display name and search texts, each passed through
 * SearchIndex::PrepareTrieText, into a plain record.
 */
#include "common/Interface/Search/PreparedSearchItem.h"

#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

PreparedSearchItem PreparedSearchItem::Prepare(const std::shared_ptr<SearchItem>& item) {
    PreparedSearchItem prepared;
    prepared.item = item;
    // The item is stored before this check, so even a null item yields a record.
    if (!item || !item->isSelectable() || !item->isSearchable()) return prepared;
    item->Initialize();
    if (!item->displayName().empty()) prepared.displayName = SearchIndex::PrepareTrieText(item->displayName());
    prepared.texts.reserve(item->searchTexts().size());
    // Null and empty texts are dropped, so positions can differ from those in searchTexts.
    for (const SearchTextPtr& text : item->searchTexts())
        if (text && !text->text.empty()) prepared.texts.push_back(SearchIndex::PrepareTrieText(text->text));
    return prepared;
}

} // namespace Morvane::Interface
