/*
 * Checks how the object set takes downloaded changes into its live objects and which events it
 * raises. The ObjectSetSync tests build answers by hand and pass them straight to the completion
 * handler, then compare the live set, the data provider and the recorded events. HourlySync
 * instead lets a real downloader talk to a loopback server, driven by hand-made hour ticks and a
 * clock the test moves. In both, listening starts after Initialize, so the counts cover only what
 * the synchronisation causes.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"

namespace {

using namespace Morvane::Sky;
using namespace ObjectSetSupport;
using D = SkyObjectsDataDownloader;
using Morvane::Json;

// The set with a loader, so that the catalogue's satellites are live.
class ObjectSetSync : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        // A skip in the base SetUp does not stop this one, and without a catalogue the database
        // pointer below is null.
        if (IsSkipped()) return;
        // The satellites have to be in the database before Initialize fills the set and before the
        // provider is first asked for them.
        AddSatellites(*db_);
        Objects().UseLoader(std::make_shared<StubLoader>());
        Objects().skipped = {SkyObjectType::DeepSpace};
        Objects().Initialize();
        events_.Listen(Objects());
        satellites_ = provider_->Get<Data::Satellite>(SkyObjectType::Satellite);
        ASSERT_GE(satellites_.size(), 2u);
    }
    // Takes the place of a finished download. A nullopt half means that part of the answer did not
    // come, which is not the same as one that came empty.
    void Merge(std::optional<D::SkyObjectsChangesFeed> feed, std::optional<D::TleAndEphemerisUpdate> update) {
        Objects().SkyObjectsDataDownloaderCompletionHandler({std::move(feed), std::move(update)});
    }
    static D::SkyObjectsChangesFeed Feed(SkyObjectsChanges changes) {
        // Braced initialisers are evaluated left to right, so the size is read before the vector
        // is moved from.
        return {static_cast<std::int32_t>(changes.size()), 0, "c", std::move(changes)};
    }
    Events events_;
    std::vector<std::shared_ptr<Data::Satellite>> satellites_;
};

TEST_F(ObjectSetSync, NewElementSetsUpdateLiveSatellitesInPlaceWithOneEvent) {
    const int a = satellites_[0]->Id, b = satellites_[1]->Id;
    auto liveA = Objects().SkyObject<Satellite>(SkyObjectType::Satellite, a);
    auto liveB = Objects().SkyObject<Satellite>(SkyObjectType::Satellite, b);
    ASSERT_TRUE(liveA && liveB);
    const auto& sets = TestElementSets();
    // Swaps the two element sets, so a satellite that kept its old lines, or got those of the
    // other id, fails the checks below.
    D::TleAndEphemerisUpdate update{
        SatelliteTleMap{{a, {sets[1].first, sets[1].second, {}, {}}}, {b, {sets[0].first, sets[0].second, {}, {}}}},
        std::nullopt};
    Merge(std::nullopt, update);
    // The same pointer must come back: code holding a live satellite sees the new elements without
    // looking it up again.
    EXPECT_EQ(Objects().SkyObject(SkyObjectType::Satellite, a), liveA);
    EXPECT_EQ(liveA->Tle1, sets[1].first);
    EXPECT_EQ(liveB->Tle1, sets[0].first);
    ASSERT_EQ(events_.list.size(), 1u);
    EXPECT_EQ(events_.list[0].kind, SkyObjectType::Satellite);
    // Compared as sets, because the order of objects within an event is not part of the rule.
    EXPECT_EQ(std::set<std::shared_ptr<SkyObject>>(events_.list[0].objects.begin(), events_.list[0].objects.end()),
              (std::set<std::shared_ptr<SkyObject>>{liveA, liveB}));
    // The provider keeps the new element set too.
    EXPECT_EQ(provider_->Get<Data::Satellite>({SkyObjectType::Satellite, a})->Tle->Line1, sets[1].first);

    events_.list.clear();
    // The map is present but empty, and that alone raises an event without objects. A nullopt in
    // its place raises none, as the last step of the full-answer test shows.
    Merge(std::nullopt, D::TleAndEphemerisUpdate{SatelliteTleMap{}, std::nullopt});
    ASSERT_EQ(events_.list.size(), 1u); // an empty element-set map still reports the kind
    EXPECT_TRUE(events_.list[0].objects.empty());
}

TEST_F(ObjectSetSync, SatellitesWithoutElementSetsTakeTheProvidersOrAreDropped) {
    // Works on copies, so clearing the element set here leaves the provider's own record intact
    // for the merge to draw on.
    auto known = std::make_shared<Data::Satellite>(*satellites_[0]);
    known->Name = "Renamed", known->Tle.reset();
    auto unknown = std::make_shared<Data::Satellite>(*satellites_[0]);
    // No satellite with this id is in the provider, so there are no elements to fall back on and
    // the merge must leave it out.
    unknown->Id = 99999999, unknown->Tle.reset();
    const auto providerTle = satellites_[0]->Tle;
    ASSERT_TRUE(providerTle);
    Merge(Feed({{{SkyObjectType::Satellite, known->Id}, known}, {{SkyObjectType::Satellite, unknown->Id}, unknown}}),
          std::nullopt);
    auto live = Objects().SkyObject<Satellite>(SkyObjectType::Satellite, known->Id);
    EXPECT_EQ(live->name, "Renamed");
    EXPECT_EQ(live->Tle1, providerTle->Line1);
    EXPECT_EQ(live->Tle2, providerTle->Line2);
    EXPECT_FALSE(Objects().SkyObject(SkyObjectType::Satellite, unknown->Id));
    ASSERT_EQ(events_.list.size(), 1u);
    // Two satellites were in the feed, but only the one that ended up live is reported.
    EXPECT_EQ(events_.list[0].objects.size(), 1u);
}

TEST_F(ObjectSetSync, ARemovalTakesTheObjectOutForGoodWithoutAnEvent) {
    const auto id = provider_->Get<Data::Star>(SkyObjectType::Star).front()->Id;
    ASSERT_TRUE(Objects().SkyObject(SkyObjectType::Star, id));
    // A null record stands for a removal. The id -42 belongs to no star, so the merge must also
    // get past a removal that matches nothing.
    SkyObjectsChanges changes{{{SkyObjectType::Star, id}, nullptr}, {{SkyObjectType::Star, -42}, nullptr}};
    // The order matters: looking up an object that is not live falls back to the catalogue, and a
    // row still present there would be found again.
    db_->ApplySkyObjectsChangesFeed(&changes, "c1"); // as the downloader saves the page first
    // Read after the database lost the row but before the merge. The live set still has the star,
    // so the size drops by exactly one, with nothing for the unknown id.
    const auto before = Objects().SkyObjects(SkyObjectType::Star).size();
    Merge(Feed(changes), std::nullopt);
    EXPECT_TRUE(events_.list.empty());
    EXPECT_EQ(Objects().SkyObjects(SkyObjectType::Star).size(), before - 1);
    // The catalogue fallback must not bring it back.
    EXPECT_FALSE(Objects().SkyObject(SkyObjectType::Star, id));
    EXPECT_FALSE(provider_->Get<Data::Star>({SkyObjectType::Star, id}));
}

TEST_F(ObjectSetSync, AFullAnswerRaisesOneEventPerKindAndFillsMissingParts) {
    auto stars = provider_->Get<Data::Star>(SkyObjectType::Star);
    auto comets = provider_->Get<Data::Comet>(SkyObjectType::Comet);
    ASSERT_GE(stars.size(), 3u);
    ASSERT_GE(comets.size(), 2u);
    SkyObjectsChanges changes;
    for (int i = 0; i < 3; ++i) {
        auto s = std::make_shared<Data::Star>(*stars[i]);
        // Cleared on the copy, so the constellation ids checked further down can only have been
        // filled in from the provider.
        s->ConstellationIds.reset();
        s->Name = "Star " + std::to_string(i);
        changes.push_back({{SkyObjectType::Star, s->Id}, s});
    }
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_shared<Data::Comet>(*comets[i]);
        c->Ephemeris.reset(); // the feed carries none; the provider's is used
        changes.push_back({{SkyObjectType::Comet, c->Id}, c});
    }
    // The first comet occurs in both halves of the answer, in the feed without an ephemeris and in
    // the update with EC 0.5; the second occurs only in the feed.
    Ephemeris newer = *comets[0]->Ephemeris;
    newer.EC = 0.5;
    Merge(Feed(changes), D::TleAndEphemerisUpdate{
                             std::nullopt, SkyObjectEphemerisMap{{{SkyObjectType::Comet, comets[0]->Id}, newer}}});
    EXPECT_EQ(events_.Count(SkyObjectType::Star), 1u);
    EXPECT_EQ(events_.Count(SkyObjectType::Comet), 1u);
    // Five changed objects and one new ephemeris still give two events, one for the three stars
    // and one for the two comets. The comet named in both halves is not reported twice.
    EXPECT_EQ(events_.list.size(), 2u);
    for (const auto& e : events_.list) EXPECT_EQ(e.objects.size(), e.kind == SkyObjectType::Star ? 3u : 2u);
    auto star = Objects().SkyObject<Star>(SkyObjectType::Star, stars[0]->Id);
    EXPECT_EQ(star->name, "Star 0");
    auto ids = provider_->GetConstellationIds(stars[0]->Id);
    ASSERT_TRUE(star->ConstellationIds);
    EXPECT_EQ(*star->ConstellationIds, ids);
    // The new ephemeris wins for the first comet, while the second keeps the one the provider
    // already had.
    EXPECT_EQ(provider_->Get<Data::Comet>({SkyObjectType::Comet, comets[0]->Id})->Ephemeris->EC, 0.5);
    EXPECT_EQ(provider_->Get<Data::Comet>({SkyObjectType::Comet, comets[1]->Id})->Ephemeris, comets[1]->Ephemeris);

    events_.list.clear();
    Merge(std::nullopt, std::nullopt);
    EXPECT_TRUE(events_.list.empty());
}

// Hourly steps against the loopback server: 23 element refreshes, the full
// update at the 24th, a refresh again at the 25th.
class HourlySync : public SkySyncSupport::SkyServerFixture {};

TEST_F(HourlySync, TwentyThreeRefreshesThenAFullUpdateThenARefresh) {
    Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(
        std::make_shared<SkyObjectsDataProvider>(*db_));
    auto updates = std::make_shared<ScriptedUpdateManager>();
    Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::IUpdateManager>(updates);
    auto clock = std::chrono::system_clock::now();
    D downloader(states_, *db_);
    // The downloader reads the test's clock by reference, so advancing it at the end of a step is
    // seen at the next tick. Tick n runs n - 1 hours after the start, for example tick 24 at 23
    // hours.
    downloader.Now = [&] { return clock; };
    TestObjects objects;
    // The downloader is declared before the set and so outlives it, as the raw pointer requires.
    objects.downloader = &downloader;
    objects.skipped = {SkyObjectType::Star, SkyObjectType::DeepSpace};
    objects.Initialize();
    Events events;
    events.Listen(objects);
    SetEdges(Json::array());
    // The first number counts element refreshes, the second change feed requests, both as the
    // server answered them.
    auto counts = [&] {
        return std::pair(Answered("GetTleAndEphemeris").size(), Answered("GetSkyObjectsChangesFeed").size());
    };
    for (int hour = 1; hour <= 25; ++hour) {
        // Both counts are taken before the tick, so the checks below measure this step alone.
        const auto before = counts();
        const auto answers = events.Count(SkyObjectType::Satellite);
        updates->HourPassed();
        // Every answer carries an element-set map, so each step ends in one satellite event.
        ASSERT_TRUE(FramesUntil([&] { return events.Count(SkyObjectType::Satellite) == answers + 1; })) << hour;
        const auto now = counts();
        EXPECT_EQ(now.first, before.first + 1) << hour;
        // The 24th step asks for the change feed on top of its element refresh, not in place of
        // it, so both counts rise by one; in the other steps only the first does.
        EXPECT_EQ(now.second, before.second + (hour == 24 ? 1 : 0)) << hour;
        clock += std::chrono::hours(1);
    }
    // 23 refreshes, the full update's own refresh, and the 25th hour's.
    EXPECT_EQ(counts(), std::pair(std::size_t{25}, std::size_t{1}));
}

} // namespace
