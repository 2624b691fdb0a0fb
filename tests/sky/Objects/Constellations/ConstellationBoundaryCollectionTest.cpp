/*
 * Tests how constellation borders are parsed from text, turned into a lookup structure and used to
 * tell which constellation a point of the sky lies in. Text goes through ParseBoundaries to paths,
 * then through PrepareConstellationFromPoint to edges sorted into bins of right ascension, and
 * CalcConstellationFromPoint answers from those. Most tests use a small made-up sky with four
 * constellations, where the expected answers can be worked out by hand. The last one loads the
 * generated borders and compares thousands of points with an independent Python library.
 */
#include "sky/Objects/Constellations/ConstellationBoundaryCollection.h"

#include "common/AssetLocations.h"
#include "platform/Resources/Resources.h"
#include "sky/Objects/Base/SimpleObjects.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "tests/common/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

using namespace Morvane;
using namespace Morvane::Sky;
using Collection = ConstellationBoundaryCollection;

namespace {

// Start of each message logged while edges are prepared; the tests compare complete messages,
// prefix included.
const std::string kWhere = "ConstellationBoundaryCollection.PrepareConstellationFromPoint: ";

// A small sky: caps beyond +-60 degrees and a middle band split at 0 h and 12 h.
const char* kBands = "5 0 60 3 60 6 60 9 60 12 60 2 NCP EAS\n"
                     "5 12 60 15 60 18 60 21 60 24 60 2 NCP WES\n"
                     "5 0 -60 3 -60 6 -60 9 -60 12 -60 2 EAS SCP\n"
                     "5 12 -60 15 -60 18 -60 21 -60 24 -60 2 WES SCP\n"
                     "2 12 -60 12 60 2 WES EAS\n"
                     "2 0 -60 0 60 2 EAS WES\n";

// Sets only the id and the name, which is all that NamesOf reads from a constellation.
std::shared_ptr<Constellation> Named(std::int32_t id, const std::string& name) {
    auto c = std::make_shared<Constellation>();
    c->id(id);
    c->name = name;
    return c;
}

Collection::ConstellationNames NamesOf(SimpleObjects& objects) {
    // Captures the set by reference and reads it when called, so constellations merged later are
    // still found. The set must outlive the returned function.
    return [&objects] {
        std::vector<std::pair<std::string, std::int32_t>> names;
        for (const auto& c : objects.SkyObjects(SkyObjectType::Constellation)) names.emplace_back(c->name, c->id());
        return names;
    };
}

struct Lookup : ::testing::Test {
    // Ids follow the list order from 1: Ncp is 1, eas 2, WES 3 and Scp 4. The mixed case is
    // deliberate, as the border text uses capitals and must match all the same.
    explicit Lookup(const std::vector<std::string>& names = {"Ncp", "eas", "WES", "Scp"}) {
        for (std::size_t i = 0; i < names.size(); ++i) objects.Merge(Named(static_cast<std::int32_t>(i + 1), names[i]));
    }
    void Prepare(const std::string& text) {
        auto paths = Collection::ParseBoundaries(text);
        collection.PrepareConstellationFromPoint(&paths);
    }
    SimpleObjects objects;
    // Built before the constructor body merges the constellations. This works because the names
    // are not read until the edges are prepared. It is declared after objects, which its name
    // function refers to.
    Collection collection{NamesOf(objects)};
    TestSupport::LogCapture logs;
};

TEST(BoundaryParser, RecordsBecomePathsOfPointPairsAndNames) {
    // The first record separates its numbers with spaces, a comma and a tab, and has lower-case
    // names that must come out in capitals. The leading 3 and the 2 before the names do not become
    // coordinates.
    const auto paths = Collection::ParseBoundaries("3 20.5 2.25 20.5,1.25\t20.6 0.25 2 aql aqr\n"
                                                   "2 1 -5 2 -5 2 AND PSC\n");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].parents, "AQL AQR");
    EXPECT_EQ(paths[0].points, (std::vector<Engine::Vector2>{{20.5f, 2.25f}, {20.5f, 1.25f}, {20.6f, 0.25f}}));
    EXPECT_EQ(paths[1].parents, "AND PSC");
    EXPECT_EQ(paths[1].points.size(), 2u);
}

TEST(BoundaryParser, EdgeCasesOfTheTokens) {
    // The expected parents and point counts run in parallel, one entry of each per path.
    struct Case {
        const char* text;
        std::vector<std::string> parents;
        std::vector<std::size_t> points;
    };
    const Case cases[] = {
        // Without a final separator the last name is lost.
        {"2 1 5 2 5 2 AND PSC", {"AND"}, {2}},
        // Two numbers after the leading one make one point.
        {"1 5.5 10 AND ORI\n", {"AND ORI"}, {1}},
        // Fewer than three numbers make no point, so no path.
        {"1 5 AND ORI\n", {}, {}},
        // A number that does not parse counts as 0; an odd number at the end is dropped.
        {"2 1-2 5 7 8 9 ORI TAU\n", {"ORI TAU"}, {2}},
        // Names with no numbers before them and no path yet are ignored.
        {"ORI TAU 2 1 5 2 5 2 AND PSC\n", {"AND PSC"}, {2}},
    };
    for (const Case& c : cases) {
        const auto paths = Collection::ParseBoundaries(c.text);
        std::vector<std::string> parents;
        std::vector<std::size_t> points;
        for (const auto& p : paths) parents.push_back(p.parents), points.push_back(p.points.size());
        EXPECT_EQ(parents, c.parents) << c.text;
        EXPECT_EQ(points, c.points) << c.text;
    }
    // The numbers of this record are 2, 1-2, 5, 7, 8 and 9. The leading 2 is dropped and 1-2
    // counts as 0, which gives the points (0, 5) and (7, 8); the 9 has no partner and is lost.
    EXPECT_EQ(Collection::ParseBoundaries("2 1-2 5 7 8 9 ORI TAU\n")[0].points[0], Engine::Vector2(0, 5));
}

TEST_F(Lookup, BadRecordsAreLoggedAndSkipped) {
    // Four faulty records and one good one at the end, so the test also shows that an error does
    // not stop the records after it. The faults are too few points, one name, an unknown name and
    // three names.
    Prepare("1 5.5 10 NCP EAS\n"
            "2 1 5 2 5 2 NCP\n"
            "2 1 5 2 5 2 NCP XYZ\n"
            "2 1 5 2 5 2 NCP EAS WES\n"
            "2 1 5 2 5 2 NCP EAS\n");
    EXPECT_EQ(logs.Messages(),
              (std::vector<std::string>{kWhere + "Bad path: NCP EAS | 1", kWhere + "Bad constellation names: NCP",
                                        kWhere + "Constellations not found: NCP XYZ | NCP | XYZ",
                                        kWhere + "Bad constellation names: NCP EAS WES"}));
    ASSERT_TRUE(collection.LookupData());
    // Only the last record makes an edge. Its ids 1 and 2 are those of Ncp and eas in the
    // fixture's list.
    ASSERT_EQ(collection.LookupData()->Edges.size(), 1u);
    EXPECT_EQ(collection.LookupData()->Edges[0].Id1, 1);
    EXPECT_EQ(collection.LookupData()->Edges[0].Id2, 2);
}

TEST_F(Lookup, EdgesAreRegisteredInTheBinsTheySpan) {
    Prepare("2 6 0 6 10 2 NCP EAS\n"       // along a meridian: its own bin and the next
            "2 23.99 0 0.01 0 2 NCP EAS\n" // across 0 h
            "2 3 0 2.9 0 2 NCP EAS\n");    // westward
    // The 24 hours are divided into 1000 bins, so a bin number is ra / 24 * 1000 rounded down. 6 h
    // falls in 250, 3 h in 125, 2.9 h in 120 (from 120.8) and 23.99 h in 999.
    const auto& bins = collection.LookupData()->EdgeClusters;
    ASSERT_EQ(bins.size(), 1000u);
    // Turns the table round, from edges per bin to bins per edge. Bins are visited in rising
    // order, so the edge across 0 h reads 0, 999 and not the order in which it is travelled.
    std::map<std::int32_t, std::vector<std::size_t>> binsOf;
    for (std::size_t b = 0; b < bins.size(); ++b)
        for (std::int32_t e : bins[b]) binsOf[e].push_back(b);
    EXPECT_EQ(binsOf[0], (std::vector<std::size_t>{250, 251}));
    EXPECT_EQ(binsOf[1], (std::vector<std::size_t>{0, 999}));
    // The edge runs westward from 3 h to 2.9 h, yet it must fill the bins from 120 to 125 just as
    // an eastward one would.
    EXPECT_EQ(binsOf[2], (std::vector<std::size_t>{120, 121, 122, 123, 124, 125}));
}

TEST_F(Lookup, PointsOfTheBandedSkyFindTheirConstellation) {
    // The rings lie at 60 degrees north and south and the meridian lines at 0 h and 12 h. This
    // gives four regions: 1 above, 4 below, 2 from 0 h to 12 h and 3 from 12 h to 24 h.
    Prepare(kBands);
    struct Case {
        float ra, dec;
        std::int32_t id;
    };
    const Case cases[] = {
        {6, 0, 2},        // between the two rings, east
        {18, 30, 3},      // west
        {3, 75, 1},       // no line above: found over the pole
        {5, 89.99f, 1},   // near the north pole
        {17, -89.99f, 4}, // near the south pole
        {0, 90, 1},       // the poles themselves
        {13, -90, 4},     //
        {12, 10, 3},      // on the 12 h line: its first constellation
        {0, -20, 2},      // on the 0 h line
        {23.999f, 10, 3}, // either side of 0 h
        {0.001f, 10, 2},  //
    };
    for (const Case& c : cases)
        EXPECT_EQ(collection.CalcConstellationFromPoint({c.ra, c.dec}), c.id) << c.ra << " " << c.dec;
    // A point that cannot be settled is logged, so an empty log confirms that no case ended that
    // way.
    EXPECT_TRUE(logs.Messages().empty());
}

TEST_F(Lookup, AMeridianLineIsNeverACrossing) {
    Prepare(kBands);
    // From the 12 h line of the west band: the line itself is never counted, the rings are.
    EXPECT_EQ(collection.CalcIntersections({12.0f, 0.0f}, 3, 1), 1);
    EXPECT_EQ(collection.CalcIntersections({12.0f, 0.0f}, 3, -1), 1);
    // An edge's far end is not part of it: the east band's ring ends at 12 h.
    EXPECT_EQ(collection.CalcIntersections({12.0f, 0.0f}, 2, 1), 0);
    // Well inside the east band, at 6 h, the same constellation does have its southern ring below
    // the point, so one crossing is counted.
    EXPECT_EQ(collection.CalcIntersections({6.0f, 0.0f}, 2, -1), 1);
    // Filled in by Calc2Nearest with the nearest edge above and below. Both are used again for the
    // second point, so that call has to overwrite them.
    std::optional<Collection::NearestEdgeResult> up, down;
    collection.Calc2Nearest({12.0f, 0.0f}, up, down);
    ASSERT_TRUE(up && down);
    // Exactly on the 12 h line the nearest edge is the line itself, at distance 0. Its first name
    // is WES, hence id 3.
    EXPECT_EQ(up->Distance, 0.0f);
    EXPECT_EQ(up->Edge.Id1, 3);
    // Just beside the line it no longer counts, and the nearest edge upward is the ring at 60
    // degrees. Direction is 1 for up and -1 for down.
    collection.Calc2Nearest({12.001f, 0.0f}, up, down);
    ASSERT_TRUE(up && down);
    EXPECT_FLOAT_EQ(up->Distance, 60.0f);
    EXPECT_EQ(up->Direction, 1);
    EXPECT_EQ(down->Direction, -1);
}

TEST_F(Lookup, APointTheLinesDoNotSettleIsLoggedAndAnswersNothing) {
    // The single edge spans 1 h to 2 h, so a point at 18 h has no line above or below it, and both
    // show as NULL in the message.
    Prepare("2 1 5 2 5 2 NCP EAS\n");
    EXPECT_EQ(collection.CalcConstellationFromPoint({18.0f, 10.0f}), std::nullopt);
    EXPECT_EQ(logs.Messages(),
              (std::vector<std::string>{"ConstellationBoundaryCollection.CalcConstellationFromPoint: Not founds: "
                                        "nearest.decUp: NULL nearest.decDown: NULL p: (18.0000000, 10.0000000)"}));
}

TEST(BoundaryLookup, AnUnpreparedCollectionAnswersNothing) {
    // Has no name function and was never prepared; a lookup must then return nothing.
    Collection collection;
    EXPECT_EQ(collection.CalcConstellationFromPoint({5, 5}), std::nullopt);
    EXPECT_EQ(Collection::CombineInBundlePath(), "catalogs/constellation_boundaries.dat");
}

// The shipped boundaries against python3-ephem's constellation() for J2000
// points well clear of every line, both poles included.
TEST(BoundaryLookup, TheShippedLinesAgreeWithEphem) {
    std::string out;
    // The script's error output is merged into its normal output, so if it fails, the assertion
    // after the loop can print the reason.
    FILE* p = popen("/usr/bin/python3 " NOCTILO_SOURCE_DIR
                    "/tests/sky/Objects/Constellations/boundary_reference.py 3000 2>&1",
                    "r");
    ASSERT_TRUE(p);
    // A line longer than the buffer arrives in pieces, which appending joins again.
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    ASSERT_EQ(pclose(p), 0) << out;
    struct Point {
        float ra, dec;
        std::string name;
    };
    std::vector<Point> points;
    std::istringstream in(out);
    // Reads triples of hour, degree and name, and stops at the first one that does not parse. The
    // size check below catches output that broke off early.
    for (Point pt; in >> pt.ra >> pt.dec >> pt.name;) points.push_back(pt);
    ASSERT_GT(points.size(), 2000u);

    // The resource root must be added before the text can be loaded by its bundle path.
    Engine::Resources::AddRoot(AssetLocations::GeneratedResourcesPath());
    auto text = Engine::Resources::LoadText("catalogs/constellation_boundaries");
    if (!text) GTEST_SKIP() << "no generated boundary file under " << AssetLocations::GeneratedResourcesPath();
    SimpleObjects objects;
    std::map<std::int32_t, std::string> names;
    std::int32_t next = 1;
    // Takes the constellations from the border file itself and numbers them in order of
    // appearance, so the test needs no catalogue. The names map later turns an answered id back
    // into a name.
    for (const auto& path : Collection::ParseBoundaries(*text)) {
        std::istringstream parts(path.parents);
        for (std::string name; parts >> name;) {
            // The map is keyed by id, so a name already seen has to be searched for among the
            // values. Without this check each border would add its two names again under new ids.
            if (std::any_of(names.begin(), names.end(), [&](auto& kv) { return kv.second == name; })) continue;
            names[next] = name;
            objects.Merge(Named(next++, name));
        }
    }
    // There are 88 official constellations; fewer names would mean that the file is incomplete.
    EXPECT_GE(names.size(), 88u);
    Collection collection(NamesOf(objects));
    collection.Prepare(false, true);
    ASSERT_TRUE(collection.LookupData());
    int wrong = 0, north = 0, south = 0;
    for (const Point& pt : points) {
        const auto id = collection.CalcConstellationFromPoint({pt.ra, pt.dec});
        // No answer becomes "none", which matches no constellation name and so counts as wrong.
        const std::string got = id ? names[*id] : "none";
        // The counter goes up only on a mismatch, and only the first ten are printed; the total is
        // still checked after the loop.
        if (got != pt.name && ++wrong <= 10)
            ADD_FAILURE() << pt.ra << " " << pt.dec << ": " << got << " not " << pt.name;
        // Counts the points within 2 degrees of each pole. The checks at the end make sure the
        // sample really covers both poles, where the lookup has to take special paths.
        north += pt.dec > 88, south += pt.dec < -88;
    }
    EXPECT_EQ(wrong, 0) << "of " << points.size();
    EXPECT_GT(north, 20);
    EXPECT_GT(south, 20);
}

} // namespace
