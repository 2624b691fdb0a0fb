/*
 * Checks an index that answers substring, common-substring and edit-distance lookups over item
 * names and texts. Added items wait in a queue until UpdateIndex or the next lookup drains them
 * into a trie, so the moment of draining decides what is seen of an item. Several tests build the
 * same content in two ways, such as in steps and at once or on a worker and by draining, and
 * require equal answers. The shared instance outlives a single test, so the tests that use it
 * clear it.
 */
#include "common/Interface/Search/SearchIndex.h"
#include "tests/common/Interface/Search/SearchTestSupport.h"
#include "tests/common/Interface/Search/SyntheticCatalogue.h"
#include "tests/common/LogCapture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using namespace Morvane::Interface;

namespace {

// The test framework makes a new fixture object for each test, so the index member starts empty
// every time.
class SearchIndexTest : public SearchFixture {
protected:
    // Queues the item without draining it and hands it back, so that a test can still change it
    // before the index reads it.
    SearchItemPtr Add(const std::string& name, int priority = 0, const std::vector<std::string>& texts = {}) {
        auto item = MakeItem(name, priority, texts);
        index.AddItem(item);
        return item;
    }
    std::vector<std::string> Find(const std::string& query, bool anchored = true) {
        // The list starts with a stale item: a lookup that appended to its output instead of
        // replacing it would show "stale" among the names.
        SearchItemList result{MakeItem("stale")};
        index.FindExactSubsting(U(query), result, anchored);
        return Names(result);
    }
    SearchIndex index;
};

} // namespace

TEST_F(SearchIndexTest, TrieTextsPartLettersFromDigitsAndKeepTheirBlanks) {
    // Pairs are parted from left to right without using a character twice. In "3C273" the pair 3
    // and C is parted, which uses up the C, so C and 2 stay together; in "ab12cd" the pairs b1 and
    // 2c share nothing and both are parted. Unlike PrepareString, a closing bracket leaves its
    // blank at the end, as in "alpha centauri a ".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"m31", "m 31"},
        {"M 31", "m 31"},
        {"M31", "m 31"},
        {"3C273", "3 c273"},
        {"Alpha-Centauri (A)", "alpha centauri a "},
        {"A\xE2\x80\x93-B//C", "a b c"},                                              // en dash run
        {"\xD0\x9C\xD0\xB0\xD1\x80\xD1\x81-1", "\xD0\xBC\xD0\xB0\xD1\x80\xD1\x81 1"}, // Марс-1
        {"\xD0\x97\xD0\x92\xD0\x95\xD0\x97\xD0\x94\xD0\x90",
         "\xD0\xB7\xD0\xB2\xD0\xB5\xD0\xB7\xD0\xB4\xD0\xB0"}, // ЗВЕЗДА
        {"ab12cd", "ab 12 cd"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(U8(SearchIndex::PrepareTrieText(U(text))), expected) << text;
}

TEST_F(SearchIndexTest, KeysBandNameStartsOverInnerNamesOverTextStartsOverInnerTexts) {
    // For "or", Orion starts with it, Big Orange has it at the start of a later word, and Coral
    // has it only inside a word, so Coral shows up only when anchoring is off.
    Add("Orion", 6);
    Add("Big Orange");
    Add("Coral");
    EXPECT_EQ(Find("or"), (std::vector<std::string>{"Orion", "Big Orange"}));
    EXPECT_EQ(Find("or", false), (std::vector<std::string>{"Orion", "Big Orange", "Coral"}));

    SearchIndex bands;
    // The items are added in the reverse of the expected order, so indexing order cannot explain
    // the result. Priority cannot either: Ab has 0 and still comes before Cab with 999, so
    // priority counts only within a band.
    for (auto [name, priority, text] : std::vector<std::tuple<std::string, int, std::string>>{
             {"Yy", 999, "cab"}, {"Zz", 999, "ab"}, {"Cab", 999, ""}, {"Ab", 0, ""}}) {
        bands.AddItem(MakeItem(name, priority, text.empty() ? std::vector<std::string>{} : std::vector{text}));
    }
    SearchItemList result;
    bands.FindExactSubsting(u"ab", result, false);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"Ab", "Cab", "Zz", "Yy"}));
}

TEST_F(SearchIndexTest, EqualKeysComeInIndexingOrderAndSeveralMatchesKeepTheBest) {
    Add("Vega 3", 4);
    Add("Vega 1", 4);
    // This item matches by its name and by its extra text, yet must be listed once. It comes last
    // because it was added last, as all three share priority 4; names are not compared.
    Add("Vega 2", 4, {"vega"});
    EXPECT_EQ(Find("veg"), (std::vector<std::string>{"Vega 3", "Vega 1", "Vega 2"}));
    // "m31", "M 31" and "M31" all prepare alike, so each finds the others.
    Add("Andromeda", 1, {"M31"});
    for (const char* query : {"m31", "M 31", "M31"}) EXPECT_EQ(Find(query), std::vector<std::string>{"Andromeda"});
}

TEST_F(SearchIndexTest, PlainScanRestartsWithoutLookingBack) {
    Add("aab");
    // In "aab" the first a matches, the second a is not the wanted b, and the scan starts over
    // after it without trying that second a as a new beginning. The b that follows then matches
    // nothing.
    EXPECT_TRUE(Find("ab", false).empty());
    // Anchored, the only word start is the first a, and "ab" does not follow from there.
    EXPECT_TRUE(Find("ab", true).empty());
    EXPECT_EQ(Find("aa", false), std::vector<std::string>{"aab"});
}

TEST_F(SearchIndexTest, EveryWordStartCountsNotOnlyTheFirstOccurrence) {
    // The first "ma" in this name sits inside Omar, and the one that counts starts Mars. The next
    // name is built the same way for "or", and "a a b" makes the first word start fail before the
    // second succeeds.
    Add("Omar Mars");
    Add("Coral Orion");
    Add("Xmas", 50);
    Add("a a b");
    EXPECT_EQ(Find("ma"), std::vector<std::string>{"Omar Mars"});
    EXPECT_EQ(Find("or"), std::vector<std::string>{"Coral Orion"});
    EXPECT_EQ(Find("a b"), std::vector<std::string>{"a a b"});
    // Without anchoring the word start still earns the word-start key.
    EXPECT_EQ(Find("ma", false), (std::vector<std::string>{"Omar Mars", "Xmas"}));
    // Queries longer than 64 units take the walk's whole-text test.
    const std::string longWord(70, 'x');
    // The leading y keeps the first run of x from starting a word, so the anchored lookup can
    // succeed only through the second run.
    Add("y" + longWord + " " + longWord);
    EXPECT_EQ(Find(longWord.substr(0, 66)).size(), 1u);
    EXPECT_EQ(Find(longWord.substr(0, 66), false).size(), 1u);
    SearchItemList walked;
    // Asks the walk directly as well, so that it is covered however the general lookup chooses its
    // way.
    index.FindExactSubstingByWalk(U(longWord.substr(0, 66)), walked, true);
    EXPECT_EQ(walked.size(), 1u);
}

TEST_F(SearchIndexTest, ItemsHiddenWhenDrainedAreNeverFound) {
    // One item is barred by isSelectable and the other by isSearchable; either flag alone is
    // enough to keep an item out.
    auto hidden = Add("Hidden");
    hidden->isSelectable(false);
    auto secret = Add("Secret");
    secret->isSearchable(false);
    // The flags are read while draining, so this has to run before they are set back.
    index.UpdateIndex();
    hidden->isSelectable(true);
    secret->isSearchable(true);
    // Both items are already known to the index, so adding them again does not index them anew.
    // They count as indexed although they cannot be found.
    index.AddItem(hidden);
    index.AddItem(secret);
    EXPECT_TRUE(Find("hid").empty());
    EXPECT_TRUE(Find("sec").empty());
    EXPECT_EQ(index.IndexedCount(), 2u);
    // An item barred at the drain is passed over before it gets initialised.
    EXPECT_FALSE(hidden->Initialized);
}

TEST_F(SearchIndexTest, QueuedItemsAreFoundByTheNextLookup) {
    Add("Mars");
    EXPECT_EQ(index.QueuedCount(), 1u);
    EXPECT_EQ(Find("mar"), std::vector<std::string>{"Mars"});
    EXPECT_EQ(index.QueuedCount(), 0u);
    Add("Marsa");
    EXPECT_EQ(Find("mar"), (std::vector<std::string>{"Mars", "Marsa"}));
    // An empty query finds nothing; it does not stand for everything.
    EXPECT_TRUE(Find("").empty());
}

TEST_F(SearchIndexTest, PartialDrainCountsOnlyNewItems) {
    SearchItemList first;
    for (int i = 0; i < 10; ++i) first.push_back(Add("old " + std::to_string(i)));
    index.UpdateIndex();
    for (const auto& item : first) index.AddItem(item);
    for (int i = 0; i < 150; ++i) Add("new " + std::to_string(i));
    // A negative limit drains nothing and returns 0. A negative return value is something else: it
    // means that the drain was skipped.
    EXPECT_EQ(index.UpdateIndex(-1), 0);
    EXPECT_EQ(index.QueuedCount(), 160u);
    // The ten repeats are taken off the queue without counting towards the limit: 10 old and 100
    // new leave 160 - 110 = 50 queued, and 10 + 100 = 110 are indexed.
    EXPECT_EQ(index.UpdateIndex(100), 100);
    EXPECT_EQ(index.QueuedCount(), 50u);
    EXPECT_EQ(index.IndexedCount(), 110u);
    EXPECT_EQ(index.UpdateIndex(100), 50);
    EXPECT_EQ(index.UpdateIndex(100), 0);
    EXPECT_EQ(Find("new 149"), std::vector<std::string>{"new 149"});
}

TEST_F(SearchIndexTest, SeveralWordsKeepItemsThatTheFurtherWordsStart) {
    Add("Mars", 0, {"mars", "planet"});
    Add("Mars Express", 0, {"mars express", "mission"});
    SearchItemList result;
    // Both items match "mar", but only Mars has a text that starts with "pla".
    index.FindExactSubsting(std::vector<std::u16string>{u"mar", u"pla"}, result, true);
    EXPECT_EQ(Names(result), std::vector<std::string>{"Mars"});
    // An empty further word excludes nothing, although an empty query alone finds nothing.
    index.FindExactSubsting(std::vector<std::u16string>{u"mar", u""}, result, true);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"Mars", "Mars Express"}));
}

TEST_F(SearchIndexTest, BigSetsAnswerSeveralWordsFromTheirLocalIndexAsThePlainPathDoes) {
    // The shared index may still hold items from another test, which would upset the counts below.
    SearchIndex::Clear();
    auto shared = SearchIndex::Instance();
    SearchIndex plain;
    // Puts the same item object into both indexes, so that any difference in the answers comes
    // from the index and not from the data.
    const auto both = [&](int i) {
        const std::string colour = i % 3 == 0 ? "red giant" : "blue dwarf";
        auto item = MakeItem("Star " + std::to_string(i), i % 5, {"star", colour, "hd " + std::to_string(i)});
        shared->AddItem(item);
        plain.AddItem(item);
    };
    for (int i = 0; i < 400; ++i) both(i);
    // The first words differ on purpose: "star" has a sub-index after the fill, "sta" is merely
    // the beginning of that word, and "giant" belongs to a set that stays plain. No item has both
    // colours, so the third query must come back empty.
    const std::vector<std::vector<std::u16string>> queries = {
        {u"star", u"red"}, {u"star", u"blue", u"dw"}, {u"star", u"red", u"blue"}, {u"sta", u"hd 1"}, {u"giant", u"st"}};
    // The parameter hides the fixture's index, which takes no part in this test.
    const auto answers = [&](SearchIndex& index) {
        std::vector<std::vector<std::string>> all;
        for (const auto& words : queries) {
            SearchItemList result;
            index.FindExactSubsting(words, result, true);
            all.push_back(Names(result));
        }
        return all;
    };
    // Has to exist before the fill, or the lines about the sets would not be captured.
    TestSupport::LogCapture log;
    shared->FillLocalSearchIndices();
    // "star" is carried by all 400; "blue dwarf" (266) and "red giant" (134) stay plain.
    EXPECT_EQ(shared->LocalIndexCount(), 1u);
    // The checks below use rfind with position 0, which looks for the text at the very start of a
    // line only.
    const auto lines = log.Messages();
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("global sets:", 0) == 0; }));
    EXPECT_TRUE(
        std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("local sets:", 0) == 0; }));
    const auto expected = answers(plain);
    // Fixed counts keep the comparison from passing on two empty answers: the multiples of 3 from
    // 0 to 399 are 134.
    EXPECT_EQ(expected[0].size(), 134u);
    EXPECT_EQ(expected[2].size(), 0u);
    EXPECT_EQ(answers(*shared), expected);
    // Items drained after the fill reach the sub-indices too.
    for (int i = 400; i < 412; ++i) both(i);
    const auto later = answers(plain);
    // Of the numbers 400 to 411, four are multiples of 3 (402, 405, 408 and 411), hence 134 + 4 =
    // 138.
    EXPECT_EQ(later[0].size(), 138u);
    EXPECT_EQ(answers(*shared), later);
    SearchIndex::Clear();
}

TEST_F(SearchIndexTest, TheSharedIndexLogsItsLookups) {
    TestSupport::LogCapture log;
    auto shared = SearchIndex::Instance();
    EXPECT_EQ(shared, SearchIndex::Instance());
    SearchItemList result;
    shared->FindExactSubsting(u"M31", result, true);
    shared->FindExactSubsting(std::vector<std::u16string>{u"M31", u"Crab"}, result, true);
    const auto lines = log.Messages();
    // The first word is logged as prepared, "m 31", and further words as they were given, so Crab
    // keeps its capital. With one word the part after the comma is empty.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FindExactSubsting(m 31, )"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FindExactSubsting(m 31, Crab)"), lines.end());
    SearchIndex::Clear();
    // The old index is still held by shared here, so a new one cannot be given the same address
    // and the comparison means something.
    EXPECT_NE(shared, SearchIndex::Instance());
    SearchIndex::Clear();
}

TEST_F(SearchIndexTest, LongestCommonSubstringRanksAndTiesGoToPriorityThenIndexing) {
    Add("Mars", 10);
    Add("Mars Express", 4);
    Add("Jupiter", 10);
    SearchItemList result;
    // The overload for one text returns the best key and lists further matches, while the overload
    // for several phrases below answers with one item at most.
    EXPECT_FLOAT_EQ(index.FindMaxSubstring(u"mars", result), 400.25f);
    EXPECT_EQ(Names(result), (std::vector<std::string>{"Mars", "Mars Express"}));
    // "show me mars" gives both the same key: the more important wins.
    index.FindMaxSubstring(std::vector<std::u16string>{u"show me mars", u"qqq"}, result);
    EXPECT_EQ(Names(result), std::vector<std::string>{"Mars"});
    // Sharing a letter or two names nothing.
    EXPECT_FLOAT_EQ(index.FindMaxSubstring(u"io", result), 0.0f);
    EXPECT_TRUE(result.empty());
    // Two letters are too few even when they start a name, as "ju" does with Jupiter.
    index.FindMaxSubstring(std::vector<std::u16string>{u"zzz", u"ju"}, result);
    EXPECT_TRUE(result.empty());

    SearchIndex twins;
    // With equal priorities and equal keys, the item indexed first wins.
    twins.AddItem(MakeItem("Mars Twin A", 3));
    twins.AddItem(MakeItem("Mars Twin B", 3));
    twins.FindMaxSubstring(std::vector<std::u16string>{u"mars twin"}, result);
    EXPECT_EQ(Names(result), std::vector<std::string>{"Mars Twin A"});
}

TEST_F(SearchIndexTest, EditDistanceComparesBothTextsWithoutTheirLastUnit) {
    struct Case {
        std::string text;
        std::string query;
        float distance;
    };
    // Insertions and deletions cost 4, substitutions 5.
    const std::vector<Case> cases = {
        {"mars", "mars", 0}, {"mars", "mart", 0}, {"mxrs", "mars", 5},
        {"mas", "mars", 4},  {"ma", "mars", 8},   {"venus", "mars", 19},
    };
    for (const Case& c : cases) {
        // A fresh index for each case leaves one candidate, which is returned however far away it
        // is, even at 19.
        SearchIndex one;
        one.AddItem(MakeItem(c.text));
        SearchItemList result;
        EXPECT_FLOAT_EQ(one.FindMinDiff(U(c.query), result), c.distance) << c.text << " / " << c.query;
        EXPECT_EQ(result.size(), 1u) << c.text;
    }
    SearchIndex empty;
    SearchItemList result;
    // With nothing to compare, the distance stays at this large value.
    EXPECT_FLOAT_EQ(empty.FindMinDiff(u"mars", result), 100000.0f);
    SearchIndex several;
    for (const char* name : {"venus", "mare", "mars"}) several.AddItem(MakeItem(name));
    EXPECT_FLOAT_EQ(several.FindMinDiff(u"mars", result), 0.0f);
    // Both "mare" and "mars" are at distance 0, and "mare" was added earlier, so it comes first
    // although the query spells the other.
    EXPECT_EQ(Names(result).front(), "mare");
}

TEST_F(SearchIndexTest, WordStartsGiveWhatTheWalkGivesForRandomQueries) {
    // A seventh of the shipped catalogue's size: enough shared word starts to fill long runs.
    const auto catalogue = TestSupport::SyntheticCatalogue::Make(20000);
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        index.AddItem(catalogue[i]);
        if (i % 37 == 0) {
            texts.push_back(SearchIndex::PrepareTrieText(catalogue[i]->displayName()));
            for (const auto& t : catalogue[i]->searchTexts()) texts.push_back(SearchIndex::PrepareTrieText(t->text));
        }
        // Drain in frame-sized steps for a while, so lookups also meet a part-merged list.
        if (i < 5000 && i % 100 == 99) index.UpdateIndex(100);
    }
    index.UpdateIndex();
    EXPECT_GT(index.TextCount(), 14000u);
    // The fixed seed gives the same queries on every run, so a mismatch can be repeated.
    std::mt19937 random(11);
    size_t nonEmpty = 0;
    const int kQueries = 400;
    for (int q = 0; q < kQueries; ++q) {
        const std::u16string& text = texts[random() % texts.size()];
        // Queries are cut from word starts, because an anchored lookup would reject most cuts made
        // in the middle of a word.
        std::vector<size_t> starts;
        for (size_t p = 0; p < text.size(); ++p)
            if (p == 0 || text[p - 1] == u' ') starts.push_back(p);
        const size_t start = starts[random() % starts.size()];
        // Takes 1 to 9 units; substr stops at the end of the text, so a query can be shorter, and
        // it may run across a blank.
        std::u16string query = text.substr(start, 1 + random() % 9);
        if (q % 10 == 0) query[random() % query.size()] = u'q'; // some misses
        SearchItemList fromIndex;
        SearchItemList fromWalk;
        index.FindExactSubsting(query, fromIndex, true);
        index.FindExactSubstingByWalk(query, fromWalk, true);
        // Compares the item pointers in order, so a different ranking fails as well as a missing
        // item.
        ASSERT_EQ(fromIndex, fromWalk) << U8(query);
        nonEmpty += !fromIndex.empty();
    }
    // Two empty answers agree too easily, so more than 200 of the 400 queries must find something.
    EXPECT_GT(nonEmpty, kQueries / 2);
}

TEST_F(SearchIndexTest, DrainsBetweenLookupsBuildWhatOneWholeDrainBuilds) {
    // Lookups between drains lay the trie out again and so renumber its nodes:
    // the next drain must not reuse a descent or a child link of the old numbers.
    const auto catalogue = TestSupport::SyntheticCatalogue::Make(6000);
    SearchIndex whole;
    for (const auto& item : catalogue) whole.AddItem(item);
    whole.UpdateIndex();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        index.AddItem(catalogue[i]);
        // Every 500 items a lookup comes in between, twelve times in all, while the other index is
        // drained in one go.
        if (i % 500 == 499) {
            SearchItemList found;
            index.FindExactSubstingByWalk(u"hip 1", found, true);
        }
    }
    index.UpdateIndex();
    // Equal node counts show that no branch was built twice or left out, which equal answers alone
    // might hide.
    EXPECT_EQ(index.NodeCount(), whole.NodeCount());
    EXPECT_EQ(index.TextCount(), whole.TextCount());
    size_t nonEmpty = 0;
    for (size_t i = 0; i < catalogue.size(); i += 97) {
        const std::u16string query = SearchIndex::PrepareTrieText(catalogue[i]->displayName()).substr(0, 1 + i % 7);
        SearchItemList byParts, byWhole, byWalk;
        index.FindExactSubsting(query, byParts, true);
        whole.FindExactSubsting(query, byWhole, true);
        index.FindExactSubstingByWalk(query, byWalk, true);
        EXPECT_EQ(byParts, byWhole) << U8(query);
        EXPECT_EQ(byWalk, byWhole) << U8(query);
        nonEmpty += !byWhole.empty();
    }
    // The step of 97 gives 62 queries, and more than 50 of them must find something.
    EXPECT_GT(nonEmpty, 50u);
}

TEST_F(SearchIndexTest, AnIndexBuiltOnAWorkerFromPreparedTextsAnswersAsTheDrainedOneDoes) {
    // Two sealed runs, one with a hidden item and a repeat, built off the
    // main thread: every lookup must give the drained index's answer.
    auto catalogue = TestSupport::SyntheticCatalogue::Make(3000);
    auto hidden = MakeItem("Hidden hip 1");
    hidden->isSearchable(false);
    // Position 1000 puts the hidden item into the first run, which takes the items below 1500.
    catalogue.insert(catalogue.begin() + 1000, hidden);
    SearchIndex drained;
    for (const auto& item : catalogue) drained.AddItem(item);
    drained.UpdateIndex();
    auto first = std::make_shared<std::vector<PreparedSearchItem>>();
    auto second = std::make_shared<std::vector<PreparedSearchItem>>();
    for (size_t i = 0; i < catalogue.size(); ++i)
        (i < 1500 ? first : second)->push_back(PreparedSearchItem::Prepare(catalogue[i]));
    // This item is already in the first run, so the repeat has to be noticed across runs for the
    // counts below to agree.
    second->push_back(PreparedSearchItem::Prepare(catalogue[7]));
    std::shared_ptr<SearchIndex> built;
    // The thread writes to built by reference, so built may be read only after the join.
    std::thread worker([&] { built = SearchIndex::Build({first, second}); });
    worker.join();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->IndexedCount(), drained.IndexedCount());
    EXPECT_EQ(built->NodeCount(), drained.NodeCount());
    EXPECT_EQ(built->TextCount(), drained.TextCount());
    EXPECT_EQ(built->QueuedCount(), 0u);
    size_t nonEmpty = 0;
    for (size_t i = 0; i < catalogue.size(); i += 61) {
        const std::u16string query = SearchIndex::PrepareTrieText(catalogue[i]->displayName()).substr(0, 1 + i % 6);
        for (bool anchored : {true, false}) {
            SearchItemList fromBuilt, fromDrained;
            built->FindExactSubsting(query, fromBuilt, anchored);
            drained.FindExactSubsting(query, fromDrained, anchored);
            EXPECT_EQ(fromBuilt, fromDrained) << U8(query) << " anchored " << anchored;
            nonEmpty += !fromDrained.empty();
        }
        SearchItemList bestBuilt, bestDrained;
        // The keys are compared exactly and not within a tolerance, as both indexes must compute
        // the same value.
        EXPECT_EQ(built->FindMaxSubstring(query, bestBuilt), drained.FindMaxSubstring(query, bestDrained));
        EXPECT_EQ(bestBuilt, bestDrained) << U8(query);
    }
    EXPECT_GT(nonEmpty, 50u);
    SearchItemList none;
    built->FindExactSubsting(u"hidden", none, true);
    EXPECT_TRUE(none.empty());
}

namespace {

// An item whose Initialize waits until it is released, so that a lookup on
// another thread holds the index's lock for as long as the test needs.
class SlowItem : public SearchItem {
public:
    // Reports that draining has reached this item, then waits. The wait ends after 5000 sleeps of
    // a millisecond even without a release, so a failing test cannot hang for good.
    void Initialize() override {
        entered = true;
        for (int i = 0; i < 5000 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SearchItem::Initialize();
    }
    // One thread writes each flag while the other polls it, so both have to be atomic.
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

} // namespace

TEST_F(SearchIndexTest, TheFrameDrainSkipsWhileAWorkerLooksUp) {
    Add("Mars", 10);
    index.UpdateIndex();
    auto slow = std::make_shared<SlowItem>();
    slow->displayName(u"Slowpoke");
    index.AddItem(slow);
    for (int i = 0; i < 300; ++i) Add("Filler " + std::to_string(i));

    SearchItemList voice;
    // The lookup drains the queue first and so gets stuck in the slow item while holding the lock.
    std::thread worker([&] { index.FindMaxSubstring(std::vector<std::u16string>{u"show me mars"}, voice); });
    while (!slow->entered) std::this_thread::yield();
    int skipped = 0;
    int drained = 0;
    // Plays the part of the frame loop. A negative result means that the lock was taken, and the
    // first one releases the slow item. The loop ends once a call drains something, or once it
    // gets 0 after the release because the lookup has drained everything; the bound on frames ends
    // it otherwise.
    for (int frame = 0; frame < 100000 && drained == 0; ++frame) {
        const int result = index.UpdateIndex(100);
        if (result < 0) {
            ++skipped;
            slow->released = true; // the frame went on without waiting
        }
        if (result > 0) drained += result;
        if (result == 0 && slow->released) break;
    }
    worker.join();
    EXPECT_GE(skipped, 1);
    EXPECT_EQ(Names(voice), std::vector<std::string>{"Mars"});
    EXPECT_EQ(index.QueuedCount(), 0u);
    // Mars, the slow item and the 300 fillers.
    EXPECT_EQ(index.IndexedCount(), 302u);
}
