/*
 * Compares the calculator's visible part of solar and lunar eclipses with times worked out
 * independently by astronomy-engine and ephem. Before each test the eclipses of two years are
 * loaded with their types, dates and peaks; a test picks one by its start date, places a
 * calculator in a city and runs the search that fits the type. The results are checked for start,
 * end and the moment of greatest phase, which has to fall inside the visible window even when the
 * body sets before the peak.
 */
#include "astronomy/AstroConstants.h"
#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Morvane::Astronomy::AstroConstants;
using SkyTestSupport::Num;
using SkyTestSupport::Place;
using Obj = CalendarEventObject;

constexpr double kMinute = 1.0 / 1440;
// The two bounds are 730 days apart, from the start of 2026 to the start of 2028.
constexpr double kFrom = 2461041.5, kTo = 2461771.5; // 2026 and 2027

const Place kBerlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
const Place kTokyo{"Tokyo", 35.6762, 139.6503, "Asia/Tokyo"};
const Place kNewYork{"New York", 40.7128, -74.006, "America/New_York"};
const Place kMadrid{"Madrid", 40.4168, -3.7038, "Europe/Madrid"};
const Place kSydney{"Sydney", -33.8688, 151.2093, "Australia/Sydney"};
const Place kQuito{"Quito", -0.1807, -78.4678, "America/Guayaquil"};

class EclipseVisibility : public SkyTestSupport::RealSky {
protected:
    void SetUp() override {
        RealSky::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // loading below would still run.
        if (IsSkipped()) return;
        const auto values = SkyTestSupport::CalcEngine({"eclipses", Num(kFrom), Num(kTo)});
        // The values come as one flat list, four for each eclipse: type, start, end and peak. The
        // type is cast straight to CalendarEventType, so the reference has to use the same numbers
        // as the enum.
        ASSERT_EQ(values.size() % 4, 0u);
        for (std::size_t i = 0; i + 3 < values.size(); i += 4) {
            CalendarEvent e(static_cast<CalendarEventType>(values[i]), values[i + 1], values[i + 2], std::nullopt);
            // Kept with the event because the lunar test later needs the eclipse's own peak, to
            // compare it with the greatest phase seen from a place.
            e.AssociatedInfo()["peak"] = values[i + 3];
            eclipses_.push_back(e);
        }
        // Fatal on purpose: Eclipse() falls back to the first element and needs the list not to be
        // empty.
        ASSERT_EQ(eclipses_.size(), 9u); // five lunar, four solar
    }
    std::unique_ptr<Calculator> CalculatorAt(const Place& place) {
        return SkyTestSupport::PlacedCalculator(provider_.get(), place, NavigatorAt(place));
    }
    // Matches the start, not the peak, to within a day. Eclipses are about two weeks apart at the
    // closest, so no more than one can match. The reference points into eclipses_ and lasts as
    // long as the test.
    const CalendarEvent& Eclipse(double near) const {
        for (const auto& e : eclipses_)
            if (std::fabs(e.StartDate - near) < 1) return e;
        ADD_FAILURE() << "no eclipse near " << Num(near);
        return eclipses_.front();
    }
    // Builds a new calculator for each call and picks the search by type. The result is empty if
    // no part of the eclipse can be seen with the body at least minAltitude degrees high.
    std::optional<CalendarEvent> Visibility(const Place& place, const CalendarEvent& eclipse, double minAltitude = 0) {
        auto calculator = CalculatorAt(place);
        return CalendarEventTypeExtensions::IsLunarEclipse(eclipse.Type)
                   ? calculator->CalcLunarEclipseVisibility(eclipse, minAltitude)
                   : calculator->CalcSolarEclipseVisibility(eclipse, minAltitude);
    }
    // The penumbral contacts from astronomy-engine's Sun and Moon with our radii.
    std::vector<double> Contacts(const CalendarEvent& eclipse) {
        // The radii are multiples of EarthRadiusKM and are passed on in kilometres. The 0.05 day
        // on either side, 72 minutes, leaves room for contacts that differ a little from the
        // listed dates.
        const double km = AstroConstants::EarthRadiusKM;
        return SkyTestSupport::CalcEngine({"penumbra", Num(eclipse.StartDate - 0.05), Num(eclipse.EndDate + 0.05),
                                           Num(Sun().Radius * km), Num(Moon().Radius * km), Num(Earth().Radius * km)});
    }
    // ephem's first setting of the body (upper limb, refraction at the limb) after jd.
    double Setting(const Place& place, const char* body, double jd) {
        const auto v = SkyTestSupport::CalcEphem(
            {"set", Num(place.latitude), Num(place.longitude), body, Num(SkyTestSupport::HorizonDip()), Num(jd)}, 1);
        // Zero stands for no setting found; compared with a Julian date it fails the check instead
        // of reading from an empty list.
        return v.empty() ? 0 : v[0];
    }
    std::vector<CalendarEvent> eclipses_;
};

TEST_F(EclipseVisibility, LunarEclipsesSeenWhileTheMoonIsUp) {
    const CalendarEvent& march = Eclipse(2461102.86);
    const CalendarEvent& august = Eclipse(2461280.56);
    const auto marchContacts = Contacts(march), augustContacts = Contacts(august);
    ASSERT_EQ(marchContacts.size(), 2u);
    ASSERT_EQ(augustContacts.size(), 2u);
    // The Part's radii leave out the atmosphere that astronomy-engine's own
    // shadow has: its contacts lie about 1.5 minutes outside ours.
    EXPECT_NEAR(marchContacts[0], march.StartDate, 3 * kMinute);
    // With the check above, this puts the contact between 0 and 3 minutes after the listed start.
    // The windows below are therefore compared with the contacts, since the listed dates could
    // miss a one-minute tolerance.
    EXPECT_GT(marchContacts[0], march.StartDate);

    EXPECT_FALSE(Visibility(kBerlin, march)); // the Moon set at 05:47, the penumbra came at 08:44

    // In all four cases the Moon is already up at the first contact, so only the expected end
    // differs: the last contact or an earlier moonset.
    struct Case {
        const Place* place;
        const CalendarEvent* eclipse;
        const std::vector<double>* contacts;
        bool endsAtMoonset;
    } cases[] = {
        {&kTokyo, &march, &marchContacts, false},
        {&kNewYork, &march, &marchContacts, true},
        {&kBerlin, &august, &augustContacts, true},
        {&kNewYork, &august, &augustContacts, false},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.place->name) + " " + Num(c.eclipse->StartDate);
        const auto seen = Visibility(*c.place, *c.eclipse);
        ASSERT_TRUE(seen) << where;
        EXPECT_EQ(seen->Type, c.eclipse->Type) << where;
        EXPECT_EQ(seen->Objects, std::vector<Obj>{Obj::Moon});
        EXPECT_NEAR(seen->StartDate, (*c.contacts)[0], kMinute) << where;
        // Searching from the first contact finds the moonset that cuts this eclipse short, not one
        // from the day before.
        const double end = c.endsAtMoonset ? Setting(*c.place, "moon", (*c.contacts)[0]) : (*c.contacts)[1];
        EXPECT_NEAR(seen->EndDate, end, kMinute) << where;
        const double culmination = seen->AssociatedInfo()[Calculator::CulminationJdKey].get<double>();
        EXPECT_GE(culmination, seen->StartDate) << where;
        EXPECT_LE(culmination, seen->EndDate) << where;
        const double peak = c.eclipse->AssociatedInfo()["peak"].get<double>();
        // The greatest phase seen: the eclipse's peak, or the moonset before it.
        EXPECT_NEAR(culmination, std::min(peak, seen->EndDate), 2 * kMinute) << where;
    }
}

// New York, 2026-03-03: the peak (11:33) comes after moonset (11:28); the
// sampled walk runs past moonset, but the greatest phase seen is at moonset.
TEST_F(EclipseVisibility, CulminationStaysInsideTheVisibleWindow) {
    const auto seen = Visibility(kNewYork, Eclipse(2461102.86));
    ASSERT_TRUE(seen);
    const double culmination = seen->AssociatedInfo()[Calculator::CulminationJdKey].get<double>();
    EXPECT_LE(culmination, seen->EndDate);
    // Two minutes is tight enough to tell the cases apart: a culmination left at the peak would be
    // five minutes after moonset.
    EXPECT_NEAR(culmination, seen->EndDate, 2 * kMinute);
}

TEST_F(EclipseVisibility, MinimumAltitudeOfTheMoonDecides) {
    const CalendarEvent& march = Eclipse(2461102.86);
    EXPECT_TRUE(Visibility(kNewYork, march, 0));
    // The same eclipse and place as the line before, so the altitude limit alone empties the
    // result.
    EXPECT_FALSE(Visibility(kNewYork, march, 60)); // the Moon is low in the west
}

TEST_F(EclipseVisibility, SolarEclipseAtMadridEndsAtSunset) {
    const CalendarEvent& eclipse = Eclipse(2461265.09);
    const auto local =
        SkyTestSupport::CalcEngine({"local", Num(kMadrid.latitude), Num(kMadrid.longitude), Num(eclipse.StartDate)});
    ASSERT_EQ(local.size(), 6u);
    // Makes sure the case is the intended one: if the Sun were still up at the last contact, the
    // end would not be sunset.
    ASSERT_LT(local[5], 0); // last contact below the horizon
    const auto seen = Visibility(kMadrid, eclipse);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Type, CalendarEventType::TotalSolarEclipse);
    EXPECT_EQ(seen->Objects, std::vector<Obj>{Obj::Sun});
    EXPECT_NEAR(seen->StartDate, local[0], kMinute); // 17:36:38 UTC
    EXPECT_NEAR(seen->EndDate, Setting(kMadrid, "sun", local[0]), kMinute);
    EXPECT_NEAR(seen->AssociatedInfo()[Calculator::CulminationJdKey].get<double>(), local[2], 2 * kMinute);
    // Nothing comes back for two different reasons: the Sun is down during the eclipse, or the
    // place lies outside the area where it is seen.
    EXPECT_FALSE(Visibility(kTokyo, eclipse));              // night there
    EXPECT_FALSE(Visibility(kBerlin, Eclipse(2461088.86))); // the annular one over Antarctica
}

// Every eclipse of the two years at six places: a visible part keeps the
// eclipse's type, lies inside the searched span with its body up, and holds
// its greatest phase.
TEST_F(EclipseVisibility, EveryResultKeepsItsTypeAndWindow) {
    // Counts the visible results among the 54 pairs of place and eclipse, so the test cannot pass
    // by skipping them all.
    int seen = 0;
    for (const Place* place : {&kBerlin, &kTokyo, &kNewYork, &kMadrid, &kSydney, &kQuito}) {
        auto calculator = CalculatorAt(*place);
        for (const auto& eclipse : eclipses_) {
            const bool lunar = CalendarEventTypeExtensions::IsLunarEclipse(eclipse.Type);
            const auto v = lunar ? calculator->CalcLunarEclipseVisibility(eclipse, 0)
                                 : calculator->CalcSolarEclipseVisibility(eclipse, 0);
            if (!v) continue;
            ++seen;
            const std::string where = std::string(place->name) + " " + Num(eclipse.StartDate);
            EXPECT_EQ(v->Type, eclipse.Type) << where;
            // A twelfth of a day allows two hours beyond the listed dates on either side.
            EXPECT_GE(v->StartDate, eclipse.StartDate - 1.0 / 12) << where;
            EXPECT_LE(v->EndDate, eclipse.EndDate + 1.0 / 12) << where;
            EXPECT_LT(v->StartDate, v->EndDate) << where;
            const Obj body = lunar ? Obj::Moon : Obj::Sun;
            // Tested in the middle of the window because at an end that is a rise or set the
            // body's centre is right about the horizon.
            EXPECT_GE(*calculator->CalcAltitude(body, (v->StartDate + v->EndDate) / 2), 0) << where;
            const double c = v->AssociatedInfo()[Calculator::CulminationJdKey].get<double>();
            EXPECT_TRUE(c >= v->StartDate && c <= v->EndDate) << where;
        }
    }
    EXPECT_GE(seen, 10);
}

TEST_F(EclipseVisibility, WrongKindsAndMissingNavigatorGiveNothing) {
    // The March eclipse is visible from Tokyo, so an empty result here comes from the wrong kind
    // and not from the sky.
    auto calculator = CalculatorAt(kTokyo);
    const CalendarEvent& lunar = Eclipse(2461102.86);
    EXPECT_FALSE(calculator->CalcSolarEclipseVisibility(lunar, 0));
    // A copy with only the type changed: the dates still fit a real eclipse, but a plain full moon
    // is refused.
    CalendarEvent notEclipse = lunar;
    notEclipse.Type = CalendarEventType::FullMoon;
    EXPECT_FALSE(calculator->CalcLunarEclipseVisibility(notEclipse, 0));
    // Created without a place or navigator, this calculator has no horizon to work with and
    // returns nothing.
    auto bare = Calculator::Create(std::make_shared<SkyObjectCache>(provider_.get()));
    EXPECT_FALSE(bare->CalcLunarEclipseVisibility(lunar, 0));
}

} // namespace
