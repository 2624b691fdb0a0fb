/*
 * Checks which news the spotlight aggregator hands to the system's search index, in what order and
 * with what texts. A fake feed supplies the news, a fake index keeps every batch it is offered,
 * and an object source that answers with nothing keeps sky objects out of the way. The tests
 * either ask for the news directly or raise the feed's events and read the batches. Collecting has
 * a memory, since evergreen news goes out once until a forced reindex, so the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Spotlight/NoctiloSpotlightAggregator.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Spotlight/ISpotlightIndex.h"
#include "sky/Spotlight/ISpotlightObjectSource.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"

namespace {

using namespace Morvane;
using Noctilo::NoctiloSpotlightAggregator;
using Noctilo::News::NewsFeedItem;

class Feed : public Noctilo::News::INewsFeedProvider {
public:
    std::optional<std::vector<NewsFeedItem>> items;
    bool updating = false;
    // Null means the feed has no list at all, which is not the same as an empty list. The pointer
    // leads into items, so it must not be kept once a test replaces them.
    const std::vector<NewsFeedItem>* NewsFeedItems() const override { return items ? &*items : nullptr; }
    bool IsUpdating() const override { return updating; }
};

class Index : public Sky::ISpotlightIndex {
public:
    std::vector<std::vector<Spotlight::Item>> fed;
    bool IsIndexingAvailable() override { return false; }
    void DeleteAllItems(Completion c) override { c(false); }
    void DeleteItems(const std::vector<std::string>&, Completion c) override { c(false); }
    // The batch is kept before the completion reports failure, so a test can count what was
    // offered although nothing gets indexed.
    void IndexItems(const std::vector<Spotlight::Item>& items, Completion c) override {
        fed.push_back(items);
        c(false);
    }
};

class NoObjects : public Sky::ISpotlightObjectSource {
public:
    std::vector<std::shared_ptr<Sky::SolarObject>> Planets() override { return {}; }
    std::vector<std::shared_ptr<Sky::Constellation>> Constellations() override { return {}; }
    std::shared_ptr<Sky::SkyObject> Satellite(std::int32_t) override { return nullptr; }
};

// Cuts off the first 13 characters without comparing them: "NewsExternal/n4" becomes "n4". A
// shorter identifier would make substr throw.
std::vector<std::string> Ids(const std::vector<Spotlight::Item>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.Identifier.substr(std::string("NewsExternal/").size()));
    return out;
}

class NewsFeedTest : public testing::Test {
protected:
    NewsFeedTest() : tables_(R"("name_Mars" = "Mars";)") {
        Localization::activeLanguage("en");
        feed_.items.emplace();
        // 25 news in the feed's order, not by date; n0, n1 and n2 are evergreen and old.
        for (int i = 0; i < 25; ++i) {
            NewsFeedItem n;
            n.id = "n" + std::to_string(i);
            n.title = "T" + std::to_string(i);
            // 7 and 25 share no factor, so no two dates are equal and the order has no ties: n3
            // gets 2460021, n4 gets 2460003 and n7 gets 2460024.
            n.date = i < 3 ? 100 + i : 2460000 + (i * 7) % 25;
            n.IsEvergreen = i < 3;
            feed_.items->push_back(n);
        }
    }
    std::vector<std::string> Newest20() {
        std::vector<std::pair<double, int>> order;
        for (int i = 0; i < 25; ++i) order.emplace_back((*feed_.items)[i].date, i);
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        // The list is sorted oldest first, so skipping five leaves the newest twenty, still oldest
        // first. Dropped are n0, n1, n2, n18 and n11; the result starts with n4 and ends with n7.
        for (size_t k = 5; k < 25; ++k) out.push_back("n" + std::to_string(order[k].second));
        return out;
    }

    TestSupport::SettingsHome home_;
    InfoTestSupport::Tables tables_;
    InfoTestSupport::Records records_;
    Sky::SkyObjectsInfoProvider service_{records_.provider()};
    NoObjects objects_;
    Index index_;
    Feed feed_;
    // Declared last because it is built from the members above, and so it is also destroyed before
    // them.
    NoctiloSpotlightAggregator aggregator_{service_, objects_, index_, &feed_};
};

TEST_F(NewsFeedTest, EvergreenNewsOnceThenTheTwentyNewest) {
    std::vector<std::string> first{"n0", "n1", "n2"};
    for (auto& id : Newest20()) first.push_back(id);
    EXPECT_EQ(Ids(aggregator_.CollectNews()), first);
    EXPECT_EQ(Ids(aggregator_.CollectNews()), Newest20());
    // A forced reindex brings them back, even with no index on this system.
    aggregator_.Reindex(true);
    EXPECT_EQ(aggregator_.CollectNews().size(), 23u);
}

TEST_F(NewsFeedTest, FeedChangesFeedTheNewsAgain) {
    // With the evergreen news marked as done, a batch holds just the twenty newest.
    aggregator_.IsEvergreenNewsCompleted(true);
    feed_.NewsFeedItemsUpdated.Raise(true, false, false, {});
    feed_.updating = true;
    feed_.NewsFeedLoadStateChanged.Raise();
    EXPECT_TRUE(index_.fed.empty());
    // Only the second flag differs from the first raise, which fed nothing. This raise and the end
    // of the update below account for one batch each.
    feed_.NewsFeedItemsUpdated.Raise(true, true, false, {});
    feed_.updating = false;
    feed_.NewsFeedLoadStateChanged.Raise();
    ASSERT_EQ(index_.fed.size(), 2u);
    EXPECT_EQ(index_.fed[0].size(), 20u);
}

TEST_F(NewsFeedTest, NoListNoNews) {
    feed_.items.reset();
    EXPECT_TRUE(aggregator_.CollectNews().empty());
}

TEST_F(NewsFeedTest, NamesKeywordsAndThumbnails) {
    NewsFeedItem n;
    n.id = "x";
    n.title = "Titel";
    n.enTitle = "Title";
    n.metaTitle = "a|b||d";
    n.image = Noctilo::News::ImageContent{
        "https://cdn.example/x/", {{{"tall", 100, 300}, {"wide", 160, 90}, {"ok", 200, 150}, {"big", 400, 300}}}};
    feed_.items = std::vector<NewsFeedItem>{n};
    aggregator_.IsEvergreenNewsCompleted(true);
    auto items = aggregator_.CollectNews();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name.Name, "Titel") << "English is active: one text";
    EXPECT_TRUE(items[0].name.Names.empty());
    ASSERT_EQ(items[0].keywords.size(), 4u);
    // The empty part between the two bars stays as a keyword of its own, so "d" keeps its place as
    // the fourth.
    EXPECT_EQ(items[0].keywords[2].Name, "");
    EXPECT_EQ(items[0].keywords[3].Name, "d");
    // "tall" is too narrow and "wide" too low. Both "ok" and "big" are large enough, and the
    // earlier, smaller one is taken, its name appended to the source address.
    EXPECT_EQ(items[0].thumbnailPath, "https://cdn.example/x/ok");

    Localization::activeLanguage("de");
    auto german = NoctiloSpotlightAggregator::Bilingual("Titel", "Title");
    EXPECT_EQ(german.Names, (std::map<std::string, std::string>{{"de", "Titel"}, {"en", "Title"}}));
    // Without an English text there is nothing to pair, so the single name is used even while
    // German is active.
    EXPECT_EQ(NoctiloSpotlightAggregator::Bilingual("Titel", "").Name, "Titel");
    Localization::activeLanguage("en");

    n.image->Thumbnails = std::vector<Noctilo::News::MediaFile>{{"small", 119, 500}};
    EXPECT_FALSE(NoctiloSpotlightAggregator::ThumbnailUrl(n));
    // A picture of fitting size still gives no address when the source it would be appended to is
    // empty.
    n.image->SourceUrl.clear();
    n.image->Thumbnails = std::vector<Noctilo::News::MediaFile>{{"ok", 200, 150}};
    EXPECT_FALSE(NoctiloSpotlightAggregator::ThumbnailUrl(n));
}

} // namespace
