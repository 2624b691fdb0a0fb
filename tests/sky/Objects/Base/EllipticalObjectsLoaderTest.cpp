/*
 * Runs the elliptical objects loader against a local server process that serves two JSON views
 * from a temporary directory. WriteViews puts the orbital elements in one view and the descriptive
 * fields in the other; the loader joins them on the row id, hands the records to MemoryStore and
 * announces kinds through its callbacks. The fixture records those callbacks, and Request pumps
 * frames until enough have arrived. A second request in the same test meets the cache the first
 * one left. The clock is fixed, which keeps the requested Julian day constant.
 */
#include "sky/Objects/Base/EllipticalObjectsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Versions.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/SkyObject.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/common/TempDir.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Json;
namespace fs = std::filesystem;

// Gives the loader `held` as the locally known records and captures what it merges back. A merge
// overwrites `merged`, so that shows the last one, while `merges` tells whether a request merged
// at all.
class MemoryStore : public IEllipticalObjectsStore {
public:
    std::vector<EllipticalObject> held, merged;
    int merges = 0;
    std::vector<EllipticalObject> EllipticalObjects() override { return held; }
    void UpdateEllipticalsFromServer(const std::vector<EllipticalObject>& objects) override {
        merged = objects;
        ++merges;
    }
};

// PR is a period in days, which the loader turns into years of 365.25 days: 1826.25 becomes 5.0.
// Tp is a string where the other values are numbers, so parsing has to accept both forms.
Json Elements(double pr) {
    return {{"JD", 2460600.5}, {"PR", pr},   {"A", 2.77},  {"EC", 0.08}, {"IN", 10.6},
            {"OM", 80.3},      {"W", 73.6},  {"MA", 60.1}, {"QR", 2.55}, {"Tp", "2460700.25"},
            {"N", 0.214},      {"TA", 70.2}, {"AD", 2.98}};
}
// The row id is copied from the document's own _id. The same _id in both views is what lets the
// loader pair elements with a description.
Json Rows(std::vector<Json> values) {
    Json rows = Json::array();
    for (auto& v : values) rows.push_back({{"id", v["_id"]}, {"key", 1}, {"value", v}});
    return {{"total_rows", rows.size()}, {"rows", rows}};
}

class EllipticalLoader : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        // 2440587.5 is the Julian date of the Unix epoch, so the difference in days times 86400000
        // gives milliseconds. The fraction .7 matters: the expected key is 2460677, the day cut
        // off, where rounding would give 2460678.
        Engine::Clock::SetUtcNowMs(static_cast<std::int64_t>((2460677.7 - 2440587.5) * 86400000.0));
        const fs::path catalogue = fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite";
        // Without the generated catalogue no provider is registered; the tests still run, and the
        // first one then leaves out its check of the announced object counts.
        if (fs::exists(catalogue)) {
            db_ = std::make_unique<SQLiteSkyObjectsDB>(catalogue.string());
            Morvane::ServiceInitializer::RegisterInstance<SkyObjectsDataProvider>(
                std::make_shared<SkyObjectsDataProvider>(*db_));
        }
        views_ = root_.Path() / "morvane-horizons" / "_design";
        fs::create_directories(views_ / "ephemeris" / "_view");
        fs::create_directories(views_ / "objects" / "_view");
        WriteViews(1826.25);
        server_ = TestSupport::ServerProcess::Files(root_.Path().string());
        // This record has the id of row a1. Its hasModel and hasTexture values do not occur in the
        // served JSON, so finding them in the merged record shows they were carried over from the
        // store.
        store_.held.push_back({});
        store_.held.back().id = 2000001, store_.held.back().hasModel = 2, store_.held.back().hasTexture = true;
        loader_ = std::make_unique<EllipticalObjectsLoader>(&store_);
        loader_->ServerUrl = server_->Url("/f");
        loader_->ObjectsUpdated = [this](SkyObjectType k, const SkyObjectPtrs& o) { events_.push_back({k, o.size()}); };
        loader_->ObjectUpdated = [this](const std::shared_ptr<SkyObject>& o) { singles_.push_back(o); };
    }
    // The clock source and the version are process-wide, so they are put back here or later tests
    // would see them.
    void TearDown() override {
        Engine::Clock::SetSource(nullptr);
        Morvane::Versions::Reset();
    }
    // The period changes only the ephemeris view; the info view comes out the same for any
    // argument. The rows differ on purpose: x1 has a description but no elements, and p1 has both
    // but is a planet.
    void WriteViews(double period) {
        Json ephemeris = Rows({{{"_id", "a1"}, {"elements", Elements(period)}},
                               {{"_id", "c1"}, {"elements", Elements(2000)}},
                               {{"_id", "p1"}, {"elements", Elements(4000)}}});
        // spk_id is a string for a1 and a number elsewhere. The info text holds a backslash
        // followed by a letter, not a real tab or newline; the loader has to turn these pairs into
        // the characters.
        Json info = Rows({{{"_id", "a1"},
                           {"spk_id", "2000001"},
                           {"subtype", "asteroid"},
                           {"name", "Ceres test"},
                           {"info", "Line\\tTabbed\\nNext"},
                           {"radius", 470},
                           {"config", {{"k", 1}}}},
                          {{"_id", "c1"},
                           {"spk_id", 1000012},
                           {"subtype", "comet"},
                           {"name", "Comet test"},
                           {"comet_observation_jd", 2460600.5},
                           {"comet_coma_diameter", "12.5"},
                           {"comet_magnitude", 9.5}},
                          {{"_id", "p1"}, {"spk_id", 499}, {"subtype", "planet"}, {"name", "Mars test"}},
                          {{"_id", "x1"}, {"spk_id", 5}, {"subtype", "asteroid"}, {"name", "Lost test"}}});
        std::ofstream(views_ / "ephemeris" / "_view" / "by_jd") << ephemeris.dump();
        std::ofstream(views_ / "objects" / "_view" / "by_name") << info.dump();
    }
    // Clears the recorded kind events, starts the request and pumps frames until enough callbacks
    // came. The assertion leaves only this helper when it fails, so the calling test goes on to
    // its own checks.
    void Request(std::size_t expectedEvents, std::function<void()> start) {
        events_.clear();
        start();
        ASSERT_TRUE(FramesUntil([&] { return events_.size() + singles_.size() >= expectedEvents; }));
        // Three further frames give a surplus event the chance to arrive, so that exact counts in
        // the tests can catch it.
        Frames(3);
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (auto& r : Json::parse(TestSupport::HttpFetch(server_->Url("/__log")))) out.push_back(r["path"]);
        return out;
    }

    // Declared first and so destroyed last: the directory outlasts the server process that serves
    // it.
    TestSupport::TempDir root_;
    fs::path views_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    std::unique_ptr<SQLiteSkyObjectsDB> db_;
    // Must stay above loader_, which holds its address and is destroyed first.
    MemoryStore store_;
    std::unique_ptr<EllipticalObjectsLoader> loader_;
    std::vector<std::pair<SkyObjectType, std::size_t>> events_;
    std::vector<std::shared_ptr<SkyObject>> singles_;
};

TEST_F(EllipticalLoader, JoinsTheTwoViewsIntoRecordsAndAnnouncesEachKind) {
    EXPECT_EQ(loader_->RequestEphemerisUrl(),
              server_->Url("/f") +
                  "/morvane-horizons/_design/ephemeris/_view/by_jd?start_key=[2460677]&end_key=[2460677,{}]");
    TestSupport::LogCapture log;
    Request(3, [&] { loader_->RequestUpdate(); });
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_EQ(events_[0].first, SkyObjectType::Comet);
    EXPECT_EQ(events_[1].first, SkyObjectType::Asteroid);
    EXPECT_EQ(events_[2].first, SkyObjectType::Dwarf);
    if (db_) {
        EXPECT_GT(events_[0].second + events_[1].second + events_[2].second, 0u);
    }
    ASSERT_EQ(store_.merges, 1);
    ASSERT_EQ(store_.merged.size(), 2u); // the planet gives no record, the lost asteroid has no elements
    const auto& asteroid = store_.merged[0];
    EXPECT_EQ(asteroid.type, SkyObjectType::Asteroid);
    EXPECT_EQ(asteroid.id, 2000001);
    EXPECT_DOUBLE_EQ(asteroid.period, 5.0);
    EXPECT_DOUBLE_EQ(asteroid.timeOfPericenter, 2460700.25);
    EXPECT_EQ(asteroid.info, "Line\tTabbed\nNext");
    EXPECT_EQ(Json::parse(asteroid.config), (Json{{"k", 1}}));
    EXPECT_EQ(asteroid.hasModel, 2);
    EXPECT_TRUE(asteroid.hasTexture && asteroid.fromServer);
    const auto& comet = store_.merged[1];
    EXPECT_EQ(comet.type, SkyObjectType::Comet);
    // The comet row has no config key, and the missing value is stored as the JSON text null, not
    // as an empty string.
    EXPECT_EQ(comet.config, "null");
    EXPECT_FLOAT_EQ(comet.cometLinearComaDiameter, 12.5f);
    // No held record has the comet's id 1000012, so there is no model number to carry over.
    EXPECT_EQ(comet.hasModel, 0);
    EXPECT_EQ(log.CountStartingWith("EllipticalObjectsLoader.ParseData: No orbit ephemeris for Lost test"), 1u);
    EXPECT_EQ(log.CountStartingWith("EllipticalObjectsLoader.ParseData: No orbit ephemeris"),
              1u); // none for the planet
    // Both views were fetched, the day in both keys.
    const auto paths = Paths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_NE(paths[0].find("2460677"), std::string::npos);
    EXPECT_NE(paths[1].find("objects/_view/by_name"), std::string::npos);
}

TEST_F(EllipticalLoader, UnchangedElementsEndTheRequestAndUnchangedInfoIsReadFromTheCache) {
    // Not the first launch of this version, so the cached elements and their ETag stay.
    const auto version = *Morvane::VersionNumber::TryParse("3.2.1");
    // Plays two launches of one version: the first query records it, Reset drops the state in
    // memory, and the same version set again must no longer count as new.
    Morvane::Versions::Version(version);
    Morvane::Versions::IsNewVersionLaunch();
    Morvane::Versions::Reset();
    Morvane::Versions::Version(version);
    ASSERT_FALSE(Morvane::Versions::IsNewVersionLaunch());
    Request(3, [&] { loader_->RequestUpdate(); });
    ASSERT_EQ(store_.merges, 1);
    // The ephemeris view unchanged: empty announcements, nothing merged, the info view not asked.
    const auto asked = Paths().size();
    Request(3, [&] { loader_->RequestUpdate(); });
    EXPECT_EQ(events_, (std::vector<std::pair<SkyObjectType, std::size_t>>{
                           {SkyObjectType::Comet, 0}, {SkyObjectType::Asteroid, 0}, {SkyObjectType::Dwarf, 0}}));
    EXPECT_EQ(store_.merges, 1);
    // The one added entry is the ephemeris fetch; asking for the info view as well would make it
    // two.
    EXPECT_EQ(Paths().size(), asked + 1);
    // New elements, the same info: the cached info file is parsed again.
    WriteViews(3652.5);
    // Serves the loader's own cached copy back, so the info content cannot differ from what it
    // already has. Only the elements are new, and the period 3652.5 / 365.25 = 10.0 shows they
    // were joined with the cached descriptions.
    std::ofstream(views_ / "objects" / "_view" / "by_name", std::ios::trunc)
        << TestSupport::TempDir::Read(fs::path(loader_->FileInfoPath()));
    Request(3, [&] { loader_->RequestUpdate(); });
    EXPECT_EQ(store_.merges, 2);
    ASSERT_FALSE(store_.merged.empty());
    EXPECT_DOUBLE_EQ(store_.merged[0].period, 10.0);
}

// The full request afterwards must announce three kinds again, which shows that the kind filter
// does not outlive its own request.
TEST_F(EllipticalLoader, AKindRequestAnnouncesOnlyThatKindOnce) {
    Request(1, [&] { loader_->RequestUpdate(SkyObjectType::Comet); });
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].first, SkyObjectType::Comet);
    WriteViews(1000);
    Request(3, [&] { loader_->RequestUpdate(); });
    EXPECT_EQ(events_.size(), 3u);
}

} // namespace
