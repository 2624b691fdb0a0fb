/*
 * Tests a configuration whose keys hold weighted variants, and the provider that fetches it with a
 * GraphQL query. Start writes a seed file and launches the configuration on a fake provider; a
 * test then puts a new document in that provider and raises its event to imitate a finished fetch.
 * The random source is replaced too, so a test sets draw_ before the first read of a key, because
 * that read makes the draw and stores its index. The configuration is a singleton, so the fixture
 * resets it before and after each test. The last test joins the real provider to a local server
 * process and hand-driven refresh triggers.
 */
#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "../MainLoop.h"
#include "../NetFixture.h"
#include "../TempDir.h"
#include "common/Analytics/AppAnalytics.h"
#include "common/OpenURLManager.h"
#include "common/Service/IUpdateManager.h"
#include "common/Services/Configs/ConfigDataProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Services/RemoteConfig/RemoteConfig.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Http/HttpUrl.h"
#include "platform/Scene/SceneObject.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Json;
using Morvane::PlayerPrefsEx;
using Morvane::Service::RemoteConfig;
using Morvane::Service::Configs::ConfigDataProvider;
using TestSupport::TempDir;

// Stands in for the network: a test sets config, then raises fetched with a tag. Setting config
// alone announces nothing.
class FakeProvider : public Morvane::Service::Configs::IConfigDataProvider {
public:
    std::optional<Json> config;
    std::optional<Json> Data(const std::string& tag) override {
        if (tag == "config") return config;
        return std::nullopt;
    }
    Morvane::Event<std::string>& DataFetchCompleted() override { return fetched; }
    Morvane::Event<std::string> fetched;
};

// Takes the streaming folder and the recorded analytics from the base fixture and adds a fresh
// configuration with a controlled draw.
class RemoteConfigTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        RemoteConfig::ResetForTests();
        // The source is given the top of the range and returns the drawn point. A negative draw_
        // hands that top back, so a test can ask for the last variant without knowing the sum of
        // the weights.
        RemoteConfig::SetRandomSource([this](float max) { return draw_ < 0 ? max : draw_; });
        provider_ = std::make_shared<FakeProvider>();
    }
    void TearDown() override {
        // The installed source captures this fixture, so it has to be taken out before the fixture
        // is destroyed.
        RemoteConfig::SetRandomSource(nullptr);
        RemoteConfig::ResetForTests();
    }
    RemoteConfig* Start(const Json& seed) {
        // The seed has to be on disk before Init, which loads it during the call.
        TempDir::Write(streaming_ / "remote_config.json", seed.dump());
        auto* rc = RemoteConfig::Instance();
        fetches_ = 0;
        // Subscribed before Init, because Init announces the seed before it returns and a later
        // subscriber would miss that first count.
        rc->SubscribeFetchComplete([this] { ++fetches_; });
        rc->Init(provider_);
        return rc;
    }
    // Builds one key in the form the configuration reads. The version matters to the tests because
    // it becomes part of the preference name that holds the drawn index.
    static Json Key(std::vector<Json> variants, std::string version = "1") {
        return {{"version", version}, {"variants", variants}};
    }

    float draw_ = -1; // -1: the top of the range
    // Counts announcements since Start; a forced variant raises it as well as a loaded document.
    int fetches_ = 0;
    std::shared_ptr<FakeProvider> provider_;
};

// The apps tag is handled apart from the others: it becomes a second selection beside app and
// brings the filter variable into the query header. Without it the header declares no variable.
TEST(ConfigDocument, SelectionFollowsTheTags) {
    EXPECT_EQ(ConfigDataProvider::BuildDocument({"config", "rateConfig"}),
              "query app  { app { id config rateConfig  }  }");
    auto five =
        ConfigDataProvider::BuildDocument({"config", "rateConfig", "timeOfferConfig", "timeOfferLayouts", "apps"});
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the document begins with this text.
    EXPECT_EQ(five.rfind("query app ($filter: AppFilterInput!) { app { id config rateConfig timeOfferConfig "
                         "timeOfferLayouts  } apps(filter: $filter) {\nid\ntitle\n",
                         0),
              0u)
        << five;
    EXPECT_NE(five.find("marketUrl(schema: native)\nplatform\nscheme\nbaseScheme\n} }"), std::string::npos);
    // With fewer tags the apps block must still follow the closed app selection.
    auto three = ConfigDataProvider::BuildDocument({"config", "rateConfig", "apps"});
    EXPECT_EQ(three.rfind("query app ($filter: AppFilterInput!) { app { id config rateConfig  } apps(", 0), 0u);
}

TEST_F(RemoteConfigTest, SeedIsCopiedLoadedAndAnnouncedOnce) {
    auto* rc = Start({{"ads_delay", Key({{{"variant_value", 5}}})}});
    EXPECT_EQ(fetches_, 1);
    EXPECT_TRUE(rc->IsLoaded());
    EXPECT_TRUE(std::filesystem::exists(RemoteConfig::WorkingCopyPath()));
    EXPECT_EQ(rc->GetInt("ads_delay"), 5);

    // The new document is in place before the rateConfig event, so the unchanged count shows that
    // the tag is checked, not merely that there was nothing new to read.
    provider_->config = Json{{"ads_delay", Key({{{"variant_value", 9}}}, "2")}};
    provider_->fetched.Raise("rateConfig"); // other tags change nothing
    EXPECT_EQ(fetches_, 1);
    provider_->fetched.Raise("config");
    EXPECT_EQ(fetches_, 2);
    EXPECT_EQ(rc->GetInt("ads_delay"), 9);
    // A fetched document replaces the working copy on disk as well as the values in memory.
    EXPECT_EQ(Json::parse(TempDir::Read(RemoteConfig::WorkingCopyPath())), *provider_->config);
}

// Each row gives the drawn point and the expected index. Three variants without weights share the
// range in thirds, so 0.5 falls between 1/3 and 2/3 and gives index 1. The text weight "3" counts
// as a number: with 3 and 1, the point 3.5 lies past the first and gives index 1. An unreadable
// weight is not taken as zero, or 0.4 would have gone to the second variant.
TEST_F(RemoteConfigTest, WeightedDrawTable) {
    struct Case {
        const char* name;
        std::vector<Json> variants;
        float r;
        int index;
    } cases[] = {
        {"zero weight skipped",
         {{{"variant_value", 0}, {"variant_weight", 0}}, {{"variant_value", 1}, {"variant_weight", 1}}},
         0.0f,
         1},
        {"negative skipped",
         {{{"variant_value", 0}, {"variant_weight", -2}}, {{"variant_value", 1}, {"variant_weight", 1}}},
         0.0f,
         1},
        {"thirds", {{{"variant_value", 0}}, {{"variant_value", 1}}, {{"variant_value", 2}}}, 0.5f, 1},
        {"thirds top", {{{"variant_value", 0}}, {{"variant_value", 1}}, {{"variant_value", 2}}}, 1.0f, 2},
        {"weight as text",
         {{{"variant_value", 0}, {"variant_weight", "3"}}, {{"variant_value", 1}, {"variant_weight", 1}}},
         3.5f,
         1},
        {"bad weight",
         {{{"variant_value", 0}, {"variant_weight", "x"}}, {{"variant_value", 1}, {"variant_weight", 0.5}}},
         0.4f,
         0},
    };
    Json doc = Json::object();
    int i = 0;
    // Each row becomes a key of its own, k0, k1 and so on, so one document serves the whole table
    // and no stored draw affects another row.
    for (auto& c : cases) doc["k" + std::to_string(i++)] = Key(c.variants);
    auto* rc = Start(doc);
    i = 0;
    for (auto& c : cases) {
        // Set after Start and just before the read, since a key is drawn when it is first read.
        draw_ = c.r;
        std::string key = "k" + std::to_string(i++);
        EXPECT_EQ(rc->GetInt(key), c.index) << c.name;
        // The stored value is the index of the variant, not its value, under a name made of the
        // key and its version.
        EXPECT_EQ(PlayerPrefsEx::GetInt("config-" + key + "-1", -1), c.index) << c.name;
    }
    auto events = analytics_->Named("RemoteConfig");
    // One event per key, as each key was drawn once.
    ASSERT_EQ(events.size(), std::size(cases));
    EXPECT_EQ(events[0].Get("Id"), "k0");
    EXPECT_EQ(events[0].Get("Status"), "1");
}

// A draw belongs to a key and a version together. The stored index wins over a new draw until the
// version changes.
TEST_F(RemoteConfigTest, DrawSticksAcrossRunsUntilTheVersionChanges) {
    Json doc = {{"arm", Key({{{"variant_value", "a"}}, {{"variant_value", "b"}}})}};
    auto* rc = Start(doc);
    draw_ = -1; // the top: the last variant
    EXPECT_EQ(rc->GetString("arm"), "b");
    // A fresh draw of 0 would give "a", so the "b" below has to come from the earlier draw.
    draw_ = 0;
    EXPECT_EQ(rc->GetString("arm"), "b");
    // Reopening the settings and resetting the singleton play a second run. The instance is then
    // asked for anew and started with Init directly, so the seed is not written again.
    TestSupport::SettingsHome::Reopen();
    RemoteConfig::ResetForTests();
    rc = RemoteConfig::Instance();
    rc->Init(provider_);
    EXPECT_EQ(rc->GetString("arm"), "b");
    // Version 2 has no stored index yet, so the draw of 0 now counts and gives "a".
    provider_->config = Json{{"arm", Key({{{"variant_value", "a"}}, {{"variant_value", "b"}}}, "2")}};
    provider_->fetched.Raise("config");
    EXPECT_EQ(rc->GetString("arm"), "a");
    // One event for each real draw, versions 1 and 2; the reads answered from the stored index add
    // none.
    EXPECT_EQ(analytics_->Named("RemoteConfig").size(), 2u);
}

TEST_F(RemoteConfigTest, StoredIndexBeyondTheListTakesTheLastAndStays) {
    // The key below has no version, so its preference name ends right after the second dash.
    PlayerPrefsEx::SetInt("config-ads_delay-", 5);
    auto* rc = Start({{"ads_delay", {{"variants", Json::array({{{"variant_value", 10}}, {{"variant_value", 20}}})}}}});
    // Index 5 in a list of two is held to the last entry, 20. The stored 5 is left as it is, and
    // no draw is reported.
    EXPECT_EQ(rc->GetInt("ads_delay"), 20);
    EXPECT_EQ(PlayerPrefsEx::GetInt("config-ads_delay-", -1), 5);
    EXPECT_TRUE(analytics_->Named("RemoteConfig").empty());
}

// A bare number, an object without variants and an absent key give the default quietly. Text that
// can't be read as a number also gives 0, but logs a line.
TEST_F(RemoteConfigTest, ShapesThatAreNotKeysReadAsDefaults) {
    auto* rc = Start({{"plain", 5}, {"novariants", {{"version", "1"}}}, {"text", Key({{{"variant_value", "abc"}}})}});
    EXPECT_EQ(rc->GetInt("plain"), 0);
    EXPECT_EQ(rc->GetInt("novariants"), 0);
    EXPECT_EQ(rc->GetString("missing"), std::nullopt);
    // Capture begins after the three quiet reads, so the count covers the failed conversion alone.
    TestSupport::LogCapture log;
    EXPECT_EQ(rc->GetInt("text"), 0);
    EXPECT_EQ(log.CountStartingWith("RemoteConfig.GetValue: "), 1u);
}

// An abtest link forces a variant by index and a config link forces a value. Both act over the
// stored draw without changing it.
TEST_F(RemoteConfigTest, DeepLinksForceVariantsAndSafeValues) {
    Json doc = {{"ads_delay", Key({{{"variant_value", 10}}, {{"variant_value", 20}}})},
                {"gallery_cdn", Key({{{"variant_value", "https://cdn.example"}}})},
                {"storage_url", Key({{{"variant_value", "https://store.example"}}})},
                {"a=b", Key({{{"variant_value", "x"}}})}};
    draw_ = 0;
    auto* rc = Start(doc);
    EXPECT_EQ(rc->GetInt("ads_delay"), 10);
    EXPECT_TRUE(rc->OpenURLManagerOpenedByURL("noctilo://abtest/ads_delay=1"));
    EXPECT_EQ(rc->GetInt("ads_delay"), 20);
    // One announcement for the seed and one for the forced variant.
    EXPECT_EQ(fetches_, 2);
    EXPECT_EQ(PlayerPrefsEx::GetInt("config-ads_delay-1", -1), 0); // nothing stored
    rc->OpenURLManagerOpenedByURL("noctilo://abtest/ads_delay=7");
    EXPECT_EQ(rc->GetInt("ads_delay"), 10); // out of range: the draw

    // The key may itself contain an equals sign: a=b=c is taken as the key a=b with the value c.
    EXPECT_TRUE(rc->OpenURLManagerOpenedByURL("noctilo://config/a=b=c"));
    EXPECT_EQ(rc->GetString("a=b"), "c");
    EXPECT_TRUE(rc->OpenURLManagerOpenedByURL("noctilo://config/ads_delay=abc"));
    // The forced text is read through the same conversion as any value, so "abc" as an integer
    // gives 0 instead of the drawn 10.
    EXPECT_EQ(rc->GetInt("ads_delay"), 0);

    // Addresses and secrets cannot be replaced from outside.
    EXPECT_TRUE(rc->OpenURLManagerOpenedByURL("noctilo://config/gallery_cdn=xyz"));
    EXPECT_TRUE(rc->OpenURLManagerOpenedByURL("noctilo://config/storage_url=https://elsewhere"));
    // The key a=b accepted "c" above, so here it is the address given as a value that is refused.
    // The link still counts as handled, and the earlier "c" stays.
    EXPECT_TRUE(rc->OpenURLManagerOpenedByURL("noctilo://config/a=b=https://elsewhere"));
    EXPECT_EQ(rc->GetString("gallery_cdn"), "https://cdn.example");
    EXPECT_EQ(rc->GetString("storage_url"), "https://store.example");
    EXPECT_EQ(rc->GetString("a=b"), "c");
    // The names are matched inside longer words and whatever their case, as galleryAuthKey and
    // Storage_URL show.
    for (auto key : {"galleryAuthKey", "api_token", "server", "Storage_URL"})
        EXPECT_FALSE(RemoteConfig::IsOverridableKey(key)) << key;
    for (auto key : {"ads_delay", "custom_dpi", "ads_panel_show_time"})
        EXPECT_TRUE(RemoteConfig::IsOverridableKey(key)) << key;
    // False tells the caller that the link belongs to someone else.
    EXPECT_FALSE(rc->OpenURLManagerOpenedByURL("noctilo://open/sky"));
}

// Links reach the configuration through the open-URL manager while it lives;
// once it is gone a link waits for another taker.
TEST_F(RemoteConfigTest, TakesTheLinksTheAppIsOpenedByUntilItIsDestroyed) {
    TestSupport::MainLoop loop;
    Json doc = {{"ads_delay", Key({{{"variant_value", 10}}, {{"variant_value", 20}}})}};
    draw_ = 0;
    auto* rc = Start(doc);
    auto* links = Morvane::OpenURLManager::Instance();
    ASSERT_NE(links, nullptr);
    // Waits for the subscription first, so that the link below meets a subscriber.
    ASSERT_TRUE(loop.FramesUntil([&] { return links->SubscriberCount() == 1; }));
    links->OnOpenedByURL("noctilo2://abtest/ads_delay=1");
    ASSERT_TRUE(loop.FramesUntil([&] { return rc->GetInt("ads_delay") == 20; }));
    // A link that was taken leaves nothing behind for another subscriber.
    EXPECT_TRUE(links->lastURL().empty());
    EXPECT_TRUE(links->WaitingURLs().empty());
    links->OnOpenedByURL("noctilo2://select/typeID=2&objectID=5");
    ASSERT_TRUE(loop.FramesUntil([&] { return links->WaitingURLs().size() == 1; })) << "a foreign link was taken";

    // Destroying the scene object must also end the subscription, which the next wait checks.
    Engine::Object::DestroyImmediate(rc->sceneObject());
    ASSERT_TRUE(loop.FramesUntil([&] { return links->SubscriberCount() == 0; }));
    // The same kind of link that was taken before now stays in lastURL, since no subscriber is
    // left.
    links->OnOpenedByURL("noctilo2://abtest/ads_delay=0");
    ASSERT_TRUE(loop.FramesUntil([&] { return !links->lastURL().empty(); }));
    EXPECT_EQ(links->lastURL(), "noctilo2://abtest/ads_delay=0");
}

// Keeps the handlers for a passed day so that a test can fire them by hand; subscriptions to other
// events are dropped.
class FakeUpdates : public Morvane::Service::IUpdateManager {
public:
    void Subscribe(Morvane::Service::UpdateEvent e, Morvane::Service::RequestUpdateEventHandler h) override {
        if (e == Morvane::Service::UpdateEvent::DayPassed) day.push_back(h);
    }
    void Unsubscribe(Morvane::Service::UpdateEvent, const Morvane::Service::RequestUpdateEventHandler& h) override {
        std::erase(day, h);
    }
    double ForegroundEnteredDefaultDeltaTime() const override { return 0; }
    void ForegroundEnteredDefaultDeltaTime(double) override {}
    void SubscribeToForegroundEnteredAfterCustomDeltaTime(Morvane::Service::RequestUpdateEventHandler,
                                                          double) override {}
    void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const Morvane::Service::RequestUpdateEventHandler&,
                                                              double) override {}
    std::vector<Morvane::Service::RequestUpdateEventHandler> day;
};

// Gives the same address for each request type. The address has to be set before a provider sends
// its first request.
class TestStates : public Morvane::Service::Core::BaseServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
};

// Follows the data from the shipped reserve, through the first fetch, to two refreshes and a
// provider destroyed while its request is under way.
TEST_F(RemoteConfigTest, ProviderFetchesFromTheServerAndRefreshes) {
    Morvane::Service::Core::ViewerState::ResetForTests();
    auto server = TestSupport::ServerProcess::GraphQL();
    TestStates states;
    states.url = server->Url("");
    auto updates = std::make_shared<FakeUpdates>();
    // The update manager and the analytics are registered before the provider is made, so that it
    // can find its refresh triggers.
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::IUpdateManager>(updates);
    auto* node = Engine::SceneObject::Create("analytics");
    auto* appAnalytics = node->AddComponent<Morvane::Metrics::AppAnalytics>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Metrics::AppAnalytics>(appAnalytics);

    TempDir::Write(streaming_ / "reserve_apps.json", "[{\"id\": \"shipped\"}]");
    auto provider =
        std::make_shared<ConfigDataProvider>(&states, std::vector<std::string>{"config", "rateConfig", "apps"});
    // Before any answer has come, the apps are served from the shipped reserve.
    EXPECT_EQ(provider->Data("apps"), Json::parse("[{\"id\": \"shipped\"}]"));
    std::vector<std::string> fetched;
    provider->DataFetchCompleted().Subscribe([&](const std::string& t) { fetched.push_back(t); });
    TempDir::Write(streaming_ / "remote_config.json", "{}");
    auto* rc = RemoteConfig::Instance();
    int loads = 0;
    rc->SubscribeFetchComplete([&] { ++loads; });
    rc->Init(provider);
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(FramesUntil([&] { return fetched.size() >= 3; }));
    EXPECT_EQ(fetched, (std::vector<std::string>{"config", "rateConfig", "apps"}));
    // The first load was the empty seed; the second comes from the config tag alone, as the other
    // two tags cause no load.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(rc->GetInt("ads_delay"), 5);
    EXPECT_EQ((*provider->Data("apps"))[0]["name"], "Noctilo");
    EXPECT_TRUE(std::filesystem::exists(ConfigDataProvider::ReservePath()));
    EXPECT_EQ(TempDir::Read(streaming_ / "reserve_apps.json"), "[{\"id\": \"shipped\"}]"); // the package is left alone

    auto log = Json::parse(TestSupport::HttpFetch(server->Url("/__log")));
    auto first = log.at(0)["url"].get<std::string>();
    // The filter travels in the address as encoded JSON, so the expected text is encoded the same
    // way before the search.
    EXPECT_NE(first.find("variables=" + Engine::HttpUrl::Encode(R"({"filter":{"platforms":["android"]}})")),
              std::string::npos);
    std::size_t before = log.size();
    ASSERT_EQ(updates->day.size(), 1u);
    updates->day[0].call();
    appAnalytics->NeedToRefreshData().Raise();
    // Three tags from the first fetch and three from each of the two triggers make nine.
    ASSERT_TRUE(FramesUntil([&] { return fetched.size() >= 9; }));
    // Each refresh costs a single request, since the server already knows the document from the
    // first fetch.
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(server->Url("/__log"))).size(), before + 2);
    // A provider that went away ignores its triggers and its late answer.
    auto logSize = [&] { return Json::parse(TestSupport::HttpFetch(server->Url("/__log"))).size(); };
    before = logSize();
    auto extra = std::make_shared<ConfigDataProvider>(&states, std::vector<std::string>{"config"});
    // The second provider has added its own handler at index 1, which is called further down after
    // that provider is gone.
    ASSERT_EQ(updates->day.size(), 2u);
    extra.reset();
    // Its first request still goes out: a GET, then the POST that registers the document.
    ASSERT_TRUE(FramesUntil([&] { return logSize() == before + 2; }));
    before = logSize();
    updates->day[1].call();
    // Gives a wrongly sent request time to reach the server before the log is compared.
    Frames(20);
    EXPECT_EQ(Json::parse(TestSupport::HttpFetch(server->Url("/__log"))).size(), before);
}

} // namespace
