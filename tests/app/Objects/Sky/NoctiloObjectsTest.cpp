/*
 * Checks which objects NoctiloObjects holds: the sleigh by local date, and constellations by the
 * set they belong to. The season tests set the clock and zone and then fill the UFO list. The
 * constellation tests register a data provider before they build the object set, then compare the
 * held list, the update callback and the result of Merge. A themed set comes in only through its
 * own fill call, and a merged record is refused until then. Clock, zone and registered services
 * are process-wide, so the tests reset them around their use.
 */
#include "app/Objects/Sky/NoctiloObjects.h"

#include "app/Objects/Sky/SkyStartOptions.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Santa/Santa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <tuple>
#include <unistd.h>
#include <vector>

using namespace Morvane;

namespace {

// One UTC instant, the zone whose local date decides, and whether the sleigh must be present.
struct Case {
    const char* utc;
    const char* zone;
    bool sleigh;
};

TEST(NoctiloObjectsSeason, TheSleighIsFilledFrom16To26DecemberOfTheLocalDate) {
    for (const Case& c :
         {Case{"2026-12-15T12:00:00Z", "UTC", false}, Case{"2026-12-16T00:00:00Z", "UTC", true},
          Case{"2026-12-26T23:59:00Z", "UTC", true}, Case{"2026-12-27T00:00:00Z", "UTC", false},
          Case{"2026-11-20T12:00:00Z", "UTC", false},
          // Still the 15th in UTC, already the 16th in Berlin; the 26th ends earlier there.
          Case{"2026-12-15T23:30:00Z", "Europe/Berlin", true}, Case{"2026-12-26T23:30:00Z", "Europe/Berlin", false}}) {
        // ParseUtc's result is dereferenced unchecked, so each time in the table has to parse.
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc(c.utc));
        Engine::Clock::SetLocalZoneId(c.zone);
        // The local zone is reset after its id changes and before the objects are built, so that a
        // zone held from the preceding case is not used. Berlin is an hour ahead of UTC in
        // December: 23:30 UTC on the 15th is 00:30 on the 16th there, and 23:30 on the 26th is
        // already the 27th.
        Astronomy::AstronomyTimeZoneInfo::ResetLocal();
        ServiceInitializer::ClearAll();
        Noctilo::NoctiloObjects objects;
        objects.FillUFOs();
        EXPECT_EQ(objects.Santa() != nullptr, c.sleigh) << c.utc << " " << c.zone;
        auto ufo = objects.SkyObjects(Sky::SkyObjectType::UFO);
        // The sleigh is the only UFO this fill adds, so the list has one entry in season and none
        // outside it.
        EXPECT_EQ(ufo.size(), c.sleigh ? 1u : 0u) << c.utc;
        if (c.sleigh) {
            EXPECT_EQ(ufo.front(), objects.Santa());
        }
    }
    Engine::Clock::Reset();
    Astronomy::AstronomyTimeZoneInfo::ResetLocal();
}

TEST(NoctiloObjectsSeason, SeasonDatesAreDecemberTheSixteenthToTheTwentySixth) {
    EXPECT_FALSE(Noctilo::NoctiloObjects::IsSeasonDate(12, 15));
    EXPECT_TRUE(Noctilo::NoctiloObjects::IsSeasonDate(12, 16));
    EXPECT_TRUE(Noctilo::NoctiloObjects::IsSeasonDate(12, 26));
    EXPECT_FALSE(Noctilo::NoctiloObjects::IsSeasonDate(12, 27));
    // Day 20 lies between 16 and 26, so this case fails on the month alone.
    EXPECT_FALSE(Noctilo::NoctiloObjects::IsSeasonDate(11, 20));
}

} // namespace

namespace {

using Sky::ConstellationType;

// A catalogue with the tables and no rows, so that a test's records are the only ones: the shared
// store is the working copy of the shipped catalogue once a sky has started in this process.
Sky::ISkyObjectsDB& EmptyStore() {
    // The store is built on the first call and shared by later ones, so the file is prepared once
    // per process.
    static const std::unique_ptr<Sky::SQLiteSkyObjectsDB> store = [] {
        // The process id in the name keeps test processes that run side by side from using the
        // same file.
        const auto path = std::filesystem::temp_directory_path() /
                          ("noctilo-empty-catalogue-" + std::to_string(getpid()) + ".sqlite");
        // A file left by an earlier process with the same id would bring its old tables and rows
        // along.
        std::filesystem::remove(path);
        std::ifstream in(NOCTILO_SOURCE_DIR "/sky/DB/SkyObjects/SkyObjectsSchema.sql");
        const std::string schema((std::istreambuf_iterator<char>(in)), {});
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
        // This connection only creates the tables; it is closed before the store gets the path.
        sqlite3_close(db);
        return std::make_unique<Sky::SQLiteSkyObjectsDB>(path.string());
    }();
    return *store;
}

// A catalogue of one constellation of each set, and the object set over it.
class NoctiloObjectsConstellations : public ::testing::Test {
protected:
    // The order matters: old services go first, the provider is filled and registered before the
    // object set is built, and the listener is added before the first fill so that it could hear
    // that fill too.
    void SetUp() override {
        ServiceInitializer::ClearAll();
        provider_ = std::make_shared<Sky::SkyObjectsDataProvider>(EmptyStore());
        // Each set gets one record with its own id, so an id in a result tells which set it came
        // from.
        for (auto [id, type, name] :
             {std::tuple{1, ConstellationType::Regular, "Ori"}, std::tuple{2, ConstellationType::Ondrik, "Ond"},
              std::tuple{3, ConstellationType::Pelmo, "Plm"}, std::tuple{4, ConstellationType::Asterism, "Ast"}})
            provider_->Merge(Record(id, type, name));
        ServiceInitializer::RegisterInstance<Sky::SkyObjectsDataProvider>(provider_);
        objects_ = std::make_unique<Noctilo::NoctiloObjects>();
        objects_->AddObjectsUpdated([this](Sky::SkyObjectType kind, const Sky::SkyObjectPtrs& list) {
            if (kind == Sky::SkyObjectType::Constellation)
                for (const auto& o : list) announced_.push_back(o->id());
        });
        objects_->FillConstellations();
    }
    void TearDown() override {
        // The object set goes first, while the provider is still registered and the fixture its
        // listener writes to is still whole.
        objects_.reset();
        ServiceInitializer::ClearAll();
    }
    static std::shared_ptr<Sky::Data::Constellation> Record(int id, ConstellationType type, const char* name) {
        auto r = std::make_shared<Sky::Data::Constellation>();
        r->Id = id, r->Name = name, r->LatinName = name, r->ConstellationType = type;
        return r;
    }
    std::vector<int> Held() const {
        std::vector<int> ids;
        for (const auto& o : objects_->SkyObjects(Sky::SkyObjectType::Constellation)) ids.push_back(o->id());
        // Sorting keeps the expectations independent of the order in which the object set stores
        // its entries.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::shared_ptr<Sky::SkyObjectsDataProvider> provider_;
    std::unique_ptr<Noctilo::NoctiloObjects> objects_;
    std::vector<int> announced_;
};

TEST_F(NoctiloObjectsConstellations, StartsWithTheRegularSetAndAddsEachThemedSetWhenAsked) {
    // Id 4, the asterism, is in the provider but stays out of the held list here and after both
    // themed fills.
    EXPECT_EQ(Held(), std::vector<int>{1});
    EXPECT_EQ(objects_->Pelmo(), nullptr);
    objects_->FillOndrikConstellations();
    EXPECT_EQ(Held(), (std::vector<int>{1, 2}));
    // Only the newly added id is reported: 1 is not repeated, and the first fill in SetUp
    // announced nothing although the listener was already there.
    EXPECT_EQ(announced_, std::vector<int>{2});
    objects_->FillPelmoConstellations();
    EXPECT_EQ(Held(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(announced_, (std::vector<int>{2, 3}));
    ASSERT_NE(objects_->Pelmo(), nullptr);
    EXPECT_EQ(objects_->Pelmo()->id(), 3);
}

TEST_F(NoctiloObjectsConstellations, ACatalogueChangeJoinsAThemedSetOnlyOnceThatSetIsIn) {
    // A null result means the record was not taken into the object set.
    EXPECT_EQ(objects_->Merge(Record(12, ConstellationType::Ondrik, "Ond2")), nullptr);
    EXPECT_EQ(objects_->Merge(Record(13, ConstellationType::Pelmo, "Plm2")), nullptr);
    EXPECT_EQ(objects_->Merge(Record(14, ConstellationType::Asterism, "Ast2")), nullptr);
    EXPECT_NE(objects_->Merge(Record(11, ConstellationType::Regular, "Reg2")), nullptr);
    objects_->FillOndrikConstellations();
    // The same id and type were refused above; only the fill in between makes the difference.
    EXPECT_NE(objects_->Merge(Record(12, ConstellationType::Ondrik, "Ond2")), nullptr);
    EXPECT_EQ(objects_->Merge(Record(13, ConstellationType::Pelmo, "Plm2")), nullptr);
    objects_->FillPelmoConstellations();
    EXPECT_NE(objects_->Merge(Record(13, ConstellationType::Pelmo, "Plm2")), nullptr);
    // Filling both themed sets does not open the door to asterisms.
    EXPECT_EQ(objects_->Merge(Record(14, ConstellationType::Asterism, "Ast2")), nullptr);
}

TEST(NoctiloObjectsPelmo, WithoutAPelmoRecordTheSetStaysOutAndNothingIsAnnounced) {
    ServiceInitializer::ClearAll();
    auto provider = std::make_shared<Sky::SkyObjectsDataProvider>(EmptyStore());
    ServiceInitializer::RegisterInstance<Sky::SkyObjectsDataProvider>(provider);
    Noctilo::NoctiloObjects objects;
    int events = 0;
    objects.AddObjectsUpdated([&](Sky::SkyObjectType, const Sky::SkyObjectPtrs&) { ++events; });
    // With no Pelmo record to add, this call neither fires the event nor marks the set as in,
    // which is why the merge below is still refused.
    objects.FillPelmoConstellations();
    EXPECT_EQ(events, 0);
    auto pelmo = std::make_shared<Sky::Data::Constellation>();
    pelmo->Id = 3, pelmo->Name = "Plm", pelmo->ConstellationType = ConstellationType::Pelmo;
    EXPECT_EQ(objects.Merge(pelmo), nullptr); // the set never came in
    ServiceInitializer::ClearAll();
}

} // namespace
