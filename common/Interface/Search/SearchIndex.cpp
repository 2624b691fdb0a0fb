/*
 * Finds items by their texts. A prepared text is a path in one character trie, the items that
 * carry it hang as a chain on that text, and its word starts go into sorted suffix lists. New
 * items wait in a queue until a drain indexes them, which the lookups normally do first. A
 * single-word prefix query bisects the suffix lists; the other lookups walk the trie. Hits gather
 * in per-slot arrays that belong to the index and not to the lookup, so even a lookup needs lock_
 * held.
 */
#include "common/Interface/Search/SearchIndex.h"
#include "common/Interface/Search/SearchEngine.h"
#include "platform/Core/Debug.h"
#include "platform/Text/Utf16.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>
#include <unicode/uchar.h>

namespace Morvane::Interface {

// One counter serves every index, so order numbers may have gaps within an index but still grow
// with the slot there.
std::atomic<int32_t> SearchIndex::counter_{0};

namespace {

// As a drain limit it is never reached, so the whole queue is taken.
constexpr size_t kAll = std::numeric_limits<size_t>::max();
// Starting distance of FindMinDiff. It is large enough that no branch is cut off before a first
// text sets a real distance, and it is what comes back when the index holds no text.
constexpr float kNoDistance = 100000.0f;
// A voice phrase must share at least this much with a text to pick it.
constexpr int kMinCommonSubstring = 3;

// A function-local static is made on first use, so the lock also works for callers that run during
// static initialisation. It guards the shared slot alone; the contents of an index have their own
// lock_.
std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}

// Read or change the returned slot only with InstanceLock held.
std::shared_ptr<SearchIndex>& InstanceSlot() {
    static std::shared_ptr<SearchIndex> instance;
    return instance;
}

// White space as the platform's text rules have it: the controls, NEL and the
// separators. Of ASCII only the blank is a separator.
bool IsWhiteSpace(char16_t c) {
    if (c < 0x80) return (c >= 0x09 && c <= 0x0D) || c == u' ';
    // U+0085 is a control by category, so the separator mask alone would miss it.
    return c == 0x85 || (U_GET_GC_MASK(c) & U_GC_Z_MASK) != 0;
}

// Judges one UTF-16 unit. Half of a surrogate pair has no digit category, so digits outside the
// basic plane count as non-digits.
bool IsDigit(char16_t c) {
    if (c < 0x80) return c >= u'0' && c <= u'9';
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
}

// An edge packs parent (24 bits), character (16) and child (24) into one number; EdgeKey is the
// upper 40 bits. Parent 2, character 'a' (0x61) and child 5 give the key 0x20061 and the entry
// 0x20061000005.
constexpr uint64_t kEmptyEdge = ~uint64_t{0};
constexpr uint32_t kEdgeIndexLimit = (1u << 24) - 1; // an all-ones child marks an empty slot
constexpr uint64_t EdgeKey(uint32_t parent, char16_t c) { return (uint64_t{parent} << 16) | c; }
// The mask is the table size less one, which works only while the size is a power of two;
// RebuildEdges keeps it so.
size_t EdgeHash(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; }

// A tab is not in this set, so it stays in the text as it is, yet the unit after it still counts
// as a word start.
bool IsDelimiter(char16_t c) { return c == u'\u2013' || c == u'(' || c == u')' || c == u' ' || c == u'/' || c == u'-'; }

// The unit at the position itself is not looked at, so a leading blank is a word start too: " ab"
// has starts at 0 and 1.
bool IsWordStart(std::u16string_view text, size_t position) {
    return position == 0 || IsWhiteSpace(text[position - 1]);
}

// 2: the query begins at a word start of the text; 1: found by a plain scan
// that restarts after a mismatch without looking back; 0: not found.
int MatchText(std::u16string_view text, std::u16string_view query, bool prefixMatching) {
    const size_t n = query.size();
    if (text.size() >= n)
        for (size_t p = 0; p + n <= text.size(); ++p)
            if (IsWordStart(text, p) && text.substr(p, n) == query) return 2;
    if (prefixMatching) return 0;
    size_t matched = 0;
    // A unit that breaks a match is not tried as a new beginning. Query "aab" against text "xaaab"
    // gives 0: the third a resets the count and the b cannot start one. The bit walk in
    // ExactByWalk follows the same rule, so both query lengths answer alike.
    for (char16_t c : text) {
        if (c == query[matched]) {
            if (++matched == n) return 1;
        } else {
            matched = 0;
        }
    }
    return 0;
}

} // namespace

// kNone marks a first character without a node. Zero would not do, since 0 is the number of the
// root itself.
SearchIndex::SearchIndex() { std::fill(std::begin(rootChildren_), std::end(rootChildren_), kNone); }

// Only the index made here is marked as shared, which turns on the query log and the upkeep of
// sub-indexes in IndexItemInLocalIfNeed. The mark is set before the lock is released, so no other
// thread gets the index without it.
std::shared_ptr<SearchIndex> SearchIndex::Instance() {
    std::lock_guard<std::mutex> guard(InstanceLock());
    std::shared_ptr<SearchIndex>& slot = InstanceSlot();
    if (!slot) {
        slot = std::make_shared<SearchIndex>();
        slot->isShared_ = true;
    }
    return slot;
}

// Drops only the slot's own reference. Callers that still hold the pointer go on with the old
// index, while the next Instance() call starts an empty one.
void SearchIndex::Clear() {
    std::lock_guard<std::mutex> guard(InstanceLock());
    InstanceSlot().reset();
}

// "AB12-(C)" becomes "ab 12 c ": a blank parts B from 1, the run "-(" shrinks to one blank, and
// the closing bracket leaves a blank at the end, since nothing is trimmed. Texts and queries must
// both go through here, or they would not meet in the trie.
std::u16string SearchIndex::PrepareTrieText(const std::u16string& text) {
    // One pass over the text with runs of delimiters read as one blank; a blank
    // goes between a digit and a following letter-like unit, or the other way
    // round, pairs taken left to right without overlap. Then lower case.
    size_t i = 0;
    // Hands out the next unit, or false at the end with the unit left unchanged. A delimiter run
    // counts as a single blank unit.
    const auto read = [&](char16_t& unit) {
        if (i >= text.size()) return false;
        if (!IsDelimiter(text[i])) {
            unit = text[i++];
            return true;
        }
        unit = u' ';
        while (++i < text.size() && IsDelimiter(text[i])) {
        }
        return true;
    };
    // Punctuation counts as letter-like here, so "3.5" becomes "3 .5".
    const auto isOther = [](char16_t c) { return !IsDigit(c) && !IsWhiteSpace(c); };
    std::u16string parted;
    // Each added blank uses up two units that were read, so half as much again is the most the
    // result can need.
    parted.reserve(text.size() + text.size() / 2);
    char16_t widest = 0;
    const auto put = [&](char16_t c) {
        parted.push_back(c);
        widest = std::max(widest, c);
    };
    char16_t c = 0, next = 0;
    bool have = read(c);
    while (have) {
        const bool haveNext = read(next);
        if (haveNext && ((IsDigit(c) && isOther(next)) || (isOther(c) && IsDigit(next)))) {
            put(c);
            put(u' ');
            put(next);
            // Both units of the pair are used up, so the second is not compared with its follower:
            // "1a2" gives "1 a2". A second pass would give "1 a 2", so a prepared text must not be
            // prepared again.
            have = read(c);
            continue;
        }
        put(c);
        c = next;
        have = haveNext;
    }
    if (widest >= 0x80) return SearchEngine::ToLowerInvariant(parted);
    // Plain ASCII lowers in place, as the general path would.
    for (char16_t& unit : parted)
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + 32);
    return parted;
}

// Only queues the item, so the call stays cheap. The same item may be queued more than once; the
// drain drops the repeats.
void SearchIndex::AddItem(const SearchItemPtr& item) {
    if (!item) return;
    std::lock_guard<std::mutex> guard(lock_);
    searchItemsToAdd_.push_back(item);
}

void SearchIndex::UpdateIndex() {
    std::lock_guard<std::mutex> guard(lock_);
    DrainLocked(kAll);
}

// Indexes in small steps without ever waiting: -1 means another thread holds the lock, otherwise
// the count of newly indexed items comes back. With 10 new items waiting and a limit of 4 it
// returns 4. A result of 0 can also mean that the queue held nothing but repeats.
int SearchIndex::UpdateIndex(int maxItems) {
    std::unique_lock<std::mutex> guard(lock_, std::try_to_lock);
    if (!guard.owns_lock()) return -1;
    const size_t waiting = searchItemsToAdd_.size();
    if (waiting == 0) return 0;
    const size_t before = indexedItems_.size();
    // Must come before the cast below, which would turn a negative limit into a huge one.
    if (maxItems < 0) return 0;
    DrainLocked(static_cast<size_t>(maxItems) < waiting ? static_cast<size_t>(maxItems) : kAll);
    return static_cast<int>(indexedItems_.size() - before);
}

// Fills a fresh index from items prepared beforehand. No lock is taken, because nobody else can
// see the index until it is returned. If an item occurs in several batches, its first occurrence
// wins.
std::shared_ptr<SearchIndex> SearchIndex::Build(const std::vector<PreparedSearchItems>& batches) {
    auto index = std::make_shared<SearchIndex>();
    size_t count = 0;
    // Counts repeats and null items too, so the reservations are an upper bound.
    for (const auto& batch : batches) count += batch ? batch->size() : 0;
    index->items_.reserve(count);
    index->itemCounter_.reserve(count);
    index->indexedItems_.reserve(count);
    for (const auto& batch : batches) {
        if (!batch) continue;
        for (const PreparedSearchItem& prepared : *batch) {
            if (!prepared.item) continue;
            const uint32_t slot = index->TakeSlot(prepared.item);
            if (slot != kNone) index->IndexTexts(prepared, slot);
        }
    }
    // The trie's new layout and the word starts touch different parts of the
    // index, so they are made side by side.
    std::thread layout;
    // The layout changes the nodes and the tables that hold node numbers, while the word starts
    // read only the texts and their pool. Neither side may start to touch the other's data while
    // both run.
    try {
        layout = std::thread([&index] { index->LayOutForWalksLocked(); });
    } catch (const std::system_error&) {
        index->LayOutForWalksLocked();
    }
    index->AddWordStartsFrom(0);
    // The thread works on the local index through a reference, so it has to end before the
    // function returns.
    if (layout.joinable()) layout.join();
    return index;
}

// A slot is the item's position in items_ and itemCounter_, which must grow together. Items are
// told apart by address, so two objects with equal texts get two slots. An item already known
// gives kNone and changes nothing.
uint32_t SearchIndex::TakeSlot(const SearchItemPtr& item) {
    const uint32_t slot = static_cast<uint32_t>(items_.size());
    if (!indexedItems_.try_emplace(item.get(), slot).second) return kNone;
    items_.push_back(item);
    itemCounter_.push_back(counter_.fetch_add(1));
    return slot;
}

// Needs lock_ held. Takes items in queue order up to the limit; repeats are removed on the way but
// do not count towards it.
void SearchIndex::DrainLocked(size_t maxItems) {
    const size_t textsBefore = texts_.size();
    size_t taken = 0;
    while (!searchItemsToAdd_.empty() && taken < maxItems) {
        SearchItemPtr item = std::move(searchItemsToAdd_.front());
        searchItemsToAdd_.pop_front();
        if (indexedItems_.count(item.get())) continue;
        // The texts are read before the slot is taken, as the order number
        // was given after indexing.
        const PreparedSearchItem prepared = PreparedSearchItem::Prepare(item);
        // TakeSlot cannot give kNone here, as the item was found missing a few lines above under
        // the same lock.
        IndexTexts(prepared, TakeSlot(item));
        ++taken;
    }
    // Called once after the loop, so the starts of the whole batch are sorted together. Until then
    // the suffix lists lag behind texts_.
    AddWordStartsFrom(textsBefore);
}

void SearchIndex::AddWordStartsFrom(size_t textsBefore) {
    // Word starts point at texts and not at items. An item whose texts were all known before joins
    // their chains and needs nothing more here.
    if (texts_.size() == textsBefore) return;
    // Word starts of the new texts, sorted, then folded into the recent list.
    size_t starts = 0;
    // This first pass only counts, so that the list is allocated once at its full size.
    for (uint32_t t = static_cast<uint32_t>(textsBefore); t < texts_.size(); ++t) {
        const std::u16string_view text = TextView(t);
        for (size_t p = 0; p < text.size(); ++p) starts += IsWordStart(text, p) ? 1 : 0;
    }
    std::vector<WordStart> fresh;
    fresh.reserve(starts);
    for (uint32_t t = static_cast<uint32_t>(textsBefore); t < texts_.size(); ++t) {
        const std::u16string_view text = TextView(t);
        for (size_t p = 0; p < text.size(); ++p) {
            if (!IsWordStart(text, p)) continue;
            WordStart entry;
            // The position counts from the beginning of the pool, not of the text.
            entry.position = texts_[t].start + static_cast<uint32_t>(p);
            entry.text = t;
            // Units 0 to 7 packed, 0 past the end: most comparisons of the sort end there.
            for (size_t k = 0; k < 4; ++k) entry.head = (entry.head << 16) | (p + k < text.size() ? text[p + k] : 0);
            // Earlier units end up in the higher bits, so comparing numbers compares text. "ab"
            // has the head 0x0061006200000000, below "abc" with 0x0061006200630000, which puts the
            // shorter suffix first, as a string comparison does.
            for (size_t k = 4; k < 8; ++k) entry.tail = (entry.tail << 16) | (p + k < text.size() ? text[p + k] : 0);
            fresh.push_back(entry);
        }
    }
    const auto less = [this](const WordStart& a, const WordStart& b) { return LessSuffix(a, b); };
    SortWordStarts(fresh);
    if (wordStarts_.empty() && recentStarts_.empty() && fresh.size() >= 4096) {
        // A first drain of the whole queue: the sorted starts are the list.
        wordStarts_ = std::move(fresh);
        return;
    }
    const size_t middle = recentStarts_.size();
    recentStarts_.insert(recentStarts_.end(), fresh.begin(), fresh.end());
    // Both sides of the seam are already sorted by the same order, the older recent entries and
    // the fresh ones, which the merge requires.
    std::inplace_merge(recentStarts_.begin(), recentStarts_.begin() + static_cast<std::ptrdiff_t>(middle),
                       recentStarts_.end(), less);
    MergeWordStarts();
}

// Leaves the entries in LessSuffix order. The merges and the binary search in AppendWordStartHits
// depend on exactly that order.
void SearchIndex::SortWordStarts(std::vector<WordStart>& starts) const {
    const auto less = [this](const WordStart& a, const WordStart& b) { return LessSuffix(a, b); };
    // By the packed first eight units alone, then each run that ties on them
    // by the whole suffix: most comparisons never leave the entries.
    const auto packedLess = [](const WordStart& a, const WordStart& b) {
        return a.head != b.head ? a.head < b.head : a.tail < b.tail;
    };
    const auto sortRange = [&](std::vector<WordStart>::iterator from, std::vector<WordStart>::iterator to) {
        std::sort(from, to, packedLess);
        for (auto run = from; run != to;) {
            auto end = run + 1;
            while (end != to && end->head == run->head && end->tail == run->tail) ++end;
            // Inside a run head and tail are equal, so this comparison comes down to the suffixes
            // themselves.
            if (end - run > 1) std::sort(run, end, less);
            run = end;
        }
    };
    // A whole catalogue's starts are sorted in quarters side by side and
    // merged: the sort is a third of a full build.
    constexpr size_t kParallelFrom = size_t{1} << 14; // below it the threads cost more than they save
    constexpr size_t kParts = 4;
    // Below 16,384 starts, or on a single core, one thread does the sort.
    if (starts.size() < kParallelFrom || std::thread::hardware_concurrency() < 2) {
        sortRange(starts.begin(), starts.end());
        return;
    }
    std::vector<std::vector<WordStart>::iterator> bounds;
    // Five bounds for four parts: 20,000 starts are cut at 0, 5,000, 10,000, 15,000 and 20,000.
    for (size_t k = 0; k <= kParts; ++k)
        bounds.push_back(starts.begin() + static_cast<std::ptrdiff_t>(starts.size() * k / kParts));
    std::vector<std::thread> sorters;
    try {
        for (size_t k = 1; k < kParts; ++k) sorters.emplace_back(sortRange, bounds[k], bounds[k + 1]);
    } catch (const std::system_error&) {
        // No thread to be had: this one sorts what is left.
        for (size_t k = sorters.size() + 1; k < kParts; ++k) sortRange(bounds[k], bounds[k + 1]);
    }
    sortRange(bounds[0], bounds[1]);
    // All quarters must be finished before the merges read them. The threads also use lambdas that
    // live in this call.
    for (std::thread& sorter : sorters) sorter.join();
    // Neighbouring quarters become two sorted halves, and the last merge joins the halves.
    std::inplace_merge(bounds[0], bounds[1], bounds[2], less);
    std::inplace_merge(bounds[2], bounds[3], bounds[4], less);
    std::inplace_merge(bounds[0], bounds[2], bounds[4], less);
}

// With 100,000 entries in the main list the fold waits for 25,000 recent ones; a small main list
// waits for 4,096. Until then lookups have to search both lists.
void SearchIndex::MergeWordStarts() {
    // Folding the recent list in costs the whole list, so it waits until the
    // recent part is a fair share of it: each entry moves O(log) times overall.
    if (recentStarts_.size() < std::max<size_t>(4096, wordStarts_.size() / 4)) return;
    const auto less = [this](const WordStart& a, const WordStart& b) { return LessSuffix(a, b); };
    std::vector<WordStart> merged;
    merged.reserve(wordStarts_.size() + recentStarts_.size());
    std::merge(wordStarts_.begin(), wordStarts_.end(), recentStarts_.begin(), recentStarts_.end(),
               std::back_inserter(merged), less);
    wordStarts_ = std::move(merged);
    recentStarts_.clear();
}

// Gives nodes new numbers, so it must run before a walk and never during one. With 8,000 nodes in
// order it waits for 2,000 new ones. Texts keep their numbers, because nodes refer to texts and
// not the other way round.
void SearchIndex::LayOutForWalksLocked() {
    // Walks visit every node, so they run several times faster when the nodes
    // sit in the order they are visited. New nodes are appended out of order;
    // the trie is laid out again once they are a fair share of it.
    if (nodes_.size() - nodesInWalkOrder_ < std::max<size_t>(1024, nodesInWalkOrder_ / 4)) return;
    std::vector<Node> ordered;
    ordered.reserve(nodes_.size());
    // The walk does not visit the root, so it is placed by hand and keeps number 0.
    ordered.push_back(nodes_[0]);
    std::vector<uint32_t> newIndex(nodes_.size(), kNone);
    newIndex[0] = 0;
    Walk<int>(0, [&](uint32_t node, const int&, int&) {
        newIndex[node] = static_cast<uint32_t>(ordered.size());
        ordered.push_back(nodes_[node]);
        return true;
    });
    // The copies still carry old numbers in their links. They can be translated only now, when
    // each node has its new place.
    for (Node& node : ordered) {
        if (node.child != kNone) node.child = newIndex[node.child];
        if (node.sibling != kNone) node.sibling = newIndex[node.sibling];
    }
    nodes_ = std::move(ordered);
    nodesInWalkOrder_ = nodes_.size();
    for (uint32_t& child : rootChildren_)
        if (child != kNone) child = newIndex[child];
    // Emptying the node list is enough: AddWord compares no further than the list reaches, so the
    // old text is ignored.
    for (RecentPath& recent : recentPaths_) recent.nodes.clear();
    // The edge table is keyed by the parent's number and stores the child's, so none of its
    // entries survives the renumbering.
    if (!edges_.empty()) RebuildEdges(edges_.size());
}

// The view points into pool_, whose buffer may move when AddWord appends a text. Use it before the
// next text is added.
std::u16string_view SearchIndex::TextView(uint32_t text) const {
    return std::u16string_view(pool_).substr(texts_[text].start, texts_[text].length);
}

// Runs from the word start to the end of its own text, not to the end of the pool, where other
// texts follow.
std::u16string_view SearchIndex::Suffix(const WordStart& entry) const {
    const Text& text = texts_[entry.text];
    return std::u16string_view(pool_).substr(entry.position, text.start + text.length - entry.position);
}

// The packed units decide when they differ; only suffixes that agree on all sixteen bytes are read
// from the pool.
bool SearchIndex::LessSuffix(const WordStart& a, const WordStart& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (a.tail != b.tail) return a.tail < b.tail;
    return Suffix(a) < Suffix(b);
}

void SearchIndex::IndexTexts(const PreparedSearchItem& prepared, uint32_t slot) {
    // An item that is not selectable or searchable comes with no texts: its
    // slot alone keeps a later change of the flags from bringing it in.
    if (!prepared.displayName.empty()) AddToSet(AddWord(prepared.displayName), kNameWeight, slot);
    for (const std::u16string& text : prepared.texts)
        if (!text.empty()) AddToSet(AddWord(text), kTextWeight, slot);
}

// Returns the child for the character and creates it if there is none. Children form a sibling
// list in order of creation. Once a node has kWideNode children, the hash table finds them instead
// of a walk along that list.
uint32_t SearchIndex::AddChild(uint32_t node, char16_t c) {
    const bool wide = nodes_[node].children >= kWideNode && !edges_.empty();
    if (wide) {
        const uint64_t key = EdgeKey(node, c);
        const size_t mask = edges_.size() - 1;
        // The probe ends at an empty entry. The table always has one, because it grows before it
        // is seven tenths full.
        for (size_t i = EdgeHash(key, mask); edges_[i] != kEmptyEdge; i = (i + 1) & mask)
            if ((edges_[i] >> 24) == key) return static_cast<uint32_t>(edges_[i] & kEdgeIndexLimit);
    }
    uint32_t child = nodes_[node].child;
    uint32_t last = kNone;
    // A wide node's child is known missing here; the walk only finds the youngest sibling.
    while (child != kNone && (wide || nodes_[child].character != c)) {
        last = child;
        child = nodes_[child].sibling;
    }
    if (child != kNone) return child;
    child = static_cast<uint32_t>(nodes_.size());
    Node added;
    added.character = c;
    // Adding a node may move the whole array, so no reference to a node is held across this line;
    // the parent is fetched again below.
    nodes_.push_back(added);
    if (last == kNone) nodes_[node].child = child;
    else nodes_[last].sibling = child;
    Node& parent = nodes_[node];
    // Counting stops at kWideNode, since the number is needed only to tell wide nodes from narrow
    // ones.
    if (parent.children < kWideNode) ++parent.children;
    if (parent.children < kWideNode) return child;
    if (child >= kEdgeIndexLimit) {
        // Past 24-bit node numbers the siblings are walked again.
        edges_.clear();
        edges_.shrink_to_fit();
        edgeCount_ = 0;
        return child;
    }
    const size_t adding = wide ? 1 : kWideNode; // a node just become wide brings all its children
    // Keeps the table at most 70 percent full: 1,024 entries take 716 edges, and the next one
    // makes it grow.
    if ((edgeCount_ + adding) * 10 > edges_.size() * 7) {
        RebuildEdges(std::max<size_t>(1024, edges_.size() * 2)); // reads the new links from the trie
    } else if (wide) {
        AddEdge(node, c, child);
    } else {
        for (uint32_t k = parent.child; k != kNone; k = nodes_[k].sibling) AddEdge(node, nodes_[k].character, k);
    }
    return child;
}

// Does not look for an entry with the same key, so it must be called only for a new edge, and with
// at least one entry free.
void SearchIndex::AddEdge(uint32_t parent, char16_t c, uint32_t child) {
    const uint64_t key = EdgeKey(parent, c);
    const size_t mask = edges_.size() - 1;
    size_t i = EdgeHash(key, mask);
    while (edges_[i] != kEmptyEdge) i = (i + 1) & mask;
    edges_[i] = (key << 24) | child;
    ++edgeCount_;
}

// Reads the edges afresh from the trie, so it fits both growth and renumbering. The size is a
// power of two from 1,024 up: 2,000 children of wide nodes need 4,096, as 2,048 would be over 70
// percent full.
void SearchIndex::RebuildEdges(size_t slots) {
    edges_.clear();
    edgeCount_ = 0;
    // Leaves the table empty when node numbers no longer fit in 24 bits. AddChild takes an empty
    // table as the sign to walk the siblings.
    if (nodes_.size() >= kEdgeIndexLimit) {
        edges_.shrink_to_fit();
        return;
    }
    size_t wideChildren = 0;
    for (const Node& node : nodes_)
        if (node.children >= kWideNode)
            for (uint32_t k = node.child; k != kNone; k = nodes_[k].sibling) ++wideChildren;
    size_t size = 1024;
    while (size < slots || (wideChildren + 1) * 10 > size * 7) size *= 2;
    edges_.assign(size, kEmptyEdge);
    const size_t mask = size - 1;
    for (uint32_t parent = 0; parent < nodes_.size(); ++parent) {
        if (nodes_[parent].children < kWideNode) continue;
        for (uint32_t child = nodes_[parent].child; child != kNone; child = nodes_[child].sibling) {
            const uint64_t key = EdgeKey(parent, nodes_[child].character);
            size_t i = EdgeHash(key, mask);
            while (edges_[i] != kEmptyEdge) i = (i + 1) & mask;
            edges_[i] = (key << 24) | child;
            ++edgeCount_;
        }
    }
}

// Returns the number of the text, the same one each time it is added. The last path for each pair
// of first two characters is remembered: "abacus" after "abbey" takes the nodes of "ab" from there
// and searches only from the third character on.
uint32_t SearchIndex::AddWord(const std::u16string& prepared) {
    if (prepared.empty()) return kNone;
    const size_t key = (prepared[0] * 31u + (prepared.size() > 1 ? prepared[1] : 0u)) % kRecentPaths;
    RecentPath& recent = recentPaths_[key];
    const size_t known = std::min(recent.nodes.size(), prepared.size());
    size_t shared = 0;
    while (shared < known && recent.text[shared] == prepared[shared]) ++shared;
    recent.nodes.resize(shared);
    // With nothing shared the path begins at the root, node 0.
    uint32_t node = shared > 0 ? recent.nodes.back() : 0;
    for (size_t i = shared; i < prepared.size(); ++i) {
        const char16_t c = prepared[i];
        // The root has the most children; its ASCII ones are looked up directly.
        if (node == 0 && c < 128 && rootChildren_[c] != kNone) {
            node = rootChildren_[c];
            recent.nodes.push_back(node);
            continue;
        }
        const uint32_t child = AddChild(node, c);
        if (node == 0 && c < 128) rootChildren_[c] = child;
        node = child;
        recent.nodes.push_back(node);
    }
    recent.text = prepared;
    // A node may exist already as part of a longer text and still have no text of its own; only
    // then is a new one stored.
    if (nodes_[node].text == kNone) {
        nodes_[node].text = static_cast<uint32_t>(texts_.size());
        Text text;
        text.start = static_cast<uint32_t>(pool_.size());
        text.length = static_cast<uint32_t>(prepared.size());
        texts_.push_back(text);
        pool_ += prepared;
    }
    return nodes_[node].text;
}

// Links the item at the head of the text's chain, so chains run from the newest entry to the
// oldest.
void SearchIndex::AddToSet(uint32_t text, int32_t multiplier, uint32_t slot) {
    if (text == kNone) return;
    // One entry per (weight, item); an item's entries are added together, so
    // a duplicate can only sit at the head of the chain.
    for (uint32_t e = texts_[text].firstItem; e != kNone && entries_[e].slot == slot; e = entries_[e].next)
        if (entries_[e].Multiplier == multiplier) return;
    PrioritySearchItem entry;
    entry.Multiplier = multiplier;
    entry.slot = slot;
    entry.next = texts_[text].firstItem;
    texts_[text].firstItem = static_cast<uint32_t>(entries_.size());
    entries_.push_back(entry);
    // Sub-indexes are kept up to date only once some exist. The new entry is already linked here,
    // so the count taken there includes it.
    if (!localSearchIndices_.empty()) IndexItemInLocalIfNeed(slot, text);
}

// Comparing with the last slot is enough to drop repeats, as the entries of one item are
// neighbours. A chain of slots 7, 7, 3 gives 3, 7. The callers pass kNone as a limit that no chain
// reaches.
std::vector<uint32_t> SearchIndex::SetSlots(uint32_t text, size_t limit) const {
    std::vector<uint32_t> slots;
    for (uint32_t e = texts_[text].firstItem; e != kNone && slots.size() < limit; e = entries_[e].next)
        if (slots.empty() || slots.back() != entries_[e].slot) slots.push_back(entries_[e].slot);
    // The chain runs newest first; the sub-index takes them in indexing order.
    std::reverse(slots.begin(), slots.end());
    return slots;
}

void SearchIndex::IndexItemInLocalIfNeed(uint32_t slot, uint32_t text) {
    if (!isShared_ || !items_[slot]) return;
    auto it = localSearchIndices_.find(text);
    if (it != localSearchIndices_.end()) {
        // The sub-index only queues the item and indexes it at its next lookup. An item queued
        // twice, for its name and for a text, is dropped the second time by the drain.
        it->second->AddItem(items_[slot]);
        return;
    }
    const std::vector<uint32_t> slots = SetSlots(text, kNone);
    // A text with exactly BigSetSize items still has no sub-index; one more brings it.
    if (slots.size() <= static_cast<size_t>(BigSetSize)) return;
    auto local = std::make_unique<SearchIndex>();
    for (uint32_t each : slots)
        if (items_[each]) local->AddItem(items_[each]);
    localSearchIndices_.emplace(text, std::move(local));
}

// Discards all sub-indexes and makes them anew for the texts that are carried by many items. A
// sub-index holds all texts of those items, not just the common one, so a second word can be found
// in any of them.
void SearchIndex::FillLocalSearchIndices() {
    std::lock_guard<std::mutex> guard(lock_);
    DrainLocked(kAll);
    localSearchIndices_.clear();
    Engine::Debug::Log("global sets:" + std::to_string(texts_.size()));
    size_t localTexts = 0;
    for (uint32_t text = 0; text < texts_.size(); ++text) {
        const std::vector<uint32_t> slots = SetSlots(text, kNone);
        if (slots.size() <= static_cast<size_t>(BigSetSize)) continue;
        auto local = std::make_unique<SearchIndex>();
        for (uint32_t slot : slots)
            if (items_[slot]) local->AddItem(items_[slot]);
        // Indexed right away, so that the first query does not pay for it. This takes the
        // sub-index's own lock while lock_ is held; the order is always parent first.
        local->UpdateIndex();
        localTexts += local->TextCount();
        localSearchIndices_.emplace(text, std::move(local));
    }
    Engine::Debug::Log("local sets:" + std::to_string(localTexts));
}

size_t SearchIndex::LocalIndexCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return localSearchIndices_.size();
}

// Visits each node except the root, handing over the state of its parent and taking the state for
// its children. A visit that returns false skips the children but not the siblings. For the texts
// "ab", "ac" and "b" the order is a, b, c, b.
template <class State, class Visit>
void SearchIndex::Walk(State first, Visit&& visit) const {
    // Depth first, child before sibling; a sibling is entered with the state
    // its elder brother was entered with.
    std::vector<std::pair<uint32_t, State>> stack;
    stack.reserve(200);
    uint32_t node = nodes_[0].child;
    State state = first;
    while (node != kNone) {
        State childState = state;
        const bool descend = visit(node, state, childState);
        const Node& current = nodes_[node];
        const bool hasChild = descend && current.child != kNone;
        if (hasChild) {
            // Only a sibling still to be visited is kept, so the stack holds at most one entry per
            // level of depth.
            if (current.sibling != kNone) stack.emplace_back(current.sibling, state);
            node = current.child;
            state = childState;
        } else if (current.sibling != kNone) {
            node = current.sibling;
        } else if (!stack.empty()) {
            node = stack.back().first;
            state = stack.back().second;
            stack.pop_back();
        } else {
            node = kNone;
        }
    }
}

// Starts a lookup without clearing the arrays: a slot counts as hit only if its stamp equals the
// current one. When the number wraps to 0 the stamps are wiped, or very old ones could match
// again. 0 is never current, so slots added since then start as not hit.
void SearchIndex::BeginHits() {
    if (++currentStamp_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        currentStamp_ = 1;
    }
    stamp_.resize(items_.size(), 0);
    bestKey_.resize(items_.size(), 0);
    hits_.clear();
}

// Keeps one hit per item with its highest key. The key inside the hit stays that of the first
// offer, so read bestKey_ for the final one.
void SearchIndex::Offer(uint32_t slot, int64_t key) {
    if (stamp_[slot] != currentStamp_) {
        stamp_[slot] = currentStamp_;
        bestKey_[slot] = key;
        hits_.push_back({slot, key});
    } else if (key > bestKey_[slot]) {
        bestKey_[slot] = key;
    }
}

void SearchIndex::OfferSet(uint32_t text, int64_t factor) {
    for (uint32_t e = texts_[text].firstItem; e != kNone; e = entries_[e].next) {
        const PrioritySearchItem& entry = entries_[e];
        const SearchItemPtr& item = items_[entry.slot];
        if (!item) continue;
        // The sum is made in 64 bits so that it cannot overflow. Priority 5 with multiplier 2 and
        // factor 10,000 gives 20,005.
        const int64_t key = static_cast<int64_t>(item->Priority()) + static_cast<int64_t>(entry.Multiplier) * factor;
        // Keys below 1 are left out, so a strongly negative priority can hide an item despite a
        // match.
        if (key >= 1) Offer(entry.slot, key);
    }
}

// Scores here are fractions, so they go to the caller's array, which needs one element per slot,
// and bestKey_ is not used. The name and text weights play no part.
void SearchIndex::OfferSetScored(uint32_t text, float key, std::vector<float>& keys) {
    // Every item of the text keeps its highest score of this lookup.
    for (uint32_t e = texts_[text].firstItem; e != kNone; e = entries_[e].next) {
        const uint32_t slot = entries_[e].slot;
        if (!items_[slot]) continue;
        if (stamp_[slot] != currentStamp_) {
            stamp_[slot] = currentStamp_;
            keys[slot] = key;
            hits_.push_back({slot, 0});
        } else {
            keys[slot] = std::max(keys[slot], key);
        }
    }
}

void SearchIndex::SortHits(SearchItemList& result) {
    // Keys from the highest down, then indexing order, packed into one
    // number so that a one-letter query's hundred thousand hits sort fast.
    // Keys fit 32 bits (priority + 1,000,000); the sign bit is flipped so
    // unsigned order is signed order.
    std::vector<uint64_t> packed;
    packed.reserve(hits_.size());
    for (const Hit& hit : hits_) {
        const int64_t key = std::clamp<int64_t>(bestKey_[hit.slot], INT32_MIN, INT32_MAX);
        // Turns descending keys into ascending numbers: key 20,005 becomes 0x7FFFB1DA and 20,006
        // becomes 0x7FFFB1D9, which sorts before it. With equal keys the slot in the lower half
        // decides.
        const uint64_t descending = ~(static_cast<uint64_t>(static_cast<uint32_t>(key) ^ 0x80000000u)) & 0xFFFFFFFFu;
        packed.push_back((descending << 32) | hit.slot);
    }
    // Slots are handed out in indexing order, so the slot stands for the counter.
    std::sort(packed.begin(), packed.end());
    result.reserve(packed.size());
    for (uint64_t p : packed) result.push_back(items_[static_cast<uint32_t>(p & 0xFFFFFFFFu)]);
}

void SearchIndex::FindExactSubsting(const std::u16string& word, SearchItemList& result, bool prefixMatching) {
    FindExactSubsting(std::vector<std::u16string>{word}, result, prefixMatching);
}

// The first word is looked up in the index; the others only filter what it finds, through
// IsRelevant. Results for one word are ranked by key, results for several words come in indexing
// order.
void SearchIndex::FindExactSubsting(const std::vector<std::u16string>& words, SearchItemList& result,
                                    bool prefixMatching) {
    result.clear();
    if (words.empty() || words[0].empty()) return;
    std::lock_guard<std::mutex> guard(lock_);
    DrainLocked(kAll);
    const std::u16string query = PrepareTrieText(words[0]);
    // An empty second word makes this a single-word query, whatever follows it.
    const bool multiWord = words.size() >= 2 && !words[1].empty();
    if (isShared_)
        Engine::Debug::Log("FindExactSubsting(" + Engine::Utf16::ToUtf8(query) + ", " +
                           (multiWord ? Engine::Utf16::ToUtf8(words[1]) : std::string()) + ")");
    if (multiWord) {
        std::vector<std::u16string> rest;
        for (size_t i = 1; i < words.size(); ++i) rest.push_back(PrepareTrieText(words[i]));
        // The second word is also passed on unprepared, because the sub-index prepares it itself
        // and a second preparation could change it.
        ExactByWalk(query, prefixMatching, &rest, result, &words[1]);
    } else if (prefixMatching) {
        ExactByWordStarts(query, result);
    } else {
        ExactByWalk(query, false, nullptr, result);
    }
}

// Answers by the walk even when matching prefixes. Both ways offer the same texts with the same
// factor, so the result equals that of the sorted lists.
void SearchIndex::FindExactSubstingByWalk(const std::u16string& word, SearchItemList& result, bool prefixMatching) {
    result.clear();
    if (word.empty()) return;
    std::lock_guard<std::mutex> guard(lock_);
    DrainLocked(kAll);
    ExactByWalk(PrepareTrieText(word), prefixMatching, nullptr, result);
}

void SearchIndex::ExactByWalk(const std::u16string& query, bool prefixMatching, const std::vector<std::u16string>* rest,
                              SearchItemList& result, const std::u16string* secondWord) {
    // Comes before the walk because it renumbers the nodes.
    LayOutForWalksLocked();
    BeginHits();
    SearchItemList local;
    const auto collect = [&](uint32_t text, int match) {
        if (!rest) {
            // A match at a word start weighs ten times as much as one found inside a word.
            OfferSet(text, match == 2 ? 10000 : 1000);
            return;
        }
        // A big set asks its own index which items hold the second word, and tests only those; the
        // same relevance test as below keeps the answer what the plain path gives.
        if (auto it = localSearchIndices_.find(text); secondWord && it != localSearchIndices_.end()) {
            it->second->FindExactSubsting(*secondWord, local, true);
            for (const SearchItemPtr& item : local) {
                // The sub-index numbers its items on its own, so each one is translated to its
                // slot in this index.
                auto at = item ? indexedItems_.find(item.get()) : indexedItems_.end();
                // An item already accepted through another text is skipped, which saves the
                // relevance test.
                if (at == indexedItems_.end() || !items_[at->second] || stamp_[at->second] == currentStamp_) continue;
                if (SearchEngine::IsRelevant(*item, *rest)) Offer(at->second, itemCounter_[at->second]);
            }
            return;
        }
        for (uint32_t e = texts_[text].firstItem; e != kNone; e = entries_[e].next) {
            const uint32_t slot = entries_[e].slot;
            if (!items_[slot] || stamp_[slot] == currentStamp_) continue;
            if (SearchEngine::IsRelevant(*items_[slot], *rest)) Offer(slot, itemCounter_[slot]);
        }
    };
    // Every word start counts, not only the first occurrence on the path, so
    // the walk carries the set of matches begun at word starts as bits
    // (bit j: the last j + 1 units equal the query's first j + 1), beside the
    // plain scan that restarts after a mismatch.
    const size_t n = query.size();
    if (n <= 64) {
        uint64_t ascii[128] = {};
        std::vector<std::pair<char16_t, uint64_t>> others;
        for (size_t j = 0; j < n; ++j) {
            const char16_t c = query[j];
            if (c < 128) {
                ascii[c] |= uint64_t{1} << j;
                continue;
            }
            auto it = std::find_if(others.begin(), others.end(), [c](const auto& o) { return o.first == c; });
            if (it == others.end()) others.emplace_back(c, uint64_t{1} << j);
            else it->second |= uint64_t{1} << j;
        }
        const auto maskOf = [&](char16_t c) -> uint64_t {
            if (c < 128) return ascii[c];
            for (const auto& [unit, mask] : others)
                if (unit == c) return mask;
            return 0;
        };
        // The highest bit in use, which tells that the whole query has matched. The shift needs a
        // query of at least one unit; the callers turn empty words away.
        const uint64_t full = uint64_t{1} << (n - 1);
        struct State {
            uint64_t active = 0;
            uint32_t scanned = 0;
            bool previousWhiteSpace = true;
            bool wordMatched = false;
            bool scanMatched = false;
        };
        Walk<State>(State{}, [&](uint32_t node, const State& entry, State& child) {
            const char16_t c = nodes_[node].character;
            // A new match may begin only after white space or at the start. For query "ab" and
            // text "a ab" the set goes 01, 00, 01, 10, and the last one equals full.
            child.active = ((entry.active << 1) | (entry.previousWhiteSpace ? 1u : 0u)) & maskOf(c);
            // Once true it stays true further down, so a match on "ab" also counts for the longer
            // text "abc" below it.
            child.wordMatched = entry.wordMatched || (child.active & full) != 0;
            child.scanMatched = entry.scanMatched;
            child.scanned = entry.scanned;
            // After a full match the scan stops, as scanned then equals n and would index past the
            // query.
            if (!child.scanMatched) {
                if (c == query[child.scanned]) {
                    if (++child.scanned == n) child.scanMatched = true;
                } else {
                    child.scanned = 0;
                }
            }
            child.previousWhiteSpace = IsWhiteSpace(c);
            const uint32_t text = nodes_[node].text;
            if (text == kNone) return true;
            const int match = child.wordMatched ? 2 : (!prefixMatching && child.scanMatched ? 1 : 0);
            if (match) collect(text, match);
            return true;
        });
    } else {
        // Longer queries than the bits hold test each text whole.
        std::u16string path;
        Walk<uint32_t>(0, [&](uint32_t node, const uint32_t& depth, uint32_t& childDepth) {
            // Cuts off what an earlier branch left behind. Depth-first order guarantees that the
            // remaining units are those of the parent's path.
            path.resize(depth);
            path.push_back(nodes_[node].character);
            childDepth = depth + 1;
            const uint32_t text = nodes_[node].text;
            if (text == kNone) return true;
            if (const int match = MatchText(path, query, prefixMatching)) collect(text, match);
            return true;
        });
    }
    if (!rest) {
        SortHits(result);
        return;
    }
    // Several words: the collected items in indexing order.
    std::sort(hits_.begin(), hits_.end(),
              [this](const Hit& a, const Hit& b) { return itemCounter_[a.slot] < itemCounter_[b.slot]; });
    for (const Hit& hit : hits_) result.push_back(items_[hit.slot]);
}

// In sorted order all suffixes that begin with the query stand together: for "ca" among "bus",
// "cab", "car", "dog" the search lands on "cab" and stops at "dog". A text may be offered several
// times, as Offer keeps just the best.
void SearchIndex::AppendWordStartHits(const std::vector<WordStart>& list, const std::u16string& query) {
    const std::u16string_view q(query);
    auto it = std::lower_bound(list.begin(), list.end(), q, [this](const WordStart& entry, std::u16string_view value) {
        return Suffix(entry) < value;
    });
    for (; it != list.end(); ++it) {
        const std::u16string_view suffix = Suffix(*it);
        if (suffix.size() < q.size() || suffix.substr(0, q.size()) != q) break;
        OfferSet(it->text, 10000);
    }
}

void SearchIndex::ExactByWordStarts(const std::u16string& query, SearchItemList& result) {
    BeginHits();
    AppendWordStartHits(wordStarts_, query);
    AppendWordStartHits(recentStarts_, query);
    SortHits(result);
}

// Finds the texts that share the longest run of units with the phrase. Row d, element j holds the
// length of the common run that ends at depth d of the path and at phrase unit j. Returns the best
// score, or 0 with an empty result. Without the drain, items still queued are not seen.
float SearchIndex::MaxSubstringLocked(const std::u16string& phrase, SearchItemList& result, int32_t* firstOrder,
                                      bool drain) {
    result.clear();
    if (phrase.empty()) return 0.0f;
    if (drain) DrainLocked(kAll);
    LayOutForWalksLocked();
    const std::u16string query = PrepareTrieText(phrase);
    const size_t n = query.size();
    struct State {
        int best;
        uint32_t deep;
    };
    std::vector<int> rows(n, 0); // row 0 stays zeros
    // Sized after the drain, which may have added items.
    std::vector<float> keys(items_.size(), 0.0f);
    BeginHits();
    Walk<State>({-1, 1}, [&](uint32_t node, const State& entry, State& child) {
        // Growing may move the rows, so the pointers are taken afterwards. Siblings overwrite the
        // row of their depth, while the parent's row above stays valid.
        if (rows.size() < (entry.deep + 1) * n) rows.resize((entry.deep + 1) * n, 0);
        int* row = rows.data() + entry.deep * n;
        const int* parent = rows.data() + (entry.deep - 1) * n;
        const char16_t c = nodes_[node].character;
        int best = entry.best;
        for (size_t j = 0; j < n; ++j) {
            if (c == query[j]) {
                row[j] = j == 0 ? 1 : parent[j - 1] + 1;
                best = std::max(best, row[j]);
            } else {
                row[j] = 0;
            }
        }
        child = {best, entry.deep + 1};
        const uint32_t text = nodes_[node].text;
        if (text == kNone || best < kMinCommonSubstring) return true;
        // The run length comes first, then the shorter text. A phrase of 5 units sharing 4 with a
        // text of 8 scores 400.125. Texts shorter than the phrase count as being as long as the
        // phrase.
        const float key =
            1.0f / static_cast<float>(std::max<size_t>(entry.deep, n)) + 100.0f * static_cast<float>(best);
        if (key <= 0.0f) return true;
        OfferSetScored(text, key, keys);
        return true;
    });
    // Equal keys go to the more important item, then to the earlier indexed.
    std::vector<std::pair<uint32_t, int32_t>> ranked;
    ranked.reserve(hits_.size());
    for (const Hit& hit : hits_) ranked.emplace_back(hit.slot, items_[hit.slot]->Priority());
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        if (keys[a.first] != keys[b.first]) return keys[a.first] > keys[b.first];
        if (a.second != b.second) return a.second > b.second;
        return itemCounter_[a.first] < itemCounter_[b.first];
    });
    for (const auto& r : ranked) result.push_back(items_[r.first]);
    if (ranked.empty()) return 0.0f;
    // Lets the caller compare ties between phrases. It is left untouched when nothing was found.
    if (firstOrder) *firstOrder = itemCounter_[ranked.front().first];
    return keys[ranked.front().first];
}

float SearchIndex::FindMaxSubstring(const std::u16string& phrase, SearchItemList& result) {
    std::lock_guard<std::mutex> guard(lock_);
    return MaxSubstringLocked(phrase, result, nullptr);
}

// Picks at most one item over all phrases. The lock is held throughout, so all phrases are
// compared against the same index.
void SearchIndex::FindMaxSubstring(const std::vector<std::u16string>& phrases, SearchItemList& result, bool drain) {
    result.clear();
    std::lock_guard<std::mutex> guard(lock_);
    SearchItemPtr chosen;
    float chosenKey = 0.0f;
    int32_t chosenOrder = 0;
    SearchItemList scratch;
    for (const std::u16string& phrase : phrases) {
        int32_t order = 0;
        const float key = MaxSubstringLocked(phrase, scratch, &order, drain);
        if (scratch.empty()) continue;
        // Refers into scratch, which the next phrase clears; chosen therefore takes its own copy
        // of the pointer.
        const SearchItemPtr& first = scratch.front();
        bool better = !chosen || key > chosenKey;
        if (chosen && key == chosenKey) {
            // The same tie rule as inside one phrase; an equal item keeps the earlier phrase.
            if (first->Priority() != chosen->Priority()) better = first->Priority() > chosen->Priority();
            else better = order < chosenOrder;
        }
        if (better) {
            chosen = first;
            chosenKey = key;
            chosenOrder = order;
        }
    }
    if (chosen) result.push_back(chosen);
}

// Returns a distance, so lower is better, unlike FindMaxSubstring. An empty word returns 0 as well
// but leaves the result empty, so look at the list to tell the two apart.
float SearchIndex::FindMinDiff(const std::u16string& word, SearchItemList& result) {
    result.clear();
    if (word.empty()) return 0.0f;
    std::lock_guard<std::mutex> guard(lock_);
    DrainLocked(kAll);
    LayOutForWalksLocked();
    const std::u16string query = PrepareTrieText(word);
    const size_t n = query.size();
    float best = kNoDistance;
    std::vector<float> rows(n);
    // Row 0 stands for the empty path: each query unit without a counterpart costs 4.
    for (size_t j = 0; j < n; ++j) rows[j] = 4.0f * static_cast<float>(j);
    std::vector<float> keys(items_.size(), 0.0f);
    BeginHits();
    Walk<uint32_t>(1, [&](uint32_t node, const uint32_t& d, uint32_t& child) {
        if (rows.size() < (d + 1) * n) rows.resize((d + 1) * n, 0.0f);
        float* row = rows.data() + d * n;
        const float* parent = rows.data() + (d - 1) * n;
        row[0] = parent[0] + 4.0f;
        const uint32_t text = nodes_[node].text;
        if (text != kNone) {
            const float distance = parent[n - 1];
            // Turns the distance into a score where higher is better: 0 gives 1 and 4 gives 0.2.
            const float key = 1.0f / (distance + 1.0f);
            OfferSetScored(text, key, keys);
            best = std::min(best, distance);
        }
        const char16_t c = nodes_[node].character;
        // Equal units cost nothing, a surplus unit on either side costs 4 and a replaced one 5,
        // which is cheaper than removing one and adding another for 8.
        for (size_t j = 1; j < n; ++j)
            row[j] = c == query[j - 1] ? parent[j - 1]
                                       : std::min({parent[j] + 4.0f, parent[j - 1] + 5.0f, row[j - 1] + 4.0f});
        child = d + 1;
        // The smallest value of a row never falls further down the path, so a branch more than 1
        // above the best distance holds nothing closer. Texts met before the best distance fell
        // stay in the result, behind the closer ones.
        return *std::min_element(row, row + n) <= best + 1.0f;
    });
    // Ties go to the earlier indexed item; unlike in MaxSubstringLocked, priority is not asked.
    std::sort(hits_.begin(), hits_.end(), [&](const Hit& a, const Hit& b) {
        if (keys[a.slot] != keys[b.slot]) return keys[a.slot] > keys[b.slot];
        return itemCounter_[a.slot] < itemCounter_[b.slot];
    });
    for (const Hit& hit : hits_) result.push_back(items_[hit.slot]);
    return best;
}

size_t SearchIndex::NodeCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    // The root is not counted.
    return nodes_.size() - 1;
}

size_t SearchIndex::TextCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Counts different texts; one text carried by many items counts once.
    return texts_.size();
}

size_t SearchIndex::WordStartCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return wordStarts_.size() + recentStarts_.size();
}

size_t SearchIndex::IndexedCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    // Includes items that came without texts, since they take a slot as well.
    return indexedItems_.size();
}

size_t SearchIndex::QueuedCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    // May count the same item more than once, as repeats are dropped only by the drain.
    return searchItemsToAdd_.size();
}

// An estimate: reserved capacity for the arrays and a rough size per entry for the hash map.
// Sub-indexes, the queue, the remembered paths and the hit arrays are not included.
size_t SearchIndex::MemoryBytes() const {
    std::lock_guard<std::mutex> guard(lock_);
    return nodes_.capacity() * sizeof(Node) + texts_.capacity() * sizeof(Text) +
           entries_.capacity() * sizeof(PrioritySearchItem) + pool_.capacity() * sizeof(char16_t) +
           (wordStarts_.capacity() + recentStarts_.capacity()) * sizeof(WordStart) +
           edges_.capacity() * sizeof(uint64_t) + items_.capacity() * sizeof(SearchItemPtr) +
           itemCounter_.capacity() * sizeof(int32_t) +
           indexedItems_.size() * (sizeof(void*) * 2 + sizeof(int32_t) + sizeof(void*)) +
           indexedItems_.bucket_count() * sizeof(void*);
}

} // namespace Morvane::Interface
