/*
 * Checks the planets panel's data provider against values that a reference script computes with
 * python3-ephem, and against fixed cases where a rule or table decides the answer. The fixture
 * points the provider's sources at a test location, time zone and boundary lookup, and the tests
 * then choose a place, update to a day and read the results. The place has to be set before a day
 * is computed, because local midnight comes from that place's zone. The two tests of static
 * functions, the overlap count and the latitude spans, need no catalogue and so run without the
 * fixture.
 */
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/AssetLocations.h"
#include "platform/Resources/Resources.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/ConstellationBoundaryCollection.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using Morvane::DoubleRange;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Morvane::Noctilo::PlanetsPanel::DayType;
using Morvane::Noctilo::PlanetsPanel::ObjectsDataType;
using Morvane::Noctilo::PlanetsPanel::PlanetsDataProvider;
using Morvane::Sky::SkyObjectType;
using SkyTestSupport::Place;

// One minute as a fraction of a day, the unit of the Julian dates compared here.
constexpr double kMinute = 1.0 / 1440;
const Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
const Place kSydney{"Sydney", -33.8688, 151.2093, "Australia/Sydney"};
const Place kTromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};
// The scheme's bodies in list order, and the zodiac as the reference script numbers it.
const std::vector<int> kSchemeIds = {0, 1, 2, 31, 4, 5, 6, 7, 8};
// A position in this list is the script's zodiac index and the value there is the catalogue
// number: index 2 is Gemini, 82. The order must stay in step with the script. Ophiuchus comes back
// as 12, past the end, and is handled where it is read.
const std::vector<int> kZodiacNumbers = {73, 7, 82, 81, 86, 80, 79, 76, 87, 18, 17, 19};

// Runs the script and expects an exact number of values. A mismatch is recorded without stopping
// the test, since a function that returns a value cannot use a fatal assertion, so callers must
// check the size again before they index the result.
std::vector<double> Ephem(const std::vector<std::string>& args, std::size_t expected) {
    std::string error;
    auto values = SolarTestSupport::RunReference("../app/Interface/PlanetsPanel/planets_reference.py", args, error);
    EXPECT_EQ(values.size(), expected) << "reference script failed (python3-ephem): " << error;
    return values;
}

std::string Num(double v) { return SolarTestSupport::Num(v); }

// The provider over the generated catalogue at a place of the test's choice,
// with the selection's boundary lookup built from the shipped boundaries.
class PlanetsData : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        RealSky::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the rest would run on a fixture that was not built.
        if (IsSkipped() || HasFatalFailure()) return;
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        // Over the catalogue the fixture has just installed.
        constellations_ = std::make_unique<Morvane::Sky::SkyCalculator::SkyObjectCache>();
        constellations_->FetchConstellations();
        // Pairs constellation names with their catalogue numbers, 1 to 88, leaving out numbers
        // that have no object. It reads the cache, so the constellations are fetched first.
        boundaries_ = std::make_shared<Morvane::Sky::ConstellationBoundaryCollection>([this] {
            std::vector<std::pair<std::string, std::int32_t>> names;
            for (int id = 1; id <= 88; ++id)
                if (auto c = constellations_->Get(SkyObjectType::Constellation, id)) names.emplace_back(c->name, id);
            return names;
        });
        boundaries_->Prepare(false, true);
        // The sources capture the fixture and read its members when called, so a later At() takes
        // effect without installing them again.
        auto& sources = PlanetsDataProvider::AppSources();
        sources.Location = [this] { return location_; };
        sources.TimeZone = [this]() -> const AstronomyTimeZoneInfo& { return *zone_; };
        sources.SkyJd = [] { return 2461100.0; };
        sources.ConstellationAt = [this](Engine::Vector2 raDec) -> std::shared_ptr<Morvane::Sky::Constellation> {
            const auto id = boundaries_->CalcConstellationFromPoint(raDec);
            // A point that falls in no boundary gives null, the case in which the zodiac has to be
            // found another way.
            if (!id) return nullptr;
            return std::dynamic_pointer_cast<Morvane::Sky::Constellation>(
                constellations_->Get(SkyObjectType::Constellation, *id));
        };
        // The location and zone pointers start out null and the time zone source dereferences its
        // one, so a place must be set before the provider is used.
        At(kBerlin);
    }
    // Runs even when SetUp skipped or failed. The provider is reset first, while the fixture that
    // its sources point into still exists.
    void TearDown() override {
        PlanetsDataProvider::ResetForTests();
        Engine::Resources::Reset();
        RealSky::TearDown();
    }
    // Changes what the sources return and marks the move; the provider is not told until the next
    // Update(). Day() and Args() read the place set here, so call this before them.
    void At(const Place& place) {
        place_ = place;
        location_ = std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0);
        zone_ = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        moved_ = true;
    }
    // The day at the fixture's place; a new place goes through Reset, as the panel does.
    void Update(double jd) {
        // SetUp's own At() already sets moved_, so updated_ keeps the first update from resetting
        // a provider that holds no day yet. After At(kSydney), the next Update() resets once and
        // later ones do not.
        if (updated_ && moved_) provider_.Reset();
        moved_ = false;
        updated_ = true;
        provider_.UpdateData(jd);
    }
    // Local midnight at the current place. Two midnights are not always exactly 1 apart: 29 March
    // 2026 in Berlin lasts 23 hours.
    double Day(int year, int month, int day) const { return TimeUtils::StartOfDay(year, month, day, *zone_); }
    std::vector<std::string> Args(const std::string& mode) const {
        return {mode, Num(place_.latitude), Num(place_.longitude)};
    }

    // Declared before boundaries_, whose name callback reads it, so it is destroyed after it.
    std::unique_ptr<Morvane::Sky::SkyCalculator::SkyObjectCache> constellations_;
    std::shared_ptr<Morvane::Sky::ConstellationBoundaryCollection> boundaries_;
    Place place_ = kBerlin;
    Morvane::LocationService::LocationPtr location_;
    const AstronomyTimeZoneInfo* zone_ = nullptr;
    bool updated_ = false;
    bool moved_ = false;
    PlanetsDataProvider provider_;
};

TEST_F(PlanetsData, TheNightRunsFromSunsetToTheNextSunriseAsEphemHasThem) {
    struct Case {
        Place place;
        std::vector<std::array<int, 3>> days;
    };
    // Days of clock changes among them (Berlin 29 March, Sydney 5 April and 4 October). Tromsø on
    // 16 May has a sunrise and no sunset: the night runs from midnight to the sunrise.
    const std::vector<Case> cases = {
        {kBerlin, {{2026, 1, 20}, {2026, 3, 29}, {2026, 6, 21}, {2026, 9, 23}, {2026, 12, 15}}},
        {kSydney, {{2026, 1, 10}, {2026, 4, 5}, {2026, 6, 21}, {2026, 10, 4}, {2026, 12, 21}}},
        {kTromso, {{2026, 2, 10}, {2026, 3, 15}, {2026, 5, 16}, {2026, 8, 10}, {2026, 10, 20}}},
    };
    for (const auto& c : cases) {
        At(c.place);
        auto args = Args("night");
        // Rise and set times depend on how far the horizon dips, so the script is handed the test
        // support's value and both sides measure against the same horizon.
        args.push_back(Num(SkyTestSupport::HorizonDip()));
        std::vector<double> starts;
        for (const auto& d : c.days) starts.push_back(Day(d[0], d[1], d[2]));
        for (double s : starts) args.push_back(Num(s));
        // Two values a day, sunset then the sunrise that ends the night: day i has them at 2i and
        // 2i + 1.
        const auto reference = Ephem(args, 2 * starts.size());
        if (reference.size() != 2 * starts.size()) continue;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            SCOPED_TRACE(std::string(c.place.name) + " day " + std::to_string(starts[i]));
            // A moment well inside the day, not its midnight, so the StartOfDay check below proves
            // that the provider finds the midnight itself.
            Update(starts[i] + 0.4);
            const auto night = provider_.Nighttime();
            EXPECT_EQ(night.Type, DayType::Normal);
            EXPECT_EQ(provider_.StartOfDay(), starts[i]);
            const double sunset = reference[2 * i], sunrise = reference[2 * i + 1];
            // The script gives no positive date when the day has no sunset; the night must then
            // start exactly at local midnight.
            if (sunset > 0) {
                EXPECT_NEAR(night.Interval.Low(), sunset, kMinute);
            } else {
                EXPECT_EQ(night.Interval.Low(), starts[i]);
            }
            EXPECT_NEAR(night.Interval.High(), sunrise, kMinute);
            EXPECT_LT(night.Interval.Low(), night.Interval.High());
        }
    }
}

TEST_F(PlanetsData, APolarDayCountsNoPlanetsAndAPolarNightIsTheWholeDay) {
    At(kTromso);
    Update(Day(2026, 6, 21) + 0.5);
    EXPECT_EQ(provider_.Nighttime().Type, DayType::PolarDay);
    EXPECT_EQ(provider_.GetPlanetsVisibleAtNightCount(false), 0);
    EXPECT_EQ(provider_.GetPlanetsVisibleAtNightCount(true), 0);

    const double start = Day(2026, 12, 21);
    Update(start + 0.5);
    const auto night = provider_.Nighttime();
    EXPECT_EQ(night.Type, DayType::PolarNight);
    EXPECT_EQ(night.Interval.Low(), start);
    EXPECT_EQ(night.Interval.High(), Day(2026, 12, 22));
    EXPECT_GE(provider_.GetPlanetsVisibleAtNightCount(false), provider_.GetPlanetsVisibleAtNightCount(true));
    // Yesterday's noon to tomorrow's noon.
    EXPECT_EQ(provider_.SchemeTime().Low(), Day(2026, 12, 20) + 0.5);
    EXPECT_EQ(provider_.SchemeTime().High(), Day(2026, 12, 22) + 0.5);
}

TEST_F(PlanetsData, JupiterAtOppositionIsUpAllNightAndVenusAtConjunctionNotAtAll) {
    Update(Day(2026, 1, 10) + 0.5);
    const auto night = provider_.Nighttime().Interval;
    const auto jupiter = provider_.GetVisibility(*byId_.at(5), night.Low(), night.High());
    ASSERT_EQ(jupiter.size(), 1u);
    // Visibility is cut to the limits passed in, so a planet up throughout gives back the night
    // itself and exact equality holds.
    EXPECT_EQ(jupiter[0], night);
    EXPECT_TRUE(provider_.GetVisibility(*byId_.at(2), night.Low(), night.High()).empty());
    EXPECT_GE(provider_.GetPlanetsVisibleAtNightCount(false), 1);
    // The list has seven planets and Venus is not up at all, which leaves six at most.
    EXPECT_LE(provider_.GetPlanetsVisibleAtNightCount(false), 6);

    // Saturn sets in the evening: one interval from the evening to its set.
    const auto saturn = provider_.GetVisibility(*byId_.at(6), night.Low(), night.High());
    ASSERT_EQ(saturn.size(), 1u);
    EXPECT_EQ(saturn[0].Low(), night.Low());
    EXPECT_LT(saturn[0].High(), night.High());
}

TEST(PlanetsDataAtOnce, TouchingIntervalsCountByTheOrderOfThePlanetList) {
    using R = std::vector<DoubleRange>;
    struct Case {
        std::vector<R> intervals;
        int expected;
    };
    // A range is a start and a length: {1, 1} runs from 1 to 2 and {3, 0.5} from 3 to 3.5. When
    // one range ends at the moment another starts, the planet earlier in the list is handled
    // first, so swapping the same two ranges turns 1 into 2. In the fourth case all three overlap
    // from 1.5 to 2.
    const std::vector<Case> cases = {
        {{}, 0},
        {{R{{0, 1}}, R{{1, 1}}}, 1}, // the first ends before the second starts
        {{R{{1, 1}}, R{{0, 1}}}, 2}, // the second's end comes after the first's start
        {{R{{0, 4}}, R{{1, 1}, {3, 0.5}}, R{{1.5, 3}}}, 3},
        {{R{{0, 1}, {2, 1}}, R{{1.2, 0.5}}}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(PlanetsDataProvider::MostAtOnce(c.intervals), c.expected);
}

TEST_F(PlanetsData, RiseAndSetTriplesPutTheRiseFirstAndMissTheAbsentOne) {
    // The Moon at Berlin (python3-ephem): 9 January 2026 it only sets, 25 January it only rises.
    Update(Day(2026, 1, 9) + 0.5);
    auto moon = provider_.GetObjectRiseSet(31);
    EXPECT_FALSE(moon.RiseFirst);
    EXPECT_FALSE(moon.Rise.has_value());
    ASSERT_TRUE(moon.Set.has_value());
    // 09:44 UTC, 10:44 in Berlin.
    EXPECT_NEAR(*moon.Set, 2461049.9058964, kMinute);

    Update(Day(2026, 1, 25) + 0.5);
    moon = provider_.GetObjectRiseSet(31);
    EXPECT_TRUE(moon.RiseFirst);
    ASSERT_TRUE(moon.Rise.has_value());
    // 09:04 UTC, 10:04 in Berlin.
    EXPECT_NEAR(*moon.Rise, 2461065.8778738, kMinute);
    EXPECT_FALSE(moon.Set.has_value());

    // The Sun rises first with both; a number outside the list has neither.
    const auto sun = provider_.GetObjectRiseSet(0);
    EXPECT_TRUE(sun.RiseFirst);
    ASSERT_TRUE(sun.Rise.has_value());
    ASSERT_TRUE(sun.Set.has_value());
    EXPECT_LT(*sun.Rise, *sun.Set);
    const auto none = provider_.GetObjectRiseSet(3);
    EXPECT_FALSE(none.RiseFirst || none.Rise || none.Set);
}

TEST(PlanetsDataSpans, TheSchemeSpanFollowsTheLatitudeTables) {
    struct Case {
        double latitude, start, end;
    };
    // Azimuths in degrees. A span that crosses north runs on past 360 instead of wrapping, so Low
    // stays below High: at the equator 237 to 483 ends at azimuth 123. Near the poles it is the
    // full circle, starting at north for 70 and at south for -75.
    const std::vector<Case> cases = {
        {0, 237, 483}, {35.5, 50.8, 309.2}, {70, 0, 360}, {85, 0, 360}, {-33, 232.1, 488.2}, {-75, 180, 540},
    };
    for (const auto& c : cases) {
        const auto span = PlanetsDataProvider::SchemeSpanForLatitude(c.latitude);
        EXPECT_NEAR(span.Low(), c.start, 1e-4) << c.latitude;
        EXPECT_NEAR(span.High(), c.end, 1e-4) << c.latitude;
    }
}

TEST_F(PlanetsData, ListsAndLookupsFollowTheirOrder) {
    Update(Day(2026, 3, 1) + 0.5);
    ASSERT_EQ(provider_.GetObjectsCount(ObjectsDataType::Scheme), 9);
    EXPECT_EQ(provider_.GetObjectsCount(ObjectsDataType::Planetrail), 9);
    EXPECT_EQ(provider_.GetObjectsCount(ObjectsDataType::PlanetList), 7);
    EXPECT_EQ(provider_.GetObjectsCount(static_cast<ObjectsDataType>(7)), 0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(provider_.GetObjectId(i, ObjectsDataType::Scheme), kSchemeIds[i]);
    // The planet list leaves out the Sun and the Moon, so index 2 is 4 here but 2 in the scheme,
    // and 31 has no index in it.
    EXPECT_EQ(provider_.GetObjectId(2, ObjectsDataType::PlanetList), 4);
    // An index past the end gives 0, which is also the Sun's number, so the result alone does not
    // show that the index was wrong.
    EXPECT_EQ(provider_.GetObjectId(9, ObjectsDataType::Scheme), 0);
    EXPECT_EQ(provider_.GetObjectIndex(31, ObjectsDataType::Planetrail), 3);
    EXPECT_EQ(provider_.GetObjectIndex(31, ObjectsDataType::PlanetList), -1);
    EXPECT_EQ(provider_.GetObjectIndex(8, ObjectsDataType::PlanetList), 6);
    EXPECT_TRUE(provider_.IsCorrectObjectForPlanetrail(byId_.at(31).get()));
    EXPECT_FALSE(provider_.IsCorrectObjectForPlanetrail(byId_.at(3).get()));
    EXPECT_FALSE(provider_.IsCorrectObjectForPlanetrail(nullptr));
    EXPECT_EQ(provider_.GetObjectMagnitude(3), 0);
    EXPECT_NEAR(provider_.GetObjectMagnitude(5), -2.5, 0.3); // Jupiter two months after opposition
}

TEST_F(PlanetsData, TheSchemeAndTheZodiacAtNoonMatchEphem) {
    struct Case {
        Place place;
        std::array<int, 3> day;
    };
    for (const auto& c : std::vector<Case>{{kBerlin, {2026, 3, 1}}, {kSydney, {2026, 9, 1}}}) {
        At(c.place);
        SCOPED_TRACE(c.place.name);
        Update(Day(c.day[0], c.day[1], c.day[2]) + 0.5);
        const double noon = provider_.StartOfDay() + 0.5;
        auto args = Args("bodies");
        args.push_back(Num(noon));
        // Four values for each of the nine bodies: azimuth, altitude, distance and zodiac index.
        // Body i starts at 4i, so the Moon, fourth in the list, starts at 12.
        const auto reference = Ephem(args, 36);
        if (reference.size() != 36) continue;

        const auto span = provider_.SchemeHorizontalBorders();
        EXPECT_EQ(span, PlanetsDataProvider::SchemeSpanForLatitude(c.place.latitude));
        const auto positions = provider_.GetObjectPositionsOnScheme(noon);
        ASSERT_EQ(positions.size(), 9u);
        std::vector<std::pair<double, int>> byDistance;
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE("body " + std::to_string(kSchemeIds[i]));
            const double az = reference[4 * i], alt = reference[4 * i + 1];
            // Distance leads the pair so that the sort below orders by it; the index leads back to
            // the body's position.
            byDistance.emplace_back(reference[4 * i + 2], i);
            EXPECT_NEAR(provider_.GetObjectAltitude(kSchemeIds[i], noon), alt, 0.05);
            EXPECT_NEAR(positions[i].y, alt / 90, 0.05 / 90);
            // An azimuth below the span's start is taken a turn further on. With a span of 232.1
            // to 488.2, azimuth 10 becomes 370 and x is 137.9 / 256.1, about 0.54. The clamp
            // allows one span length to either side, so x stays between -1 and 2.
            const double shown =
                std::clamp(az < span.Low() ? az + 360 : az, span.Low() - span.Length(), span.High() + span.Length());
            EXPECT_NEAR(positions[i].x, (shown - span.Low()) / span.Length(), 0.1 / span.Length());

            const int zodiac = static_cast<int>(reference[4 * i + 3]);
            const int found = provider_.GetZodiacConstellationIdForObject(kSchemeIds[i]);
            if (zodiac >= 0 && zodiac < 12) {
                EXPECT_EQ(found, kZodiacNumbers[zodiac]);
            } else if (zodiac == 12) {
                EXPECT_TRUE(found == 76 || found == 87) << found; // Ophiuchus: its ecliptic neighbours
            } else {
                // For any other index from the script there is no single right answer, so it is
                // enough that the provider names one of the twelve.
                EXPECT_NE(std::find(kZodiacNumbers.begin(), kZodiacNumbers.end(), found), kZodiacNumbers.end());
            }
        }
        // The farthest body is drawn deepest: 0.9 down to 0.1 for the Moon.
        std::sort(byDistance.rbegin(), byDistance.rend());
        for (int rank = 0; rank < 9; ++rank)
            EXPECT_FLOAT_EQ(positions[byDistance[rank].second].z, 0.9f - 0.1f * static_cast<float>(rank));

        // The ecliptic: 183 points, the first the Sun at noon.
        EXPECT_EQ(provider_.EclipticPositions().size(), 183u);
        const auto ecliptic = provider_.GetSchemeEclipticSegmentPositions(noon);
        ASSERT_FALSE(ecliptic.empty());
        // Points outside the unit square are dropped, so fewer than the full set remain.
        EXPECT_LT(ecliptic.size(), 183u);
        EXPECT_NEAR(ecliptic.front().x, positions[0].x, 1e-4);
        EXPECT_NEAR(ecliptic.front().y, positions[0].y, 1e-4);
        for (const auto& p : ecliptic) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << p.x << " " << p.y;
        }

        // North, east, south, west where they fall inside the span.
        const auto cardinals = provider_.GetSchemeCardinalPointPositions();
        ASSERT_EQ(cardinals.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            // Tries the direction as it is and one turn further on, and keeps -1 when neither lies
            // in the span. For a span of 232.1 to 488.2, north is found at 360, about 0.5 across,
            // while south fits neither at 180 nor at 540.
            double expected = -1;
            for (double a : {90.0 * k, 90.0 * k + 360})
                if (expected < 0 && a >= span.Low() && a <= span.High()) expected = (a - span.Low()) / span.Length();
            EXPECT_NEAR(cardinals[k], expected, 1e-6) << k;
        }
    }
}

TEST_F(PlanetsData, WithoutABoundaryMatchTheEclipticNamesTheZodiac) {
    // Replaces the lookup from SetUp with one that never matches, so the constellation can come
    // only from the body's place along the ecliptic.
    PlanetsDataProvider::AppSources().ConstellationAt = [](Engine::Vector2) { return nullptr; };
    Update(Day(2026, 3, 1) + 0.5);
    // Jupiter stands in Gemini, well inside the ecliptic segment.
    EXPECT_EQ(provider_.GetZodiacConstellationIdForObject(5), 82);
    // A number outside the provider's lists gives 0, not a constellation.
    EXPECT_EQ(provider_.GetZodiacConstellationIdForObject(3), 0);
}

} // namespace
