/*
 * Exercises the in-memory cache that sits between callers and the sky catalogue database. A
 * provider reads through a counting SQLite database built from a few known rows, and the tests
 * compare what it returns with how many reads got through and which batches its listeners
 * received. The fixture subscribes while it is being built, so updates are recorded from the start
 * of a test. The last test uses its own provider and drives it from eight threads while a listener
 * posts work to the main loop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "common/Utils/Dispatcher.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "tests/common/MainLoop.h"
#include "tests/sky/SkyDbFixture.h"

namespace {

using namespace Morvane::Sky;

// The magnitudes 1 and 9 put one star inside and one outside the set that a whole-kind star read
// returns. The constellations go in as 20 before 10, so a result ordered by key can be told from
// insertion order.
const char* kRows = R"SQL(
INSERT INTO star (id,name,ra,dec,magnitude,bv) VALUES (1,'bright',0,0,1,0),(2,'faint',0,0,9,0);
INSERT INTO constellation (id,name,ra,dec,magnitude,latinName,numberOfStars,constellationType)
 VALUES (20,'B',0,0,0,'B',0,0),(10,'A',0,0,0,'A',0,0);
)SQL";

// Counts reads per operation and can fail a whole-kind read on request.
class CountingDB : public SQLiteSkyObjectsDB {
public:
    using SQLiteSkyObjectsDB::SQLiteSkyObjectsDB;
    std::map<std::string, int> calls;
    // Number of coming reads to fail. With 1, the first call sees 1 > 0 and fails, and the next
    // sees 0 and reads normally; further calls push it below zero, which still means no failure.
    int failConstellations = 0;

    RecordList<Data::Constellation> GetConstellations() override {
        // Counted before the failure check, so a failed read shows up in the total too.
        ++calls["GetConstellations"];
        if (failConstellations-- > 0) return std::nullopt;
        return SQLiteSkyObjectsDB::GetConstellations();
    }
    std::shared_ptr<Data::Star> GetStar(std::int32_t id) override {
        ++calls["GetStar"];
        return SQLiteSkyObjectsDB::GetStar(id);
    }
    // Sums just the reads overridden above; a further read must get its own override before it can
    // appear here.
    int Total() const {
        int n = 0;
        for (auto& [k, v] : calls) n += v;
        return n;
    }
};

class SkyObjectsDataProviderTest : public ::testing::Test {
protected:
    SkyObjectsDataProviderTest() : db_(SkyTestSupport::MakeCatalogue(dir_.Path(), kRows).string()), provider_(db_) {
        provider_.AddObjectsUpdated(
            [this](SkyObjectsDataProvider&, const SkyObjectsDataProvider::RecordPtrs& r) { events_.push_back(r); });
    }
    // Declaration order matters: the database opens a file inside the directory and the provider
    // is built on the database. Destruction runs in reverse, so the provider goes before its
    // database and the directory goes last.
    TestSupport::TempDir dir_;
    CountingDB db_;
    SkyObjectsDataProvider provider_;
    std::vector<SkyObjectsDataProvider::RecordPtrs> events_;
};

TEST_F(SkyObjectsDataProviderTest, FirstWholeKindGetReadsOnceWithoutEvent) {
    auto first = provider_.Get<Data::Constellation>(SkyObjectType::Constellation);
    auto second = provider_.Get<Data::Constellation>(SkyObjectType::Constellation);
    EXPECT_EQ(db_.calls["GetConstellations"], 1);
    EXPECT_TRUE(events_.empty());
    ASSERT_EQ(first.size(), 2u);
    // The elements are pointers, so equality means that both calls handed out the same record
    // objects, not equal copies.
    EXPECT_EQ(first, second);
    // In the order the file yields them: by key.
    EXPECT_EQ(first[0]->Id, 10);
}

// An empty answer caused by a failure must not be cached as "this kind has no records". The second
// Get therefore reads again and the count reaches 2.
TEST_F(SkyObjectsDataProviderTest, AFailedWholeKindReadIsRetried) {
    db_.failConstellations = 1;
    EXPECT_TRUE(provider_.Get<Data::Constellation>(SkyObjectType::Constellation).empty());
    EXPECT_EQ(provider_.Get<Data::Constellation>(SkyObjectType::Constellation).size(), 2u);
    EXPECT_EQ(db_.calls["GetConstellations"], 2);
}

// The whole-kind read yields only star 1. Asking for star 2 by key brings it into the cache, and
// from then on the whole-kind result includes it.
TEST_F(SkyObjectsDataProviderTest, MainStarsUntilOthersAreAskedSingly) {
    EXPECT_EQ(provider_.Get<Data::Star>(SkyObjectType::Star).size(), 1u);
    ASSERT_TRUE(provider_.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 2}));
    auto all = provider_.Get<Data::Star>(SkyObjectType::Star);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->Id, 2);
}

// The key decides what is read and cached, the template argument only what the caller gets back.
// Star 2 asked for as a Planet gives null, yet it is cached and announced, so the later request as
// a Star needs no second read.
TEST_F(SkyObjectsDataProviderTest, MistypedSingleReadCachesAndNotifies) {
    EXPECT_EQ(provider_.Get<Data::Planet>(SkyObjectKey{SkyObjectType::Star, 2}), nullptr);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].size(), 1u);
    EXPECT_EQ(db_.calls["GetStar"], 1);
    EXPECT_TRUE(provider_.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 2}));
    EXPECT_EQ(db_.calls["GetStar"], 1);
    // A miss is not remembered.
    EXPECT_EQ(provider_.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 404}), nullptr);
    EXPECT_EQ(provider_.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 404}), nullptr);
    // One read for star 2 plus one for each of the two requests for the absent 404.
    EXPECT_EQ(db_.calls["GetStar"], 3);
}

TEST_F(SkyObjectsDataProviderTest, KindsWithoutReadsNeverTouchTheDatabase) {
    for (auto kind : {SkyObjectType::Mission, SkyObjectType::UFO, SkyObjectType::None}) {
        EXPECT_EQ(provider_.Get<Data::SkyObject>(SkyObjectKey{kind, 1}), nullptr);
        EXPECT_TRUE(provider_.Get<Data::SkyObject>(kind).empty());
    }
    EXPECT_EQ(db_.Total(), 0);
}

TEST_F(SkyObjectsDataProviderTest, MergeKeepsNoneInTheEventAndReplaces) {
    auto star = std::make_shared<Data::Star>();
    star->Id = 7;
    SkyObjectsDataProvider::RecordPtrs list{nullptr, star};
    provider_.Merge(&list);
    // The cast selects the list overload. A null list raises no event, which is why the count
    // below is still 1.
    provider_.Merge(static_cast<const SkyObjectsDataProvider::RecordPtrs*>(nullptr));
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].size(), 2u);
    EXPECT_EQ(events_[0][0], nullptr);
    auto newer = std::make_shared<Data::Star>();
    newer->Id = 7;
    provider_.Merge(newer);
    // Compares addresses: the second record with id 7 has taken the place of the first.
    EXPECT_EQ(provider_.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 7}), newer);
    EXPECT_EQ(events_.size(), 2u);
}

TEST_F(SkyObjectsDataProviderTest, RemoveEvictsAndTellsListeners) {
    std::vector<SkyObjectKey> told;
    provider_.AddObjectsRemoved([&](SkyObjectsDataProvider&, const std::vector<SkyObjectKey>& k) { told = k; });
    auto star = std::make_shared<Data::Star>();
    star->Id = 7;
    provider_.Merge(star);
    provider_.Remove({{SkyObjectType::Star, 7}, {SkyObjectType::Star, 8}});
    // Star 8 was not cached, so listeners hear only of 7. The Get that follows finds no such row
    // in the catalogue either and returns null.
    EXPECT_EQ(told, (std::vector<SkyObjectKey>{{SkyObjectType::Star, 7}}));
    EXPECT_EQ(provider_.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 7}), nullptr);
}

TEST(SkyObjectsDataProviderThreadsTest, GetAndMergeFromEightThreadsWithListenersPosting) {
    TestSupport::MainLoop loop;
    TestSupport::TempDir dir;
    SQLiteSkyObjectsDB db(SkyTestSupport::MakeCatalogue(dir.Path(), kRows).string());
    SkyObjectsDataProvider provider(db);
    std::atomic<int> posted{0}, ran{0};
    provider.AddObjectsUpdated([&](SkyObjectsDataProvider&, const SkyObjectsDataProvider::RecordPtrs&) {
        ++posted;
        Morvane::Dispatcher::Add([&] { ++ran; });
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                if ((i + t) % 2) {
                    auto s = std::make_shared<Data::Star>();
                    // With i below 50 and a step of 100 per thread, the ids do not overlap. In
                    // each thread half of the 50 rounds merge, so 8 * 25 = 200 different stars are
                    // added.
                    s->Id = 1000 + t * 100 + i;
                    provider.Merge(s);
                } else {
                    provider.Get<Data::Star>(SkyObjectKey{SkyObjectType::Star, 2});
                    provider.Get<Data::Constellation>(SkyObjectType::Constellation);
                }
            }
        });
    for (auto& th : threads) th.join();
    // The posted jobs run only as the loop turns its frames. The threads are joined by now, so
    // posted no longer changes and ran can catch up with it.
    ASSERT_TRUE(loop.FramesUntil([&] { return ran.load() == posted.load(); }));
    // Star 1 from the whole-kind read, star 2 from the single reads and the 200 merged ones.
    EXPECT_EQ(provider.Get<Data::Star>(SkyObjectType::Star).size(), 1u + 1u + 200u);
    // 200 merges plus one event for star 2, however many threads ask for it at once; whole-kind
    // reads raise none.
    EXPECT_EQ(posted.load(), 201);
}

} // namespace
