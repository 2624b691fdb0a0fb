#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Interface/Search/PreparedSearchItem.h"
#include "common/Interface/Search/SearchItem.h"

namespace Morvane::Interface {

// The in-memory name index of the sky search. Items are queued once and
// drained into a character trie in which each prepared display name (weight
// 100) and each search text (weight 1) is one whole path; the node ending a
// path lists the items carrying that text.
//
// The anchored single-word lookup, run on every keystroke, is served from a
// sorted list of the word starts of every indexed text, kept current as
// items drain; it gives exactly what the trie walk gives. The walk serves the
// other lookups.
//
// Threads: one lock guards the queue, the trie and the word-start list. A
// lookup holds it from its drain to its last step; the per-frame drain
// (UpdateIndex with a limit) only tries it and skips when a lookup runs.
class SearchIndex {
public:
    static constexpr int BigSetSize = 300;
    static constexpr int32_t kNameWeight = 100;
    static constexpr int32_t kTextWeight = 1;

    SearchIndex();
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    // The shared index, created empty on first use; holders keep it alive after Clear.
    static std::shared_ptr<SearchIndex> Instance();
    // Forgets the shared index; the indexing counter keeps counting.
    static void Clear();
    // A whole index from texts already read off their items, in the given
    // order, as draining those items would make it. Touches no item, so it
    // runs on any thread; the answer is handed on and not changed after.
    static std::shared_ptr<SearchIndex> Build(const std::vector<PreparedSearchItems>& batches);

    void AddItem(const SearchItemPtr& item);
    // Drains the whole queue, waiting for the lock.
    void UpdateIndex();
    // The per-frame drain: at most maxItems new items (none when negative).
    // Never waits: answers -1 when a lookup holds the lock, else the number of items indexed.
    int UpdateIndex(int maxItems);

    // Items whose text holds the word (with prefixMatching, at a word start),
    // best key first: display name at a word start, inside a word, search text
    // at a word start, inside a word; equal keys in indexing order.
    void FindExactSubsting(const std::u16string& word, SearchItemList& result, bool prefixMatching);
    // With two or more words, items found for the first that every further word starts a text of.
    void FindExactSubsting(const std::vector<std::u16string>& words, SearchItemList& result, bool prefixMatching);
    // The same answer as FindExactSubsting, always from the trie walk (a reference for tests and benches).
    void FindExactSubstingByWalk(const std::u16string& word, SearchItemList& result, bool prefixMatching);
    // Items by the longest substring they share with the phrase; returns the best key, 0 for none.
    float FindMaxSubstring(const std::u16string& phrase, SearchItemList& result);
    // The one best item over several phrases. Without drain the waiting items
    // stay queued, so a worker never makes their texts.
    void FindMaxSubstring(const std::vector<std::u16string>& phrases, SearchItemList& result, bool drain = true);
    // Items by weighted edit distance; returns the smallest distance, 100000 for an empty trie.
    float FindMinDiff(const std::u16string& word, SearchItemList& result);

    // Local sub-indices: for every text carried by more than BigSetSize items, an index of just
    // those items, which the multi-word lookup asks for the second word instead of testing each
    // item. Once filled they are kept current as items drain. Answers are the same with or without.
    void FillLocalSearchIndices();
    size_t LocalIndexCount() const;

    // The trie's text preparation (not the engine's): delimiter runs become one
    // blank, letters and digits are parted by a blank, lower case, no trimming.
    static std::u16string PrepareTrieText(const std::u16string& text);

    size_t NodeCount() const;
    size_t TextCount() const;
    size_t WordStartCount() const;
    size_t IndexedCount() const;
    size_t QueuedCount() const;
    // Bytes held by the trie, the texts, the item lists and the word-start list.
    size_t MemoryBytes() const;

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    struct Node {
        char16_t character = 0;
        uint16_t children = 0; // counted up to kWideNode, in what was padding
        uint32_t child = kNone;
        uint32_t sibling = kNone;
        uint32_t text = kNone; // the indexed text this node ends
    };
    // One (weight, item) of a text's set, chained per text.
    struct PrioritySearchItem {
        int32_t Multiplier = 0;
        uint32_t slot = 0; // index into items_
        uint32_t next = kNone;
    };
    struct Text {
        uint32_t start = 0; // in pool_
        uint32_t length = 0;
        uint32_t firstItem = kNone;
    };
    // A suffix of a text that begins at a word start.
    struct WordStart {
        uint64_t head = 0; // units 0 to 3, for quick comparisons
        uint64_t tail = 0; // units 4 to 7
        uint32_t position = 0;
        uint32_t text = 0;
    };
    struct Hit {
        uint32_t slot;
        int64_t key;
    };

    void DrainLocked(size_t maxItems);
    uint32_t TakeSlot(const SearchItemPtr& item); // kNone when the item has a slot already
    void IndexTexts(const PreparedSearchItem& prepared, uint32_t slot);
    void AddWordStartsFrom(size_t textsBefore);
    void SortWordStarts(std::vector<WordStart>& starts) const;
    uint32_t AddWord(const std::u16string& prepared);
    uint32_t AddChild(uint32_t node, char16_t c);
    void AddEdge(uint32_t parent, char16_t c, uint32_t child);
    void RebuildEdges(size_t slots);
    void AddToSet(uint32_t text, int32_t multiplier, uint32_t slot);
    void MergeWordStarts();
    void LayOutForWalksLocked();
    std::u16string_view TextView(uint32_t text) const;
    std::u16string_view Suffix(const WordStart& entry) const;
    bool LessSuffix(const WordStart& a, const WordStart& b) const;

    void BeginHits();
    void Offer(uint32_t slot, int64_t key);
    void OfferSet(uint32_t text, int64_t factor);
    void OfferSetScored(uint32_t text, float key, std::vector<float>& keys);
    void SortHits(SearchItemList& result);
    void ExactByWalk(const std::u16string& query, bool prefixMatching, const std::vector<std::u16string>* rest,
                     SearchItemList& result, const std::u16string* secondWord = nullptr);
    // Adds the item to the sub-index of its text's set when the set is big (shared index only).
    void IndexItemInLocalIfNeed(uint32_t slot, uint32_t text);
    std::vector<uint32_t> SetSlots(uint32_t text, size_t limit) const;
    void ExactByWordStarts(const std::u16string& query, SearchItemList& result);
    void AppendWordStartHits(const std::vector<WordStart>& list, const std::u16string& query);
    float MaxSubstringLocked(const std::u16string& phrase, SearchItemList& result, int32_t* firstOrder,
                             bool drain = true);

    template <class State, class Visit>
    void Walk(State first, Visit&& visit) const;

    mutable std::mutex lock_;
    std::deque<SearchItemPtr> searchItemsToAdd_;
    std::unordered_map<const SearchItem*, uint32_t> indexedItems_;                  // item -> slot
    std::unordered_map<uint32_t, std::unique_ptr<SearchIndex>> localSearchIndices_; // by text
    std::vector<SearchItemPtr> items_;                                              // by slot, in indexing order
    std::vector<int32_t> itemCounter_;                                              // indexing order number by slot
    std::vector<Node> nodes_{Node{}};                                               // nodes_[0] is the root
    size_t nodesInWalkOrder_ = 1;                                                   // nodes_[0, this) sit in walk order
    uint32_t rootChildren_[128]; // the root's children for ASCII units, kNone when missing
    // The nodes along the last text added under each key of its first two
    // units. Texts of one kind ("hip 27989", "hip 27990") share long
    // prefixes, so most of a descent is read from here instead of walked
    // along siblings scattered over the trie. Node numbers change only when
    // the trie is laid out again, which forgets these.
    struct RecentPath {
        std::u16string text;
        std::vector<uint32_t> nodes; // nodes[i] ends text's first i + 1 units
    };
    static constexpr size_t kRecentPaths = 64;
    std::vector<RecentPath> recentPaths_ = std::vector<RecentPath>(kRecentPaths);
    // The children of nodes with many (digits after "hip 2", letters after a
    // first letter) by (parent, unit), open addressed, so that finding one
    // takes a probe instead of a walk along siblings scattered over the trie.
    // A slot packs parent << 40 | unit << 24 | child; none past 24-bit node
    // numbers, where the siblings are walked again.
    static constexpr uint16_t kWideNode = 6;
    std::vector<uint64_t> edges_;
    size_t edgeCount_ = 0;
    std::vector<Text> texts_;
    std::vector<PrioritySearchItem> entries_;
    std::u16string pool_;
    std::vector<WordStart> wordStarts_;   // sorted
    std::vector<WordStart> recentStarts_; // sorted, merged into wordStarts_ when it grows
    // Per-lookup best keys, stamped so they need no clearing.
    std::vector<int64_t> bestKey_;
    std::vector<uint32_t> stamp_;
    uint32_t currentStamp_ = 0;
    std::vector<Hit> hits_;
    bool isShared_ = false;

    static std::atomic<int32_t> counter_;
};

} // namespace Morvane::Interface
