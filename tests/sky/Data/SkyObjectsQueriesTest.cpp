/*
 * Pins down the GraphQL texts the sky downloader sends and the way it turns replies into records.
 * Query documents are compared with stored fixtures or line by line, while the parsers are fed
 * small JSON replies that mix good and malformed entries. The expectations separate three
 * outcomes: a bad field that reads as none or a default, a bad entry that is left out, and a reply
 * so malformed that there is no result. The later tests cover how changes are merged within a feed
 * page and across two consecutive pages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sky/Data/SkyObjectsDataDownloader.h"
#include "tests/common/TempDir.h"
#include "tests/support/BadNumbers.h"

namespace {

using namespace Morvane::Sky;
using Morvane::Json;
using D = SkyObjectsDataDownloader;

// Reads from the source tree through a path macro set by the build, so the tests do not depend on
// the working directory.
std::string Fixture(const std::string& name) {
    return TestSupport::TempDir::Read(std::filesystem::path(NOCTILO_SOURCE_DIR) / "tests/fixtures/sky/queries" / name);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    // The rest after the last newline is kept even when empty: "a\n" gives "a" and "". Without
    // this, blank lines at the end of a document could not be checked.
    lines.push_back(text.substr(start));
    return lines;
}

// The line after the first one equal to `line`, and the one after that.
std::vector<std::string> After(const std::string& text, const std::string& line, std::size_t count) {
    auto lines = SplitLines(text);
    // The match is exact, indentation included, so "  id" and "id" are different lines. The end is
    // clamped to the text: a match on the last line, like no match at all, gives an empty list.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return {lines.begin() + i + 1, lines.begin() + std::min(lines.size(), i + 1 + count)};
    return {};
}

// Any change to these texts, even in white space, has to be made in the fixture files as well.
TEST(SkyObjectsQueries, DocumentsAreTheFixedTextsByteForByte) {
    EXPECT_EQ(D::SkyObjectsChangesFeed_Query(), Fixture("changes_feed.graphql"));
    EXPECT_EQ(D::TleAndEphemeris_Query(), Fixture("tle_and_ephemeris.graphql"));
    EXPECT_EQ(D::SatelliteFields_QueryPart(), Fixture("satellite_fields.graphql"));
}

TEST(SkyObjectsQueries, LeanAndFullFragmentsDifferOnlyWhereTheirPlaceholdersWere) {
    // Lean: a line of two blanks after spectralType, two empty lines closing satelliteFields.
    EXPECT_EQ(After(D::SkyObjectsChangesFeed_Query(), "  spectralType", 1), std::vector<std::string>{"  "});
    EXPECT_EQ(After(D::SkyObjectsChangesFeed_Query(), "modelId", 3), (std::vector<std::string>{"", "", "}"}));
    // Full: the constellation ids with only their first line indented.
    for (const auto* doc : {&D::SearchSkyObjects_Query(), &D::GetSkyObject_Query(), &D::GetSkyObjects_Query()}) {
        EXPECT_EQ(After(*doc, "  spectralType", 3), (std::vector<std::string>{"  constellations {", "  id", "}"}));
        EXPECT_EQ(After(*doc, "modelId", 8), (std::vector<std::string>{"satelliteGroups {", "  id", "}", "elements {",
                                                                       "  tle1", "  tle2", "  min", "  max"}));
        EXPECT_EQ(After(*doc, "  slopeParameter", 1), std::vector<std::string>{"  ...ephemerisField"});
        // The leading newline in the search text makes sure that the fragment starts on a line of
        // its own.
        EXPECT_NE(doc->find("\nfragment ephemerisField on SkyObjectWithEphemerisElements {\n  ephemerisElements {\n"),
                  std::string::npos);
    }
    const auto head = SplitLines(D::GetSkyObject_Query());
    EXPECT_EQ(head[0], "query GetSkyObject($type: SkyObjectTypename!, $id: SkyObjectID!) {");
    EXPECT_EQ(head[1], "  skyObject(typename:$type, id:$id) {");
    EXPECT_EQ(head[2], "    __typename");
    // The inserted fields take their indentation from the place they are put into, which only
    // reaches the first line; from the second one on they stand as written.
    EXPECT_EQ(head[3], "id");
    EXPECT_EQ(SplitLines(D::GetSkyObjects_Query())[1], "  skyObjects(connections:$connections) {");
    const auto search = SplitLines(D::SearchSkyObjects_Query());
    EXPECT_EQ(search[0], "query SearchSkyObjects($key: SkyObjectSearchKey!, $first: Int!, $after: "
                         "SkyObjectSearchBookmark, $langCode: LangCode) {");
    EXPECT_EQ(search[1], "  searchSkyObjects(key: $key, first: $first, after: $after, langCode: $langCode) {");
    EXPECT_EQ(D::SearchSkyObjects_Query().back(), '}');
    // Every request of an operation sends the same text.
    EXPECT_EQ(&D::GetSkyObject_Query(), &D::GetSkyObject_Query());
}

// Builds a reply of the form {"data": {field: value}}. The JSON library treats a brace list of
// pairs that begin with a string as an object.
Json Root(const char* field, const Json& value) { return Json{{"data", {{field, value}}}}; }

TEST(SkyObjectsQueries, NodesNeedAKnownTypenameAndAnId) {
    // The id is compared only when a record is expected, so the 0 in the rejected cases is a
    // filler. Together the cases show that the type name is case-sensitive, that an id may be a
    // number or digits in a string, and that constellations and deep-sky objects also need a known
    // subtype.
    struct Case {
        const char* name;
        const char* node;
        bool record;
        int id;
    } cases[] = {
        {"mission", R"({"__typename": "Mission", "id": 5, "name": "x"})", false, 0},
        {"ufo", R"({"__typename": "UFO", "id": 5})", false, 0},
        {"star without id", R"({"__typename": "Star", "name": "Vega"})", false, 0},
        {"star with text id", R"({"__typename": "Star", "id": "42"})", true, 42},
        {"lower-case type", R"({"__typename": "star", "id": 1})", false, 0},
        {"not an object", R"([1, 2])", false, 0},
        {"constellation without type", R"({"__typename": "Constellation", "id": 3})", false, 0},
        {"constellation", R"({"__typename": "Constellation", "id": 3, "constellationType": "Asterism"})", true, 3},
        {"deep sky with bad type", R"({"__typename": "DeepSpace", "id": 9, "deepSpaceType": "Blob"})", false, 0},
        {"deep sky", R"({"__typename": "DeepSpace", "id": 9, "deepSpaceType": "HIIRegion"})", true, 9},
    };
    for (const auto& c : cases) {
        const Json node = Json::parse(c.node);
        auto record = D::ParseSkyObject(&node);
        // Checked without aborting, so the remaining cases still run; the name in the message
        // tells which one failed.
        EXPECT_EQ(record != nullptr, c.record) << c.name;
        if (record) {
            EXPECT_EQ(record->Id, c.id) << c.name;
        }
    }
}

TEST(SkyObjectsQueries, KindFieldsAreReadByTheirRules) {
    // Covers lenient reading: "18.6" is accepted as a number, and the constellation entries 5 and
    // {"x": 2} are skipped because they hold no id, leaving 1 and 9.
    const Json star = Json::parse(R"({"__typename": "Star", "id": 7, "name": "Vega", "l10nTag": "vega",
        "ra": "18.6", "dec": 38.78, "magnitude": 0.03, "spectralType": "A0V", "constellations": [{"id": 1}, 5, {"x": 2}, {"id": "9"}],
        "starCatalogs": {"HIP": "91262", "HR": "7001", "Gaia": "G1"}})");
    auto s = std::dynamic_pointer_cast<Data::Star>(D::ParseSkyObject(&star));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name, "Vega");
    EXPECT_EQ(s->L10nTag, "vega");
    EXPECT_DOUBLE_EQ(s->Ra, 18.6);
    // A missing colour index falls back to 0, whereas a missing distance stays unset, so callers
    // can tell an unknown distance from a real one.
    EXPECT_DOUBLE_EQ(s->Bv, 0);
    EXPECT_FALSE(s->Distance);
    EXPECT_EQ(s->ConstellationIds, (std::vector<std::int32_t>{1, 9}));
    EXPECT_EQ(s->Hip, "91262");
    EXPECT_EQ(s->Gaia, "G1");
    EXPECT_EQ(s->Hd, "");

    const Json planet =
        Json::parse(R"({"__typename": "Planet", "id": 5, "config": {"GRSJd": 2460000.5, "GRSDrift": 0.1},
        "parent": {"id": 0}, "selectable": "yes", "hasModel": true})");
    auto p = std::dynamic_pointer_cast<Data::Planet>(D::ParseSkyObject(&planet));
    ASSERT_TRUE(p);
    // The configuration is kept as JSON text. It is parsed again here so that key order and
    // spacing do not affect the comparison.
    EXPECT_EQ(Json::parse(p->Config), planet["config"]);
    EXPECT_EQ(p->ParentId, 0);
    // The string "yes" is not a boolean and does not count as true.
    EXPECT_FALSE(p->Selectable);
    EXPECT_EQ(p->HasModel, true);
    const Json bare = Json::parse(R"({"__typename": "Planet", "id": 6})");
    // A planet without a configuration still holds valid JSON text, the word null, and not an
    // empty string.
    EXPECT_EQ(std::dynamic_pointer_cast<Data::Planet>(D::ParseSkyObject(&bare))->Config, "null");

    const Json constellation = Json::parse(R"({"__typename": "Constellation", "id": 2, "constellationType": "Regular",
        "starPairs": [{"fromStar": {"id": 1}, "toStar": {"id": 2}}, {"fromStar": {"id": 3}}, 4], "imageScale": 1.5})");
    auto c = std::dynamic_pointer_cast<Data::Constellation>(D::ParseSkyObject(&constellation));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->StarPairs);
    // A pair needs both ends: the one without toStar and the bare 4 are dropped, and the good pair
    // survives.
    EXPECT_EQ(*c->StarPairs, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}}));
    // A list missing from the reply stays unset, which differs from a list that was sent empty.
    EXPECT_FALSE(c->StarIds);
    EXPECT_EQ(c->ImageScale, 1.5);
    EXPECT_FALSE(c->ImageRa);

    const Json dwarf =
        Json::parse(R"({"__typename": "Dwarf", "id": 134340, "modelType": "Server", "textureType": "Other"})");
    auto d = std::dynamic_pointer_cast<Data::Dwarf>(D::ParseSkyObject(&dwarf));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ModelType, SourceType::Server);
    // An unknown texture type only leaves this field unset. That is milder than an unknown
    // constellation or deep-sky type, which costs the whole record.
    EXPECT_FALSE(d->TextureType);
    EXPECT_DOUBLE_EQ(d->Radius, 0);
    EXPECT_FALSE(d->Ephemeris);
}

// Julian days begin at noon, so midnight UTC on 1 January 2025 is 2460676.5. 03:00+03:00 is that
// same instant, and 09:00-03:00 is 12:00 UTC, hence 2460677.0. A time without a zone would be
// ambiguous and gives no bound.
TEST(SkyObjectsQueries, ElementSetBoundsNeedAZone) {
    struct Case {
        const char* text;
        std::optional<double> jd;
    } cases[] = {
        {"2025-01-01T00:00:00", std::nullopt},
        {"2025-01-01T00:00:00Z", 2460676.5},
        {"2025-01-01T12:00:00.500Z", 2460677.0 + 0.5 / 86400},
        {"2025-01-01T03:00:00+03:00", 2460676.5},
        {"2025-01-01T09:00:00-03:00", 2460677.0},
        {"", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const auto& c : cases) {
        const Json node = {{"tle1", "1 25544U"}, {"tle2", "2 25544"}, {"min", c.text}};
        auto tle = D::ParseTle(&node);
        // An unreadable bound does not cost the element set; only the bound is left out.
        ASSERT_TRUE(tle) << c.text;
        ASSERT_EQ(tle->MinJd.has_value(), c.jd.has_value()) << c.text;
        if (c.jd) {
            // Half a second is about 5.8e-6 days, far above this tolerance, so a parser that
            // ignored the fraction would fail here.
            EXPECT_NEAR(*tle->MinJd, *c.jd, 1e-8) << c.text;
        }
        EXPECT_FALSE(tle->MaxJd);
    }
    // Both lines must be non-empty strings; an empty one, a missing one and a number each reject
    // the set.
    for (const char* bad : {R"({"tle1": "", "tle2": "2"})", R"({"tle1": "1"})", R"({"tle1": 1, "tle2": "2"})"}) {
        const Json node = Json::parse(bad);
        EXPECT_FALSE(D::ParseTle(&node)) << bad;
    }
}

// Builds a complete set of orbital elements, or one lacking the named key, to show that a single
// gap makes the set unusable.
Json Elements(const char* without = nullptr) {
    Json e = Json::object();
    for (const char* key : {"JD", "EC", "QR", "IN", "OM", "W", "Tp", "N", "MA", "TA", "A", "AD", "PR"})
        if (!without || std::string(key) != without) e[key] = 1.0;
    return e;
}

TEST(SkyObjectsQueries, SearchDropsBodiesWithoutElementsAndSatellitesWithoutElementSets) {
    Json nodes = Json::array();
    // Comet 1 lacks one element and satellite 3 has no element set, so neither could be placed in
    // the sky and both are dropped. The Mission node yields no record at all, which leaves 2 and 4
    // in their original order.
    nodes.push_back({{"__typename", "Comet"}, {"id", 1}, {"ephemerisElements", Elements("PR")}});
    nodes.push_back({{"__typename", "Comet"}, {"id", 2}, {"ephemerisElements", Elements()}});
    nodes.push_back({{"__typename", "Satellite"}, {"id", 3}});
    nodes.push_back({{"__typename", "Satellite"}, {"id", 4}, {"elements", {{"tle1", "a"}, {"tle2", "b"}}}});
    nodes.push_back({{"__typename", "Mission"}, {"id", 5}});
    auto result = D::ParseSearchSkyObjectsResult(Root("searchSkyObjects", {{"bookmark", "b1"}, {"nodes", nodes}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Bookmark, "b1");
    ASSERT_EQ(result->SkyObjects.size(), 2u);
    EXPECT_EQ(result->SkyObjects[0]->Id, 2);
    EXPECT_EQ(result->SkyObjects[1]->Id, 4);
    // A missing node list means no result at all, unlike a list whose entries were filtered out.
    EXPECT_FALSE(D::ParseSearchSkyObjectsResult(Root("searchSkyObjects", {{"bookmark", "b"}})));
    EXPECT_FALSE(D::ParseSearchSkyObjectsResult(Json{{"data", nullptr}}));
}

TEST(SkyObjectsQueries, FetchOfManyKeepsPositions) {
    Json list = Json::array({{{"__typename", "Star"}, {"id", 1}}, nullptr, {{"__typename", "Star"}, {"id", 3}}});
    auto records = D::ParseGetSkyObjectsResult(Root("skyObjects", list));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_TRUE((*records)[0]);
    // The null keeps its slot, so the caller can match answers to requests by index; closing the
    // gap would move star 3 to position 1.
    EXPECT_FALSE((*records)[1]);
    EXPECT_EQ((*records)[2]->Id, 3);
    // An object where the list should be fails the whole reply.
    EXPECT_FALSE(D::ParseGetSkyObjectsResult(Root("skyObjects", Json::object())));
    EXPECT_EQ(D::ParseGetSkyObjectResult(Root("skyObject", {{"__typename", "Star"}, {"id", 8}}))->Id, 8);
    EXPECT_FALSE(D::ParseGetSkyObjectResult(Root("skyObject", nullptr)));
}

TEST(SkyObjectsQueries, FeedPagesKeepOrderReplaceRepeatsAndTakeTheLastCursor) {
    // The offset is sent as text on purpose: it has to be read as the number 4.
    auto page = [](Json edges) {
        return D::ParseSkyObjectsChangesFeed(
            Root("skyObjectsChangesFeed", {{"totalCount", 10}, {"offset", "4"}, {"edges", std::move(edges)}}));
    };
    auto empty = page(Json::array());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Offset, 4);
    EXPECT_TRUE(empty->SkyObjectsChanges->empty());
    // An empty page is a valid one, but it has no edge to take a cursor from.
    EXPECT_FALSE(empty->FeedCursor);

    Json edges = Json::array();
    edges.push_back({{"cursor", "c1"}, {"node", {{"__typename", "Star"}, {"id", 1}, {"name", "old"}}}});
    // Removal edges carry only the address, constellations and deep-sky objects too.
    edges.push_back({{"cursor", "c2"}, {"removed", true}, {"node", {{"__typename", "Constellation"}, {"id", 88}}}});
    edges.push_back({{"cursor", "c3"}, {"removed", true}, {"node", {{"__typename", "DeepSpace"}, {"id", 7}}}});
    edges.push_back({{"cursor", "c4"}, {"node", {{"__typename", "Constellation"}, {"id", 89}}}}); // no type: skipped
    // The second change for star 1 replaces the first in place: it stays at index 0 and carries
    // the new name.
    edges.push_back({{"cursor", "c5"}, {"node", {{"__typename", "Star"}, {"id", 1}, {"name", "new"}}}});
    edges.push_back({{"node", {{"__typename", "Star"}, {"id", 2}}}});
    auto feed = page(edges);
    ASSERT_TRUE(feed);
    // The cursor comes from the last edge alone, with no fallback to the earlier "c5".
    EXPECT_FALSE(feed->FeedCursor); // the last edge has none
    const auto& changes = *feed->SkyObjectsChanges;
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].first, (SkyObjectKey{SkyObjectType::Star, 1}));
    EXPECT_EQ(changes[0].second->Name, "new");
    EXPECT_EQ(changes[1].first, (SkyObjectKey{SkyObjectType::Constellation, 88}));
    // A null record under a key is how a removal is represented.
    EXPECT_FALSE(changes[1].second);
    EXPECT_EQ(changes[2].first, (SkyObjectKey{SkyObjectType::DeepSpace, 7}));
    EXPECT_FALSE(changes[2].second);
    EXPECT_EQ(changes[3].first, (SkyObjectKey{SkyObjectType::Star, 2}));

    edges.back()["cursor"] = "c6";
    EXPECT_EQ(page(edges)->FeedCursor, "c6");
    // This page has no offset, and that is enough to drop it.
    EXPECT_FALSE(
        D::ParseSkyObjectsChangesFeed(Root("skyObjectsChangesFeed", {{"totalCount", 1}, {"edges", Json::array()}})));
}

// Numbers from the feed are range-checked before they are narrowed: a count or
// an offset that is no whole number in range drops the page, a coordinate that
// is not finite reads as none.
TEST(SkyObjectsQueries, BadNumbersDropThePageOrReadAsNone) {
    // Each sample carries its expected readings: count as a whole number and real as a coordinate,
    // either of them unset when the value must be refused.
    for (const auto& c : TestSupport::BadNumbers()) {
        SCOPED_TRACE(c.label);
        const Json star = {{"__typename", "Star"}, {"id", 1}, {"ra", c.value}, {"distance", c.value}};
        auto page = [&](const Json& total, const Json& offset) {
            return D::ParseSkyObjectsChangesFeed(
                Root("skyObjectsChangesFeed",
                     {{"totalCount", total}, {"offset", offset}, {"edges", {{{"cursor", "c"}, {"node", star}}}}}));
        };
        // The sample goes into one count at a time while the other stays valid. The third page has
        // good counts, so only the star's own fields are put to the test.
        const auto byTotal = page(c.value, 0), byOffset = page(5, c.value), feed = page(5, 0);
        EXPECT_EQ(byTotal ? std::optional(byTotal->TotalCount) : std::nullopt, c.count);
        EXPECT_EQ(byOffset ? std::optional(byOffset->Offset) : std::nullopt, c.count);
        ASSERT_TRUE(feed);
        ASSERT_EQ(feed->SkyObjectsChanges->size(), 1u);
        const auto* read = dynamic_cast<const Data::Star*>(feed->SkyObjectsChanges->front().second.get());
        ASSERT_TRUE(read);
        // The same refused value ends differently by field: right ascension falls back to 0,
        // distance stays unset.
        EXPECT_EQ(read->Ra, c.real.value_or(0));
        EXPECT_EQ(read->Distance, c.real);
    }
}

TEST(SkyObjectsQueries, ElementUpdateMergesTheThreeKindsAndKeepsAbsentMaps) {
    // Satellite 1 appears twice and the later set wins, so Line1 is "c"; satellite 2 has no set
    // and is left out. Comet 6 lacks an element and is dropped. The text in place of the dwarfs
    // list is ignored without spoiling the comets.
    Json data = {{"satellites", Json::array({{{"id", 1}, {"elements", {{"tle1", "a"}, {"tle2", "b"}}}},
                                             {{"id", 2}, {"elements", nullptr}},
                                             {{"id", 1}, {"elements", {{"tle1", "c"}, {"tle2", "d"}}}}})},
                 {"comets", Json::array({{{"id", 5}, {"ephemerisElements", Elements()}},
                                         {{"id", 6}, {"ephemerisElements", Elements("A")}}})},
                 {"dwarfs", "none"}};
    auto update = D::ParseTleAndEphemeris(Json{{"data", data}});
    ASSERT_TRUE(update);
    ASSERT_TRUE(update->Tle);
    ASSERT_EQ(update->Tle->size(), 1u);
    EXPECT_EQ((*update->Tle)[0].second.Line1, "c");
    ASSERT_TRUE(update->Ephemeris);
    ASSERT_EQ(update->Ephemeris->size(), 1u);
    EXPECT_EQ((*update->Ephemeris)[0].first, (SkyObjectKey{SkyObjectType::Comet, 5}));
    // With no lists in the reply the update exists but both maps are unset, so absent data cannot
    // be mistaken for an empty result.
    auto bare = D::ParseTleAndEphemeris(Json{{"data", Json::object()}});
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->Tle);
    EXPECT_FALSE(bare->Ephemeris);
    EXPECT_FALSE(D::ParseTleAndEphemeris(Json{{"data", 1}}));
}

TEST(SkyObjectsQueries, CombineConsequentKeepsTheFirstOffsetAndTheLatestCursor) {
    // The change lists are passed explicitly because the member is optional and the calls below
    // write through it. The second page has no cursor, so the combined one must keep "c500" or the
    // position in the feed would be lost.
    D::SkyObjectsChangesFeed a{1200, 0, "c500", SkyObjectsChanges{}}, b{1200, 500, std::nullopt, SkyObjectsChanges{}};
    auto star = [](int id, const char* name) {
        auto r = std::make_shared<Data::Star>();
        r->Id = id, r->Name = name;
        return r;
    };
    a.SkyObjectsChanges->push_back({{SkyObjectType::Star, 1}, star(1, "a")});
    a.SkyObjectsChanges->push_back({{SkyObjectType::Star, 2}, star(2, "a")});
    b.SkyObjectsChanges->push_back({{SkyObjectType::Star, 1}, nullptr});
    b.SkyObjectsChanges->push_back({{SkyObjectType::Star, 3}, star(3, "b")});
    auto c = D::CombineConsequent(a, b);
    EXPECT_EQ(c.TotalCount, 1200);
    EXPECT_EQ(c.Offset, 0);
    EXPECT_EQ(c.FeedCursor, "c500");
    // Star 1 keeps index 0 but becomes a removal, star 2 stays as it was, and star 3 is appended:
    // three changes out of four.
    ASSERT_EQ(c.SkyObjectsChanges->size(), 3u);
    EXPECT_FALSE((*c.SkyObjectsChanges)[0].second);
    EXPECT_EQ((*c.SkyObjectsChanges)[2].first.second, 3);
}

} // namespace
