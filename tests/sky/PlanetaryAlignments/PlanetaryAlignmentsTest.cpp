/*
 * Checks how planets standing close together in azimuth are found as alignment records, and how
 * those records are compared, merged and thinned out. The plain tests build records by hand and
 * need no sky data. The fixture tests run the calculator over the generated catalogue and are
 * skipped without it. In them the raw records of CalculatePlanetaryAlignments go on to
 * MergeAlignments, which joins neighbouring nights, while RemoveSmallerAlignments is given
 * hand-made lists. Times are Julian dates, angles are degrees.
 */
#include "sky/PlanetaryAlignments/PlanetaryAlignmentsCalculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "tests/platform/EngineTestUtil.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using namespace Morvane::PlanetaryAlignments;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Info = PlanetaryAlignmentInfo;
using Skip = SkippablePlanets;

constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5; // 2026-01-01 00:00 UTC
// 157 days after kJan1, so 2026-06-07 00:00 UTC.
constexpr double kJune7 = 2461198.5;

// Puts the ids into a new shared vector on each call, so two records never share an array; the
// hash and copy checks below depend on that.
Info Record(double start, double end, double angle, double minJd, double min, std::vector<std::int32_t> ids) {
    return Info(start, end, angle, minJd, min, std::make_shared<std::vector<std::int32_t>>(std::move(ids)));
}

TEST(PlanetaryAlignmentRecords, SpanAcrossTheSkyAndItsOrder) {
    struct Case {
        std::vector<double> azimuths; // descending
        // The widest span accepted, itself included: 240° passes a limit of 240 and fails one of
        // 200.
        double limit;
        // -1 when no arrangement fits the limit; the order then stays as it was. Otherwise it is
        // 360 less the gap left out: 359, 300, 2, 1 leaves out the 298° between 2° and 300°,
        // giving 62.
        double span;
        std::vector<std::int32_t> order; // ids are the azimuths' positions + 1
    } cases[] = {
        {{350, 10}, 30, 20, {2, 1}},         // across north: starts at 10°, ends at 350°
        {{100, 80}, 30, 20, {1, 2}},         // keeps its order
        {{200}, 10, 360, {1}},               // one planet spans the whole sky
        {{240, 120, 0}, 200, -1, {1, 2, 3}}, // spread evenly: nothing fits
        {{240, 120, 0}, 240, 240, {2, 3, 1}},
        {{359, 300, 2, 1}, 62, 62, {3, 4, 1, 2}}, // from 300° across north to 2°
        {{90, 90, 80}, 10, 10, {1, 2, 3}},        // equal azimuths keep their order
    };
    for (const auto& c : cases) {
        std::vector<std::pair<double, std::int32_t>> sorted;
        for (std::size_t i = 0; i < c.azimuths.size(); ++i)
            sorted.emplace_back(c.azimuths[i], static_cast<std::int32_t>(i + 1));
        // The call rotates the vector it is given, so the new order can be read only afterwards,
        // and each case needs a vector of its own.
        EXPECT_DOUBLE_EQ(PlanetaryAlignmentsCalculator::AzimuthSpan(sorted, c.limit), c.span) << c.azimuths[0];
        std::vector<std::int32_t> order;
        for (const auto& s : sorted) order.push_back(s.second);
        EXPECT_EQ(order, c.order) << c.azimuths[0];
    }
}

TEST(PlanetaryAlignmentRecords, EqualityHashAndSmaller) {
    const Info a = Record(1, 2, 30, 1.5, 10, {1, 2, 5});
    const Info b = Record(1 + 5e-7, 2, 30, 1.5, 10, {5, 1, 2});
    EXPECT_TRUE(a.Equals(b));                    // ids in any order, times within 1e-6
    EXPECT_NE(a.GetHashCode(), b.GetHashCode()); // the arrays are told apart
    // 2e-6 days is beyond the 1e-6 tolerance that let b's 5e-7 pass.
    EXPECT_FALSE(a.Equals(Record(1 + 2e-6, 2, 30, 1.5, 10, {1, 2, 5})));
    EXPECT_FALSE(a.Equals(Record(1, 2, 30, 1.5, 10, {1, 2, 6})));
    const Info copy(a);
    // A copy gets its own id array with the same contents, so changing one record's list leaves
    // the other alone.
    EXPECT_NE(copy.PlanetIds.get(), a.PlanetIds.get());
    EXPECT_TRUE(copy.Equals(a));
    // The right planet is the first id and the left one the last. Order therefore matters for the
    // ends, although Equals ignores it.
    EXPECT_EQ(a.RightPlanetId(), 1);
    EXPECT_EQ(a.LeftPlanetId(), 5);
    EXPECT_EQ(ConditionInfo(3, 30, Skip::UranusAndNeptune).ToString(),
              "Planet count = 3, angle = 30\u00b0, skip UranusAndNeptune");

    const Info four = Record(1, 2, 60, 1.5, 20, {1, 2, 4, 5});
    // Each small record is held against four. Both {2, 1, 5} cases begin with 2 where four begins
    // with 1, and planet 1 is not missing, so only the minimum angle can decide: 19.5 against 20
    // is within 1° and passes, 10 is too far off.
    struct Case {
        Info small;
        bool strict;
        bool smaller;
    } cases[] = {
        {Record(1, 2, 30, 1.5, 10, {1, 2, 4}), true, true},       // same ends of the sky, same times
        {Record(1.2, 1.8, 30, 1.5, 10, {1, 2, 4}), true, false},  // strict: the times must agree
        {Record(1.2, 1.8, 30, 1.5, 10, {1, 2, 4}), false, true},  // within the other's time
        {Record(0.9, 1.8, 30, 1.5, 10, {1, 2, 4}), false, false}, // starts before it
        {Record(1, 2, 30, 1.5, 10, {2, 4, 5}), true, true},       // the missing end planet explains the edge
        {Record(1, 2, 30, 1.5, 19.5, {2, 1, 5}), true, true},     // ends differ unexplained: min within 1°
        {Record(1, 2, 30, 1.5, 10, {2, 1, 5}), true, false},
        {Record(1, 2, 90, 1.5, 10, {1, 2, 4}), true, false}, // a wider angle
        {Record(1, 2, 30, 1.5, 10, {1, 2, 6}), true, false}, // a planet the other lacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.small.IsSmaller(four, c.strict), c.smaller)
            << c.small.StartJd << " " << (*c.small.PlanetIds)[0] << " " << c.small.MinAngle;
    // A record is not smaller than itself, and a record of four planets is not smaller than one
    // holding three of them, even when the times would fit.
    EXPECT_FALSE(four.IsSmaller(four, true));
    EXPECT_FALSE(four.IsSmaller(Record(1, 2, 60, 1.5, 20, {1, 2, 4}), false));
}

class PlanetaryAlignments : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        RealSky::SetUp();
        // GTEST_SKIP in the base returns only from the base's own SetUp, so set-up steps added
        // here belong after this check.
        if (IsSkipped()) return;
    }
    // Each call makes a calculator with its own cache, so no place carries over from one to the
    // next. The cache gets a raw pointer to provider_, which lives until the fixture is destroyed,
    // after the test body's locals. A refused location fails the test, but the calculator is still
    // returned.
    std::unique_ptr<PlanetaryAlignmentsCalculator> At(const SkyTestSupport::Place& place) {
        auto calc = std::make_unique<PlanetaryAlignmentsCalculator>(
            std::make_shared<Morvane::Sky::SkyCalculator::SkyObjectCache>(provider_.get()));
        EXPECT_TRUE(calc->SetLocation(
            std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0),
            &AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone),
            std::shared_ptr<Morvane::Sky::INavigator>(NavigatorAt(place).release())));
        return calc;
    }
    // Places are picked by their position in ReferencePlaces, so reordering that list would
    // silently change where these tests run.
    static const SkyTestSupport::Place& Berlin() { return SkyTestSupport::ReferencePlaces()[0]; }
    static const SkyTestSupport::Place& Sydney() { return SkyTestSupport::ReferencePlaces()[2]; }
    static const AstronomyTimeZoneInfo& Zone(const SkyTestSupport::Place& p) {
        return AstronomyTimeZoneInfo::FindSystemTimeZoneById(p.zone);
    }
    // A set compares which planets take part, whatever their order in the sky.
    static std::set<std::int32_t> Ids(const Info& a) { return {a.PlanetIds->begin(), a.PlanetIds->end()}; }
};

TEST_F(PlanetaryAlignments, WithoutCacheOrPlaceNothingIsComputed) {
    LogCapture log;
    PlanetaryAlignmentsCalculator none(nullptr);
    // The complete error list is compared, so a second message would fail the test too.
    EXPECT_EQ(log.errors,
              V({"PlanetaryAlignmentsCalculator(): The SkyObjectCache is not valid. Calculator cannot work."}));
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.CalculatePlanetaryAlignments(kJune7, 1, 10, kMinute, kMinute, {{3, 30, Skip::None}}));
    EXPECT_FALSE(none.MergeAlignments(std::vector<Info>{}));
    EXPECT_FALSE(none.RemoveSmallerAlignments(std::vector<Info>{}, true));

    // A cache alone is not enough: until a place is accepted the calculator stays invalid and
    // gives no result, which differs from an empty list.
    PlanetaryAlignmentsCalculator unplaced(
        std::make_shared<Morvane::Sky::SkyCalculator::SkyObjectCache>(provider_.get()));
    EXPECT_FALSE(unplaced.SetLocation(nullptr, &Zone(Berlin()), nullptr));
    EXPECT_FALSE(unplaced.IsValid());
    EXPECT_FALSE(unplaced.CalculatePlanetaryAlignments(kJune7, 1, 10, kMinute, kMinute, {{3, 30, Skip::None}}));
}

TEST_F(PlanetaryAlignments, JuneEveningsOfMercuryVenusAndJupiter) {
    auto calc = At(Berlin());
    // One planet always spans the whole sky.
    const auto single = calc->CalculatePlanetaryAlignments(kJune7, 3, 10, kMinute, kMinute, {{1, 359, Skip::None}});
    // The limit of 359 is just under the 360 a lone planet spans, so the search succeeds and finds
    // nothing.
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->empty());

    const auto raw =
        calc->CalculatePlanetaryAlignments(kJune7, 10, 10, kMinute, kMinute, {{3, 15, Skip::UranusOrNeptune}});
    ASSERT_TRUE(raw);
    // Without Uranus and Neptune each record is found once per list of exclusions.
    int inner = 0;
    for (const auto& r : *raw) {
        if (r.Contains(7) || r.Contains(8)) continue;
        ++inner;
        EXPECT_EQ(std::count_if(raw->begin(), raw->end(), [&](const Info& o) { return o.Equals(r); }), 2);
    }
    // Both copies of a record are counted, so 18 means at least nine different records from the
    // ten days.
    EXPECT_GE(inner, 2 * 9);
    EXPECT_TRUE(std::any_of(raw->begin(), raw->end(), [](const Info& r) {
        return r.Contains(1) && r.Contains(2) && r.Contains(5) && r.Count() == 3;
    }));
    const auto merged = calc->MergeAlignments(raw);
    ASSERT_TRUE(merged);
    std::vector<Info> mvj;
    for (const auto& r : *merged)
        if (Ids(r) == std::set<std::int32_t>{1, 2, 5}) mvj.push_back(r);
    ASSERT_EQ(mvj.size(), 1u); // ten evenings, one record
    EXPECT_LT(mvj[0].StartJd, kJune7 + 1);
    EXPECT_GT(mvj[0].EndJd, kJune7 + 9);
    EXPECT_NEAR(mvj[0].MinAngle, 11.6, 0.1);
    // Each pair is compared once; the doubles seen in the raw list must be gone after merging.
    for (std::size_t i = 0; i < merged->size(); ++i)
        for (std::size_t j = i + 1; j < merged->size(); ++j) EXPECT_FALSE((*merged)[i].Equals((*merged)[j]));
    // A smaller-than check of the merged list keeps the one record.
    const auto kept = calc->RemoveSmallerAlignments(std::vector<Info>{mvj[0], mvj[0]}, true);
    ASSERT_TRUE(kept);
    // Two equal records must not remove each other: one goes, one stays.
    EXPECT_EQ(kept->size(), 1u);
}

TEST_F(PlanetaryAlignments, NightsOnNeighbouringLocalDaysMerge) {
    auto calc = At(Berlin());
    const auto& zone = Zone(Berlin());
    // Half a day past midnight UTC lies well inside the Berlin day. Likewise d0 + 1.5 is about
    // noon of the next day, so even an hour's clock change could not pick the wrong one.
    const double d0 = TimeUtils::StartOfDay(kJune7 + 0.5, zone);
    const double d1 = TimeUtils::StartOfDay(d0 + 1.5, zone), d2 = TimeUtils::StartOfDay(d1 + 1.5, zone);
    const Info evening = Record(d0 + 0.85, d0 + 0.9, 30, d0 + 0.87, 12, {1, 2, 5});
    const Info next = Record(d1 + 0.85, d1 + 0.9, 30, d1 + 0.86, 11, {2, 5, 1});
    const Info later = Record(d2 + 0.85, d2 + 0.9, 30, d2 + 0.86, 10, {1, 2, 5});
    const auto merged = calc->MergeAlignments(std::vector<Info>{evening, next});
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->size(), 1u);
    // The joined record runs from the first night's start to the second night's end and takes the
    // smaller minimum, 11 of 12 and 11, along with that night's order of ids.
    EXPECT_DOUBLE_EQ((*merged)[0].StartJd, evening.StartJd);
    EXPECT_DOUBLE_EQ((*merged)[0].EndJd, next.EndJd);
    EXPECT_DOUBLE_EQ((*merged)[0].MinAngle, 11);
    EXPECT_EQ(*(*merged)[0].PlanetIds, *next.PlanetIds);
    EXPECT_DOUBLE_EQ(evening.EndJd, d0 + 0.9); // the inputs are copied, not changed
    const auto apart = calc->MergeAlignments(std::vector<Info>{evening, later});
    // The same planets two local days apart are not neighbours, so both records stay.
    ASSERT_EQ(apart->size(), 2u);
    const auto other =
        calc->MergeAlignments(std::vector<Info>{evening, Record(d1 + 0.85, d1 + 0.9, 60, 0, 60, {1, 2, 5})});
    // Here the day and the planets fit, but an angle of 60 instead of 30 keeps the records
    // separate.
    EXPECT_EQ(other->size(), 2u);
    // A run of nights collapses into its first record.
    const auto run = calc->MergeAlignments(std::vector<Info>{evening, next, later});
    // evening and later did not join directly above; with next between them all three do, and the
    // minimum becomes 10.
    ASSERT_EQ(run->size(), 1u);
    EXPECT_DOUBLE_EQ((*run)[0].EndJd, later.EndJd);
    EXPECT_DOUBLE_EQ((*run)[0].MinAngle, 10);
}

TEST_F(PlanetaryAlignments, APlanetBelowTheMinimumAllDayIsLeftOut) {
    // Polar night at Tromsø: the Sun never rises, so no day has night spans.
    auto tromso = At(SkyTestSupport::ReferencePlaces()[4]);
    // 354 days after kJan1, 21 December. One planet within 360° is a condition any single planet
    // meets, so an empty list can come only from the lack of night spans.
    const auto dark = tromso->CalculatePlanetaryAlignments(2461395.5, 3, 5, kMinute, kMinute, {{1, 360, Skip::None}});
    ASSERT_TRUE(dark);
    EXPECT_TRUE(dark->empty());
    // In February Jupiter (near +22° declination) never sets at Tromsø and
    // culminates near 43°: with a 50° minimum it stays between 0° and the
    // minimum all day and takes no part; with 30° it crosses and counts.
    const double feb10 = kJan1 + 40;
    // At latitude 69.6° a declination of 22° gives a highest altitude of about 42°, between the
    // two minimums tried, and a lowest of about 1.6°, still above the horizon.
    const auto high = tromso->CalculatePlanetaryAlignments(feb10, 2, 50, kMinute, kMinute, {{1, 360, Skip::None}});
    ASSERT_TRUE(high);
    EXPECT_FALSE(std::any_of(high->begin(), high->end(), [](const Info& r) { return r.Contains(5); }));
    const auto low = tromso->CalculatePlanetaryAlignments(feb10, 2, 30, kMinute, kMinute, {{1, 360, Skip::None}});
    ASSERT_TRUE(low);
    EXPECT_TRUE(std::any_of(low->begin(), low->end(), [](const Info& r) { return r.Contains(5); }));
}

} // namespace
