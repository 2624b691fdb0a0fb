/*
 * Follows typed text from its parsing into a star catalogue query to the rows it adds. ParseQuery
 * is tested alone; the other tests share a fixture that types a text, taps the find-more row and
 * runs frames until the proxy source is idle. They then read the results, the star source's paging
 * state and the row in the second section, which is either find-more or no-more. The text must be
 * set before the tap, because a new text starts the paging over.
 */
#include "app/Interface/SearchView/ProxySearchSource.h"
#include "app/Interface/SearchView/SatellitesSearchSource.h"
#include "app/Interface/SearchView/StarsSearchSource.h"
#include "common/Interface/Search/SearchResultsTab.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/app/Interface/SearchView/SkySearchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace SkySearchSupport;
using Morvane::Noctilo::StarsSearchSource;

TEST(StarsQuery, PrefixesPickTheColumnAndOnlyWholeNumbersAreAsked) {
    struct Case {
        const char* text;
        std::vector<std::string> columns; // empty: no query
        const char* number;
    };
    // Vectors compare in order, so a number without a prefix must name the columns in just this
    // order.
    const std::vector<std::string> all = {"HR", "HD", "HIP"};
    // Prefixes match in either case, with or without a space, and outer spaces are ignored. A bad
    // number is refused whole: "hd 4891x" is not cut to 4891, and 99999999999, which is beyond 32
    // bits, gives no query.
    for (const Case& c :
         {Case{"HIP 32349", {"HIP"}, "32349"}, Case{"hip32349", {"HIP"}, "32349"}, Case{"32349", all, "32349"},
          Case{"hd 48915", {"HD"}, "48915"}, Case{"HD48915", {"HD"}, "48915"}, Case{"Hd 48915", {"HD"}, "48915"},
          Case{"hr 2491", {"HR"}, "2491"}, Case{" 77 ", all, "77"}, Case{"HR", {}, ""}, Case{"Sirius", {}, ""},
          Case{"hd 4891x", {}, ""}, Case{"99999999999", {}, ""}, Case{"hd 1; drop table", {}, ""}}) {
        const auto query = StarsSearchSource::ParseQuery(U(c.text));
        if (c.columns.empty()) {
            EXPECT_FALSE(query) << c.text;
            // There is no query to read in this case, so the checks below must be passed over.
            continue;
        }
        ASSERT_TRUE(query) << c.text;
        EXPECT_EQ(query->columns, c.columns) << c.text;
        EXPECT_EQ(query->number, c.number) << c.text;
    }
}

class SkySources : public SkySearch {
protected:
    // Both casts here are unchecked: they rely on the external source being the proxy and on the
    // star source standing at index 1 in it.
    Morvane::Noctilo::ProxySearchSource& Proxy() {
        return static_cast<Morvane::Noctilo::ProxySearchSource&>(*provider->SearchResults()->ExternalSearchSource());
    }
    StarsSearchSource& Stars() { return static_cast<StarsSearchSource&>(*Proxy().Source(1)); }
    // Types the text, taps find-more and waits for the pass.
    void FindMore(const std::string& text) {
        // Runs at most five frames, so a pass that hangs fails the expectation instead of blocking
        // the test.
        auto& results = *provider->SearchResults();
        results.SearchText(U(text));
        provider->SelectItem(results.FindMoreItem);
        for (int k = 0; k < 5 && Proxy().IsSearching(); ++k) Frames(1);
        EXPECT_FALSE(Proxy().IsSearching()) << text;
    }
    // Counts by title, so the same star added as two separate items would count as 2.
    int Count(const SearchItemList& items, const std::u16string& title) {
        return static_cast<int>(
            std::count_if(items.begin(), items.end(), [&](const auto& i) { return i->displayName() == title; }));
    }
};

// HD 48915 is the catalogue number of Sirius, which the search can also reach without the
// catalogue, so the two ways must end in one row.
TEST_F(SkySources, FindMoreForACatalogueNumberAddsNoSecondSirius) {
    FindMore("hd 48915");
    const auto& results = *provider->SearchResults();
    EXPECT_EQ(Count(results.Results(), u"Sirius"), 1);
    ASSERT_FALSE(Stars().AskedQueries.empty());
    EXPECT_EQ(Stars().AskedQueries.back().columns, std::vector<std::string>{"HD"});
    // Ended: fewer than ten stars came.
    EXPECT_TRUE(Stars().IsSearchEnded());
    EXPECT_EQ(results.Item(1)->Item(0), results.NoMoreItem);
}

TEST_F(SkySources, TextsThatAreNoNumbersAskTheCatalogueNothing) {
    for (const char* text : {"HR", "Sirius"}) {
        // Both texts use one provider, so an empty list after the second also covers the first.
        // "HR" is a prefix without a number, "Sirius" has no number at all.
        FindMore(text);
        EXPECT_TRUE(Stars().AskedQueries.empty()) << text;
        EXPECT_TRUE(Stars().IsSearchEnded()) << text;
    }
}

TEST_F(SkySources, PagesOfTenThenNoMoreAndANewTextStartsOver) {
    FindMore("hip 3234");
    // The number matches more than ten stars, so the first page is full, the skip moves from 0 to
    // 10 and the search stays open.
    EXPECT_EQ(Stars().CurrentSkip(), 10);
    EXPECT_FALSE(Stars().IsSearchEnded());
    const auto& results = *provider->SearchResults();
    EXPECT_EQ(results.Item(1)->Item(0), results.FindMoreItem);
    const size_t first = results.Results().size();
    // Two taps in one frame run one page, not two.
    provider->SelectItem(results.FindMoreItem);
    // The first tap is still being searched when this one comes. Had both run, the skip would be
    // 30, not 20.
    provider->SelectItem(results.FindMoreItem);
    for (int k = 0; k < 5 && Proxy().IsSearching(); ++k) Frames(1);
    EXPECT_EQ(Stars().CurrentSkip(), 20);
    EXPECT_GT(results.Results().size(), first);
    // The number of taps is bounded too, so a source that never ends fails the next check rather
    // than looping forever.
    for (int k = 0; k < 20 && !Stars().IsSearchEnded(); ++k) {
        provider->SelectItem(results.FindMoreItem);
        for (int f = 0; f < 5 && Proxy().IsSearching(); ++f) Frames(1);
    }
    EXPECT_TRUE(Stars().IsSearchEnded());
    EXPECT_EQ(results.Item(1)->Item(0), results.NoMoreItem);
    // A new text forgets the paging of both sources.
    provider->SearchResults()->SearchText(U("hip 1"));
    // Only the text was set and nothing was tapped, so no page has run and the skip is back at 0.
    EXPECT_EQ(Stars().CurrentSkip(), 0);
    EXPECT_FALSE(Stars().IsSearchEnded());
}

TEST_F(SkySources, AStarOutsideTheLiveSetComesByItsNumberAndIsThenFoundByTyping) {
    auto* catalogue = Morvane::ServiceInitializer::Instance<Morvane::Sky::SkyObjectsDataProvider>();
    ASSERT_NE(catalogue, nullptr);
    std::set<std::int32_t> live;
    // Live ids are collected first, so that the loop below can pick a star the sky does not hold
    // yet.
    for (const auto& star : objects->SkyObjects(Morvane::Sky::SkyObjectType::Star)) live.insert(star->id());
    std::shared_ptr<Morvane::Sky::Data::Star> outside;
    // The record also needs a HIP number, because the typed text is built from it.
    for (const auto& record : catalogue->GetStars(std::vector<std::string>{"HIP"}, "1", 50000, 0))
        if (!live.count(record->Id) && !record->Hip.empty()) {
            outside = record;
            break;
        }
    ASSERT_TRUE(outside) << "every star tried is live";
    const std::string text = "HIP " + outside->Hip;
    // This must come before FindMore, which brings the star in; afterwards the check could not
    // show that it was absent.
    const auto before = Typed(text);
    EXPECT_TRUE(std::none_of(before.begin(), before.end(), [&](const auto& item) {
        return ObjectOf(item) && ObjectOf(item)->id() == outside->Id;
    })) << "found before it was fetched";
    FindMore(text);
    const auto& results = *provider->SearchResults();
    ASSERT_TRUE(std::any_of(results.Results().begin(), results.Results().end(),
                            [&](const auto& item) { return ObjectOf(item) && ObjectOf(item)->id() == outside->Id; }));
    // Types the same text again without a tap: the star fetched above must now come first from
    // typing alone.
    const auto typed = Typed(text);
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(ObjectOf(typed.front())->id(), outside->Id);
}

} // namespace
