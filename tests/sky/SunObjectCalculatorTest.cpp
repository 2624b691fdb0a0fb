#include "sky/SunObjectCalculator.h"

#include "astronomy/AstroDate.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/SkyParams.h"
#include "sky/SunRiseSet.h"
#include "tests/sky/RealSkyFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using SkyTestSupport::Num;
using SkyTestSupport::Place;

constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5; // 2026 January 1, 0h UTC

TEST(SunRiseSetSiderealTime, AgreesWithErfaGmst06From1900To2100) {
    std::vector<std::string> args;
    std::vector<double> dates;
    // Full precision: a nanoday is 86 microseconds.
    auto exact = [](double v) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
        return std::string(buffer);
    };
    for (double jd = 2415020.5; jd < 2488070.5; jd += 365.2422 * 1.37 + 0.123456789) {
        dates.push_back(jd);
        args.push_back(exact(jd));
        args.push_back(exact(Morvane::Astronomy::AstroDate::JDtoTDB(jd)));
    }
    std::string error;
    const auto ref = SolarTestSupport::RunReference("reference/sidereal_reference.py", args, error);
    ASSERT_EQ(ref.size(), dates.size()) << "scripts/setup installs python3-erfa: " << error;
    constexpr double microsecondDeg = 360.0 / 86400 * 1e-6; // one microsecond of sidereal rotation
    double worst = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const double diff = std::fabs(std::remainder(SunRiseSet::SiderealTime(dates[i]) - ref[i], 360.0));
        worst = std::max(worst, diff);
        EXPECT_LT(diff, microsecondDeg) << Num(dates[i]);
    }
    std::printf("largest sidereal time difference: %.3f us\n", worst / microsecondDeg);
}

TEST(SunRiseSetSpheres, RectangularAndSphericalRoundTrip) {
    const auto v = SunRiseSet::SpheToRect(1.2, -0.4);
    const auto [ra, dec] = SunRiseSet::RectToSphe(v * 3.0);
    EXPECT_NEAR(ra, 1.2, 1e-6);
    EXPECT_NEAR(dec, -0.4, 1e-6);
}

using SunCalculator = SkyTestSupport::RealSky;

SkyParams ParamsAt(const Place& place, double d0) {
    auto location = std::make_shared<const Morvane::LocationService::Location>(place.latitude, place.longitude, 0.0);
    return SkyParams(d0, location, AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone));
}

// Closed-form rise and set against ephem within two minutes on days with
// both events, every 5th day of 2026 and the summer-time days; polar day and
// night give 0 and 0.
TEST_F(SunCalculator, RiseSetAgreesWithEphem) {
    std::vector<double> days;
    for (int d = 0; d < 365; d += 5) days.push_back(kJan1 + d + 0.5);
    for (int d : {87, 94, 276, 297}) days.push_back(kJan1 + d + 0.5); // 29 Mar, 5 Apr, 4 Oct, 25 Oct
    for (const Place& place : SkyTestSupport::ReferencePlaces()) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        std::vector<std::string> args = {"days", Num(place.latitude), Num(place.longitude),
                                         Num(SkyTestSupport::HorizonDip())};
        for (double jd : days) args.push_back(Num(SkyObjectCalculator::DayStart(jd, zone)));
        const auto ref = SkyTestSupport::Reference(args, 8 * days.size());
        if (ref.size() != 8 * days.size()) return;
        auto nav = NavigatorAt(place);
        double worst = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const double d0 = SkyObjectCalculator::DayStart(days[i], zone);
            const RiseSetData r = SunObjectCalculator::RiseSet(Sun(), Earth(), ParamsAt(place, d0), *nav);
            const double refRise = ref[8 * i], refSet = ref[8 * i + 1];
            const std::string where = std::string(place.name) + " " + Num(d0);
            if (refRise != 0 && refSet != 0) {
                EXPECT_NEAR(r.Rise, refRise, 2 * kMinute) << where;
                EXPECT_NEAR(r.Set, refSet, 2 * kMinute) << where;
                worst = std::max({worst, std::fabs(r.Rise - refRise), std::fabs(r.Set - refSet)});
            }
        }
        std::printf("%s: largest rise/set difference %.1f s\n", place.name, worst * 86400);
    }
    // Tromso: midnight sun and polar night.
    const Place& tromso = SkyTestSupport::ReferencePlaces()[4];
    auto nav = NavigatorAt(tromso);
    for (double d0 : {kJan1 + 171, kJan1 + 354}) {
        const RiseSetData r = SunObjectCalculator::RiseSet(Sun(), Earth(), ParamsAt(tromso, d0 - 1.0 / 24), *nav);
        EXPECT_EQ(r.Rise, 0);
        EXPECT_EQ(r.Set, 0);
    }
}

TEST_F(SunCalculator, OnlyTheSunHasAClosedFormRiseAndSet) {
    auto nav = NavigatorAt(SkyTestSupport::ReferencePlaces()[0]);
    const SkyParams param = ParamsAt(SkyTestSupport::ReferencePlaces()[0], kJan1);
    try {
        SunObjectCalculator::RiseSet(Moon(), Earth(), param, *nav);
        ADD_FAILURE() << "the Moon was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Works only for Sun");
    }
}

// The dark part of the night at Berlin: the whole astronomical night at new
// Moon (18 January 2026), none at full Moon (3 January).
TEST_F(SunCalculator, TotalDarknessFollowsTheMoon) {
    const Place& berlin = SkyTestSupport::ReferencePlaces()[0];
    auto nav = NavigatorAt(berlin);
    const double evening = kJan1 + 17 + 0.5; // 18 January, 13h local
    const auto dark = SunObjectCalculator::TotalDarknessTimePeriod(Sun(), Moon(), ParamsAt(berlin, evening), *nav);
    ASSERT_TRUE(dark.has_value());
    const auto ref = SkyTestSupport::Reference({"centre", Num(berlin.latitude), Num(berlin.longitude), "-18", "0",
                                                Num(evening), "-18", "1", Num(evening + 0.5)},
                                               2);
    ASSERT_EQ(ref.size(), 2u);
    EXPECT_NEAR(dark->StartJd, ref[0], kMinute);
    EXPECT_NEAR(dark->EndJd, ref[1], kMinute);
    const auto data = SunObjectCalculator::TotalDarkness(Sun(), Moon(), ParamsAt(berlin, evening), *nav);
    ASSERT_TRUE(data.has_value());
    EXPECT_NEAR(data->Start.Altitude, -18, 0.05);
    EXPECT_FALSE(SunObjectCalculator::TotalDarknessTimePeriod(Sun(), Moon(), ParamsAt(berlin, kJan1 + 2 + 0.5), *nav));
}

// The Moon up through part of the night: darkness between the night's ends
// and the Moon's set or rise; a query after the moonrise gets none.
TEST_F(SunCalculator, TotalDarknessAroundTheQuarterMoons) {
    const Place& berlin = SkyTestSupport::ReferencePlaces()[0];
    auto nav = NavigatorAt(berlin);
    struct Case {
        const char* what;
        double jd;     // the query
        bool moonSets; // the Moon sets in the night (first quarter) or rises in it (last quarter)
    };
    // 26 January 2026 (first quarter) and 10 January (last quarter), both at 13h local.
    for (const Case& c :
         {Case{"first quarter", kJan1 + 25 + 0.5, true}, Case{"last quarter", kJan1 + 9 + 0.5, false}}) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(berlin.zone);
        const double d0 = SkyObjectCalculator::DayStart(c.jd, zone);
        const auto night = SunObjectCalculator::AstronomicalTwilightTimePeriod(Sun(), ParamsAt(berlin, d0), *nav);
        const auto dark = SunObjectCalculator::TotalDarknessTimePeriod(Sun(), Moon(), ParamsAt(berlin, c.jd), *nav);
        ASSERT_TRUE(dark.has_value()) << c.what;
        const Appearance moon =
            SkyObjectCalculator::GetNextAppearance(Moon(), *nav, night.EveningFinishJd, night.EveningFinishJd + 1);
        if (c.moonSets) {
            // Up at the night's start: darkness begins when it sets.
            EXPECT_NEAR(dark->StartJd, moon.set, 2 * SkyObjectCalculator::DT) << c.what;
            EXPECT_GT(dark->StartJd, night.EveningFinishJd);
            EXPECT_GT(dark->EndJd, dark->StartJd);
        } else {
            // Down at the night's start: darkness ends when it rises, and a
            // query after that finds the dark span over.
            EXPECT_NEAR(dark->StartJd, night.EveningFinishJd, 2 * SkyObjectCalculator::DT) << c.what;
            EXPECT_NEAR(dark->EndJd, moon.rise, 2 * SkyObjectCalculator::DT) << c.what;
            EXPECT_FALSE(
                SunObjectCalculator::TotalDarknessTimePeriod(Sun(), Moon(), ParamsAt(berlin, moon.rise + 0.01), *nav))
                << c.what;
        }
    }
}

// Tromso on 21 December: the civil twilight starts and never ends; the
// golden hour band, never left, is one span with its evening entries at 0.
TEST_F(SunCalculator, TromsoMidwinterHoursAreOneSpan) {
    const Place& tromso = SkyTestSupport::ReferencePlaces()[4];
    auto nav = NavigatorAt(tromso);
    const SkyParams param = ParamsAt(tromso, kJan1 + 354 - 1.0 / 24);
    const auto civil = SunObjectCalculator::CivilTwilightTimePeriod(Sun(), param, *nav);
    EXPECT_NEAR(civil.MorningStartJd, kJan1 + 354 + (8 + 31.0 / 60) / 24, 2 * kMinute);
    EXPECT_EQ(civil.MorningFinishJd, 0);
    const auto golden = SunObjectCalculator::GoldenHour(Sun(), param, *nav);
    EXPECT_GT(golden.MorningStart.Jd, 0);
    EXPECT_GT(golden.MorningFinish.Jd, golden.MorningStart.Jd);
    EXPECT_EQ(golden.EveningStart.Jd, 0);
    EXPECT_EQ(golden.EveningFinish.Jd, 0);
    EXPECT_NEAR(golden.MorningStart.CorrectedAltitude, -4, 0.05);
    EXPECT_NEAR(golden.MorningFinish.CorrectedAltitude, -4, 0.05);
}

} // namespace
