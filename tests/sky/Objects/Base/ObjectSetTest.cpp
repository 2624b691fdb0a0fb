/*
 * Tests the set of live sky objects from construction to lookup and merge: the order its fills run
 * in, what it takes from the catalogue, which records it turns into objects and which events it
 * raises. RecordingObjects replaces the fills with a log, while the other tests fill a set from
 * the fixture's data provider. Settings such as skipped kinds, the satellite loader and the
 * sun-altitude callback are set before Initialize, because the fills run inside it. Event
 * listeners are attached after Initialize, so the counts cover only what the test itself causes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sky/Objects/Base/StarConstellations.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/Objects/Base/ObjectSetSupport.h"

namespace {

using namespace Morvane::Sky;
using namespace ObjectSetSupport;

// Records the fills instead of running them.
class RecordingObjects : public BaseObjects {
public:
    // One entry per fill, in call order. The test compares the whole list, so an extra, missing or
    // moved call shows up as a mismatch.
    std::vector<std::string> calls;

protected:
    void FillStars() override { calls.push_back("Stars"); }
    void FillMeteors() override { calls.push_back("Meteors"); }
    void FillDeepSpaceObjects() override { calls.push_back("DeepSpace"); }
    void FillConstellations() override { calls.push_back("Constellations"); }
    void FillSatellites() override { calls.push_back("Satellites"); }
    void FillPlanets() override { calls.push_back("Planets"); }
    // The same method serves several kinds, so the kind is added to the entry: an asteroid fill is
    // logged as "SmallAsteroid". Without it the three small-body fills could not be told apart.
    void FillSmallSolarObjects(SkyObjectType k) override { calls.push_back("Small" + ToString(k)); }
    void FillMissions() override { calls.push_back("Missions"); }
    void FillUFOs() override { calls.push_back("UFOs"); }
    void FillSatelliteGroups() override { calls.push_back("SatelliteGroups"); }
};

using ObjectSet = RegistryFixture;

// SatelliteGroups is overridden above but is absent from the expected list, which is how the test
// shows that this fill is not run by default.
TEST_F(ObjectSet, FillsRunInKindOrderOnceAndSkipGroupsByDefault) {
    RecordingObjects objects;
    objects.Initialize();
    // The second call must add nothing. If the fills ran again, the log would hold 22 entries
    // instead of 11.
    objects.Initialize();
    EXPECT_EQ(objects.calls,
              (std::vector<std::string>{"Constellations", "DeepSpace", "Meteors", "Stars", "Planets", "SmallAsteroid",
                                        "SmallDwarf", "SmallComet", "Satellites", "Missions", "UFOs"}));
    EXPECT_TRUE(objects.IsInitialized());
}

TEST_F(ObjectSet, WithoutAnUpdateManagerItSaysSoAndStillWorks) {
    // Clearing the registry removes the update manager the fixture registered, and the provider
    // with it. The provider is put back, so the update manager is the one service of the two that
    // stays absent.
    Morvane::ServiceInitializer::ClearAll();
    Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(provider_);
    // The capture starts before the set is built, because the message is expected from
    // construction; no other method is called on the set here.
    TestSupport::LogCapture log;
    TestObjects objects;
    EXPECT_EQ(log.CountStartingWith("BaseObjects: IUpdateManager doesn't exist"), 1u);
    // The fixture still holds its old update manager, so an empty hour list proves that the new
    // set did not subscribe to it by another route.
    EXPECT_TRUE(updates_->hour.empty());
}

TEST_F(ObjectSet, TheRealCatalogueFillsEveryKindAroundTheSpecialBodies) {
    auto& objects = Objects();
    objects.Initialize();
    ASSERT_TRUE(objects.Sun() && objects.Earth() && objects.Moon());
    EXPECT_EQ(objects.Sun()->id(), 0);
    EXPECT_EQ(objects.Earth()->id(), 3);
    EXPECT_EQ(objects.Moon()->id(), 31);
    // A lookup by kind and id must hand out the very object that Earth() returns, not an equal
    // copy.
    EXPECT_EQ(objects.SkyObject(SkyObjectType::Planet, 3), objects.Earth());
    // Each of these kinds must give as many objects as the provider has records. The kind is
    // streamed into the failure message because the loop would otherwise hide which one differs.
    for (auto kind : {SkyObjectType::Star, SkyObjectType::Constellation, SkyObjectType::DeepSpace,
                      SkyObjectType::MeteorShower, SkyObjectType::Asteroid, SkyObjectType::Dwarf, SkyObjectType::Comet})
        EXPECT_EQ(objects.SkyObjects(kind).size(), provider_->Get<Data::SkyObject>(kind).size()) << ToString(kind);
    // The equality above would also hold for an empty catalogue, 0 against 0; this bound rules
    // that out for the stars.
    EXPECT_GT(objects.SkyObjects(SkyObjectType::Star).size(), 1000u);
    // No loader: no satellites, whatever the catalogue holds.
    EXPECT_TRUE(objects.SkyObjects(SkyObjectType::Satellite).empty());

    // The solar bodies: every planet-kind object first, then asteroids, dwarf planets and comets.
    const auto solar = objects.SolarObjects();
    const std::vector<SkyObjectType> order{SkyObjectType::Planet, SkyObjectType::Asteroid, SkyObjectType::Dwarf,
                                           SkyObjectType::Comet};
    // rank is the position in order of the last body seen. It may stay the same or grow, so
    // planet, planet, comet passes (0, 0, 3), while comet, asteroid fails (3, then 1).
    std::size_t expected = 0, rank = 0;
    for (auto k : order) expected += objects.SkyObjects(k).size();
    EXPECT_EQ(solar.size(), expected);
    for (const auto& body : solar) {
        // For a kind that is not in order, find returns end, which makes r equal to order.size().
        // The next assertion stops there before such a value could be taken for a rank.
        auto r = static_cast<std::size_t>(std::find(order.begin(), order.end(), body->type()) - order.begin());
        ASSERT_LT(r, order.size());
        EXPECT_GE(r, rank);
        rank = r;
    }
    EXPECT_EQ(solar.front()->type(), SkyObjectType::Planet);
}

TEST_F(ObjectSet, IdsOutsideTheSetComeFromTheCatalogueOnceWithOneEvent) {
    auto& objects = Objects();
    // Skipping the star fill leaves the set without stars while the provider still has them, so
    // the lookup below can succeed only by building the object from its record.
    objects.skipped = {SkyObjectType::Star};
    objects.Initialize();
    ASSERT_TRUE(objects.SkyObjects(SkyObjectType::Star).empty());
    const auto id = provider_->Get<Data::Star>(SkyObjectType::Star).front()->Id;
    Events events;
    // Listening starts after the fills, so the list holds just the events of the lookups.
    events.Listen(objects);
    auto star = objects.SkyObject(SkyObjectType::Star, id);
    ASSERT_TRUE(star);
    ASSERT_EQ(events.list.size(), 1u);
    EXPECT_EQ(events.list[0].kind, SkyObjectType::Star);
    EXPECT_EQ(events.list[0].objects, (SkyObjectPtrs{star}));
    // The second lookup must find the object kept by the first one: same pointer, and the event
    // count stays at 1.
    EXPECT_EQ(objects.SkyObject(SkyObjectType::Star, id), star);
    EXPECT_EQ(events.list.size(), 1u);
    // An id that neither the set nor the catalogue knows gives null and raises no event.
    EXPECT_FALSE(objects.SkyObject(SkyObjectType::Star, -77));
    EXPECT_EQ(events.list.size(), 1u);
}

TEST_F(ObjectSet, TypedLookupsFilterByClass) {
    auto& objects = Objects();
    objects.skipped = {SkyObjectType::Star, SkyObjectType::DeepSpace, SkyObjectType::Asteroid};
    objects.Initialize();
    // Planet id 0 is held, as the next line shows, so the null here comes from the class not
    // matching and not from a missing object.
    EXPECT_FALSE(objects.SkyObject<Star>(SkyObjectType::Planet, 0));
    EXPECT_TRUE(objects.SkyObject<PlanetSolarObject>(SkyObjectType::Planet, 0));
    // Has the planet kind but is a plain SolarObject, so it belongs to the untyped planet list and
    // is left out of the typed one. That is why the two sizes differ by exactly one.
    auto stranger = std::make_shared<SolarObject>(999, SkyObjectType::Planet, "stranger", nullptr, 1, false);
    EXPECT_EQ(objects.Merge(std::shared_ptr<SkyObject>(stranger)), stranger);
    const auto planets = objects.SkyObjects<PlanetSolarObject>(SkyObjectType::Planet);
    EXPECT_EQ(planets.size() + 1, objects.SkyObjects(SkyObjectType::Planet).size());
    for (const auto& p : planets) EXPECT_NE(p->id(), 999);
    // A ready object whose id is taken is refused; the held one stays.
    auto twin = std::make_shared<SolarObject>(999, SkyObjectType::Planet, "twin", nullptr, 1, false);
    EXPECT_FALSE(objects.Merge(std::shared_ptr<SkyObject>(twin)));
    EXPECT_EQ(objects.SkyObject(SkyObjectType::Planet, 999), stranger);
}

TEST_F(ObjectSet, MergeUpdatesInPlaceRefusesWhatTheFilterRejectsAndMakesNoMissionOrUfo) {
    auto& objects = Objects();
    objects.skipped = {SkyObjectType::DeepSpace, SkyObjectType::Asteroid, SkyObjectType::Comet};
    objects.Initialize();
    Events events;
    events.Listen(objects);
    // Works on a copy of the record. Renaming the provider's own record would change the catalogue
    // data behind the set and blur what Merge did.
    auto record = std::make_shared<Data::Star>(*provider_->Get<Data::Star>(SkyObjectType::Star).front());
    auto held = objects.SkyObject(SkyObjectType::Star, record->Id);
    ASSERT_TRUE(held);
    record->Name = "Renamed";
    // The id is already held, so Merge updates that object and returns it. Pointers taken earlier,
    // such as held, see the new name, and the update raises one event.
    EXPECT_EQ(objects.Merge(record), held);
    EXPECT_EQ(held->name, "Renamed");
    EXPECT_EQ(events.list.size(), 1u);

    // Differs from the accepted record only in its id, so the refusal can come only from the
    // filter set on the next lines.
    auto fresh = std::make_shared<Data::Star>(*record);
    fresh->Id = 424242;
    objects.refused = {424242};
    EXPECT_FALSE(objects.Merge(fresh));
    // A refused record leaves nothing behind: no object to look up and, as the count below shows,
    // no further event.
    EXPECT_FALSE(objects.SkyObject(SkyObjectType::Star, 424242));
    EXPECT_EQ(events.list.size(), 1u);

    // A minimal record that reports whatever kind it is given, so one type can stand for both a
    // mission and a UFO.
    struct Other : Data::SkyObject {
        SkyObjectType kind;
        explicit Other(SkyObjectType k) : kind(k) {}
        SkyObjectType Type() const override { return kind; }
    };
    for (auto kind : {SkyObjectType::Mission, SkyObjectType::UFO}) {
        auto other = std::make_shared<Other>(kind);
        other->Id = 5;
        EXPECT_FALSE(objects.Merge(other)) << ToString(kind);
    }
    EXPECT_EQ(events.list.size(), 1u);
    // A null record is accepted as input and answered with null.
    EXPECT_FALSE(objects.Merge(Data::SkyObjectPtr()));
}

TEST_F(ObjectSet, SatellitesComeFromTheLoaderFirstThenTheCatalogue) {
    // The satellite records must be in the database before the provider is asked for them on the
    // next line.
    AddSatellites(*db_);
    auto records = provider_->Get<Data::Satellite>(SkyObjectType::Satellite);
    ASSERT_GE(records.size(), 2u);
    auto& objects = Objects();
    auto loader = std::make_shared<StubLoader>();
    // Takes the id of the first catalogue record on purpose: the same satellite is then offered by
    // both sources, and the test can see which one wins.
    loader->preloaded = std::make_shared<Satellite>(records[0]->Id, 0, "from the loader", "", nullptr,
                                                    TestElementSets()[0].first, TestElementSets()[0].second);
    // The loader and the altitude callback must be in place before Initialize, which runs the
    // satellite fill that uses them.
    objects.UseLoader(loader);
    objects.SunAltitude([](double) { return -12.0; });
    objects.skipped = {SkyObjectType::Star, SkyObjectType::DeepSpace};
    objects.Initialize();
    EXPECT_EQ(loader->loads, 1);
    EXPECT_EQ(loader->ParentObject, objects.Earth());
    EXPECT_EQ(objects.SkyObject(SkyObjectType::Satellite, records[0]->Id), loader->preloaded);
    EXPECT_EQ(loader->GetSatellite(records[0]->Id), loader->preloaded);
    EXPECT_FALSE(loader->GetSatellite(-1));
    // The shared id counts once: the loader gives one satellite and the catalogue adds the
    // remaining records, which makes records.size() in total, not one more.
    EXPECT_EQ(objects.SkyObjects(SkyObjectType::Satellite).size(), records.size());
    // The second record is unknown to the loader, so this satellite was built from the catalogue.
    // It must still receive the altitude callback and Earth from the set.
    auto second = objects.SkyObject<Satellite>(SkyObjectType::Satellite, records[1]->Id);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->name, records[1]->Name);
    ASSERT_TRUE(second->SunAltitude);
    EXPECT_EQ(second->SunAltitude(0), -12.0);
    EXPECT_EQ(second->Earth(), objects.Earth());
}

TEST_F(ObjectSet, TheMainConstellationIsTheFirstRegularOneElseTheFirstFound) {
    auto& objects = Objects();
    objects.skipped = {SkyObjectType::Star, SkyObjectType::DeepSpace, SkyObjectType::Asteroid, SkyObjectType::Comet};
    objects.Initialize();
    // The catalogue ships regular figures only; an asterism joins them.
    auto asterism = std::make_shared<Data::Constellation>();
    asterism->Id = 700001, asterism->Name = "Test asterism", asterism->ConstellationType = ConstellationType::Asterism;
    ASSERT_TRUE(objects.Merge(asterism));
    std::optional<std::int32_t> regular, other;
    // Takes the first held id of each sort, one regular figure and one other, as the ids the cases
    // below are made of.
    for (const auto& c : objects.SkyObjects<Constellation>(SkyObjectType::Constellation)) {
        if (c->constellationType == ConstellationType::Regular && !regular) regular = c->id();
        if (c->constellationType != ConstellationType::Regular && !other) other = c->id();
    }
    ASSERT_TRUE(regular && other);
    Star star;
    // A star's constellation ids and the id expected as its main one. A regular figure wins even
    // when listed second; an unknown id such as -5 is passed over; with nothing found the answer
    // is empty.
    struct Case {
        std::vector<std::int32_t> ids;
        std::optional<std::int32_t> expected;
    } cases[] = {{{*other, *regular}, regular}, {{*regular, *other}, regular}, {{*other}, other},
                 {{-5, *other}, other},         {{-5}, std::nullopt},          {{}, std::nullopt}};
    for (const auto& c : cases) {
        star.ConstellationIds = std::make_shared<const std::vector<std::int32_t>>(c.ids);
        auto main = StarConstellations::GetMainConstellation(star, &objects);
        EXPECT_EQ(main ? std::optional<std::int32_t>(main->id()) : std::nullopt, c.expected);
    }
    // Through the registry's set.
    Morvane::ServiceInitializer::RegisterInstance<IObjects>(std::shared_ptr<IObjects>(&objects, [](IObjects*) {}));
    star.ConstellationIds = std::make_shared<const std::vector<std::int32_t>>(std::vector<std::int32_t>{*regular});
    ASSERT_TRUE(StarConstellations::GetMainConstellation(star));
    EXPECT_EQ(StarConstellations::GetMainConstellation(star)->id(), *regular);
}

} // namespace
