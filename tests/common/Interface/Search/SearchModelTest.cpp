/*
 * Checks the parts that stand between the engine and the results shown: how an item merges its
 * search texts, how a tab fills its sections and picks its last row, and how outside sources add
 * to the results. A query set on the results tab goes to the provider, which filters through its
 * engine, and FindMore then asks the outside source, whose answer arrives later through an event.
 * The fake sources answer when told to, so the tests decide the order of events.
 */
#include "common/Interface/Search/ProxySearchSource.h"
#include "common/Interface/Search/SearchEngine.h"
#include "common/Interface/Search/SearchProvider.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "tests/common/Interface/Search/SearchTestSupport.h"

#include <gtest/gtest.h>

using namespace Morvane::Interface;

namespace {

class SearchModelTest : public SearchFixture {};

std::vector<std::string> Texts(const SearchItem& item) {
    std::vector<std::string> out;
    for (const auto& t : item.searchTexts()) out.push_back(U8(t->text));
    return out;
}

// Filters its items through an engine.
class EngineProvider : public SearchProvider {
public:
    // Counts its calls, so that a test can tell a repeated filter from a skipped one. The scores
    // are needed by the engine call and then dropped.
    void FilterItems(const std::u16string& text, SearchItemList& result, FoundedTextMap& found) override {
        ++filters;
        std::map<const SearchItem*, float> scores;
        engine.FindPriorityItems(SearchEngine::PrepareSearchWordArray(text), result, found, scores);
    }
    // Tests add items here directly, so these items are not among the provider's own Items.
    SearchEngine engine;
    int filters = 0;
};

} // namespace

TEST_F(SearchModelTest, SearchStringsMergeWithTheirPrefixesByImportance) {
    auto forward = MakeItem("x");
    forward->AddSearchString(u"Mars", SearchWordPriority::NameOfObject);
    forward->AddSearchString(u"Mars Express", SearchWordPriority::AlternativeNameOfObject);
    EXPECT_EQ(Texts(*forward), (std::vector<std::string>{"mars", "mars express"}));

    auto backward = MakeItem("y");
    // The same two strings as above in the other order give a different list: a more important
    // prefix that comes later replaces the longer text, while a longer, less important text that
    // comes later is added beside the prefix.
    backward->AddSearchString(u"Mars Express", SearchWordPriority::AlternativeNameOfObject);
    backward->AddSearchString(u"Mars", SearchWordPriority::NameOfObject);
    EXPECT_EQ(Texts(*backward), std::vector<std::string>{"mars"});
    // The merged text is stored in lower case, but the spelling it was added with can still be
    // had.
    EXPECT_EQ(U8(backward->OriginalOf(*backward->searchTexts()[0])), "Mars");

    // A shorter, less important prefix gives way; a more important one stays.
    auto shorter = MakeItem("z");
    shorter->AddSearchString(u"Orion", SearchWordPriority::TypeOfObject);
    shorter->AddSearchString(u"Orion Nebula", SearchWordPriority::NameOfObject);
    EXPECT_EQ(Texts(*shorter), std::vector<std::string>{"orion nebula"});
    shorter->AddSearchString(u"", SearchWordPriority::NameOfObject);
    EXPECT_EQ(shorter->searchTexts().size(), 1u);
}

TEST_F(SearchModelTest, TryAddKeepsTheMoreImportantKindOfAnEqualText) {
    auto item = MakeItem("x");
    item->TryAddSearchString(u"Vega", SearchWordPriority::TypeOfObject, false);
    item->TryAddSearchString(u"Vega", SearchWordPriority::RelatedObject, false);
    ASSERT_EQ(item->searchTexts().size(), 1u);
    EXPECT_EQ(item->searchTexts()[0]->priority, 6);
    item->TryAddSearchString(u"vega", SearchWordPriority::NameOfObject, false);
    ASSERT_EQ(item->searchTexts().size(), 1u);
    // A smaller number is more important: the text was held at 6 and moves to 1 when it comes
    // again as a name. "Vega" and "vega" are equal once prepared, so there is still one entry.
    EXPECT_EQ(item->searchTexts()[0]->priority, 1);
    item->TryAddSearchString(u"2024 05 17", SearchWordPriority::Date, true);
    EXPECT_EQ(Texts(*item), (std::vector<std::string>{"vega", "2024 05 17"}));
    // Removes by kind, so the text added as a name stays.
    item->RemoveDateSearchTexts();
    EXPECT_EQ(Texts(*item), std::vector<std::string>{"vega"});
}

TEST_F(SearchModelTest, ResultsTabFiltersOnceAndPicksItsLastRow) {
    EngineProvider provider;
    provider.engine.AddItem(MakeItem("Mars", 0, {"Mars"}));
    auto& tab = *provider.SearchResults();
    int loaded = 0;
    tab.Loaded.Add([&] { ++loaded; });
    auto findMore = MakeItem("find more");
    tab.FindMoreItem = findMore;
    tab.SearchText(u"mars");
    tab.SearchText(u"mars");
    // The second, equal text neither filters nor raises Loaded again.
    EXPECT_EQ(provider.filters, 1);
    EXPECT_EQ(loaded, 1);
    // Section 0 holds the results and section 1 the closing row.
    EXPECT_EQ(Names(tab.Item(0)->DirectItems()), std::vector<std::string>{"Mars"});
    EXPECT_EQ(U8(tab.FoundedText(tab.Results()[0])->text), "mars");
    // No results and no nothing-found row: find more still shows.
    tab.SearchText(u"zzzz");
    EXPECT_EQ(Names(tab.Item(1)->DirectItems()), std::vector<std::string>{"find more"});
    tab.NothingFoundItem = MakeItem("nothing");
    // The query has to differ from the last one, as an unchanged text would not be filtered again
    // and the new row would not be picked.
    tab.SearchText(u"qqqq");
    EXPECT_EQ(Names(tab.Item(1)->DirectItems()), std::vector<std::string>{"nothing"});
}

TEST_F(SearchModelTest, OutsideResultsJoinOnceAndOnlyWhenTheWordsStartThem) {
    EngineProvider provider;
    auto mars = MakeItem("Mars", 0, {"Mars"});
    provider.engine.AddItem(mars);
    auto source = std::make_shared<FakeSource>();
    auto& tab = *provider.SearchResults();
    tab.ExternalSearchSource(source);
    tab.FindMoreItem = MakeItem("find more");
    tab.NoMoreItem = MakeItem("no more");
    tab.SearchText(u"mars");
    tab.FindMore();
    EXPECT_EQ(source->starts, 1);
    auto express = MakeItem("Mars Express", 0, {"Mars Express"});
    auto unrelated = MakeItem("Venus", 0, {"Venus"});
    // Each item tests one rule: mars is already a result, express comes twice, and Venus does not
    // start with the query word.
    source->Answer({mars, express, unrelated, express});
    EXPECT_EQ(Names(tab.Results()), (std::vector<std::string>{"Mars", "Mars Express"}));
    EXPECT_EQ(Names(tab.PreviousExternalResults()), std::vector<std::string>{"Mars Express"});
    EXPECT_EQ(Names(tab.Item(1)->DirectItems()), std::vector<std::string>{"find more"});
    // Set before the answer, because the tab picks its closing row when the answer arrives.
    source->ended = true;
    source->Answer({});
    EXPECT_EQ(Names(tab.Item(1)->DirectItems()), std::vector<std::string>{"no more"});
    // Outside items stay part of the provider's items.
    EXPECT_EQ(Names(provider.Items()), std::vector<std::string>{"Mars Express"});
    // A new query stops the outside search.
    const int stops = source->stops;
    tab.SearchText(u"venus");
    EXPECT_EQ(source->stops, stops + 1);
}

TEST_F(SearchModelTest, TabsLoadOnceAndResetReloads) {
    // Adds one section on each load, so that a reload which kept the old sections would show up in
    // NumSections.
    struct CountingTab : SearchTab {
        CountingTab() : SearchTab("T", false) {}
        bool LoadImpl() override {
            ++loads;
            AddSection("s")->AddItem(MakeItem("row"));
            return true;
        }
        int loads = 0;
    } tab;
    int loaded = 0;
    tab.Loaded.Add([&] { ++loaded; });
    tab.Reset(); // an unloaded tab raises Loaded only through its Load
    EXPECT_EQ(loaded, 1);
    // The tab was loaded by the Reset above, so this must do nothing.
    tab.Load();
    EXPECT_EQ(tab.loads, 1);
    tab.Reset();
    EXPECT_EQ(tab.loads, 2);
    // The first Reset raised Loaded once. On a loaded tab it is raised twice, by the Load inside
    // and by Reset itself, which makes three.
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(tab.NumSections(), 1u);

    // Items below an item follow it.
    auto parent = MakeItem("parent");
    auto child = std::make_shared<SearchTab>("C", false);
    child->AddSection()->AddItem(MakeItem("child"));
    parent->AddChildren(child, &tab);
    EXPECT_EQ(child->Parent, &tab);
    SearchSection section;
    section.AddItem(parent);
    // Items goes down into the child tab, and a child comes directly after its parent.
    EXPECT_EQ(Names(section.Items()), (std::vector<std::string>{"parent", "child"}));
}

TEST_F(SearchModelTest, ProxyAnswersOnceEverySourceHasAnswered) {
    auto a = std::make_shared<FakeSource>();
    auto b = std::make_shared<FakeSource>();
    ProxySearchSource proxy({a, b});
    std::vector<std::vector<std::string>> answers;
    proxy.Found.Add([&](IExternalSearchSource* from, const SearchItemList& items) {
        // Listeners must be given the proxy as the sender and not the inner source that answered
        // last.
        EXPECT_EQ(from, &proxy);
        answers.push_back(Names(items));
    });
    proxy.StartSearching(u"m 31");
    EXPECT_TRUE(proxy.IsSearching());
    EXPECT_EQ(proxy.SearchWords(), std::vector<std::u16string>{u"m31"});
    EXPECT_EQ(a->starts + b->starts, 2);
    b->Answer({MakeItem("from b")});
    EXPECT_TRUE(answers.empty());
    a->Answer({MakeItem("from a")});
    ASSERT_EQ(answers.size(), 1u);
    // The items are joined in the order the answers arrived, not in the order the sources were
    // given.
    EXPECT_EQ(answers[0], (std::vector<std::string>{"from b", "from a"}));
    EXPECT_FALSE(proxy.IsSearching());
    // The next pass starts from nothing answered.
    a->Answer({MakeItem("again")});
    EXPECT_EQ(answers.size(), 1u);
    proxy.StopSearching();
    EXPECT_EQ(a->stops + b->stops, 2);
    // The a source had already answered in this pass, so this would complete it had the search not
    // been stopped.
    b->Answer({});
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(proxy.IsSearchEnded());
    // Both sources must have ended before the proxy counts as ended.
    a->ended = b->ended = true;
    EXPECT_TRUE(proxy.IsSearchEnded());
    // With no sources there is nothing left to wait for, so the search counts as ended from the
    // start.
    EXPECT_TRUE(ProxySearchSource({}).IsSearchEnded());
}
