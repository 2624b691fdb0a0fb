/*
 * Checks how satellite requests are worded, how their answers are parsed and how answers are kept
 * in cache files. A Request is built from chained parts, each with its own callback; the tests
 * then read the query text, feed an answer to Dispatch under a query name, or call Local to answer
 * from the cache. Nothing goes over the network, as every answer is JSON made up here. The fixture
 * gives each test its own home and cache folder, and file ages are counted from the fixed time
 * kNowMs.
 */
#include "sky/Objects/Satellites/Request.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Utils/Paths.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Satellites/QueryDetails.h"
#include "tests/common/TempDir.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/Objects/Satellites/SatelliteNodes.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"
#include "tests/support/BadNumbers.h"
#include "tests/support/TestHome.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::Json;
using Morvane::Sky::Satellites::Category;
using Morvane::Sky::Satellites::QueryDetails;
using Morvane::Sky::Satellites::Request;
using Status = Request::Status;
namespace fs = std::filesystem;

// The field list has to match to the letter, line breaks and the two-space indents included,
// because the schema test below compares whole query strings built around it.
const std::string kFragment = "__typename\nid\nname\nl10nTag\nnoradId\ncosparId\nintrinsicMagnitude\nmaximumMagnitude\n"
                              "modelId\nsatelliteGroups {\n  id\n}\nelements {\n  tle1\n  tle2\n  min\n  max\n}";

class SatelliteRequest : public SatelliteSky {
protected:
    void SetUp() override {
        // Home and cache folder are redirected before the base SetUp, so whatever it creates
        // already finds the temporary paths.
        setenv("NOCTILO_HOME", home_.Path().c_str(), 1);
        // The cache folder was fixed when the process started; tests run side by side need their own.
        Morvane::Paths::TemporaryCachePath((home_.Path() / "cache").string());
        SatelliteSky::SetUp();
        sets_ = FixtureSets();
    }
    void TearDown() override {
        // The base is torn down first, while the redirected paths still hold. Only then do the
        // cache folder and the home variable return to their process-wide values.
        SatelliteSky::TearDown();
        Morvane::Paths::ResetForTests();
        TestSupport::RestoreProcessHome();
    }
    // Requests made in one test share the same provider, so satellites parsed by one can be looked
    // up there afterwards.
    std::shared_ptr<Request> Make() { return std::make_shared<Request>(&states_, EarthPtr(), provider_.get()); }
    // Gives the first n fixture satellites as answer nodes, or fewer when the fixture holds fewer
    // than n.
    std::vector<Json> Nodes(std::size_t n) {
        std::vector<Json> nodes;
        for (std::size_t i = 0; i < n && i < sets_.size(); ++i) nodes.push_back(SatelliteNode(sets_[i]));
        return nodes;
    }
    // A categories answer written to the cache as if `ageMs` ago.
    fs::path WriteCategories(std::int64_t ageMs) {
        const Json node = Json::array({{{"id", "visual"},
                                        {"content", {{"name", "Visual"}}},
                                        {"categories", Json::array({{{"id", "main-v-5"},
                                                                     {"content", {{"name", "Brightest"}}},
                                                                     {"satellites", {{"totalCount", 40}}}}})}}});
        const fs::path path = Request::Directory() / Request::CategoriesFileName;
        fs::create_directories(path.parent_path());
        TestSupport::TempDir::Write(path, node.dump());
        // Writing stamps the file with the present time, so the age must be set afterwards.
        SetWriteTimeMs(path, kNowMs - ageMs);
        return path;
    }
    TestSupport::TempDir home_;
    EnglishStates states_;
    std::vector<ElementSetText> sets_;
};

TEST_F(SatelliteRequest, TheDocumentOfOneSatellite) {
    EXPECT_EQ(QueryDetails::SatelliteDataDetails(), kFragment);
    auto request = Make();
    // No answer is dispatched in this test; adding a part is enough to fill in the name, the
    // variables and the schema.
    request->Satellite(7, [](auto) {});
    EXPECT_EQ(request->QueryRequestName(), "satellite");
    // Ids are sent as strings padded with zeros to five digits, so 7 becomes 00007. An id of five
    // or more digits stays as it is.
    EXPECT_EQ(request->QueryData().dump(), R"({"id":"00007"})");
    EXPECT_EQ(request->Schema(), "query satellite($id: SatelliteID!) { \n\t\t\tsatellite(id: $id) {\n\t\t\t\t" +
                                     kFragment + "\n\t\t\t}\n\t\t\n }");
    EXPECT_EQ(Request::PadId(123456), "123456");
    EXPECT_EQ(Request::PadId(25544), "25544");
    auto list = Make();
    list->Satellites({5, 25544}, [](auto) {});
    EXPECT_EQ(list->QueryData().dump(), R"({"ids":["00005","25544"]})");
    auto visible = Make();
    visible->VisibleSatellites("831f8dfffffffff", 3, 300, [](auto) {});
    // Magnitude and limit are sent as bare numbers, unlike the ids, which are quoted.
    EXPECT_EQ(visible->QueryData().dump(), R"({"h3Hash":"831f8dfffffffff","magnitude":3,"limit":300})");
    auto search = Make();
    search->Search("iss", std::nullopt, [](auto, auto, auto) {});
    // A missing bookmark is sent as an explicit null and not left out, so the variables always
    // match those the query declares.
    EXPECT_EQ(search->QueryData().dump(), R"({"searchKey":"iss","searchBookmark":null})");
}

TEST_F(SatelliteRequest, VariableTypes) {
    const std::pair<const char*, const char*> cases[] = {
        {"langCode", "LangCode"},
        {"id", "SatelliteID!"},
        {"ids", "[SatelliteID!]!"},
        {"searchKey", "String!"},
        {"searchBookmark", "String"},
        {"categoryId", "SatelliteCategoryID!"},
        {"satelliteInCategoryAfter", "SatelliteCursor"},
        {"h3Hash", "H3Hash!"},
        {"magnitude", "Float"},
        {"limit", "Int"},
    };
    // An exclamation mark means the variable may not be null. The bookmark and the category cursor
    // lack it, which is what allows the null sent for a first page.
    for (auto [name, type] : cases) EXPECT_EQ(Request::ParamToType(name), type) << name;
    try {
        // The error is caught by hand because its text is checked as well as its type; the text
        // must name the variable that was not found.
        Request::ParamToType("cursor");
        FAIL() << "no error for an unknown variable";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Key param doesn't exist: cursor");
    }
}

TEST_F(SatelliteRequest, TheTwoPartStartRequest) {
    auto request = Make();
    // Two parts chained on one request travel as a single query, each keeping its own callback.
    request->Categories([](auto) {}).CategorySatellites("main-v-5", [](auto, auto) {});
    // The joined name is the two query names run together with nothing between them.
    EXPECT_EQ(request->QueryRequestName(), "satelliteMasterCategoriessatelliteCategory");
    // The variables keep the order in which the parts were added, and the schema below declares
    // them in that same order.
    EXPECT_EQ(request->QueryData().dump(),
              R"({"langCode":"en","categoryId":"main-v-5","satelliteInCategoryAfter":null})");
    EXPECT_EQ(request->Schema(), "query satelliteMasterCategoriessatelliteCategory($langCode: LangCode, $categoryId: "
                                 "SatelliteCategoryID!, $satelliteInCategoryAfter: SatelliteCursor) { " +
                                     QueryDetails::SatelliteMasterCategories() + "\n" +
                                     QueryDetails::WithSatelliteData(QueryDetails::SatelliteCategory()) + "\n }");
    auto paged = Make();
    // This overload takes a cursor, which replaces the null of a first page.
    paged->CategorySatellites("main-v-5", std::string("c49"), [](auto, auto) {});
    EXPECT_EQ(paged->QueryData()["satelliteInCategoryAfter"], "c49");
}

TEST_F(SatelliteRequest, ACategoryPageCountsTheEdgesThatGaveNoSatellite) {
    auto nodes = Nodes(3);
    // Only the first element line of the second node is spoiled. The node is still well-formed
    // JSON, so it fails when its elements are read and not when the page is.
    nodes[1]["elements"]["tle1"] = "1 NEW A"; // a malformed element set
    const Json page = CategoryPage("main-v-5", nodes, 40);
    Category::CategoryPtr got;
    std::vector<Request::SatellitePtr> satellites;
    auto request = Make();
    request->CategorySatellites("main-v-5", [&](auto c, auto s) { got = c, satellites = s; });
    // Saving must be switched on before Dispatch, since the file is written while the answer is
    // handled.
    request->SaveToCache(true);
    request->Dispatch("satelliteCategory", Status::Complete, &page);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Identifier, "main-v-5");
    EXPECT_EQ(got->Name, "Brightest");
    // The three numbers are independent: 40 is the server's total, while this page had 3 edges, of
    // which 1 was invalid and 2 gave satellites.
    EXPECT_EQ(got->TotalCount, 40);
    EXPECT_EQ(got->InvalidCount, 1);
    EXPECT_EQ(got->Count(), 2);
    // This cursor is what the second request below passes on to ask for the following page.
    EXPECT_EQ(got->Cursor, "c2");
    ASSERT_EQ(satellites.size(), 2u);
    EXPECT_TRUE(got->Contains(satellites[0]->id()));
    // The records went to the data provider, the first page to the cache.
    EXPECT_TRUE(
        provider_->Get<Morvane::Sky::Data::Satellite>({Morvane::Sky::SkyObjectType::Satellite, satellites[1]->id()}));
    const fs::path file = Request::CategoryFilePath("main-v-5");
    // The file holds the answer as it came, the malformed node included, so loading it later goes
    // through the same parsing.
    EXPECT_EQ(Json::parse(TestSupport::TempDir::Read(file)), page);
    // A later page is not written.
    auto second = Make();
    second->CategorySatellites("main-v-5", std::string("c2"), [&](auto c, auto) { got = c; });
    second->SaveToCache(true);
    // This page differs from the first one, so the file comparison below would fail if it had been
    // written over the cached page.
    const Json next = CategoryPage("main-v-5", Nodes(5), 40, 3);
    second->Dispatch("satelliteCategory", Status::Complete, &next);
    EXPECT_EQ(got->Count(), 5);
    EXPECT_EQ(Json::parse(TestSupport::TempDir::Read(file)), page);
}

TEST_F(SatelliteRequest, EmptyAndBrokenCategoryPages) {
    ::LogCapture log;
    Category::CategoryPtr got;
    // The count starts at a value no answer here can give, so a 0 afterwards shows that the
    // callback ran.
    std::size_t count = 99;
    auto request = Make();
    request->CategorySatellites("empty", [&](auto c, auto s) { got = c, count = s.size(); });
    const Json empty = CategoryPage("empty", {}, 0);
    request->Dispatch("satelliteCategory", Status::Complete, &empty);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->TotalCount, 0);
    EXPECT_EQ(count, 0u);
    // The answer claims a total of 3 but has no edges. Such a page is reported with a total of -1,
    // which sets it apart from a category that is truly empty and has total 0.
    const Json broken = {{"id", "empty"}, {"satellites", {{"totalCount", 3}}}};
    request->Dispatch("satelliteCategory", Status::Complete, &broken);
    EXPECT_EQ(got->TotalCount, -1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "SatelliteRequest.ParseCategoryResponse: can't parse: no edges json: object at satelliteCategory");
    // A failed status comes with a null answer, so Dispatch must not read through the pointer.
    request->Dispatch("satelliteCategory", Status::DataError, nullptr);
    EXPECT_EQ(got->TotalCount, -1);
    EXPECT_EQ(got->Identifier, "empty");
}

// The total of a category is range-checked before it is narrowed: anything
// but a whole number in 0..2^31-1 reads as 0.
TEST_F(SatelliteRequest, BadTotalCountsReadAsZero) {
    for (const auto& c : TestSupport::BadNumbers()) {
        SCOPED_TRACE(c.label);
        // A value that is not a JSON number is expected to read as 0 whatever the table says, so a
        // number in quotes does not count. Among numbers, 2147483647 is kept and 2147483648
        // becomes 0.
        const std::int32_t expected = c.value.is_number() ? c.count.value_or(0) : 0;
        Json page = CategoryPage("main-v-5", Nodes(1), 0);
        page["satellites"]["totalCount"] = c.value;
        Category::CategoryPtr got;
        auto request = Make();
        request->CategorySatellites("main-v-5", [&](auto category, auto) { got = category; });
        request->Dispatch("satelliteCategory", Status::Complete, &page);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->TotalCount, expected);
        // The same value goes through the category tree too, because totals arrive in both kinds
        // of answer and both must follow the same rule.
        std::vector<Category::CategoryPtr> categories;
        auto master = Make();
        master->Categories([&](auto list) { categories = list; });
        const Json tree = Json::array({{{"id", "visual"}, {"satellites", {{"totalCount", c.value}}}}});
        master->Dispatch("satelliteMasterCategories", Status::Complete, &tree);
        ASSERT_EQ(categories.size(), 1u);
        EXPECT_EQ(categories[0]->TotalCount, expected);
    }
}

TEST_F(SatelliteRequest, CategoriesSearchAndListsParse) {
    ::LogCapture log;
    std::vector<Category::CategoryPtr> categories{nullptr};
    auto request = Make();
    request->Categories([&](auto list) { categories = list; });
    // The tree holds one good category with three children: a good one, one without an id and a
    // bare number. A second top-level entry has no id either.
    const Json tree = Json::array({{{"id", "visual"},
                                    {"content", {{"name", "Visual"}}},
                                    {"categories", Json::array({{{"id", "main-v-5"},
                                                                 {"content", {{"name", "Brightest"}}},
                                                                 {"satellites", {{"totalCount", 40}}}},
                                                                {{"name", "no id"}},
                                                                7})}},
                                   {{"content", {{"name", "no id at the top"}}}}});
    request->Dispatch("satelliteMasterCategories", Status::Complete, &tree);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0]->Identifier, "visual");
    // This category has no satellites field, so its total is 0. The 40 of its child is not added
    // up into it.
    EXPECT_EQ(categories[0]->TotalCount, 0);
    // Both bad children are counted here. The bad top-level entry has no parent to be counted in
    // and is simply left out of the list.
    EXPECT_EQ(categories[0]->InvalidCount, 2);
    ASSERT_EQ(categories[0]->SubCategories.size(), 1u);
    EXPECT_EQ(categories[0]->SubCategories[0]->TotalCount, 40);
    // Three entries are bad but only two errors are logged: the bare number is counted without a
    // message. Each message gives the path to the entry, with indexes from 0.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "SatelliteRequest.ParseCategory: can't parse: no id json: object at "
                             "satelliteMasterCategories[0].categories[1]");
    EXPECT_EQ(log.errors[1],
              "SatelliteRequest.ParseCategory: can't parse: no id json: object at satelliteMasterCategories[1]");
    // An answer of the wrong shape still reaches the callback, with an empty list, so the
    // categories from the first answer do not linger.
    const Json notAList = Json::object();
    request->Dispatch("satelliteMasterCategories", Status::Complete, &notAList);
    EXPECT_TRUE(categories.empty());
    EXPECT_EQ(
        log.errors.back(),
        "SatelliteRequest.ParseCategoriesResponse: can't parse: not a list json: object at satelliteMasterCategories");

    // The bookmark starts out filled, so the checks below can tell a value set by the callback
    // from one never touched.
    std::optional<std::string> key, bookmark{"x"};
    std::optional<std::vector<Request::SatellitePtr>> found;
    auto search = Make();
    search->Search("NOAA", std::nullopt, [&](auto k, auto b, auto s) { key = k, bookmark = b, found = s; });
    const Json answer = {{"bookmark", "b1"}, {"satellites", Json::array({SatelliteNode(sets_[0]), 5})}};
    search->Dispatch("searchSatellite", Status::Complete, &answer);
    EXPECT_EQ(key, "NOAA");
    EXPECT_EQ(bookmark, "b1");
    ASSERT_TRUE(found);
    // The 5 in the list is dropped and the one real satellite is kept; a bad entry does not spoil
    // the search.
    EXPECT_EQ(found->size(), 1u);
    const Json noList = {{"bookmark", "b2"}};
    search->Dispatch("searchSatellite", Status::Complete, &noList);
    // Without a satellite list the whole answer counts as unreadable. The bookmark is empty as
    // well, although the answer held one, and no list is distinct from an empty list.
    EXPECT_FALSE(found);
    EXPECT_FALSE(bookmark);
    EXPECT_EQ(log.errors.back(),
              "SatelliteRequest.ParseSearchResponse: can't parse: no satellites json: object at searchSatellite");

    std::optional<std::vector<Request::SatellitePtr>> list;
    auto lists = Make();
    lists->Satellites({1}, [&](auto s) { list = s; });
    const Json array = Json::array({SatelliteNode(sets_[1]), SatelliteNode(sets_[2])});
    lists->Dispatch("satellites", Status::Complete, &array);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    // An object where an array is due gives no list at all. The request keeps its callback, so the
    // same one can be given several answers in turn.
    lists->Dispatch("satellites", Status::Complete, &noList);
    EXPECT_FALSE(list);

    Request::SatellitePtr one;
    auto single = Make();
    single->Satellite(25544, [&](auto s) { one = s; });
    const Json iss = SatelliteNode(sets_[0]);
    single->Dispatch("satellite", Status::Complete, &iss);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, sets_[0].name);
    // A single satellite reports failure as a null pointer, which replaces the one found before.
    single->Dispatch("satellite", Status::ConnectionError, nullptr);
    EXPECT_FALSE(one);
}

TEST_F(SatelliteRequest, CacheFilesAreFreshForTenWholeDaysSinceTheirLastWrite) {
    const std::int64_t hour = 3600000, day = 24 * hour;
    const struct {
        // Age is counted in whole days: 9 days and 23 hours still count as 9 and are fresh, while
        // exactly 10 days are not.
        std::int64_t age;
        bool fresh;
    } cases[] = {{0, true}, {9 * day + 23 * hour, true}, {10 * day, false}, {30 * day, false}};
    for (const auto& c : cases) {
        const fs::path path = WriteCategories(c.age);
        EXPECT_EQ(Request::IsSatelliteDataFresh(path), c.fresh) << c.age / hour << " h";
        int calls = 0;
        auto local = Make();
        // A list of the wrong length adds 100, so one counter shows both how often the callback
        // ran and whether it got the expected list.
        local->Categories([&](auto list) { calls += list.size() == 1 ? 1 : 100; });
        local->Local();
        EXPECT_EQ(calls, c.fresh ? 1 : 0) << c.age / hour << " h";
        // Reading does not renew the file.
        EXPECT_EQ(Request::IsSatelliteDataFresh(path), c.fresh);
    }
    // An empty path and a file that does not exist count as not fresh and raise no error.
    EXPECT_FALSE(Request::IsSatelliteDataFresh(""));
    EXPECT_FALSE(Request::IsSatelliteDataFresh(Request::Directory() / "missing"));
}

TEST_F(SatelliteRequest, AFailedStartRequestCallsNothingAndTheCachedAnswerStands) {
    WriteCategories(0);
    const Json page = CategoryPage("main-v-5", Nodes(3), 3);
    const fs::path pageFile = Request::CategoryFilePath("main-v-5");
    TestSupport::TempDir::Write(pageFile, page.dump());
    // Both files need a current time stamp, or Local would pass them over as too old.
    SetWriteTimeMs(pageFile, kNowMs);
    std::vector<std::string> calls;
    Category::CategoryPtr main;
    auto cached = Make();
    cached->Categories([&](auto) { calls.push_back("categories"); }).CategorySatellites("main-v-5", [&](auto c, auto) {
        calls.push_back("category"), main = c;
    });
    cached->Local();
    // One Local call answers both parts from their separate files, in the order in which the parts
    // were added.
    ASSERT_EQ(calls, (std::vector<std::string>{"categories", "category"}));
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->IsLoaded());
    auto online = Make();
    online->Categories([&](auto) { calls.push_back("categories again"); })
        .CategorySatellites("main-v-5", [&](auto, auto) { calls.push_back("category again"); });
    // The failure arrives under the joined name of the whole query, and neither callback may run.
    // In the single-part requests above, a failure does reach the callback, here it would wipe out
    // what the cache gave.
    online->Dispatch(online->QueryRequestName(), Status::ConnectionError, nullptr);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(main->Count(), 3);
}

TEST_F(SatelliteRequest, AnUnreadableCacheFileIsLoggedAndSkipped) {
    ::LogCapture log;
    const fs::path path = WriteCategories(0);
    TestSupport::TempDir::Write(path, "{ not json");
    // The time stamp is set again after the rewrite so that the file passes as fresh. A stale file
    // would be skipped unread and nothing would be logged.
    SetWriteTimeMs(path, kNowMs);
    int calls = 0;
    auto local = Make();
    local->Categories([&](auto) { ++calls; });
    local->Local();
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.errors.size(), 1u);
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // the prefix and leaves the parser's own wording open.
    EXPECT_EQ(log.errors[0].rfind("SatelliteRequest.LoadCategories: can't load: ", 0), 0u);
}

TEST_F(SatelliteRequest, ServerCategoryIdsStayInsideTheCacheFolder) {
    // Letters, digits and hyphens stay, while dots, slashes, blanks and percent signs turn into a
    // percent sign and two hex digits. An empty id becomes a lone percent sign, which no other id
    // can give, since a percent sign in an id is written as %25.
    const struct {
        const char* id;
        const char* file;
    } cases[] = {{"main-v-5", "main-v-5"},
                 {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
                 {"a b%", "a%20b%25"},
                 {"", "%"},
                 {"/abs", "%2Fabs"}};
    for (const auto& c : cases) {
        const fs::path path = Request::CategoryFilePath(c.id);
        // The parent must be the cache folder itself, which proves that the id became one file
        // name with no folder steps in it.
        EXPECT_EQ(path.parent_path(), Request::Directory()) << c.id;
        EXPECT_EQ(path.filename(), c.file) << c.id;
    }
}

} // namespace
