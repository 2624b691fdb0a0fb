/*
 * Checks how a search query becomes a reference date and how news items are ordered against that
 * date. The date tests call static functions with the clock and the time-zone conversion passed
 * in, so they need no fixture. The provider tests feed a NewsFeedSearchProvider from a fake source
 * with six fixed items, replace its hooks where a test needs its own reference date or sky object
 * names, and read results back as news ids. Tests that look at MainTab call Init first.
 */
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchProvider.h"

#include <gtest/gtest.h>

#include "common/Interface/NewsFeedView/Search/NewsFeedSearchDates.h"
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchTab.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "tests/common/LogCapture.h"

namespace Morvane::Interface::NewsFeed {
namespace {

using Service::NewsFeed::NewsFeedDate;
using Service::NewsFeed::NewsFeedItemPtr;

// Hands out whatever its item list holds at the moment. Changing the list announces nothing: a
// test that wants the provider to notice must raise NewsFeedItemsUpdated itself.
class FakeNews : public Service::NewsFeed::INewsFeedProvider {
public:
    void
    RequestNewsServerSkyObjects(Service::NewsFeed::INewsFeedDataProvider::RequestNewsServerSkyObjectsHandler) override {
    }
    std::optional<std::vector<NewsFeedItemPtr>> NewsFeedItems() override { return items; }
    NewsFeedItemPtr NewsFeedItem(const std::string&) override { return nullptr; }
    bool IsUpdating() const override { return false; }
    int NewItemCount() const override { return 0; }
    bool IsAnyUnread() const override { return false; }
    bool IsItemRead(const std::string&) const override { return true; }
    void MarkAsRead(const std::string&) override {}
    void MarkAllAsRead() override {}
    std::optional<std::vector<Service::NewsFeed::NewsFeedAction>>
    GetNewsFeedActions(Service::NewsFeed::NewsFeedItem&) override {
        return std::nullopt;
    }
    std::optional<std::vector<NewsFeedItemPtr>> items;
};

// The date must be one that NewsFeedDate::Parse accepts, because its result is dereferenced
// unchecked. Both a bare day and a full UTC timestamp are used with Parse here.
NewsFeedItemPtr News(const std::string& id, const std::string& title, const std::string& date, bool evergreen = false) {
    auto item = std::make_shared<Service::NewsFeed::NewsFeedItem>(id);
    item->Title = title;
    item->Date = *NewsFeedDate::Parse(date);
    item->SetIsEvergreen(evergreen);
    return item;
}

// Keeps the order of the list. The cast is to a reference, so an item of another class throws
// std::bad_cast instead of being skipped.
std::vector<std::string> Ids(const SearchItemList& list) {
    std::vector<std::string> ids;
    for (const auto& item : list) ids.push_back(dynamic_cast<NewsFeedSearchItem&>(*item).NewsId());
    return ids;
}

TEST(NewsFeedSearchDates, DatePrefixesAndTheReferenceDate) {
    struct Case {
        const char16_t* word;
        std::optional<QueryDate> date;
    };
    const Case cases[] = {
        {u"2019-05-12", QueryDate{2019, 5, 12}},
        {u"2019 05 12", QueryDate{2019, 5, 12}},
        {u"2019/05", QueryDate{2019, 5, 1}},
        {u"2019", QueryDate{2019, 1, 1}},
        {u"2019/13", std::nullopt},
        {u"2019-02-30", std::nullopt},
        {u"2020-02-29", QueryDate{2020, 2, 29}},
        {u"20190512", std::nullopt},
        {u"0000", std::nullopt},
        {u"201", std::nullopt},
        {u"mars", std::nullopt},
    };
    // A missing month or day becomes 1, so "2019/05" is 1 May. The day is checked against the
    // calendar: 29 February passes in 2020, 30 February is refused. Eight digits without
    // separators are refused as well.
    for (const auto& c : cases) EXPECT_EQ(NewsFeedSearchDates::CustomParseDatePrefix(c.word), c.date);

    const DateTime now2024 = *NewsFeedDate::Parse("2024-03-10T12:00:00Z");
    std::vector<QueryDate> asked;
    // Stands in for the conversion from a local day to UTC and records what it was asked. Just the
    // year of its answer follows the argument; month, day and hour are fixed to suit a query for
    // 12 May.
    const auto midnight = [&asked](const QueryDate& d) {
        asked.push_back(d);
        return *NewsFeedDate::Parse(std::to_string(d.Year) + "-05-11T22:00:00Z"); // a zone two hours east
    };
    // The refused prefixes give way to the next word.
    EXPECT_EQ(NewsFeedSearchDates::Reference({u"2019/13", u"2019-02-30", u"2019-05-12"}, now2024, midnight),
              *NewsFeedDate::Parse("2019-05-11T22:00:00Z"));
    // The two refused words never reached the conversion, and the accepted one reached it once.
    EXPECT_EQ(asked, (std::vector<QueryDate>{{2019, 5, 12}}));
    // A date later than the clock gives the clock itself: "2025" lies after 10 March 2024. A query
    // with no date in it gives the same answer.
    EXPECT_EQ(NewsFeedSearchDates::Reference({u"2025"}, now2024, midnight), now2024);
    EXPECT_EQ(NewsFeedSearchDates::Reference({u"mars"}, now2024, midnight), now2024);
    // Without a prefix the year is found among a word's parts.
    EXPECT_EQ(NewsFeedSearchDates::TryFindYear({u"mars", u"12 2018 7"}), (QueryDate{2018, 7, 1}));
}

class NewsFeedSearchTest : public ::testing::Test {
protected:
    // Ages are chosen around a reference of 11 May 2019: a and b are about 10 and 21 days old, c
    // and e about 71 and 99. Item d is older still but evergreen, and v does not match "mars".
    void SetUp() override {
        news_.items = std::vector<NewsFeedItemPtr>{
            News("a", "Mars at opposition", "2019-05-01"), News("b", "Mars and the Moon", "2019-04-20"),
            News("c", "Mars rover news", "2019-03-01"),    News("d", "Mars for beginners", "2018-01-01", true),
            News("e", "Mars dust storm", "2019-02-01"),    News("v", "Venus at its brightest", "2019-05-02")};
        provider_ = std::make_unique<NewsFeedSearchProvider>(news_);
    }
    FakeNews news_;
    // Declared after news_, so it is destroyed first, while the source it was built on still
    // exists.
    std::unique_ptr<NewsFeedSearchProvider> provider_;
};

TEST_F(NewsFeedSearchTest, OlderNewsMoveToTheEndInReverseRankedOrderExceptEvergreens) {
    provider_->Init();
    ASSERT_EQ(provider_->MainTab->Items().size(), 6u);
    SearchItemList result;
    FoundedTextMap found;
    // Without a reference nothing is recent: every ordinary item moves, so the order reverses behind "d".
    provider_->FilterItems(u"mars", result, found);
    ASSERT_EQ(result.size(), 5u);
    std::vector<std::string> reversed = Ids(result);
    EXPECT_EQ(reversed.front(), "d");
    // Undoes the reversal and stops before "d" at the front. If the result were d, e, c, b, a,
    // this would give a, b, c, e.
    std::vector<std::string> ranked(reversed.rbegin(), reversed.rend() - 1); // ranked order of a, b, c, e

    const DateTime reference = *NewsFeedDate::Parse("2019-05-11T22:00:00Z");
    provider_->NewsFeedNowJd = [&](const SearchItemList&, const std::vector<std::u16string>& words) {
        EXPECT_EQ(words, (std::vector<std::u16string>{u"mars"}));
        return std::optional<DateTime>(reference);
    };
    // The result list goes in still holding the first answer, so the checks below also need the
    // call to replace its contents and not append.
    provider_->FilterItems(u"mars", result, found);
    std::vector<std::string> expectedKept, expectedMoved;
    for (const auto& id : ranked) {
        // Inserting at the front reverses the moved items, as the provider is expected to do: c
        // before e in the ranking becomes e before c at the end.
        if (id == "c" || id == "e") expectedMoved.insert(expectedMoved.begin(), id);
        else expectedKept.push_back(id);
    }
    std::vector<std::string> got = Ids(result);
    std::vector<std::string> kept(got.begin(), got.end() - 2), moved(got.end() - 2, got.end());
    EXPECT_EQ(moved, expectedMoved);
    // The rank of "d" among the kept items is left open. It must occur once, and is then removed
    // so that the others can be compared in order.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "d"), 1);
    kept.erase(std::remove(kept.begin(), kept.end(), "d"), kept.end());
    EXPECT_EQ(kept, expectedKept);
}

TEST_F(NewsFeedSearchTest, SkyObjectNamesTopicsAndMetaTitlesGetTheirPriorities) {
    auto item = News("m", "Opposition", "2024-01-01");
    item->MetaTitle = "planet";
    item->Topics = std::vector<Service::NewsFeed::NewsFeedTopic>{{"t", "Astronomy", ""}};
    provider_->NewsSkyObjectsSearchStrings = [](Service::NewsFeed::NewsFeedItem&) {
        return NewsSkyObjectsSearchStrings{std::vector<std::string>{"Marte"}, std::vector<std::string>{"Mars"},
                                           std::nullopt};
    };
    auto search = provider_->GetOrCreateItem(item);
    ASSERT_TRUE(search);
    // A second request for the same news item returns the same search item, not a new one.
    EXPECT_EQ(provider_->GetOrCreateItem(item), search);
    std::map<std::u16string, int> priorities;
    // Texts are keyed in lower case. A text that was never added reads as priority 0 through
    // operator[], so a missing one fails its check below.
    for (const auto& text : search->searchTexts()) priorities[text->text] = text->priority;
    EXPECT_EQ(priorities[u"marte"], 12);
    EXPECT_EQ(priorities[u"mars"], 9);
    EXPECT_EQ(priorities[u"opposition"], 8);
    EXPECT_EQ(priorities[u"planet"], 11);
    EXPECT_EQ(priorities[u"astronomy"], 15);
    EXPECT_EQ(search->Priority(), 1);
    TestSupport::LogCapture log;
    EXPECT_FALSE(provider_->GetOrCreateItem(nullptr));
    EXPECT_EQ(log.CountStartingWith("NewsFeedSearchProvider.GetOrCreateItem: newsFeedItem is null"), 1u);
}

TEST_F(NewsFeedSearchTest, TheMainTabReloadsAfterAnUpdateThatStoredChanges) {
    provider_->Init();
    int loads = 0;
    provider_->MainTab->Loaded.Add([&loads] { ++loads; });
    news_.items->push_back(News("z", "Comet", "2019-06-01"));
    // The source already has seven items, but with the second flag false the tab must stay at six.
    // The next call sets that flag, and the tab reloads.
    news_.NewsFeedItemsUpdated.Raise(true, false, false, {});
    EXPECT_EQ(provider_->MainTab->Items().size(), 6u);
    news_.NewsFeedItemsUpdated.Raise(true, true, false, {});
    EXPECT_EQ(provider_->MainTab->Items().size(), 7u);
    EXPECT_GE(loads, 1);
}

} // namespace
} // namespace Morvane::Interface::NewsFeed
