#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/Interface/Search/ISearchProvider.h"
#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

// Ranks a sorted list of items for typed queries by fuzzy relevance, and
// owns the framework's query preparation and word-start relevance test.
// Items are kept highest first (IsLowerThan). Main thread only; the static
// preparation helpers are safe from any thread once the stop words are read.
class SearchEngine {
public:
    static constexpr float MinScore = 0.3f;

    void AddItem(const SearchItemPtr& item);
    const SearchItemList& Items() const { return itemsForSearch_; }

    // Fills result with the ranked items (best first, ties in engine order),
    // foundedText with each one's best text and scoresDict with its score.
    SearchItemList FindPriorityItems(const std::vector<std::u16string>& words, SearchItemList& result,
                                     FoundedTextMap& foundedText, std::map<const SearchItem*, float>& scoresDict);

    // Normalises a search text: lower case, every character that is not a
    // letter or number becomes a blank, blank runs collapse, ends trimmed.
    static std::u16string PrepareString(const std::u16string& text);
    // The words of a query: normalised, catalogue prefix glued, dates glued,
    // stop words dropped (two or more words only), digits cut out of CJK words.
    static std::vector<std::u16string> PrepareSearchWordArray(const std::u16string& text);
    // The item's first text that starts with the word, or none.
    static SearchTextPtr IsRelevant(const SearchItem& item, const std::u16string& word);
    // None unless every word starts one of the texts; else the found text
    // with the largest orderedPriority (the earlier word's on ties).
    static SearchTextPtr IsRelevant(const SearchItem& item, const std::vector<std::u16string>& words);
    static void AddSpecialWord(const std::u16string& word, const std::vector<std::u16string>& alternatives);
    static const std::unordered_set<std::u16string>& StopWords();

    // Per code point simple lower-casing, independent of culture.
    static std::u16string ToLowerInvariant(const std::u16string& text);
    static std::vector<std::u16string> SplitAtBlanks(const std::u16string& text);
    static void FindAndGluingDates(std::vector<std::u16string>& words);

private:
    static std::u16string SpecialWordSearch(const std::u16string& query);
    static void RemoveStopWords(std::vector<std::u16string>& words);
    static void ProcessNumbersInHieroglyphicString(std::vector<std::u16string>& words);
    static std::optional<std::u16string> TryFindSpecialWord(const std::vector<std::u16string>& words);

    SearchItemList itemsForSearch_;
    std::unordered_set<const SearchItem*> itemsSet_;
};

} // namespace Morvane::Interface
