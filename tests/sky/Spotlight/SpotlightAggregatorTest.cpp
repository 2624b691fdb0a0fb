/*
 * Runs SpotlightAggregator against doubles for the system index and the sky objects. In one
 * direction Reindex gathers items from the object source and the functional tags and hands them to
 * the index, whose completion result decides what is remembered in the settings. In the other,
 * ParseExternalActivity takes the JSON of an opened result and raises the matching event. The
 * index double completes each call before returning, so expectations can follow a call directly
 * without waiting.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/KeyValueStore.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "sky/Spotlight/SpotlightAggregator.h"
#include "tests/common/SettingsHome.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Localization;
using Morvane::PlayerPrefsEx;

// A system index that is there and answers as told.
class IndexDouble : public ISpotlightIndex {
public:
    bool available = true, succeed = true;
    int deleteAll = 0, indexCalls = 0;
    std::vector<std::string> deleted;
    std::vector<Morvane::Spotlight::Item> indexed;

    bool IsIndexingAvailable() override { return available; }
    void DeleteAllItems(Completion c) override {
        ++deleteAll;
        c(succeed);
    }
    void DeleteItems(const std::vector<std::string>& ids, Completion c) override {
        deleted = ids;
        c(succeed);
    }
    void IndexItems(const std::vector<Morvane::Spotlight::Item>& items, Completion c) override {
        ++indexCalls;
        indexed = items;
        c(succeed);
    }
};

// Serves whatever a test has put into its public containers. An id with no satellite gives
// nullptr, which stands for a satellite that has not arrived yet.
class ObjectsDouble : public ISpotlightObjectSource {
public:
    std::vector<std::shared_ptr<SolarObject>> planets;
    std::vector<std::shared_ptr<Constellation>> constellations;
    std::map<std::int32_t, std::shared_ptr<SkyObject>> satellites;
    std::vector<std::shared_ptr<SolarObject>> Planets() override { return planets; }
    std::vector<std::shared_ptr<Constellation>> Constellations() override { return constellations; }
    std::shared_ptr<SkyObject> Satellite(std::int32_t id) override {
        auto it = satellites.find(id);
        return it == satellites.end() ? nullptr : it->second;
    }
};

// Replaces the protected hooks with fixed answers: the tags are a known list, opened results are
// recorded in logged, and no launch counts as that of a new version.
class Aggregator : public SpotlightAggregator {
public:
    using SpotlightAggregator::SpotlightAggregator;
    std::vector<std::pair<std::string, std::string>> logged;
    std::vector<std::string> tags{"skyview", "calendar"};

protected:
    std::vector<std::string> FunctionalTags() override { return tags; }
    void LogOpenSpotlight(const std::string& action, const std::string& url) override {
        logged.emplace_back(action, url);
    }
    bool IsNewVersionLaunch() override { return false; }
};

// The type is Planet for every id, satellites included, which is why the identifiers expected
// further down carry typeID=2 for 25544 and 20580 too.
std::shared_ptr<SolarObject> Planet(std::int32_t id, bool moon = false) {
    auto body = SolarTestSupport::Body(id, SkyObjectType::Planet, SolarTestSupport::At({1, 0, 0}));
    body->IsMoon = moon;
    return body;
}

class SpotlightAggregatorTest : public ::testing::Test {
protected:
    SpotlightAggregatorTest() : tables_(R"("name_Mars" = "Mars";)") {
        records_.Add<Data::Planet>(4, "Mars", "Mars");
        for (int id : {5, 25544, 20580, 48274}) records_.Add<Data::Planet>(id, "b" + std::to_string(id));
        // Ids 3 and 9 are expected to stay out of the index. 31 stands before 5 here, so the
        // expected order 4, 5, 31 shows the moon placed after the planets.
        objects_.planets = {Planet(3), Planet(4), Planet(9), Planet(31, true), Planet(5)};
        auto regular = std::make_shared<Data::Constellation>();
        regular->Id = 1;
        auto asterism = std::make_shared<Data::Constellation>();
        asterism->Id = 2;
        asterism->ConstellationType = ConstellationType::Asterism;
        objects_.constellations = {Constellation::Create(regular), Constellation::Create(asterism)};
        // 48274 has a record but no object, so one of the three satellites is missing until a test
        // adds it.
        for (int id : {25544, 20580}) objects_.satellites[id] = Planet(id);
        logListener_ =
            Engine::Debug::AddListener([this](const std::string& m, const std::string&, auto) { log_.push_back(m); });
    }
    // The listener captures this, so it has to go before the members it writes to are destroyed;
    // the destructor body runs ahead of them.
    ~SpotlightAggregatorTest() override { Engine::Debug::RemoveListener(logListener_); }

    TestSupport::SettingsHome home_;
    InfoTestSupport::Tables tables_;
    InfoTestSupport::Records records_;
    // Declaration order matters: service_ is built from records_, and aggregator_ from service_,
    // objects_ and index_, so each has to be constructed before its user and destroyed after it.
    SkyObjectsInfoProvider service_{records_.provider()};
    ObjectsDouble objects_;
    IndexDouble index_;
    Aggregator aggregator_{service_, objects_, index_};
    std::vector<std::string> log_;
    int logListener_ = 0;
};

TEST_F(SpotlightAggregatorTest, UnavailableIndexingChangesNothing) {
    PlatformSpotlightIndex platform;
    EXPECT_FALSE(platform.IsIndexingAvailable());
    Aggregator onThisSystem(service_, objects_, platform);
    // Even with true, the run must leave the completion keys and the language unset, since a
    // stored value would claim work that never happened.
    onThisSystem.Reindex(true);
    EXPECT_FALSE(onThisSystem.indexing());
    EXPECT_FALSE(PlayerPrefsEx::HasKey(SpotlightAggregator::IndexingCompletedKey));
    EXPECT_FALSE(PlayerPrefsEx::HasKey(SpotlightAggregator::SatelliteCollectCompletedKey));
    EXPECT_FALSE(Engine::KeyValueStore::Default().HasKey(SpotlightAggregator::LastLanguageKey));
}

TEST_F(SpotlightAggregatorTest, OpenedResults) {
    std::vector<std::string> tags, news;
    std::vector<std::pair<SkyObjectType, std::int32_t>> objects;
    aggregator_.TagOpened.Subscribe([&](std::string t) { tags.push_back(t); });
    aggregator_.NewsOpened.Subscribe([&](std::string n) { news.push_back(n); });
    aggregator_.ObjectOpened.Subscribe([&](SkyObjectType t, std::int32_t id) { objects.emplace_back(t, id); });
    // Eight activities go in and four come out. The others lack objectID or hold a number that
    // gives no event: 99999999999 exceeds a 32-bit integer, type 13 is refused, and 4294967297 is
    // 2^32 + 1, which would turn into object 1 if it were cut to 32 bits.
    for (const char* info :
         {R"({"userInfo":"TagsExternal/skyview"})", R"({"userInfo":"app:TagsExternal/calendar"})",
          R"({"userInfo":"NewsExternal/n42"})", R"({"userInfo":"typeID=2&objectID=4"})", R"({"userInfo":"typeID=2"})",
          R"({"userInfo":"typeID=99999999999&objectID=1"})", R"({"userInfo":"typeID=13&objectID=1"})",
          R"({"userInfo":"typeID=2&objectID=4294967297"})"})
        aggregator_.ParseExternalActivity(info);
    EXPECT_EQ(tags, (std::vector<std::string>{"skyview", "calendar"}));
    EXPECT_EQ(news, std::vector<std::string>{"n42"});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0], std::make_pair(SkyObjectType::Planet, 4));
    ASSERT_EQ(aggregator_.logged.size(), 4u);
    EXPECT_EQ(aggregator_.logged[0], std::make_pair(std::string("FunctionTag"), std::string("skyview")));
    EXPECT_EQ(aggregator_.logged[3], std::make_pair(std::string("SkyObject"), std::string("Planet|Mars")));
}

// The log line tells how far parsing got: text that is not a JSON object, or an object without
// userInfo, gives the parse message, while a userInfo that is not a string gives the missing url
// one.
TEST_F(SpotlightAggregatorTest, MalformedActivitiesAreLogged) {
    struct Case {
        const char* info;
        const char* line;
    } cases[] = {{R"({"userInfo":5})", "SpotlightAggregator.OnExternalActivity.Can't find url"},
                 {"not json", "SpotlightAggregator.OnExternalActivity.Can't parse userInfo"},
                 {R"([1,2])", "SpotlightAggregator.OnExternalActivity.Can't parse userInfo"},
                 {R"({"other":"x"})", "SpotlightAggregator.OnExternalActivity.Can't parse userInfo"}};
    for (const auto& c : cases) {
        log_.clear();
        aggregator_.ParseExternalActivity(c.info);
        EXPECT_NE(std::find(log_.begin(), log_.end(), c.line), log_.end()) << c.info;
    }
    EXPECT_TRUE(aggregator_.logged.empty());
}

TEST_F(SpotlightAggregatorTest, ReindexCollectsAndRemembersTheLanguage) {
    std::vector<bool> completed;
    aggregator_.IndexCompleted.Subscribe([&](bool ok) { completed.push_back(ok); });
    EXPECT_TRUE(aggregator_.IsReindexRequired());
    aggregator_.Reindex(false);
    EXPECT_EQ(index_.deleteAll, 1);
    // Mars and Jupiter, the Moon, one regular constellation, two satellites, two tags.
    std::vector<std::string> ids;
    for (auto& item : index_.indexed) ids.push_back(item.Identifier);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"typeID=2&objectID=4", "typeID=2&objectID=5", "typeID=2&objectID=31",
                                        "typeID=3&objectID=1", "typeID=2&objectID=25544", "typeID=2&objectID=20580",
                                        "TagsExternal/skyview", "TagsExternal/calendar"}));
    EXPECT_EQ(index_.indexed[0].name.Name, "Mars");
    EXPECT_TRUE(index_.indexed[6].keywords.empty()); // no cs_keys_ entry
    EXPECT_EQ(completed, std::vector<bool>{true});
    EXPECT_FALSE(aggregator_.IsNewLanguage());
    // Only two of the three satellites were found, yet that alone does not ask for another full
    // run, and the Reindex(false) that follows leaves deleteAll at 1.
    EXPECT_FALSE(aggregator_.IsReindexRequired());
    aggregator_.Reindex(false);
    EXPECT_EQ(index_.deleteAll, 1);

    Localization::activeLanguage("de");
    EXPECT_TRUE(aggregator_.IsNewLanguage());
    EXPECT_TRUE(aggregator_.IsReindexRequired());
    aggregator_.Reindex(false);
    EXPECT_EQ(index_.deleteAll, 2);
    // The language is static state that outlives the test, so it is set back for the tests after
    // it.
    Localization::activeLanguage("en");
}

TEST_F(SpotlightAggregatorTest, FailuresAreRecordedForTheNextReindex) {
    index_.succeed = false;
    aggregator_.Reindex(true);
    // A failed completion still has to end the run: indexing() drops to false while the completed
    // flag stays unset.
    EXPECT_FALSE(aggregator_.indexing());
    EXPECT_FALSE(aggregator_.IsSpotlightIndexingCompleted());
    EXPECT_TRUE(aggregator_.IsReindexRequired());
}

TEST_F(SpotlightAggregatorTest, SatellitesTwoOfThreeThenAll) {
    EXPECT_EQ(aggregator_.CollectSatellites().size(), 2u);
    EXPECT_FALSE(aggregator_.IsSatelliteCollectCompleted());
    objects_.satellites[48274] = Planet(48274);
    EXPECT_EQ(aggregator_.CollectSatellites().size(), 3u);
    EXPECT_TRUE(aggregator_.IsSatelliteCollectCompleted());

    aggregator_.IsSatelliteCollectCompleted(false);
    aggregator_.OnUpdateSatellites(SkyObjectType::Star);
    EXPECT_TRUE(index_.deleted.empty());
    aggregator_.OnUpdateSatellites(SkyObjectType::Satellite);
    // The update removes entries by id and sends just the satellites, so the last index call holds
    // three items instead of the full set.
    EXPECT_EQ(index_.deleted.size(), 3u);
    EXPECT_EQ(index_.indexed.size(), 3u);
}

} // namespace
