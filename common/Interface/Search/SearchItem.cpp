/*
 * Turns strings into the normalised texts an item is found by, and orders items against each
 * other. AddSearchString and TryAddSearchString prepare a string through SearchEngine, settle
 * clashes with texts already held and store what survives in two places: the vector searchTexts_
 * and the map originalSearchTexts_, keyed by the address of the text object. The two must change
 * together, so removals go through RemoveText. Among texts, a smaller priority number is the more
 * important one.
 */
#include "common/Interface/Search/SearchItem.h"
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/SearchTab.h"
#include "platform/Text/CultureInfo.h"

#include <algorithm>

namespace Morvane::Interface {

namespace {

bool StartsWith(const std::u16string& text, const std::u16string& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Packs kind and word position into one number that sorts by kind first. With MaxWordOrder 16,
// priority 2 at position 3 gives 35; position 20 is capped at 15 and gives 47, still below the 48
// where priority 3 starts.
int32_t OrderedPriority(SearchWordPriority priority, size_t position) {
    return static_cast<int32_t>(priority) * SearchItem::MaxWordOrder +
           static_cast<int32_t>(std::min<size_t>(position, 15));
}

const Engine::CultureInfo& ComparisonCulture() {
    // Read once on first use, so a culture change later in the run doesn't alter how names
    // compare.
    static const Engine::CultureInfo culture = Engine::CultureInfo::CurrentCulture();
    return culture;
}

} // namespace

bool SearchItem::IsLowerThan(const SearchItem& other) const {
    if (Priority() != other.Priority()) return Priority() < other.Priority();
    return ComparisonCulture().Compare(displayName(), other.displayName()) > 0;
}

std::shared_ptr<SearchTab> SearchItem::AddChildren(std::shared_ptr<SearchTab> children, SearchTab* parent) {
    children_ = std::move(children);
    if (children_) children_->Parent = parent;
    return children_;
}

SearchItemList SearchItem::ThisAndChildren() {
    // shared_from_this needs an item that a shared_ptr already owns; for one on the stack it
    // throws.
    SearchItemList all{shared_from_this()};
    if (children_) {
        SearchItemList below = children_->Items();
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

std::u16string SearchItem::OriginalOf(const SearchText& text) const {
    auto it = originalSearchTexts_.find(&text);
    return it == originalSearchTexts_.end() ? std::u16string() : it->second;
}

void SearchItem::RemoveText(size_t index) {
    // The map entry goes first, while the vector still holds the object whose address is the key.
    originalSearchTexts_.erase(searchTexts_[index].get());
    searchTexts_.erase(searchTexts_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SearchItem::InsertOrdered(SearchTextPtr text, const std::u16string& original) {
    // Stops at the first strictly greater value, so texts of equal order stay in the order they
    // were added.
    auto at = std::find_if(searchTexts_.begin(), searchTexts_.end(),
                           [&](const SearchTextPtr& t) { return t->orderedPriority > text->orderedPriority; });
    originalSearchTexts_[text.get()] = original;
    searchTexts_.insert(at, std::move(text));
}

void SearchItem::AddSearchString(const std::u16string& text, SearchWordPriority priority, bool subwords) {
    const std::u16string prepared = SearchEngine::PrepareString(text);
    if (prepared.empty()) return;
    std::vector<std::u16string> parts{prepared};
    if (subwords) {
        parts = SearchEngine::SplitAtBlanks(prepared);
        // The whole text takes the first word's place, as it already starts with that word: "red
        // blue car" gives "red blue car", "blue" and "car" at positions 1, 2 and 3.
        parts[0] = prepared;
    }
    for (size_t k = 1; k <= parts.size(); ++k) {
        const std::u16string& part = parts[k - 1];
        const int32_t ordered = OrderedPriority(priority, k);
        // A text that already covers this part wins when it is at least as important.
        auto longer = std::find_if(searchTexts_.begin(), searchTexts_.end(),
                                   [&](const SearchTextPtr& t) { return StartsWith(t->text, part); });
        if (longer != searchTexts_.end()) {
            if ((*longer)->orderedPriority <= ordered) continue;
            RemoveText(static_cast<size_t>(longer - searchTexts_.begin()));
        }
        // A shorter, less important prefix of this part gives way to it.
        auto shorter = std::find_if(searchTexts_.begin(), searchTexts_.end(), [&](const SearchTextPtr& t) {
            return t->orderedPriority >= ordered && StartsWith(part, t->text);
        });
        if (shorter != searchTexts_.end()) RemoveText(static_cast<size_t>(shorter - searchTexts_.begin()));
        // Each part records the full unprepared string, so OriginalOf answers the same for a later
        // word as for the whole text.
        InsertOrdered(std::make_shared<SearchText>(part, static_cast<int32_t>(priority), ordered), text);
    }
}

void SearchItem::TryAddSearchString(const std::u16string& text, SearchWordPriority priority, bool shouldSplit) {
    if (text.empty()) return;
    const std::vector<std::u16string> parts = shouldSplit
                                                  ? SearchEngine::PrepareSearchWordArray(text)
                                                  : std::vector<std::u16string>{SearchEngine::PrepareString(text)};
    for (size_t k = 1; k <= parts.size(); ++k) {
        const std::u16string& part = parts[k - 1];
        if (part.empty()) continue;
        auto equal = std::find_if(searchTexts_.begin(), searchTexts_.end(),
                                  [&](const SearchTextPtr& t) { return t->text == part; });
        if (equal != searchTexts_.end()) {
            // Compares kinds and not positions, so a word repeated within one string keeps the
            // position of its first occurrence.
            if (static_cast<int32_t>(priority) >= (*equal)->priority) continue;
            RemoveText(static_cast<size_t>(equal - searchTexts_.begin()));
        }
        auto added = std::make_shared<SearchText>(part, static_cast<int32_t>(priority), OrderedPriority(priority, k));
        originalSearchTexts_[added.get()] = text;
        searchTexts_.push_back(std::move(added));
    }
}

void SearchItem::RemoveDateSearchTexts() {
    // Runs backwards because a removal shifts the later texts down; an empty list ends the loop at
    // once.
    for (size_t i = searchTexts_.size(); i-- > 0;)
        if (searchTexts_[i]->priority == static_cast<int32_t>(SearchWordPriority::Date)) RemoveText(i);
}

} // namespace Morvane::Interface
