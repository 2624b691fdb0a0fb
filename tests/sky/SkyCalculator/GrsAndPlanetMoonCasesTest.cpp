#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/RealSkyFixture.h"
#include "tests/sky/SkyCalculator/CalcReference.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using namespace Morvane::Sky;
using namespace Morvane::Sky::SkyCalculator;
using Obj = CalendarEventObject;
using Type = CalendarEventType;

constexpr double kMinute = 1.0 / 1440;
constexpr double kJan1 = 2461041.5;
const Obj kIo(SkyObjectType::Planet, 54);

class JupiterCases : public SkyTestSupport::RealSky {
protected:
    std::unique_ptr<Calculator> CalculatorAtBerlin() {
        const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
        return SkyTestSupport::PlacedCalculator(provider_.get(), berlin, NavigatorAt(berlin));
    }
};

const CalendarEvent* Find(const std::vector<CalendarEvent>& events, Type type, double near, double within) {
    for (const auto& e : events)
        if (e.Type == type && std::fabs(e.StartDate - near) < within) return &e;
    return nullptr;
}

// Io goes behind Jupiter on 2026-01-02 about 03:56 UTC (already in its
// shadow then) and comes out about 06:17: a window starting at 04:48 with
// 29 minutes of extra period clips that span at its start, giving its end only.
TEST_F(JupiterCases, OccultationUnderWayAtTheStartGivesOnlyItsEnd) {
    auto calculator = CalculatorAtBerlin();
    const auto full = calculator->CalcPlanetMoonEvents(&kIo, kJan1, 2, false, 0, 0.25);
    ASSERT_TRUE(full);
    const CalendarEvent* end = Find(*full, Type::PlanetMoonOccultationEnd, 2461042.262, 5 * kMinute);
    ASSERT_TRUE(end);
    const auto clipped = calculator->CalcPlanetMoonEvents(&kIo, 2461042.2, 1, false, 0, 0.02);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(Find(*clipped, Type::PlanetMoonOccultationEnd, end->StartDate, kMinute));
    EXPECT_FALSE(Find(*clipped, Type::PlanetMoonOccultationStart, 2461042.2, 0.1));
}

// Where a moon goes behind Jupiter while it is in the shadow, or comes out
// of the shadow while hidden, that moment is not an event: over the two
// fortnights each moon's eclipse and occultation spans never both give the
// moment at which the other one covers the moon.
TEST_F(JupiterCases, MomentsHiddenByTheOtherConditionAreLeftOut) {
    auto calculator = CalculatorAtBerlin();
    int hidden = 0;
    for (double jd : {kJan1, 2461222.5})
        for (int id : {54, 53, 52, 51}) {
            const Obj moon(SkyObjectType::Planet, id);
            const auto events = calculator->CalcPlanetMoonEvents(&moon, jd, 15, false, 0, 0.25);
            ASSERT_TRUE(events);
            for (const auto& e : *events) {
                const bool span = e.Type == Type::PlanetMoonTransit || e.Type == Type::PlanetMoonShadowTransit;
                EXPECT_EQ(span, e.EndDate > e.StartDate) << "starts and ends are moments";
            }
            // An eclipse start with no end within its span: it ended behind the disc.
            for (const auto& e : *events)
                if (e.Type == Type::PlanetMoonShadowedStart) {
                    const bool ended = std::any_of(events->begin(), events->end(), [&](const CalendarEvent& f) {
                        return f.Type == Type::PlanetMoonShadowedEnd && f.StartDate > e.StartDate &&
                               f.StartDate < e.StartDate + 0.5;
                    });
                    const bool reappears = std::any_of(events->begin(), events->end(), [&](const CalendarEvent& f) {
                        return f.Type == Type::PlanetMoonOccultationEnd && f.StartDate > e.StartDate &&
                               f.StartDate < e.StartDate + 0.5;
                    });
                    const bool disappears = std::any_of(events->begin(), events->end(), [&](const CalendarEvent& f) {
                        return f.Type == Type::PlanetMoonOccultationStart && f.StartDate > e.StartDate &&
                               f.StartDate < e.StartDate + 0.5;
                    });
                    if (!ended) {
                        // Then it came out from behind the disc, having gone there in the shadow.
                        EXPECT_TRUE(reappears) << id << " " << e.StartDate;
                        EXPECT_FALSE(disappears) << id << " " << e.StartDate;
                        ++hidden;
                    }
                }
        }
    EXPECT_GT(hidden, 5);
}

TEST_F(JupiterCases, SeenFromThePlaceOnlyWhileTheMoonStandsHighEnough) {
    auto calculator = CalculatorAtBerlin();
    const auto everywhere = calculator->CalcPlanetMoonEvents(&kIo, kJan1, 15, false, 0, 0.25);
    const auto here = calculator->CalcPlanetMoonEvents(&kIo, kJan1, 15, true, 20, 0.25);
    ASSERT_TRUE(everywhere && here);
    EXPECT_LT(here->size(), everywhere->size());
    EXPECT_FALSE(here->empty());
    for (const auto& e : *here) {
        const double middle = (e.StartDate + e.EndDate) / 2;
        const double top =
            e.EndDate > e.StartDate ? calculator->CalcMaxAltitudeJd(kIo, e.StartDate, e.EndDate - e.StartDate) : middle;
        EXPECT_GE(std::max(*calculator->CalcAltitude(kIo, middle), *calculator->CalcAltitude(kIo, top)), 20 - 1e-6);
        // The same event from the Earth's centre, within the parallax of a few seconds.
        EXPECT_TRUE(Find(*everywhere, e.Type, e.StartDate, kMinute)) << e.StartDate;
    }
    // A moment below the minimum is dropped even where the span's top would pass.
    for (const auto& e : *everywhere)
        if (e.StartDate == e.EndDate && e.StartDate > kJan1 && e.StartDate < kJan1 + 15 &&
            *calculator->CalcAltitude(kIo, e.StartDate) < 20) {
            EXPECT_FALSE(Find(*here, e.Type, e.StartDate, kMinute)) << e.StartDate;
        }
}

TEST_F(JupiterCases, GreatRedSpotWindowsAndSpacing) {
    auto calculator = CalculatorAtBerlin();
    const auto transits = calculator->CalcGrsTransits(kJan1, 10, false);
    ASSERT_TRUE(transits);
    ASSERT_GT(transits->size(), 20u);
    const double spacing = 360 / (870.27 - 0.058333333333333334);
    for (std::size_t i = 0; i < transits->size(); ++i) {
        const auto& e = (*transits)[i];
        EXPECT_EQ(e.Type, Type::PlanetSurfaceTransit);
        EXPECT_EQ(e.Magnitude, 10);
        EXPECT_EQ(e.Objects, std::vector<Obj>{Obj::Jupiter});
        EXPECT_NEAR(e.EndDate - e.StartDate, 2 * 0.03472222, 1e-9);
        if (i > 0) {
            EXPECT_NEAR(e.StartDate - (*transits)[i - 1].StartDate, spacing, 1e-7);
        }
    }
    EXPECT_GT(transits->front().EndDate, kJan1);
    EXPECT_LT(transits->back().StartDate, kJan1 + 10);
    // A passage 30 minutes before the start is still given (its window
    // reaches past it), one 60 minutes before is not.
    const double centre = ((*transits)[3].StartDate + (*transits)[3].EndDate) / 2;
    const auto after30 = calculator->CalcGrsTransits(centre + 30 * kMinute, 1, false);
    const auto after60 = calculator->CalcGrsTransits(centre + 60 * kMinute, 1, false);
    ASSERT_TRUE(after30 && after60);
    ASSERT_FALSE(after30->empty());
    EXPECT_NEAR((after30->front().StartDate + after30->front().EndDate) / 2, centre, kMinute);
    EXPECT_GT(after60->front().StartDate, centre + 0.1);
}

TEST_F(JupiterCases, OnlyVisibleKeepsWindowsWithJupiterUpAtAnEnd) {
    auto calculator = CalculatorAtBerlin();
    const auto all = calculator->CalcGrsTransits(kJan1, 10, false);
    const auto visible = calculator->CalcGrsTransits(kJan1, 10, true);
    ASSERT_TRUE(all && visible);
    auto navigator = calculator->Navigator();
    auto jupiter = calculator->GetSkyObjectCache()->Get(Obj::Jupiter);
    int rising = 0;
    for (const auto& e : *all) {
        const double a0 = jupiter->GetAltitude(e.StartDate, *navigator),
                     a1 = jupiter->GetAltitude(e.EndDate, *navigator);
        const bool kept = Find(*visible, e.Type, e.StartDate, 1e-6) != nullptr;
        EXPECT_EQ(kept, a0 >= 0 || a1 >= 0) << e.StartDate;
        if (a0 < 0 && a1 >= 0) {
            EXPECT_TRUE(kept);
            ++rising;
        }
    }
    EXPECT_GT(rising, 0);
    EXPECT_LT(visible->size(), all->size());
}

// Jupiter's System II central meridian by the published lower-accuracy
// formula (light time and phase included), degrees.
double SystemIIMeridian(double jd) {
    const double rad = std::numbers::pi / 180;
    const double d = jd - 2451545.0;
    const double V = 172.74 + 0.00111588 * d, M = 357.529 + 0.9856003 * d;
    const double N = 20.020 + 0.0830853 * d + 0.329 * std::sin(V * rad);
    const double J = 66.115 + 0.9025179 * d - 0.329 * std::sin(V * rad);
    const double A = 1.915 * std::sin(M * rad) + 0.020 * std::sin(2 * M * rad);
    const double B = 5.555 * std::sin(N * rad) + 0.168 * std::sin(2 * N * rad);
    const double K = J + A - B;
    const double R = 1.00014 - 0.01671 * std::cos(M * rad) - 0.00014 * std::cos(2 * M * rad);
    const double r = 5.20872 - 0.25208 * std::cos(N * rad) - 0.00611 * std::cos(2 * N * rad);
    const double delta = std::sqrt(r * r + R * R - 2 * r * R * std::cos(K * rad));
    const double psi = std::asin(R / delta * std::sin(K * rad)) / rad;
    return std::fmod(290.28 + 870.1869088 * (d - delta / 173) + psi - B, 360.0);
}

// Our transit centres against the times at which the System II meridian
// reaches the configured spot longitude (79.888° on JD 2460919.5, drifting
// 0.058333°/day), through 2026. The transit rule (the spin's y angle through
// 180°) follows Jupiter's rotation model, whose texture offset (131.48°) and
// uniform meridian make its transits come about two and a half hours after
// the formula's, varying over the year with the Earth's direction; the
// offsets go to the log and are held to that band so a change shows.
TEST_F(JupiterCases, GreatRedSpotAgainstTheSystemIIMeridian) {
    auto calculator = CalculatorAtBerlin();
    double low = 1e9, high = -1e9;
    for (double jd = kJan1; jd < kJan1 + 365; jd += 10) {
        const auto transits = calculator->CalcGrsTransits(jd, 1, false);
        ASSERT_TRUE(transits);
        for (const auto& e : *transits) {
            const double c = (e.StartDate + e.EndDate) / 2;
            const double spot = 79.8881191061005 + 0.058333333333333334 * (c - 2460919.5);
            // Degrees the meridian has gone past the spot at our centre.
            const double past = std::fmod(SystemIIMeridian(c) - spot + 540.0, 360.0) - 180;
            const double minutesLate = past / 870.27 * 1440;
            low = std::min(low, minutesLate), high = std::max(high, minutesLate);
        }
    }
    std::printf("Great Red Spot transits after the System II meridian formula through 2026: %.1f to %.1f minutes\n",
                low, high);
    EXPECT_GT(low, 90);
    EXPECT_LT(high, 210);
}

} // namespace
