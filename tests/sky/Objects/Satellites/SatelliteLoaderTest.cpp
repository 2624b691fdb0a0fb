/*
 * Runs the satellite loader against a loopback server and checks how it loads categories, single
 * satellites, visible satellites and search pages, and what it does when an answer fails, comes
 * late or never comes. A test gives the server its answers with SetSatellites, starts a load,
 * pumps frames until the callback has come, and then compares the results with the requests the
 * server logged. The loader reaches the live satellites through two hooks onto one map, so the
 * tests can see that a catalogue number keeps a single object. Where a result is checked with no
 * frame pumped after the call, the answer has to come within the call itself.
 */
#include "sky/Objects/Satellites/SatelliteLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/LocationService/LocationH3Extension.h"
#include "platform/Time/Clock.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Satellites/Request.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/Data/SkySyncSupport.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::Json;
using Morvane::LocationService::Location;
using Morvane::Sky::Satellite;
using Morvane::Sky::SatelliteLoader;
using Morvane::Sky::Satellites::Category;
using Morvane::Sky::Satellites::Request;
namespace Sky = Morvane::Sky;

// The loader against the loopback server's satellite service, wired to a map
// of live satellites as the object set wires it.
class SatelliteService : public SkySyncSupport::SkyServerFixture {
protected:
    void SetUp() override {
        SkyServerFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here,
        // before the database is used.
        if (IsSkipped()) return;
        Engine::Clock::SetUtcNowMs(kNowMs);
        provider_ = std::make_unique<Sky::SkyObjectsDataProvider>(*db_);
        // This has to come before CatalogueEarth, which builds the Earth from the provider the
        // constructor holds at that moment.
        Sky::SolarConstructor::SetDataProvider(provider_.get());
        earth_ = SatelliteTestSupport::CatalogueEarth();
        ASSERT_TRUE(earth_);
        sets_ = FixtureSets();
        loader_ = std::make_unique<SatelliteLoader>(&states_, provider_.get());
        loader_->ParentObject = earth_;
        // Null tells the loader that the number has no live satellite yet.
        loader_->GetSatellite = [this](std::int32_t id) {
            auto it = live_.find(id);
            return it != live_.end() ? it->second : nullptr;
        };
        // A number already in the map keeps its first object, while the counter rises with every
        // call. A needless second store therefore shows in the counter even though the map looks
        // right.
        loader_->StoreSatellite = [this](std::shared_ptr<Satellite> s) { live_.emplace(s->id(), s), ++stored_; };
    }
    // The loader goes first because it was given a plain pointer to the provider. The solar
    // constructor's pointer is cleared here too, before the provider ends with the fixture.
    void TearDown() override {
        loader_.reset();
        Sky::SolarConstructor::SetDataProvider(nullptr);
        Engine::Clock::Reset();
        SkyServerFixture::TearDown();
    }
    // With no-store, HTTP caches may not keep an answer, so a test that changes the fixture
    // halfway gets the new answers.
    void SetSatellites(Json fixture) { Control({{"set", {{"cacheControl", "no-store"}, {"satellites", fixture}}}}); }
    // The range leaves out its end and is cut at the number of fixture sets. Cursors carry the
    // index in the whole list, so a first page of five ends at "c4" whatever page size the server
    // uses later.
    Json Edges(std::size_t from, std::size_t to) {
        Json edges = Json::array();
        for (std::size_t i = from; i < to && i < sets_.size(); ++i)
            edges.push_back({{"cursor", "c" + std::to_string(i)}, {"node", SatelliteNode(sets_[i])}});
        return edges;
    }
    std::unique_ptr<Sky::SkyObjectsDataProvider> provider_;
    std::shared_ptr<Sky::SolarObject> earth_;
    std::vector<ElementSetText> sets_;
    std::unique_ptr<SatelliteLoader> loader_;
    std::map<std::int32_t, std::shared_ptr<Satellite>> live_;
    int stored_ = 0;
};

TEST_F(SatelliteService, CategoriesArriveFromTheCacheThenTheServerAndAreFoundDepthFirst) {
    // The id main-v-5 occurs twice, inside the first category and again at the top level. A
    // depth-first search meets "Brightest" first; a search level by level would return the other
    // one.
    const Json masters =
        Json::array({{{"id", "visual"},
                      {"content", {{"name", "Visual"}}},
                      {"categories", Json::array({{{"id", "main-v-5"}, {"content", {{"name", "Brightest"}}}}})}},
                     {{"id", "main-v-5"}, {"content", {{"name", "A second of the same id"}}}}});
    SetSatellites({{"masters", masters}});
    int updates = 0;
    loader_->CategoriesUpdated.Subscribe([&](const auto&) { ++updates; });
    loader_->LoadCategories();
    ASSERT_TRUE(FramesUntil([&] { return updates == 1; }));
    ASSERT_EQ(loader_->Categories().size(), 2u);
    ASSERT_TRUE(loader_->Category("main-v-5"));
    EXPECT_EQ(loader_->Category("main-v-5")->Name, "Brightest");
    EXPECT_EQ(loader_->Category("visual")->SubCategories.size(), 1u);
    EXPECT_FALSE(loader_->Category("none"));
    // The answer was kept: a second loader hears of it from the cache first, at once.
    SatelliteLoader second(&states_, provider_.get());
    int cached = 0;
    second.CategoriesUpdated.Subscribe([&](const auto& list) { cached += list.size() == 2; });
    // The server has to fail before the second loader asks, so that the two-entry list can only
    // come from the cache and the empty one only from the failed answer.
    SetSatellites({{"errors", {{"satelliteMasterCategories", "boom"}}}});
    second.LoadCategories();
    EXPECT_EQ(cached, 1);
    // A failed answer empties the tree.
    ASSERT_TRUE(FramesUntil([&] { return second.Categories().empty(); }));
}

TEST_F(SatelliteService, ALoadedCategoryAnswersAtOnceWithoutARequest) {
    // 40 are expected and 2 of them already count as invalid, so the 38 added below complete the
    // category: 38 + 2 = 40.
    auto category = std::make_shared<Category>("main-v-5", "Brightest", 40, 2);
    for (int i = 0; i < 38; ++i) {
        // These share NoradId 0 and the ISS lines; the ids 1000 to 1037 keep them apart, so none
        // replaces another.
        auto s = std::make_shared<Satellite>(1000 + i, 0, "S" + std::to_string(i), "", earth_, kIss1, kIss2);
        category->AddOrReplace(s);
    }
    ASSERT_TRUE(category->IsLoaded());
    int calls = 0;
    loader_->LoadCategory(category, [&](auto c) { calls += c == category; });
    EXPECT_EQ(calls, 1);
    // A request sent by mistake gets a few frames to reach the server before its log is read.
    Frames(3);
    EXPECT_TRUE(Answered("satelliteCategory").empty());
}

TEST_F(SatelliteService, CategoryPagesAccumulateAndCountTheBadEdge) {
    // Seven edges in pages of five: the first page brings c0 to c4 with c3 bad, so 4 satellites
    // and 1 invalid. The second brings c5 and c6, and 6 + 1 = 7 completes the category.
    Json edges = Edges(0, 7);
    edges[3]["node"]["elements"]["tle1"] = "1 NEW A"; // parses as a record, makes no satellite
    SetSatellites({{"pageSize", 5}, {"categories", {{"main-v-5", {{"name", "Brightest"}, {"edges", edges}}}}}});
    auto category = std::make_shared<Category>("main-v-5");
    int updated = 0, called = 0;
    loader_->CategoryUpdated.Subscribe([&](const auto& c) { updated += c == category; });
    loader_->LoadCategory(category, [&](auto) { ++called; });
    ASSERT_TRUE(FramesUntil([&] { return called == 1; }));
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(category->Count(), 4);
    EXPECT_EQ(category->InvalidCount, 1);
    EXPECT_EQ(category->TotalCount, 7);
    // The cursor moves by edges received, not by satellites made, so a bad edge is not asked for
    // again.
    EXPECT_EQ(category->Cursor, "c4");
    EXPECT_FALSE(category->IsLoaded());
    loader_->LoadCategory(category, [&](auto) { ++called; });
    ASSERT_TRUE(FramesUntil([&] { return called == 2; }));
    EXPECT_EQ(category->Count(), 6);
    EXPECT_TRUE(category->IsLoaded());
    const auto asked = Answered("satelliteCategory");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0]["variables"]["satelliteInCategoryAfter"].is_null());
    EXPECT_EQ(asked[1]["variables"]["satelliteInCategoryAfter"], "c4");
    EXPECT_EQ(asked[0]["variables"]["langCode"], states_.Language());
    // Every satellite is one live object, stored once.
    EXPECT_EQ(stored_, 6);
    for (const auto& s : category->Satellites()) EXPECT_EQ(live_.at(s->id()), s);
    // A page whose answer carries an error keeps the category as it was.
    SetSatellites({{"errors", {{"satelliteCategory", "page failed"}}}});
    // At 6 + 1 of 7 the category is loaded and would answer without a request. Raising the total
    // to 9 makes the loader ask again and meet the error.
    category->TotalCount = 9;
    loader_->LoadCategory(category, [&](auto) { ++called; });
    ASSERT_TRUE(FramesUntil([&] { return called == 3; }));
    EXPECT_EQ(category->Count(), 6);
    // The callback still comes after a failed page, but the event stays at the two pages that
    // succeeded.
    EXPECT_EQ(updated, 2);
}

TEST_F(SatelliteService, ANewcomerOfAKnownNumberRefreshesTheLiveSatellite) {
    auto node = SatelliteNode(sets_[0]);
    SetSatellites({{"nodes", {{Request::PadId(node["id"]), node}}}, {"visible", Json::object()}});
    std::shared_ptr<Satellite> first, again;
    loader_->LoadSatellite(node["id"], [&](auto s) { first = s; });
    ASSERT_TRUE(FramesUntil([&] { return first != nullptr; }));
    EXPECT_EQ(live_.size(), 1u);
    // The held satellite has to be handed over within this call, since the check follows with no
    // frame in between.
    loader_->LoadSatellite(node["id"], [&](auto s) { again = s; });
    EXPECT_EQ(again, first); // held: no second request
    EXPECT_EQ(Answered("satellite").size(), 1u);
    // The same number arriving anew updates the held object in place.
    auto renamed = std::make_shared<Satellite>(first->id(), first->NoradId, "RENAMED", "", earth_, kNoaa1, kNoaa2);
    EXPECT_EQ(loader_->MergeSatellite(renamed), first);
    EXPECT_EQ(first->name, "RENAMED");
    EXPECT_EQ(first->Tle1, kNoaa1);
    // Merging the held object with itself is allowed and must not store it again.
    EXPECT_EQ(loader_->MergeSatellite(first), first);
    EXPECT_EQ(stored_, 1);
    // It starts out non-null, so the last check proves that the callback really passed null for
    // the unknown number.
    std::shared_ptr<Satellite> missing{first};
    bool called = false;
    loader_->LoadSatellite(424242, [&](auto s) { missing = s, called = true; });
    ASSERT_TRUE(FramesUntil([&] { return called; }));
    EXPECT_FALSE(missing);
}

TEST_F(SatelliteService, TwoPlacesInOneCellShareTheirVisibleSatellites) {
    // The second place is 0.02 degrees, about 2.2 km, further north. The check below makes sure
    // that both lie in one H3 cell, without which the sharing could not be tested.
    const Location tokyo(kTokyo.latitude, kTokyo.longitude, 0), near(kTokyo.latitude + 0.02, kTokyo.longitude, 0);
    const std::string cell = SatelliteLoader::CellOf(&tokyo);
    ASSERT_EQ(cell, Morvane::LocationService::LocationH3Extension::H3Hash(near, 3));
    ASSERT_FALSE(cell.empty());
    SetSatellites({{"visible", {{cell, Json::array({SatelliteNode(sets_[0]), SatelliteNode(sets_[1])})}}}});
    std::optional<std::vector<std::shared_ptr<Satellite>>> got;
    int raised = 0;
    loader_->VisibleSatellitesUpdated.Subscribe([&](const auto& list) { raised += list.size() == 2; });
    // Here 3 is the magnitude and 300 the limit, as the logged variables show; the 3 given to
    // H3Hash above is the cell resolution.
    loader_->LoadVisible(&tokyo, 3, 300, [&](auto s) { got = s; });
    ASSERT_TRUE(FramesUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ(raised, 1);
    const auto asked = Answered("visibleSatellites");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["variables"], Json({{"h3Hash", cell}, {"magnitude", 3}, {"limit", 300}}));
    const auto shared = loader_->VisibleSatellites(&near);
    ASSERT_EQ(shared.size(), 2u);
    // The same pointer is expected, not an equal copy: the list kept for the cell refers to the
    // live satellites.
    EXPECT_EQ(shared[0], (*got)[0]);
    EXPECT_TRUE(loader_->VisibleSatellites(nullptr).empty());
    bool none = false;
    // Without a place the callback comes at once with an empty optional, which differs from an
    // empty list of satellites.
    loader_->LoadVisible(nullptr, 3, 300, [&](auto s) { none = !s; });
    EXPECT_TRUE(none);
}

TEST_F(SatelliteService, ASearchPageOfKnownSatellitesAsksForTheNextOnTheNextFrame) {
    // The id is cut from the first line just as SatelliteNode does it, so the satellite on the
    // first page counts as known. That page then holds nothing new, and the loader must go on to
    // the second before it calls back.
    const auto known = std::make_shared<Satellite>(std::stoi(sets_[0].line1.substr(2, 5)), 0, sets_[0].name, "", earth_,
                                                   sets_[0].line1, sets_[0].line2);
    live_[known->id()] = known;
    const Json pages = Json::array({{{"bookmark", "b1"}, {"satellites", Json::array({SatelliteNode(sets_[0])})}},
                                    {{"bookmark", "b2"}, {"satellites", Json::array({SatelliteNode(sets_[1])})}}});
    SetSatellites({{"search", {{"NOAA", pages}}}});
    std::vector<std::vector<std::shared_ptr<Satellite>>> heard;
    std::optional<std::string> lastBookmark;
    loader_->Search("NOAA", [&](auto, auto b, auto s) { heard.push_back(s), lastBookmark = b; });
    EXPECT_FALSE(loader_->IsSearchEnded());
    ASSERT_TRUE(FramesUntil([&] { return !heard.empty(); }));
    // Two requests were made but only one callback came; the page without newcomers was not
    // reported.
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].size(), 1u);
    EXPECT_EQ(heard[0][0]->name, sets_[1].name);
    EXPECT_EQ(lastBookmark, "b2");
    const auto asked = Answered("searchSatellite");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0]["variables"]["searchBookmark"].is_null());
    EXPECT_EQ(asked[1]["variables"]["searchBookmark"], "b1");
    // The next page is empty: the end.
    loader_->Search("NOAA", [&](auto, auto, auto s) { heard.push_back(s); });
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 2; }));
    EXPECT_TRUE(heard[1].empty());
    EXPECT_TRUE(loader_->IsSearchEnded());
}

TEST_F(SatelliteService, ABookmarkThatDoesNotMoveEndsTheSearch) {
    ::LogCapture log;
    const auto known = std::make_shared<Satellite>(std::stoi(sets_[0].line1.substr(2, 5)), 0, sets_[0].name, "", earth_,
                                                   sets_[0].line1, sets_[0].line2);
    live_[known->id()] = known;
    // A server that answers every page with the first one again.
    const Json page = {{"bookmark", "b1"}, {"satellites", Json::array({SatelliteNode(sets_[0])})}};
    // The satellite is known and the bookmark stays "b1", so a loader that only looked for
    // newcomers would keep asking. It has to notice the repeated bookmark and finish with one
    // empty result.
    SetSatellites({{"search", {{"ISS", Json::array({page, page, page})}}}});
    int calls = 0;
    loader_->Search("ISS", [&](auto, auto, auto s) { calls += s.empty(); });
    ASSERT_TRUE(FramesUntil([&] { return calls == 1; }));
    // Further frames would bring out a loader that still asks or calls back after the end.
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(Answered("searchSatellite").size(), 3u);
    EXPECT_TRUE(loader_->IsSearchEnded());
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_EQ(log.warnings.back(), "SatelliteLoader.Search: the bookmark does not move on: b1");
}

TEST_F(SatelliteService, CancelSearchSilencesALateAnswer) {
    SetSatellites(
        {{"search",
          {{"NOAA", Json::array({{{"bookmark", "b1"}, {"satellites", Json::array({SatelliteNode(sets_[2])})}}})}}}});
    // The delay keeps the answer away until well after the cancel, so it arrives when nobody
    // should be listening.
    Control({{"set", {{"delayMs", 300}}}});
    int calls = 0;
    loader_->Search("NOAA", [&](auto, auto, auto) { ++calls; });
    loader_->CancelSearch();
    EXPECT_TRUE(loader_->IsSearchEnded());
    EXPECT_FALSE(loader_->CurrentSearchKey());
    // The server must have answered before the silence means anything; the frames after this give
    // the answer time to reach the loader.
    ASSERT_TRUE(FramesUntil([&] { return Answered("searchSatellite").size() == 1; }));
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(SatelliteService, ADroppedStartRequestCallsNothingAndTheCacheStands) {
    // The answer of a first start request is cached.
    SetSatellites({{"masters", Json::array({{{"id", "visual"}}})},
                   {"categories", {{"main-v-5", {{"name", "Brightest"}, {"edges", Edges(0, 3)}}}}}});
    int calls = 0;
    auto first = std::make_shared<Request>(&states_, earth_, provider_.get());
    // Both questions travel in one request but have a callback each, hence the wait for two calls.
    first->Categories([&](auto) { ++calls; }).CategorySatellites("main-v-5", [&](auto, auto) { ++calls; });
    first->Post(true);
    ASSERT_TRUE(FramesUntil([&] { return calls == 2; }));
    // The second one loses its connection: nothing is called, the cache still answers.
    Control({{"set", {{"drop", true}}}});
    int late = 0;
    auto second = std::make_shared<Request>(&states_, earth_, provider_.get());
    second->Categories([&](auto) { ++late; }).CategorySatellites("main-v-5", [&](auto, auto) { ++late; });
    second->Post(true);
    // A dropped request has no callback to wait for, so the test pumps a fixed number of frames
    // before and after reading the server's log.
    Frames(60);
    ASSERT_TRUE(FramesUntil([&] { return !TestSupport::HttpFetch(server_->Url("/__log")).empty(); }));
    Frames(30);
    EXPECT_EQ(late, 0);
    std::size_t cachedSatellites = 0;
    auto local = std::make_shared<Request>(&states_, earth_, provider_.get());
    // The counter is still 0 here and takes the size of the cached list, so 1 means that the
    // single master category came back.
    local->Categories([&](auto list) { late += list.size(); }).CategorySatellites("main-v-5", [&](auto, auto s) {
        cachedSatellites = s.size();
    });
    // The cache answers within this call; the checks follow without a frame.
    local->Local();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(cachedSatellites, 3u);
}

// The packaged satellites of January 2018 and their groups, as the fetch step unpacks them.
std::filesystem::path PackagedSatellites() {
    return std::filesystem::path(NOCTILO_INPUT_CACHE) / "gpredict-2.3-72-gc596101-3/usr/share/gpredict/data/satdata";
}

TEST_F(SatelliteService, ThePackagedBrightestGroupLoadsInPagesOfFifty) {
    if (!std::filesystem::exists(PackagedSatellites() / "satellites.dat"))
        GTEST_SKIP() << "no packaged satellites under " << PackagedSatellites() << "; run scripts/setup";
    // satellites.dat: "[number]" sections with NAME=, TLE1=, TLE2=.
    std::map<std::string, ElementSetText> byNumber;
    {
        std::ifstream in(PackagedSatellites() / "satellites.dat");
        std::string line, number;
        ElementSetText s;
        while (std::getline(in, line)) {
            if (line.size() > 2 && line.front() == '[') number = line.substr(1, line.size() - 2);
            if (line.rfind("NAME=", 0) == 0) s.name = line.substr(5);
            if (line.rfind("TLE1=", 0) == 0) s.line1 = line.substr(5);
            // The entry is stored when TLE2 is read, so NAME and TLE1 have to come before it in
            // their section. The same variable is refilled for the next section.
            if (line.rfind("TLE2=", 0) == 0) s.line2 = line.substr(5), byNumber[number] = s;
        }
    }
    ASSERT_EQ(byNumber.size(), 979u);
    // Each .cat file: a group name, then catalogue numbers; "visual" is the main category.
    Json subCategories = Json::array(), categories = Json::object();
    std::size_t brightest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PackagedSatellites())) {
        if (entry.path().extension() != ".cat") continue;
        std::ifstream in(entry.path());
        std::string name, number;
        std::getline(in, name);
        Json edges = Json::array();
        // Numbers without a section in satellites.dat are left out. They are matched as text, so
        // both files have to write a number the same way.
        while (std::getline(in, number))
            if (auto it = byNumber.find(number); it != byNumber.end())
                edges.push_back(
                    {{"cursor", entry.path().stem().string() + "/" + number}, {"node", SatelliteNode(it->second)}});
        const std::string id = entry.path().stem() == "visual" ? "main-v-5" : entry.path().stem().string();
        if (id == "main-v-5") brightest = edges.size();
        subCategories.push_back(
            {{"id", id}, {"content", {{"name", name}}}, {"satellites", {{"totalCount", edges.size()}}}});
        categories[id] = {{"name", name}, {"edges", edges}};
    }
    ASSERT_GE(subCategories.size(), 12u);
    // More than 100 satellites need at least three pages of 50, so a middle page is tested too.
    ASSERT_GT(brightest, 100u);
    SetSatellites({{"pageSize", 50},
                   {"masters", Json::array({{{"id", "gpredict"}, {"categories", subCategories}}})},
                   {"categories", categories}});
    loader_->LoadCategories();
    ASSERT_TRUE(FramesUntil([&] { return loader_->Category("main-v-5") != nullptr; }));
    auto main = loader_->Category("main-v-5");
    // The total is already known from the category list, before a page of satellites has been
    // loaded.
    EXPECT_EQ(main->TotalCount, static_cast<int>(brightest));
    EXPECT_EQ(main->Count(), 0);
    int pages = 0;
    // The limit of ten pages ends the loop if the category never becomes complete.
    while (!main->IsLoaded() && pages < 10) {
        bool done = false;
        loader_->LoadCategory(main, [&](auto) { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        ++pages;
    }
    // This rounds up: 101 satellites give 150 / 50 = 3 pages, while 100 give 149 / 50 = 2.
    EXPECT_EQ(pages, static_cast<int>((brightest + 49) / 50));
    EXPECT_TRUE(main->IsLoaded());
    EXPECT_EQ(main->Count() + main->InvalidCount, static_cast<int>(brightest));
    // Only this category was loaded, so equal sizes mean one live object for each satellite and
    // none besides.
    EXPECT_EQ(live_.size(), static_cast<std::size_t>(main->Count()));
    // The ISS is among them, once.
    ASSERT_TRUE(main->Contains(25544));
    EXPECT_EQ(live_.at(25544), main->Satellite(25544));
}

} // namespace
