/*
 * Exercises the service that answers questions about sky objects by key, building an info object
 * from the provider's record on first use and caching it. Merging changed records posts a notice
 * to the main loop, and the cached objects are dropped when loop_.Frame() runs it, so tests that
 * change records have to run a frame before they expect new answers. The rest covers keys without
 * an object, a subclass that adds a kind, questions that do not fit a kind, calls from several
 * threads, and the debug dump.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/Info/DebugISkyObjectsInfoProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Info/InfoMission.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"
#include "tests/common/MainLoop.h"
#include "tests/sky/Objects/Info/InfoTestSupport.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

namespace {

using namespace Morvane::Sky;
using Key = SkyObjectKey;

// Star 5, star 9 and planet 4 are the ones the merge test changes; star 6 and planet 5 stay
// untouched there to show that only changed keys are dropped.
const Key kStar5{SkyObjectType::Star, 5}, kStar9{SkyObjectType::Star, 9}, kStar6{SkyObjectType::Star, 6};
const Key kPlanet4{SkyObjectType::Planet, 4}, kPlanet5{SkyObjectType::Planet, 5};

// Members are built in this order and destroyed in reverse, so the main loop and the tables exist
// before the records are added and outlast them. A test's own service is a local, so it is gone
// before any of these.
class SkyObjectsInfoProviderTest : public ::testing::Test {
protected:
    // Only Mars has an entry in the name table. Jupiter has a tag but no entry, and its title
    // comes out as the record's name.
    SkyObjectsInfoProviderTest() : tables_(R"("name_Mars" = "Mars";)") {
        for (int id : {5, 6, 9}) records_.Add<Data::Star>(id, "s" + std::to_string(id));
        records_.Add<Data::Planet>(4, "Mars", "Mars");
        records_.Add<Data::Planet>(5, "Jupiter", "Jupiter");
        records_.Add<Data::DeepSpace>(1, "Blob");
    }
    TestSupport::MainLoop loop_;
    InfoTestSupport::Tables tables_;
    InfoTestSupport::Records records_;
};

TEST_F(SkyObjectsInfoProviderTest, AnswersAreTheCachedInstances) {
    SkyObjectsInfoProvider service(records_.provider());
    auto first = service.GetAlternativeNames(kPlanet4);
    ASSERT_TRUE(first);
    // first is still held here, so an equal address means the same instance and not a new one
    // placed in freed memory. On the next line both temporaries live until the comparison is done,
    // which gives the same guarantee.
    EXPECT_EQ(first.get(), service.GetAlternativeNames(kPlanet4).get());
    EXPECT_EQ(service.GetTags(kPlanet4).get(), service.GetTags(kPlanet4).get());
    EXPECT_EQ(service.GetTitle(kPlanet4), "Mars");
    EXPECT_EQ(service.GetAnalyticsTag(kPlanet4), "Planet|Mars");
}

TEST_F(SkyObjectsInfoProviderTest, AddressesWithoutObjectAnswerNoneAndAreNotCached) {
    SkyObjectsInfoProvider service(records_.provider());
    // Two ways to have no object: the base service builds nothing for this mission key, and star
    // 12345 has a valid kind but no record.
    const Key mission{SkyObjectType::Mission, 1}, missing{SkyObjectType::Star, 12345};
    for (const Key& key : {mission, missing}) {
        EXPECT_EQ(service.GetTitle(key), std::nullopt);
        EXPECT_EQ(service.GetTags(key), nullptr);
        EXPECT_FALSE(service.GetAtlasAvailability(key));
        EXPECT_FALSE(service.GetIsMoon(key));
        // Asked last, after four questions that each looked for the object, so it shows that a
        // failed lookup leaves no entry behind.
        EXPECT_FALSE(service.IsCached(key));
    }
    EXPECT_EQ(service.GetGlobalDeepSpaceObjectType(777), std::nullopt);
}

// A subclass that knows missions, as the app's service does.
class MissionsService : public SkyObjectsInfoProvider {
public:
    using SkyObjectsInfoProvider::SkyObjectsInfoProvider;

protected:
    // The service calls this hook when it needs an object for a key. One mission key is handled
    // here and the rest goes to the base class; without that fallback, Mars in the test below
    // would have no title.
    std::shared_ptr<IInfoObject> CreateInfoObject(const Key& key) override {
        if (key == Key{SkyObjectType::Mission, 1}) return std::make_shared<InfoMission>(MissionRecord(1, "Lander"));
        return SkyObjectsInfoProvider::CreateInfoObject(key);
    }
};

TEST_F(SkyObjectsInfoProviderTest, ASubclassAddsKinds) {
    MissionsService service(records_.provider());
    EXPECT_EQ(service.GetTitle({SkyObjectType::Mission, 1}), "Lander");
    EXPECT_EQ(service.GetFiguresKind({SkyObjectType::Mission, 1}), "mission");
    EXPECT_EQ(service.GetTitle(kPlanet4), "Mars");
}

TEST_F(SkyObjectsInfoProviderTest, TypedAnswersOnlyForTheirKinds) {
    SkyObjectsInfoProvider service(records_.provider());
    EXPECT_EQ(service.GetCatalogNames(kPlanet4), std::nullopt);
    EXPECT_EQ(service.GetCatalogName(kPlanet4), std::nullopt);
    // For a kind the question does not fit, a yes-or-no question answers false, while the optional
    // ones above answer nullopt.
    EXPECT_FALSE(service.GetIsMoon(kStar5));
    EXPECT_EQ(service.GetFullName(kPlanet4), std::nullopt);
    EXPECT_EQ(service.GetOtherCatalog(kStar5), "");
    // The record "Blob" sets no type of its own, so this is the answer for a record left at its
    // defaults.
    EXPECT_EQ(service.GetGlobalDeepSpaceObjectType(1), DeepSpaceObject::GlobalType::Galaxy);
    EXPECT_EQ(service.GetCatalogShortNames(SkyObjectType::Planet), nullptr);
    ASSERT_NE(service.GetCatalogShortNames(SkyObjectType::Star), nullptr);
    EXPECT_EQ(*service.GetCatalogShortNames(SkyObjectType::Star),
              (std::vector<std::string>{"HR", "HD", "HIP", "Tyc", "Gaia"}));
    EXPECT_EQ(service.GetCatalogShortNames(SkyObjectType::DeepSpace)->size(), 29u);
    EXPECT_FALSE(service.IsCached(kStar6)); // short names build nothing
}

TEST_F(SkyObjectsInfoProviderTest, ChangedRecordsAreDroppedOnTheMainThread) {
    SkyObjectsInfoProvider service(records_.provider());
    // Fills the cache with all five keys first. Without this the later checks for dropped entries
    // would pass on an empty cache.
    for (const Key& key : {kStar5, kStar6, kStar9, kPlanet4, kPlanet5}) ASSERT_TRUE(service.GetTitle(key));
    // Makes a new record with an existing id, so the merge replaces the old one instead of the
    // test editing a record already in use.
    auto star = [](int id) {
        auto r = std::make_shared<Data::Star>();
        r->Id = id;
        r->Name = "renamed";
        return r;
    };
    auto mars = std::make_shared<Data::Planet>();
    mars->Id = 4;
    mars->Name = "Ares";
    // The leading null checks that empty entries are skipped, and the planet between two stars
    // checks that a list may mix kinds.
    SkyObjectsDataProvider::RecordPtrs changed{nullptr, star(5), mars, star(9)};
    records_.provider().Merge(&changed);
    // Posted, not yet run.
    EXPECT_TRUE(service.IsCached(kStar5));
    loop_.Frame();
    EXPECT_FALSE(service.IsCached(kStar5));
    EXPECT_FALSE(service.IsCached(kPlanet4));
    EXPECT_FALSE(service.IsCached(kStar9));
    EXPECT_TRUE(service.IsCached(kStar6));
    EXPECT_TRUE(service.IsCached(kPlanet5));
    // The new record has no L10nTag, so the table entry for Mars no longer applies and the title
    // is the record's own name.
    EXPECT_EQ(service.GetTitle(kPlanet4), "Ares");
    EXPECT_EQ(service.GetTitle(kStar5), "renamed");
}

TEST_F(SkyObjectsInfoProviderTest, ARecordReadFromTheStoreIsRebuiltAfterTheQueueRuns) {
    TestSupport::TempDir dir;
    // This store has a real row, unlike the fixture's, so the record comes from the database and
    // not from a merge made by the test.
    auto db = SQLiteSkyObjectsDB::Create(
        SkyTestSupport::MakeCatalogue(dir.Path(), "INSERT INTO star (id,name,ra,dec,magnitude,bv) VALUES "
                                                  "(3,'Stored',0,0,1,0);")
            .string());
    SkyObjectsDataProvider provider(*db);
    SkyObjectsInfoProvider service(provider);
    const Key stored{SkyObjectType::Star, 3};
    EXPECT_EQ(service.GetTitle(stored), "Stored");
    EXPECT_TRUE(service.IsCached(stored));
    // The test merged nothing itself: reading the record from the store is what queued the notice
    // that now drops the cached object. The next question builds it again.
    loop_.Frame();
    EXPECT_FALSE(service.IsCached(stored));
    EXPECT_EQ(service.GetTitle(stored), "Stored");
    EXPECT_TRUE(service.IsCached(stored));
}

TEST_F(SkyObjectsInfoProviderTest, ExtensionsWithoutProviderOrObjectAnswerNone) {
    using X = ISkyObjectsInfoProviderExtensions;
    SkyObjectsInfoProvider service(records_.provider());
    // These helpers take a service pointer and an object pointer, and either may be null. A null
    // gives the same "none" as an unknown key: nullopt, nullptr or false, depending on the return
    // type.
    EXPECT_EQ(X::GetTitle(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(X::GetTitle(&service, nullptr), std::nullopt);
    EXPECT_EQ(X::GetTags(&service, nullptr), nullptr);
    EXPECT_EQ(X::GetCatalogNames(&service, nullptr), std::nullopt);
    EXPECT_FALSE(X::GetAtlasAvailability(&service, nullptr));
    EXPECT_FALSE(X::GetIsMoon(nullptr, nullptr));
    EXPECT_EQ(X::GetValueForKey(&service, nullptr, "TIME", {}, nullptr, nullptr, nullptr), std::nullopt);
}

// Workers keep asking while the main thread merges changed records and runs
// the queue; every answer is one of the two titles, and nothing hangs.
TEST_F(SkyObjectsInfoProviderTest, WorkersAndMergesDoNotDeadlock) {
    SkyObjectsInfoProvider service(records_.provider());
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0}, asked{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            // The workers capture locals by reference, so they must be joined before the test
            // returns.
            while (!stop) {
                auto title = service.GetTitle(kPlanet4);
                // A missing title differs from both strings and so counts as wrong. wrong++ runs
                // only after a mismatch, and only the first one, of either sort, is reported, so a
                // broken run does not flood the log.
                if (title != "Mars" && title != "Ares" && wrong++ == 0) ADD_FAILURE() << title.value_or("<none>");
                auto tags = service.GetTags(kStar5);
                if (!tags && wrong++ == 0) ADD_FAILURE() << "no tags";
                ++asked;
            }
        });
    // At least 200 merges, and on until the workers have asked a good number of times.
    for (int i = 0; i < 200 || (asked < 2000 && i < 200000); ++i) {
        // A fresh record each round, since workers may be reading the one merged before. Even
        // rounds say "Ares", odd ones "Mars"; the upper limit on rounds ends the loop even if the
        // workers make no progress.
        auto mars = std::make_shared<Data::Planet>();
        mars->Id = 4;
        mars->Name = i % 2 ? "Mars" : "Ares";
        SkyObjectsDataProvider::RecordPtrs changed{mars};
        records_.provider().Merge(&changed);
        loop_.Frame();
    }
    stop = true;
    for (auto& t : workers) t.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(asked, 0);
    auto last = service.GetTitle(kPlanet4);
    EXPECT_TRUE(last == "Ares" || last == "Mars");
    // Runs whatever is still queued, so the title below is compared with the record the provider
    // holds now. That avoids depending on the round count: after exactly 200 rounds the last i is
    // 199 and the name is "Mars", but a longer run may end on either.
    loop_.Frame();
    EXPECT_EQ(service.GetTitle(kPlanet4), records_.provider().Get<Data::Planet>(kPlanet4)->Name);
}

} // namespace

namespace {

TEST_F(SkyObjectsInfoProviderTest, DebugDumpOfTheSampleObjects) {
    SkyObjectsInfoProvider service(records_.provider());
    std::vector<std::string> lines;
    int listener = Engine::Debug::AddListener([&](const std::string& m, const std::string&, auto) {
        // rfind with position 0 can match only at the start of the message, so other log output is
        // left out.
        if (m.rfind("SkyObjectsInfoProvider.", 0) == 0) lines.push_back(m);
    });
    SolarTestSupport::ScriptedNavigator navigator;
    auto jupiter = SolarTestSupport::Body(5, SkyObjectType::Planet, SolarTestSupport::At({10000, 0, 0}));
    auto sun = SolarTestSupport::Body(0, SkyObjectType::Planet, SolarTestSupport::At({0, 0, 0}));
    // Stands in for the lookup of live objects: only Jupiter and the Sun have one, and the dump
    // must cope with null for its other samples.
    auto live = [&](const SkyObjectKey& key) -> SkyObject* {
        if (key == kPlanet5) return jupiter.get();
        if (key == SkyObjectKey{SkyObjectType::Planet, 0}) return sun.get();
        return nullptr;
    };
    DebugISkyObjectsInfoProvider::PrintDebugLogs(&service, {}, nullptr, live);
    EXPECT_TRUE(lines.empty()); // no navigator, no dump
    DebugISkyObjectsInfoProvider::PrintDebugLogs(
        &service, Morvane::Astronomy::AstroDate(2461056.0, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc()),
        &navigator, live);
    // Removed before the checks because the listener writes to the local lines, and a failed
    // ASSERT returns from the test at once.
    Engine::Debug::RemoveListener(listener);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "SkyObjectsInfoProvider.PrintDebugLogs: BEGIN");
    EXPECT_EQ(lines.back(), "SkyObjectsInfoProvider.PrintDebugLogs: END");
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: Planet-5 BEGIN"));
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: title: Jupiter"));
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: figuresKind: planet"));
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: GetValueForKey: SATELLITES: 95"));
    // No record exists for this star, yet the dump still prints a block for it, with NULL and
    // False as answers.
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: Star-32262 BEGIN"));
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: title: NULL"));
    EXPECT_TRUE(has("SkyObjectsInfoProvider.PrintObject: atlasAvailability: False"));
}

} // namespace
