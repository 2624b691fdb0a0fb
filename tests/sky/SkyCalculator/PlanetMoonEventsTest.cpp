/*
 * Compares the events of Jupiter's four large moons with two independent sources: contact times
 * from astronomy-engine and positions from ephem. The fixture loads the script's spans and near
 * misses into its members, and each contact of a calculated event is then looked up among them;
 * the reverse check looks for the script's clear transits among the events. Middles of matched
 * spans are collected along the way and sent to ephem in one batch. Separate tests cover Jupiter's
 * flattened outline, events shared by several moons and the overlap rule behind them.
 */
#include "astronomy/AstroConstants.h"
#include "sky/Objects/Solar/SolarObject.h"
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
using Obj = CalendarEventObject;
using Type = CalendarEventType;

constexpr double kMinute = 1.0 / 1440;
// A quarter of a day, by which the search is extended at each end of its window.
constexpr double kExtra = 0.25;
// A position in this array is the moon number in the scripts' output, so the order also fixes how
// the radii are passed and how results are looked up.
constexpr int kMoonIds[] = {54, 53, 52, 51}; // Io, Europa, Ganymede, Callisto: the scripts' order

// Kind 0 concerns the disc and kind 1 the shadow. Depth is the overlap as a fraction of Jupiter's
// radius, and front marks a passage on the near side, a transit rather than an occultation or
// eclipse.
struct RefSpan {
    int moon, kind;
    double start, end, depth;
    bool front;
};
// An approach without contact; its kind has the same meaning as in RefSpan once the script's
// offset of 2 is removed.
struct NearMiss {
    int moon, kind;
    double jd;
};

class PlanetMoonEvents : public SkyTestSupport::RealSky {
protected:
    std::unique_ptr<Calculator> GeocentricCalculator() {
        const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
        return SkyTestSupport::PlacedCalculator(provider_.get(), berlin, NavigatorAt(berlin));
    }
    // Passes the Sun's and the moons' radii from the calculator's own objects, so that both sides
    // work with the same sizes. A failed ASSERT leaves this function but not the test, which is
    // why the caller checks that spans were loaded.
    void Reference(double from, double to, Calculator& calculator) {
        std::vector<std::string> args = {"jmoons", Num(from), Num(to), "71492",
                                         Num(Sun().Radius * AstroConstants::EarthRadiusKM)};
        for (int id : kMoonIds) {
            const auto moon = calculator.GetSkyObjectCache()->GetAs<SolarObject>(Obj(SkyObjectType::Planet, id));
            ASSERT_TRUE(moon);
            args.push_back(Num(moon->Radius * AstroConstants::EarthRadiusKM));
        }
        const auto v = SkyTestSupport::CalcEngine(args);
        // Records differ in length, so the loop advances inside its body. Kinds 0 and 1 are spans
        // of six numbers; kinds 2 and 3 are near misses of four, the last of which is not kept. A
        // wrong step would misread everything after it.
        for (std::size_t i = 0; i + 3 < v.size();) {
            const int moon = static_cast<int>(v[i]), kind = static_cast<int>(v[i + 1]);
            if (kind < 2) {
                spans_.push_back({moon, kind, v[i + 2], v[i + 3], v[i + 4], v[i + 5] != 0});
                i += 6;
            } else {
                misses_.push_back({moon, kind - 2, v[i + 2]});
                i += 4;
            }
        }
    }
    // A contact of the script within 2 minutes, or a grazing passage (an
    // overlap under 5 % of Jupiter's radius, or a near miss) close by.
    void CheckContact(int moon, int kind, double jd, const std::string& what) {
        // Starts far beyond any real difference, so a moon without a span of this kind fails
        // unless a near miss excuses it.
        double nearest = 1e9;
        bool grazing = false;
        for (const auto& s : spans_)
            if (s.moon == moon && s.kind == kind) {
                nearest = std::min({nearest, std::fabs(s.start - jd), std::fabs(s.end - jd)});
                // In a grazing passage the moon cuts a short chord near the edge, and a tiny
                // change in position moves the contact by many minutes. Such spans excuse a
                // contact up to 0.02 day outside them.
                if (s.depth < 0.05 && jd > s.start - 0.02 && jd < s.end + 0.02) grazing = true;
            }
        for (const auto& m : misses_)
            if (m.moon == moon && m.kind == kind && std::fabs(m.jd - jd) < 0.05) grazing = true;
        if (!grazing) {
            EXPECT_LT(nearest, 2 * kMinute) << what << " kind " << kind << " " << Num(jd);
        }
    }
    std::vector<RefSpan> spans_;
    std::vector<NearMiss> misses_;
};

// Separates events at Jupiter's disc, kind 0 in the script, from those of shadow, kind 1.
bool DiscKind(Type t) {
    return t == Type::PlanetMoonTransit || t == Type::PlanetMoonOccultationStart || t == Type::PlanetMoonOccultationEnd;
}

// Fifteen days of January and of July 2026 without the observer's place: every
// event of the four moons sits on a contact astronomy-engine's moons give
// (light time applied, Jupiter's outline its spheroid's), every transit and shadow transit of the script is
// found, and ephem agrees at the middle of each span.
TEST_F(PlanetMoonEvents, GalileanMoonsAgainstAstronomyEngineAndEphem) {
    auto calculator = GeocentricCalculator();
    for (double jd : {2461041.5, 2461222.5}) {
        // The loop body runs for both months on the same fixture, so January's contacts must go
        // before July's are loaded.
        spans_.clear(), misses_.clear();
        // The reference reaches 0.1 day further than the extended search on either side, so a
        // contact close to the search's edge still has its counterpart.
        Reference(jd - kExtra - 0.1, jd + 15 + kExtra + 0.1, *calculator);
        ASSERT_FALSE(spans_.empty());
        std::vector<double> middles;
        std::vector<int> middleMoon;
        std::vector<Type> middleKind;
        for (int k = 0; k < 4; ++k) {
            const Obj moon(SkyObjectType::Planet, kMoonIds[k]);
            const auto events = calculator->CalcPlanetMoonEvents(&moon, jd, 15, false, 0, kExtra);
            ASSERT_TRUE(events);
            const std::string who = "moon " + std::to_string(kMoonIds[k]) + " from " + Num(jd);
            const double clippedStart = jd - kExtra, clippedEnd = jd + 15 + kExtra;
            for (std::size_t i = 0; i < events->size(); ++i) {
                const auto& e = (*events)[i];
                EXPECT_EQ(e.Objects, (std::vector<Obj>{moon, Obj::Jupiter})) << who;
                EXPECT_TRUE(CalendarEventTypeExtensions::IsPlanetMoonEvent(e.Type)) << who;
                const int kind = DiscKind(e.Type) ? 0 : 1;
                const std::string what = who + " type " + std::to_string(static_cast<int>(e.Type));
                // An event under way at the edge of the search is cut there, and its start is then
                // no contact at all. For the first window that edge is 2461041.25, and a start
                // within a minute of it is not compared; the end is treated likewise.
                if (e.StartDate > clippedStart + kMinute) CheckContact(k, kind, e.StartDate, what);
                if (e.EndDate < clippedEnd - kMinute) CheckContact(k, kind, e.EndDate, what);
                if (i > 0) {
                    EXPECT_LE((*events)[i - 1].StartDate, e.StartDate);
                }
                // The middles of the spans, for ephem.
                if (e.Type == Type::PlanetMoonTransit) {
                    // A transit is a single event with both ends, so its middle follows directly.
                    middles.push_back((e.StartDate + e.EndDate) / 2), middleMoon.push_back(k),
                        middleKind.push_back(e.Type);
                }
                // Occultations and eclipses come as two events, a start and an end. For other
                // types closing equals the event's own type, and the search for a partner is
                // skipped.
                const Type closing = e.Type == Type::PlanetMoonOccultationStart ? Type::PlanetMoonOccultationEnd
                                     : e.Type == Type::PlanetMoonShadowedStart  ? Type::PlanetMoonShadowedEnd
                                                                                : e.Type;
                if (closing != e.Type)
                    for (std::size_t j = i + 1; j < events->size(); ++j)
                        if ((*events)[j].Type == closing) {
                            // The nearest later end belongs to this start only if it comes within
                            // half a day. If the true end is missing, the next one is from another
                            // revolution, and a middle between them would lie far from Jupiter.
                            // The search stops at that end either way.
                            if ((*events)[j].StartDate - e.StartDate < 0.5) {
                                middles.push_back((e.StartDate + (*events)[j].StartDate) / 2);
                                middleMoon.push_back(k), middleKind.push_back(e.Type);
                            }
                            break;
                        }
            }
            // Every clear transit and shadow transit of the script is found.
            for (const auto& s : spans_) {
                // Grazing spans and those within 0.01 day of the window's edges, or beyond them,
                // are left out, since there the two sides may rightly differ.
                if (s.moon != k || !s.front || s.depth < 0.05 || s.start < jd + 0.01 || s.end > jd + 15 - 0.01)
                    continue;
                const Type kind = s.kind == 0 ? Type::PlanetMoonTransit : Type::PlanetMoonShadowTransit;
                bool found = false;
                // One event has to match both ends; two events that each match one do not count.
                for (const auto& e : *events)
                    found |= e.Type == kind && std::fabs(e.StartDate - s.start) < 2 * kMinute &&
                             std::fabs(e.EndDate - s.end) < 2 * kMinute;
                EXPECT_TRUE(found) << who << " misses the script's " << (s.kind ? "shadow transit " : "transit ")
                                   << Num(s.start);
            }
        }
        std::vector<std::string> args = {"jmoon"};
        for (double t : middles) args.push_back(Num(t));
        // Each time gives 20 numbers, five for each of the four moons.
        const auto eph = SkyTestSupport::CalcEphem(args, 20 * middles.size());
        for (std::size_t i = 0; i < middles.size() && 20 * i + 19 < eph.size(); ++i) {
            // For the third middle (i = 2) and Ganymede, number 2, this is 40 + 10, the
            // fifty-first value.
            const double* m = &eph[20 * i + 5 * middleMoon[i]];
            const std::string where = "moon " + std::to_string(kMoonIds[middleMoon[i]]) + " " + Num(middles[i]);
            if (middleKind[i] == Type::PlanetMoonTransit) {
                // The first two values are offsets from Jupiter's centre in its radii, so a
                // squared distance below 1 lies on the disc. The third is positive on the near
                // side, which tells a transit from an occultation.
                EXPECT_LT(m[0] * m[0] + m[1] * m[1], 1.0) << where << " in front of the disc";
                EXPECT_GT(m[2], 0) << where << " nearer than Jupiter";
            } else if (middleKind[i] == Type::PlanetMoonOccultationStart) {
                // The last two values are flags that drop to 0 when the moon is hidden from view
                // or unlit.
                EXPECT_EQ(m[3], 0) << where << " hidden";
            } else {
                EXPECT_EQ(m[4], 0) << where << " eclipsed";
            }
        }
        // Keeps the comparison from passing on a handful of events.
        EXPECT_GT(middles.size(), 10u);
    }
}

TEST_F(PlanetMoonEvents, DirectionalRadiusOfJupiterLiesBetweenItsRadii) {
    auto calculator = GeocentricCalculator();
    auto cache = calculator->GetSkyObjectCache();
    const auto jupiter = cache->GetAs<SolarObject>(Obj::Jupiter);
    const auto saturn = cache->GetAs<SolarObject>(Obj::Saturn);
    ASSERT_TRUE(jupiter && saturn);
    const double jd = 2461041.5;
    const auto& nav = *calculator->Navigator();
    (void)nav;
    // The sign turns the vector round, so that it points from Jupiter back to the observer.
    const Morvane::MathLib::Vector3D toEarth = -jupiter->GetPosition(jd, *calculator->Navigator());
    const Morvane::MathLib::Vector3D pole = jupiter->LocalRotation(jd) * Morvane::MathLib::Vector3D(0, 1, 0);
    // A moon beside the disc, then one above the pole as seen from here.
    const auto side = Morvane::MathLib::Vector3D::Cross(toEarth, pole).normalized() * 30;
    // Taking away the pole's part along the line of sight leaves its direction in the plane of the
    // sky. The sideways vector from the cross product lies in that plane too, and a length of 30
    // puts both points well outside the disc.
    const auto above =
        (pole - toEarth.normalized() * Morvane::MathLib::Vector3D::Dot(pole, toEarth.normalized())).normalized() * 30;
    const double equator = Calculator::DirectionalRadius(*jupiter, side, toEarth, jd, 0);
    const double polar = Calculator::DirectionalRadius(*jupiter, above, toEarth, jd, 0);
    EXPECT_NEAR(equator, Calculator::JupiterEquatorialRadius, 0.01);
    // The pole is tilted a little towards or away from the viewer, so the outline there may exceed
    // the polar radius but must not fall below it.
    EXPECT_GT(polar, Calculator::JupiterPolarRadius - 0.01);
    EXPECT_LT(polar, equator - 0.3); // the flattening shows from the Earth
    // Flattening is applied to Jupiter alone; Saturn gives its plain radius in any direction. A
    // moon exactly on the line of sight has no direction in the sky, and the plain radius is used
    // there as well.
    EXPECT_EQ(Calculator::DirectionalRadius(*saturn, side, toEarth, jd, 0), saturn->Radius);
    EXPECT_EQ(Calculator::DirectionalRadius(*jupiter, toEarth, toEarth, jd, 0), jupiter->Radius); // no plane
}

TEST_F(PlanetMoonEvents, MultiMoonEventsOnlyForJupiter) {
    auto calculator = GeocentricCalculator();
    EXPECT_TRUE(calculator->CalcPlanetMoonsMultiEvents(Obj::Saturn, 2461041.5, 15, kExtra).empty());
    const auto multi = calculator->CalcPlanetMoonsMultiEvents(Obj::Jupiter, 2461041.5, 30, kExtra);
    for (const auto& e : multi) {
        EXPECT_TRUE(e.Type == Type::PlanetMoonTransit || e.Type == Type::PlanetMoonShadowTransit);
        ASSERT_TRUE(e.Objects);
        // At least two moons plus Jupiter, which stands last.
        EXPECT_GE(e.Objects->size(), 3u);
        EXPECT_EQ(e.Objects->back(), Obj::Jupiter);
        EXPECT_GT(e.EndDate - e.StartDate, Calculator::SecondDays);
        // The loop stops before Jupiter. Strictly rising numbers among the moons mean that none is
        // listed twice, as in 51, 54, Jupiter.
        for (std::size_t i = 1; i + 1 < e.Objects->size(); ++i)
            EXPECT_GT((*e.Objects)[i].Number(), (*e.Objects)[i - 1].Number()) << "each set once";
    }
    // This calculator shares the cache but was given no location or navigator, and the search must
    // then return an empty list instead of failing. Earth's Moon, which is no moon of Jupiter,
    // gives no result either.
    auto bare = Calculator::Create(calculator->GetSkyObjectCache());
    EXPECT_TRUE(bare->CalcPlanetMoonsMultiEvents(Obj::Jupiter, 2461041.5, 15, kExtra).empty());
    EXPECT_FALSE(bare->CalcPlanetMoonEvents(&Obj::Moon, 2461041.5, 15, false, 0, kExtra));
}

// The shared span runs from the later start to the earlier end. An overlap of one second is too
// short and gives nothing; one of two seconds is returned, here from 100.1 less two seconds to
// 100.1.
TEST(PlanetMoonOverlap, MoreThanASecond) {
    const double s = Calculator::SecondDays;
    const CalendarEvent a(Type::PlanetMoonTransit, 100, 100.1, std::nullopt);
    EXPECT_FALSE(Calculator::SharedSpan(a, CalendarEvent(Type::PlanetMoonTransit, 100.1 - s, 100.2, std::nullopt)));
    const auto o =
        Calculator::SharedSpan(a, CalendarEvent(Type::PlanetMoonTransit, 100.1 - 2 * s, 100.2, std::nullopt));
    ASSERT_TRUE(o);
    EXPECT_DOUBLE_EQ(o->first, 100.1 - 2 * s);
    EXPECT_DOUBLE_EQ(o->second, 100.1);
}

} // namespace
