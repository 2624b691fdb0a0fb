/*
 * Checks what NewsProvider builds on top of the downloaded data: the list of unread ids with its
 * file, the actions offered under a news item, and the topic index that NewsFeedTopicProvider
 * keeps from it. A fake data source takes the place of the downloader, and tests call its Report()
 * to play the end of a download. The provider under test is made on demand by Make(), because the
 * unread file has to be written before it when a test starts from stored ids. The app catalogue
 * and the installed packages are set through Catalogue().
 */
#include "common/Services/NewsFeed/NewsProvider.h"

#include "common/Services/NewsFeed/NewsFeedTopicProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Services/Apps/AppIds.h"
#include "common/Utils/Paths.h"
#include "platform/Android/StandInSettings.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"
#include "tests/common/TempDir.h"

namespace Morvane::Service::NewsFeed {
namespace {

namespace fs = std::filesystem;

// Holds whatever list a test gives it and raises the update event by hand, so no download or
// database is involved.
class FakeData : public INewsFeedDataProvider {
public:
    void RequestNewsServerSkyObjects(RequestNewsServerSkyObjectsHandler) override {}
    bool IsUpdating() const override { return false; }
    void Update() override { ++updates; }
    std::optional<std::vector<NewsFeedItemPtr>> GetNewsFeedItems() override { return items; }
    NewsFeedItemPtr GetNewsFeedItem(const std::string& id) override {
        // Lookup by id finds nothing until a test switches it on, even when the list is filled.
        if (!byId || !items) return nullptr;
        for (const auto& item : *items)
            if (item->ID == id) return item;
        return nullptr;
    }
    void Report(bool saved, bool modified, bool first, const ChangedNews& changes) {
        NewsFeedDataUpdated.Raise(saved, modified, first, changes);
    }
    // Counts the refreshes asked for, which shows that the provider starts one when it is made.
    int updates = 0;
    bool byId = false;
    std::optional<std::vector<NewsFeedItemPtr>> items;
};

// A file that cannot be opened reads as an empty text, so a test that must tell the two apart asks
// fs::exists.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class NewsProviderTest : public ::testing::Test {
protected:
    NewsProviderTest() {
        Paths::TemporaryCachePath(temp_.Path().string());
        Apps::AppInfo::ResetInstalledForTests();
        Engine::Android::StandInSettings::ResetForTests();
    }
    ~NewsProviderTest() override {
        // The provider goes before the shared state is reset, so it never sees the paths and
        // settings change under it.
        provider_.reset();
        Apps::AppInfo::ResetInstalledForTests();
        Engine::Android::StandInSettings::ResetForTests();
        Paths::ResetForTests();
    }
    // Kept out of the constructor so that a test can prepare files first. The counter subscribes
    // after construction, so a change raised while the provider is being built is not counted.
    void Make() {
        provider_ = std::make_unique<NewsProvider>(data_, nullptr, &apps_);
        provider_->NewItemCountChanged.Subscribe([this] { ++countChanges_; });
    }
    // The catalogue with this app of `baseScheme` and the other apps, installed ones by package.
    void Catalogue(const std::string& baseScheme, const nlohmann::json& others = nlohmann::json::array(),
                   const std::vector<std::string>& installed = {}) {
        // Works on a copy, since this app's own record is added behind the others.
        nlohmann::json records = others;
        records.push_back({{"id", "self"},
                           {"name", "Noctilo"},
                           {"bundleId", "com.morvane.noctilo"},
                           {"platform", "android"},
                           {"scheme", "noctilo"},
                           {"baseScheme", baseScheme}});
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_TRUE(apps_.LoadAppsInfo(records, false));
        apps_.SelfBundleIdentifier = "com.morvane.noctilo";
        Engine::Android::StandInSettings::SetInstalledPackages(installed);
        // Comes after the package list is set, so that no install state found earlier is used with
        // the new list.
        Apps::AppInfo::ResetInstalledForTests();
    }
    // In each pair of flags the first marks a removal and the second a new item.
    static ChangedNews Changes(std::initializer_list<std::pair<const char*, NewsChangesParams>> list) {
        ChangedNews out;
        for (const auto& [id, p] : list) out[id] = p;
        return out;
    }

    TestSupport::SettingsHome home_;
    TestSupport::TempDir temp_;
    FakeData data_;
    Apps::AppIds apps_;
    std::unique_ptr<NewsProvider> provider_;
    int countChanges_ = 0;
};

TEST_F(NewsProviderTest, AFirstDownloadLeavesNothingUnreadAndLaterOnesAddNewItemsAtTheEnd) {
    // The file holds one id per line, in the order of the list.
    TestSupport::TempDir::Write(NewsProvider::UnreadFilePath(), "old\nn1\n");
    Make();
    EXPECT_EQ(data_.updates, 1); // a first refresh when made
    EXPECT_EQ(provider_->UnreadIds(), (std::vector<std::string>{"old", "n1"}));
    // n5 is flagged as new, but on a first download everything counts as read. The ids from the
    // file go as well, and the change is announced once.
    data_.Report(true, true, true, Changes({{"n5", {false, true}}}));
    EXPECT_EQ(provider_->NewItemCount(), 0);
    EXPECT_EQ(countChanges_, 1);
    EXPECT_EQ(ReadFile(NewsProvider::UnreadFilePath()), "");

    provider_->MarkAllAsRead();
    countChanges_ = 0;
    TestSupport::TempDir::Write(NewsProvider::UnreadFilePath(), "x\n");
    // The old provider has to go first. Make() builds the new one before the assignment would drop
    // the old, and for that time both would listen to the same data.
    provider_.reset();
    Make();
    data_.Report(true, true, false,
                 Changes({{"a", {false, true}}, {"b", {false, true}}, {"c", {false, false}}, {"x", {true, false}}}));
    // "x" leaves because it was removed, "a" and "b" are added because they are new, and the
    // edited "c" does not become unread.
    EXPECT_EQ(provider_->UnreadIds(), (std::vector<std::string>{"a", "b"}));
    // One event for the whole report, not one per id.
    EXPECT_EQ(countChanges_, 1);
    EXPECT_TRUE(provider_->IsAnyUnread());
    EXPECT_FALSE(provider_->IsItemRead("a"));
    EXPECT_TRUE(provider_->IsItemRead("c"));
    EXPECT_EQ(ReadFile(NewsProvider::UnreadFilePath()), "a\nb\n");
    // A report that stored nothing leaves the list alone.
    data_.Report(true, false, false, Changes({{"d", {false, true}}}));
    // That report was saved but modified nothing, so "d" is not added although it is flagged as
    // new.
    EXPECT_EQ(provider_->NewItemCount(), 2);
    EXPECT_EQ(countChanges_, 1);
}

TEST_F(NewsProviderTest, MarkingReadRewritesTheFileOnlyWhenAnIdGoesAndWritesItAgainAfterTheSystemClearedIt) {
    TestSupport::TempDir::Write(NewsProvider::UnreadFilePath(), "a\nb\n");
    Make();
    // With the file gone, its return shows exactly when the provider writes.
    fs::remove(NewsProvider::UnreadFilePath());
    // An id that is not in the list neither writes the file nor raises the event.
    provider_->MarkAsRead("zzz");
    EXPECT_FALSE(fs::exists(NewsProvider::UnreadFilePath()));
    EXPECT_EQ(countChanges_, 0);
    provider_->MarkAsRead("a");
    EXPECT_EQ(countChanges_, 1);
    // The whole list is written from memory, so "b" is there although the file was gone.
    EXPECT_EQ(ReadFile(NewsProvider::UnreadFilePath()), "b\n");
}

TEST_F(NewsProviderTest, ButtonsOpenQuizzesInsideTheAppOnlyForTheFamilyThatHasThem) {
    auto item = std::make_shared<NewsFeedItem>("n1");
    // Both buttons have the type Quiz, but only the first has an id. Without an id there is no
    // quiz to open inside the app, so the second keeps its web address.
    item->SetButtons(std::vector<NewsFeedButton>{{"Play", "quiz", "https://q.example/abc", "", "Quiz", "abc"},
                                                 {"Read", "web", "https://q.example/read", "", "Quiz", ""}});
    // Without a catalogue there are no actions at all, even though the item has buttons.
    EXPECT_FALSE(NewsProvider(data_, nullptr, nullptr).GetNewsFeedActions(*item)); // no catalogue
    Catalogue("noctilo2");
    Make();
    auto actions = provider_->GetNewsFeedActions(*item);
    ASSERT_TRUE(actions);
    EXPECT_EQ(*actions, (std::vector<NewsFeedAction>{{"Play", "quiz", "self://quiz/abc"},
                                                     {"Read", "web", "https://q.example/read"}}));
    // The provider holds a pointer to the same catalogue, so it sees the new base scheme without
    // being made again.
    Catalogue("NoctiloPro");
    auto plain = provider_->GetNewsFeedActions(*item);
    ASSERT_TRUE(plain);
    EXPECT_EQ((*plain)[0].Url, "https://q.example/abc");
}

TEST_F(NewsProviderTest, AnUninstalledPromotedAppComesFirstAndTheCountStopsAtTwo) {
    Catalogue("noctilo2",
              nlohmann::json::array({{{"id", "7"},
                                      {"name", "Helio"},
                                      {"bundleId", "com.morvane.helio"},
                                      {"platform", "android"},
                                      {"marketId", "com.morvane.helio"},
                                      {"scheme", "helio"},
                                      {"baseScheme", "helioro2"}},
                                     {{"id", "8"},
                                      {"name", "Moon"},
                                      {"bundleId", "com.morvane.moon"},
                                      {"platform", "android"},
                                      {"marketId", "com.morvane.moon"},
                                      {"scheme", "moon"},
                                      {"baseScheme", "moonx"}}}),
              {"com.morvane.moon"});
    Make();
    auto item = std::make_shared<NewsFeedItem>("n1");
    // The first promoted app is not in the catalogue and is passed over with a log line. The
    // second is known and not installed, so it gives the action.
    item->SetPromoApps(std::vector<NewsFeedPromoApp>{{"missing", "m0"}, {"7", "market://helio"}});
    item->SetButtons(std::vector<NewsFeedButton>{{"One", "a", "https://1", "", "", ""},
                                                 {"Two", "b", "https://2", "", "", ""},
                                                 {"Three", "c", "https://3", "", "", ""}});
    TestSupport::LogCapture log;
    auto actions = provider_->GetNewsFeedActions(*item);
    ASSERT_TRUE(actions);
    // The app action takes one of the two places, which leaves room for "One" but not for "Two"
    // and "Three".
    ASSERT_EQ(actions->size(), 2u);
    EXPECT_EQ((*actions)[0].Url, "market://helio");
    EXPECT_EQ((*actions)[0].IconName, "GooglePlay");
    EXPECT_EQ((*actions)[1].Url, "https://1");
    EXPECT_EQ(log.CountStartingWith("NewsProvider: there is no appInfo for application id missing"), 1u);

    // Family buttons: an installed app's link opens it; an uninstalled one adds nothing beside the app action.
    item->SetButtons(std::nullopt);
    // The link's scheme is matched with the base schemes in the catalogue: moonx belongs to the
    // installed Moon and is kept, helioro2 to Helio, which is not installed. "nothing" has no
    // scheme and gives no action.
    item->SetButtonsNX(std::vector<NewsFeedButton>{{"Moon", "m", "moonx://open", "market://moon", "", ""},
                                                   {"Helio", "h", "helioro2://open", "market://h2", "", ""},
                                                   {"Bad", "x", "nothing", "", "", ""}});
    auto family = provider_->GetNewsFeedActions(*item);
    ASSERT_TRUE(family);
    // The title is taken from the earlier result, so this check does not depend on its wording.
    EXPECT_EQ(*family, (std::vector<NewsFeedAction>{{(*actions)[0].Title, "GooglePlay", "market://helio"},
                                                    {"Moon", "m", "moonx://open"}}));
}

} // namespace
} // namespace Morvane::Service::NewsFeed

namespace Morvane::Service::NewsFeed {
namespace {

// Each topic name serves as both id and title, and the description stays empty.
NewsFeedItemPtr WithTopics(const std::string& id, std::vector<std::string> topics) {
    auto item = std::make_shared<NewsFeedItem>(id);
    std::vector<NewsFeedTopic> list;
    for (auto& t : topics) list.push_back({t, t, ""});
    item->Topics = list;
    return item;
}

TEST_F(NewsProviderTest, TheTopicIndexFollowsRemovalsEditsAndNewNews) {
    Make();
    NewsFeedTopicProvider topics(*provider_);
    // Without a news list the answer is no value. Once there is a list, a topic nobody uses, such
    // as "sun", gives an empty set of ids.
    EXPECT_FALSE(topics.GetNewsForTopic("mars")); // no list yet
    data_.items = std::vector<NewsFeedItemPtr>{WithTopics("a", {"mars"}), WithTopics("b", {"mars", "moon"}),
                                               WithTopics("c", {"moon"})};
    EXPECT_EQ(*topics.GetNewsForTopic("mars"), (NewsFeedTopicProvider::NewsIds{"a", "b"}));
    EXPECT_EQ(*topics.GetNewsForTopic("moon"), (NewsFeedTopicProvider::NewsIds{"b", "c"}));
    EXPECT_TRUE(topics.GetNewsForTopic("sun")->empty());
    std::vector<std::vector<std::string>> reports;
    topics.NewsFeedTopicsUpdated.Subscribe([&](const std::vector<std::string>& t) { reports.push_back(t); });
    // "a" is removed, "b" leaves the moon, "d" joins mars.
    (*data_.items)[1]->Topics = std::vector<NewsFeedTopic>{{"mars", "mars", ""}};
    // "b" was edited above while it was still at index 1, so the removal of "a" has to come after
    // that.
    data_.items->erase(data_.items->begin());
    data_.items->push_back(WithTopics("d", {"mars"}));
    // Lookup by id is switched on before the report, so that the changed ids can be resolved to
    // their items.
    data_.byId = true;
    data_.Report(true, true, false, Changes({{"a", {true, false}}, {"b", {false, false}}, {"d", {false, true}}}));
    ASSERT_EQ(reports.size(), 1u);
    // Mars is touched by the loss of "a" and the arrival of "d", the moon by the loss of "b". Each
    // topic is named once in a single report.
    EXPECT_EQ(reports[0], (std::vector<std::string>{"mars", "moon"}));
    // For mars, "a" and "b" become "b" and "d". For the moon, "b" and "c" become "c" alone.
    EXPECT_EQ(*topics.GetNewsForTopic("mars"), (NewsFeedTopicProvider::NewsIds{"b", "d"}));
    EXPECT_EQ(*topics.GetNewsForTopic("moon"), (NewsFeedTopicProvider::NewsIds{"c"}));
}

} // namespace
} // namespace Morvane::Service::NewsFeed
