/*
 * Checks the arithmetic behind the altitude graph: the period shown, the steps and labels of the
 * time grid, the twilight bands and the points of the curve. Most tests call static functions with
 * dates built from Berlin wall time; those that need a provider component start a player and quit
 * it at the end. The band tests go from hand-made points to DayBands and ClipBand. The last two
 * use the real Sun and compare with reference values computed outside this code.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphProviderAltitude.h"

#include "app/Interface/VuvOvedPanel/Graph/GraphObjectAltitude.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "tests/app/Interface/VuvOvedPanel/Graph/GraphFixture.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/RealSkyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Morvane::Astronomy::AstroDate;
using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Noctilo::GraphGridPeriod;
using Morvane::Noctilo::GraphObjectAltitude;
using Morvane::Noctilo::GraphProviderAltitude;
using Morvane::Noctilo::GraphProviderBase;
using Morvane::Sky::SkyObjectType;
using SkyTestSupport::Num;

// Julian dates count days, so minutes and seconds are fractions of one.
constexpr double kMinute = 1.0 / 1440;
constexpr double kSecond = 1.0 / 86400;

const AstronomyTimeZoneInfo& Berlin() { return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"); }

// Turns wall time in a zone into a Julian date, so the cases can be written in the hours the grid
// shows.
double Local(int y, int mo, int d, int h, int mi, const AstronomyTimeZoneInfo& zone = Berlin()) {
    return AstroDate(y, mo, d, h, mi, 0, zone).jd;
}

std::string HourMinute(double jd) {
    // Half a second is added because a Julian date can't hold most clock times exactly: 12:00
    // stored a few microseconds low would otherwise print as 11:59.
    const AstroDate d(jd + 0.5 * kSecond, Berlin());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", d.hour, d.minute);
    return text;
}

// An object of any kind with no orbit.
using GraphFixture::Kind;

TEST(GraphObjectAltitude, BodiesShowADayAndAHalfSatellitesOneToThreeHours) {
    struct Case {
        double orbitMinutes, windowMinutes;
    };
    // An orbit of 92 minutes is shown whole, 600 is cut to 180, and both 30 and the missing orbit
    // (0) are raised to 60.
    for (const Case& c : {Case{92, 92}, Case{600, 180}, Case{30, 60}, Case{0, 60}}) {
        EXPECT_NEAR(GraphObjectAltitude::SatellitePeriod(c.orbitMinutes * kMinute, 1), c.windowMinutes * kMinute, 1e-12)
            << c.orbitMinutes;
    }
    const Engine::Vector2 size(600, 200);
    GraphObjectAltitude group(std::make_shared<Kind>(SkyObjectType::SatelliteGroup), nullptr, size, 1);
    // No orbit counts as a period of 0 and so ends at the lower limit, like the last case above.
    EXPECT_NEAR(group.TrajectoryPeriod(2461120.0), 60 * kMinute, 1e-12) << "a group without an orbit";
    for (auto kind : {SkyObjectType::Star, SkyObjectType::Planet, SkyObjectType::DeepSpace}) {
        GraphObjectAltitude body(std::make_shared<Kind>(kind), nullptr, size, 1);
        EXPECT_EQ(body.TrajectoryPeriod(2461120.0), 1.5);
        EXPECT_EQ(body.TrajectoryOrbit(0), nullptr);
        // x is the date times the width over the period: 600 * 0.75 / 1.5 = 300.
        EXPECT_EQ(body.TrajectoryPosition(0.75, true).x, 600 * 0.75 / 1.5);
    }
}

TEST(GraphProviderGrid, StepsToTheNeighbouringGridHour) {
    struct Case {
        int hour, minute, direction;
        const char* expected;
    };
    // The cases fit one rule: take the started hour, add or subtract the step, then go on to an
    // even hour in the same direction. From 11:37, 11 + 2 = 13 goes up to 14:00 and 11 - 2 = 9
    // goes down to 08:00. From 0:20 the step back crosses midnight to 22:00.
    const Case cases[] = {
        {10, 37, +1, "12:00"}, {10, 37, -1, "08:00"}, {11, 37, +1, "14:00"},
        {11, 37, -1, "08:00"}, {10, 0, +1, "12:00"},  {0, 20, -1, "22:00"},
    };
    for (const Case& c : cases) {
        const double jd = GraphProviderBase::NextHorizontalItemJd(
            GraphGridPeriod::Day, false, 2, Local(2026, 3, 20, c.hour, c.minute), Berlin(), c.direction);
        EXPECT_EQ(HourMinute(jd), c.expected) << c.hour << ":" << c.minute << " " << c.direction;
    }
    // A window starting at 11:37: one step back, then the first forward step is its first item.
    const double b = GraphProviderBase::NextHorizontalItemJd(GraphGridPeriod::Day, false, 2, Local(2026, 3, 20, 11, 37),
                                                             Berlin(), -1);
    // 08:00 leads to 10:00, which lies before the window's start. A single forward step from 11:37
    // would give 14:00 and leave out the line at 12:00.
    EXPECT_EQ(HourMinute(GraphProviderBase::NextHorizontalItemJd(GraphGridPeriod::Day, false, 2, b, Berlin(), +1)),
              "10:00");
    // Satellites: quarter hours.
    EXPECT_EQ(HourMinute(GraphProviderBase::NextHorizontalItemJd(GraphGridPeriod::Day, true, 15,
                                                                 Local(2026, 3, 20, 10, 37), Berlin(), +1)),
              "11:00");
    // The same rule in minutes: 37 - 15 = 22 goes down to 10:15, while forward 37 + 15 = 52 goes
    // up to 11:00.
    EXPECT_EQ(HourMinute(GraphProviderBase::NextHorizontalItemJd(GraphGridPeriod::Day, true, 15,
                                                                 Local(2026, 3, 20, 10, 37), Berlin(), -1)),
              "10:15");
}

TEST(GraphProviderGrid, LabelsEverySixHoursAndMidnightWithTheDate) {
    // 20 March comes before the change to summer time, so each of the 24 hours exists exactly once
    // in Berlin.
    for (int h = 0; h < 24; ++h) {
        const double jd = Local(2026, 3, 20, h, 0);
        EXPECT_EQ(GraphProviderBase::ActiveLabel(GraphGridPeriod::Day, false, 6, jd, Berlin()), h % 6 == 0) << h;
        EXPECT_EQ(GraphProviderBase::IsDayItem(jd, Berlin()), h == 0) << h;
    }
    for (int m = 0; m < 60; m += 15) {
        const double jd = Local(2026, 3, 20, 9, m);
        // Quarter-hour lines with a label period of 30 minutes: 9:00 and 9:30 are labelled, 9:15
        // and 9:45 are not.
        EXPECT_EQ(GraphProviderBase::ActiveLabel(GraphGridPeriod::Day, true, 30, jd, Berlin()), m % 30 == 0) << m;
    }
    // Two hours and fifteen minutes in days. The grid step decides the label's form: the hour
    // alone for the long step, hours and minutes for the short one, and the date at midnight.
    const double twoHours = 0.08333333333333333, quarter = 0.010416666666666666;
    EXPECT_EQ(GraphProviderBase::HorizontalLabel(GraphGridPeriod::Day, twoHours, Local(2026, 3, 20, 0, 0), Berlin()),
              "Mar 20");
    const std::string six =
        GraphProviderBase::HorizontalLabel(GraphGridPeriod::Day, twoHours, Local(2026, 3, 20, 18, 0), Berlin());
    // Either 18 or 6 is accepted, so the check holds for a 24-hour and for a 12-hour clock.
    EXPECT_TRUE(six.find("18") != std::string::npos || six.find('6') != std::string::npos) << six;
    EXPECT_EQ(six.find(':'), std::string::npos) << "the hour alone: " << six;
    const std::string half =
        GraphProviderBase::HorizontalLabel(GraphGridPeriod::Day, quarter, Local(2026, 3, 20, 9, 30), Berlin());
    EXPECT_NE(half.find("9:30"), std::string::npos) << "a short time: " << half;
}

TEST(GraphProviderGrid, AltitudeLabelsAndEdgeValues) {
    Engine::HeadlessPlayer player;
    auto* node = Engine::SceneObject::Create("Provider");
    auto* provider = node->AddComponent<GraphProviderAltitude>();
    // Five ticks, 45° apart from -90° up. Those at -45° and 45° have a line but no text.
    const char* labels[] = {"-90°", "", "0°", "", "90°"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(provider->FormatVerticalLabel(i), labels[i]);
        // Index 2 is the horizon, drawn at full strength; the other lines have half of it.
        EXPECT_EQ(provider->FormatVerticalLineAlpha(i), i == 2 ? 1.0f : 0.5f);
    }
    // No altitude grid yet: nothing of the time grid shows.
    EXPECT_EQ(provider->LineAlphaFunc(100, Engine::Vector2(300, 100)), 0.0f);
    EXPECT_EQ(provider->TrajectoryPeriod(), 1.0) << "no objects";
    EXPECT_EQ(provider->MainTrajectoryObject(), nullptr);
    // The blend grows linearly from 0 at -6° to 1 at 0° and is held at both ends: -3° gives (-3 +
    // 6) / 6 = 0.5, and -9° stays at 0 instead of going negative.
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(-6), 0.0f);
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(-9), 0.0f);
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(-3), 0.5f);
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(0), 1.0f);
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(20), 1.0f);
    player.Quit();
}

// The general builder with no curves of its own.
class BareProvider : public GraphProviderBase {
public:
    // The overrides return constants, so the periods and messages checked below come from
    // GraphProviderBase.
    std::shared_ptr<Morvane::Noctilo::GraphObjectBase> GetGraphObject(std::shared_ptr<Morvane::Sky::SkyObject>,
                                                                      std::shared_ptr<Morvane::Sky::INavigator>,
                                                                      Engine::Vector2, double) override {
        return nullptr;
    }
    std::string FormatVerticalLabel(int) const override { return ""; }
    float FormatVerticalLineAlpha(int) const override { return 1; }
    bool FormatHorizontalLabelFont(bool) const override { return false; }
};

TEST(GraphProviderGrid, WithoutObjectsTheBaseRuleLogsAndTakesThreeYears) {
    Engine::HeadlessPlayer player;
    auto* provider = Engine::SceneObject::Create("Provider")->AddComponent<BareProvider>();
    // The capture must exist before SetScale, which writes the message.
    TestSupport::LogCapture log;
    provider->SetScale();
    EXPECT_EQ(log.CountStartingWith("GraphProviderBase: MainTrajectoryObject is null!"), 1u);
    // A missing main object is logged and still leaves usable steps instead of zeros.
    EXPECT_EQ(provider->HorizontalGridItemPeriod, 2);
    EXPECT_EQ(provider->HorizontalGridLabelPeriod, 4);
    EXPECT_EQ(provider->HorizontalGridUpdatePeriod(), 30);
    // A value outside the known periods. The step returns date 0 and the label test returns false;
    // each logs once, which makes the 2 messages counted below.
    const auto unknown = static_cast<GraphGridPeriod>(7);
    EXPECT_EQ(GraphProviderBase::NextHorizontalItemJd(unknown, false, 2, 2461120.0, Berlin(), 1), 0);
    EXPECT_FALSE(GraphProviderBase::ActiveLabel(unknown, false, 2, 2461120.0, Berlin()));
    EXPECT_EQ(log.CountStartingWith("unknown period type: 7"), 2u);
    player.Quit();
}

TEST(GraphProviderBands, PolarNightHasNoneAndPolarDayOne) {
    using Points = std::vector<GraphProviderAltitude::BandPoint>;
    // 0 → 1 at dawn, full day, 1 → 0 at dusk; the night between -6° crossings is skipped.
    const Points day = {{0.0, -10}, {0.1, -6}, {0.2, 0}, {0.6, 0}, {0.7, -6}, {1.0, -12}};
    // Each pair of neighbouring points is a candidate. Of the five pairs here the first and the
    // last lie at or below -6° and are dropped, leaving dawn, day and dusk. The list has to hold a
    // point at each crossing, since a band runs from one point to the next.
    const auto bands = GraphProviderAltitude::DayBands(day);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].from.first, 0.1);
    EXPECT_EQ(bands[2].to.first, 0.7);
    // Two points without a crossing make one pair: below -6° it gives nothing, above 0° one band
    // over the whole window.
    EXPECT_TRUE(GraphProviderAltitude::DayBands({{0.0, -20}, {1.5, -15}}).empty());
    EXPECT_EQ(GraphProviderAltitude::DayBands({{0.0, 20}, {1.5, 15}}).size(), 1u);
}

// Bands are cut at the graph's edges (it has no clipping panel), and the cut
// ends take the blend's value there.
TEST(GraphProviderBands, ABandIsCutAtTheGraphsEdgesWithItsBlendKept) {
    // x0 and x1 are the band's ends before the cut; the rest is the expected span and the blend at
    // its ends, for a graph 300 wide and a blend from 0 to 1.
    struct Case {
        double x0, x1;
        double left, width;
        float edgeLeft, edgeRight;
    };
    // The blend at a cut is the share of the band already passed. For -100 to 100 the left edge is
    // halfway, hence 0.5; for -300 to 600 the edges lie at 300 / 900 and 600 / 900.
    const Case cases[] = {
        {50, 150, 50, 100, 0, 1},                // inside: as it is
        {-100, 100, 0, 100, 0.5f, 1},            // over the left edge
        {200, 400, 200, 100, 0, 0.5f},           // over the right edge
        {-300, 600, 0, 300, 1 / 3.0f, 2 / 3.0f}, // over both
        {-200, -20, 0, 0, 0, 0},                 // left of the graph
        {320, 500, 300, 0, 0, 0},                // right of it
    };
    for (const Case& c : cases) {
        const auto span = GraphProviderAltitude::ClipBand(c.x0, c.x1, 0, 1, 300);
        EXPECT_NEAR(span.left, c.left, 1e-9) << c.x0;
        EXPECT_NEAR(span.width, c.width, 1e-9) << c.x0;
        // A band wholly outside comes back with width 0 at the nearer edge. Its blend values have
        // no meaning and aren't compared.
        if (c.width > 0) {
            EXPECT_NEAR(span.edgeLeft, c.edgeLeft, 1e-6) << c.x0;
            EXPECT_NEAR(span.edgeRight, c.edgeRight, 1e-6) << c.x0;
        }
    }
    // A falling band (day into twilight) cut on the left.
    const auto dusk = GraphProviderAltitude::ClipBand(-50, 50, 1, 0, 300);
    // Half of the fall from 1 to 0 lies left of the graph, so the cut end starts at 0.5; the uncut
    // end keeps its 0.
    EXPECT_NEAR(dusk.edgeLeft, 0.5f, 1e-6);
    EXPECT_NEAR(dusk.edgeRight, 0.0f, 1e-6);
}

using GraphProviderSun = SkyTestSupport::RealSky;

// The band edges of Berlin's 20 March 2026 are the Sun's 0° and -6° crossings
// of its corrected altitude: ephem's centre crossings at the horizon lowered by
// our rise-set correction. Longyearbyen has no band on 21 December (the Sun
// stays under -6°) and Tromsø one across 21 June.
TEST_F(GraphProviderSun, BandEdgesAreTheSunsCrossings) {
    const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    auto nav = NavigatorAt(berlin);
    const double from = Local(2026, 3, 20, 0, 0), to = Local(2026, 3, 21, 0, 0);
    const auto points = GraphProviderAltitude::DayBandPoints(Sun(), *nav, from, to);
    const auto bands = GraphProviderAltitude::DayBands(points);
    ASSERT_EQ(bands.size(), 3u);
    const double dawn = bands[0].from.first, rise = bands[0].to.first, set = bands[2].from.first,
                 dusk = bands[2].to.first;
    // Neighbouring bands share the very same date, so the comparison is exact: no gap and no
    // overlap between them.
    EXPECT_EQ(bands[1].from.first, rise);
    EXPECT_EQ(bands[1].to.first, set);
    // The correction (refraction and the disc's radius) depends on the altitude: take it at each crossing.
    const double ours[] = {dawn, rise, set, dusk};
    const double level[] = {-6, 0, 0, -6};
    const char* rising[] = {"1", "1", "0", "0"};
    std::vector<std::string> args = {"centre", Num(berlin.latitude), Num(berlin.longitude)};
    for (int i = 0; i < 4; ++i) {
        // The corrected altitude is the centre's altitude plus the correction, so the centre to
        // look for is the level minus it. A correction of 0.8° at the rise asks the reference for
        // the centre at -0.8°.
        args.push_back(Num(level[i] - Sun().GetRiseSetCorrection(ours[i], *nav)));
        args.push_back(rising[i]);
        // Each crossing takes three arguments: altitude, direction and the date at the window's
        // start.
        args.push_back(Num(from));
    }
    const auto ref = SkyTestSupport::Reference(args, 4);
    ASSERT_EQ(ref.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ours[i], ref[i], 10 * kSecond) << i;
    }
    // Exact equality asks that the ends carry the level of the crossing itself: an altitude of
    // -5.99° would already give a blend of about 0.002.
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(bands[0].from.second), 0.0f);
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(bands[0].to.second), 1.0f);
    EXPECT_EQ(GraphProviderAltitude::EdgeValue(bands[2].to.second), 0.0f);

    const SkyTestSupport::Place svalbard{"Longyearbyen", 78.22, 15.65, "Arctic/Longyearbyen"};
    const SkyTestSupport::Place tromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};
    auto far = NavigatorAt(svalbard);
    auto north = NavigatorAt(tromso);
    const auto& oslo = AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Oslo");
    // Midnight is taken in Oslo's zone for both places, as Longyearbyen keeps the same clock. The
    // windows are 1.5 days, the period a body's graph shows.
    const double winter = Local(2026, 12, 21, 0, 0, oslo), summer = Local(2026, 6, 21, 0, 0, oslo);
    EXPECT_TRUE(GraphProviderAltitude::DayBands(GraphProviderAltitude::DayBandPoints(Sun(), *far, winter, winter + 1.5))
                    .empty());
    const auto polarDay =
        GraphProviderAltitude::DayBands(GraphProviderAltitude::DayBandPoints(Sun(), *north, summer, summer + 1.5));
    ASSERT_EQ(polarDay.size(), 1u);
    // With no crossing inside, the band's ends are the window's own ends, unchanged.
    EXPECT_EQ(polarDay[0].from.first, summer);
    EXPECT_EQ(polarDay[0].to.first, summer + 1.5);
}

// The curve's height is the corrected altitude over 180° of plot: without the
// correction it is ephem's airless altitude.
TEST_F(GraphProviderSun, CurvePointsAreTheCorrectedAltitude) {
    const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    auto nav = std::shared_ptr<Morvane::Sky::INavigator>(NavigatorAt(berlin));
    auto sun = byId_.at(0);
    // The plot is 360 high for 180°, two units a degree, and 900 wide for 1.5 days, 600 units a
    // day.
    const Engine::Vector2 size(900, 360);
    GraphObjectAltitude curve(sun, nav, size, 1);
    const double from = Local(2026, 3, 20, 0, 0);
    std::vector<std::string> args = {"alt", Num(berlin.latitude), Num(berlin.longitude), "sun"};
    std::vector<double> dates;
    // Twelve dates three hours apart reach 33 hours after midnight, so the curve is checked by
    // day, by night and into the second day.
    for (int k = 0; k < 12; ++k) dates.push_back(from + k / 8.0);
    for (double jd : dates) args.push_back(Num(jd));
    const auto ref = SkyTestSupport::Reference(args, dates.size());
    ASSERT_EQ(ref.size(), dates.size());
    for (std::size_t k = 0; k < dates.size(); ++k) {
        const auto p = curve.TrajectoryPosition(dates[k], true);
        // x counts from Julian date 0, not from the window's start, so it is about 1.5e9 here.
        EXPECT_NEAR(p.x, 900 * dates[k] / 1.5, 1e-6);
        // Undoes the plot's scale and then the correction: y = 60 is 30° of corrected altitude,
        // and what remains after the subtraction is comparable with the airless reference.
        const double altitude = p.y * 180 / 360 - sun->GetRiseSetCorrection(dates[k], *nav);
        EXPECT_NEAR(altitude, ref[k], 0.01) << Num(dates[k]);
    }
}

} // namespace
