/*
 * Finds the events of a planet's moons (transits, occultations, shadow transits and eclipses), the
 * times when several of Jupiter's moons share a kind of transit, and the passages of Jupiter's
 * Great Red Spot. Per moon, one function is positive while the discs overlap and another while
 * moon and shadow do; CalcPasses turns both into spans, and each function also checks the edges
 * found by the other. The multi-moon search runs on those per-moon results and relies on their
 * being sorted. The spot's passages need no search, as they follow from the planet's spin and a
 * constant rate.
 */
#include "sky/SkyCalculator/Calculator.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"
#include "math/QuaternionD.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Morvane::Sky::SkyCalculator {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr std::int32_t kJupiterId = 5;
// Numbers fall from Io to Callisto, which the set building in CalcPlanetMoonsMultiEvents has to
// allow for.
constexpr std::array<std::int32_t, 4> kJupiterMoons = {54, 53, 52, 51}; // Io, Europa, Ganymede, Callisto

// Keeps the input order, so sorted events stay sorted for the merge that uses them.
std::vector<CalendarEvent> OfKind(const std::vector<CalendarEvent>& events, CalendarEventType type) {
    std::vector<CalendarEvent> out;
    for (const auto& e : events)
        if (e.Type == type) out.push_back(e);
    return out;
}

// The date at which the planet's system looked as it is seen at jdUtc. Its
// events are seen a light time late (35 minutes for Jupiter), whether or not
// the sky draws with light time; when it does, positions are already delayed.
double Seen(SolarObject& planet, INavigator& navigator, double jdUtc) {
    if (DezOdirBase::SimulateLightSpeed()) return jdUtc;
    // One step without iteration: the distance is taken at jdUtc, not at the earlier date. At 5 AU
    // the delay is about 2500 seconds, or 42 minutes.
    const double distance = Vector3D::Distance(planet.GetPosition(jdUtc, navigator), navigator.Position(jdUtc));
    return jdUtc - distance / Astronomy::AstroConstants::AU * SolarObject::LightTimePerAu;
}

} // namespace

// Intersects two spans and accepts the result only if it lasts longer than a second. Disjoint
// spans give a negative length and so fail the same test.
std::optional<std::pair<double, double>> Calculator::SharedSpan(const CalendarEvent& a, const CalendarEvent& b) {
    const double s = std::max(a.StartDate, b.StartDate), e = std::min(a.EndDate, b.EndDate);
    // A microsecond of slack: spans that meet for exactly a second share
    // their ends to the rounding of the dates.
    if (e - s > SecondDays + 1e-11) return std::make_pair(s, e);
    return std::nullopt;
}

// Gives the radius a sphere would need for its limb to lie where Jupiter's flattened limb lies on
// the moon's side, seen from the base. It cuts the spheroid by the plane through planet, moon and
// base, draws the tangent from the base to that ellipse, and returns the tangent's distance from
// the centre. For a far base, a moon out along the equator gets about the equatorial radius and
// one over the pole about the polar radius. Planets other than Jupiter return their plain radius.
double Calculator::DirectionalRadius(SolarObject& planet, const Vector3D& planetToMoon, const Vector3D& planetToBase,
                                     double jdUtc, double tangentBaseOffset) {
    if (planet.id() != kJupiterId) return planet.Radius;
    constexpr double A = JupiterEquatorialRadius, C = JupiterPolarRadius;
    // Turning the pole onto the y axis lets C scale y and A scale x and z in all that follows.
    const Vector3D pole = planet.LocalRotation(jdUtc) * Vector3D(0, 1, 0);
    const QuaternionD align = QuaternionD::FromToRotation(pole, Vector3D(0, 1, 0));
    const Vector3D m = align * planetToMoon, p = align * planetToBase;
    const Vector3D pm = Vector3D::Cross(p, m);
    // Planet, moon and base in one line define no plane, and normalizing a zero vector would give
    // no direction.
    if (pm.magnitude() == 0) return planet.Radius;
    const Vector3D n = pm.normalized();
    // Normal of the same cut after the spheroid is squeezed to a unit sphere; e1 and e2 span the
    // cut there.
    const Vector3D k = Vector3D(A * n.x, C * n.y, A * n.z).normalized();
    Vector3D e1(1, 0, 0), e2(0, 1, 0);
    // With k along z the division below would be by zero, and the x and y axes already span the
    // cut.
    if (std::fabs(k.z) < 1) {
        e1 = Vector3D(k.y, -k.x, 0) / std::sqrt(k.x * k.x + k.y * k.y);
        e2 = Vector3D::Cross(k, e1);
    }
    // Columns of the map from the unit circle onto the spheroid's section normal to n.
    const Vector3D c1(A * e1.x, C * e1.y, A * e1.z), c2(A * e2.x, C * e2.y, A * e2.z), c3 = n * A;
    // The cross products are the rows of the inverse matrix before division by the determinant. c3
    // lies outside the plane only to make the matrix invertible.
    const Vector3D r1 = Vector3D::Cross(c2, c3), r2 = Vector3D::Cross(c3, c1), r3 = Vector3D::Cross(c1, c2);
    const double det = Vector3D::Dot(c1, r1);
    auto inverse = [&](const Vector3D& v) {
        return Vector3D(Vector3D::Dot(r1, v), Vector3D::Dot(r2, v), Vector3D::Dot(r3, v)) / det;
    };
    auto forward = [&](const Vector3D& v) { return c1 * v.x + c2 * v.y + c3 * v.z; };
    Vector3D q = p;
    // A base with a size, such as the Sun, is replaced by the point on its edge on the moon's
    // side, so the tangent grazes both bodies on one side, as the edge of the full shadow does.
    if (tangentBaseOffset != 0) {
        Vector3D y = Vector3D::Cross(p, n).normalized();
        if (Vector3D::Dot(y, m) < 0) y = -y;
        q = p + y * tangentBaseOffset;
    }
    const Vector3D Q = inverse(q), S = inverse(m);
    const double s = Q.sqrMagnitude();
    // Inside the section there is no tangent; the limb is the planet's own radius.
    if (!(s > 1)) return planet.Radius;
    // Tangent point from Q to the unit circle, on the moon's side. For Q = (2, 0), s = 4 and h =
    // (0, 0.866), so T = (0.5, 0.866), where the radius is at right angles to the line back to Q.
    Vector3D h = Vector3D(-Q.y, Q.x, 0) * (std::sqrt(s - 1) / s);
    if (Vector3D::Dot(h, S) < 0) h = -h;
    const Vector3D T = Q / s + h;
    const Vector3D v = Vector3D::Cross(forward(T) - q, n).normalized();
    return std::fabs(Vector3D::Dot(v, q));
}

// Searches each window for disc overlap and then for shadow contact, and sorts the merged events
// by date. With applyLocation the windows are the moon's passes above the horizon and events must
// also reach minAltitudeForMaximum; without it the whole period is one window and that limit is
// ignored.
Calculator::Events Calculator::CalcPlanetMoonEvents(const CalendarEventObject* planetMoon, double jdUtc, double period,
                                                    bool applyLocation, double minAltitudeForMaximum,
                                                    double extraPeriodForEventsAtEnds) {
    if (planetMoon == nullptr || !navigator_ || !skyObjectCache_) return std::nullopt;
    const auto moon = skyObjectCache_->GetAs<SolarObject>(*planetMoon);
    if (!moon) return std::nullopt;
    const auto planet = moon->Parent(jdUtc);
    const auto sun = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Sun);
    if (!planet || !sun) return std::nullopt;
    auto navigator = navigator_;
    auto base = [navigator, applyLocation](double t) { return applyLocation ? navigator->Position(t) : Vector3D(); };
    // Sum of the angular radii minus the separation, so positive while the discs overlap, whether
    // the moon is in front or behind.
    const ValueFunction g1 = [=](double jdUtc) {
        const double t = Seen(*planet, *navigator, jdUtc);
        const Vector3D b = base(t);
        const Vector3D P = planet->GetPosition(t, *navigator) - b, Q = moon->GetPosition(t, *navigator) - b;
        const double dM =
            2 * std::atan2(moon->Radius, Vector3D::Distance(moon->GetPosition(t, *navigator), navigator->Position(t)));
        const double r = std::atan2(DirectionalRadius(*planet, Q - P, -P, t, 0), P.magnitude());
        return (dM + 2 * r) / 2 - Vector3D::Angle(P, Q);
    };
    // Positive while the moon touches the planet's shadow cone, and also on the sunward side,
    // where its own shadow falls on the planet. There, a is the half-angle by which the cone
    // narrows and b the angle at which the moon just touches it. The cap at 1 keeps acos defined
    // when the centres are closer than the sum of the radii.
    const ValueFunction g2 = [=](double jdUtc) {
        const double t = Seen(*planet, *navigator, jdUtc);
        const Vector3D S = sun->GetPosition(t, *navigator), P = planet->GetPosition(t, *navigator),
                       Q = moon->GetPosition(t, *navigator);
        const Vector3D u = P - S, w = Q - P;
        const double R = DirectionalRadius(*planet, w, -u, t, sun->Radius);
        const double a = std::atan((sun->Radius - R) / u.magnitude());
        const double b = std::acos(std::min(1.0, (moon->Radius + R) / w.magnitude()));
        return std::fabs(a + Vector3D::Angle(u, w) - kPi / 2) - b;
    };
    std::vector<CalendarEvent> windows;
    if (applyLocation) {
        auto passes = CalcPasses(*planetMoon, jdUtc, period, 0, 0, true, 0, +1);
        if (!passes) return std::nullopt;
        windows = std::move(*passes);
    } else {
        windows.emplace_back(CalendarEventType::AboveHorizon, jdUtc, jdUtc + period, std::nullopt);
    }
    const CalendarEventObject planetObject(SkyObjectType::Planet, planet->id());
    std::vector<CalendarEvent> events;
    // Accepts an event if the moon is high enough at its middle or, for a span with length, at its
    // highest point.
    auto add = [&](CalendarEventType type, double s, double e) {
        if (applyLocation) {
            const auto middle = CalcAltitude(*planetMoon, (s + e) / 2);
            bool visible = middle && *middle >= minAltitudeForMaximum;
            if (!visible && e > s) {
                const auto top = CalcAltitude(*planetMoon, CalcMaxAltitudeJd(*planetMoon, s, e - s));
                visible = top && *top >= minAltitudeForMaximum;
            }
            if (!visible) return;
        }
        events.emplace_back(type, s, e, std::vector<CalendarEventObject>{*planetMoon, planetObject});
    };
    const double second = SecondDays;
    for (const auto& w : windows) {
        const double length = w.EndDate - w.StartDate;
        if (const auto discs = CalcPasses(g1, planetMoon, w.StartDate, length, 0, true, extraPeriodForEventsAtEnds, 0))
            for (const auto& span : *discs) {
                const double s = span.StartDate, e = span.EndDate;
                const double seen = Seen(*planet, *navigator, s);
                const Vector3D P = planet->GetPosition(seen, *navigator), Q = moon->GetPosition(seen, *navigator);
                // A negative product puts the moon nearer than the planet, so it is a transit and
                // is reported as one span.
                if (Vector3D::Dot(P, Q - P) < 0) {
                    add(CalendarEventType::PlanetMoonTransit, s, e);
                    continue;
                }
                // Behind the planet, only edges that can be watched are reported, each as an
                // instant. The overlap must be absent a second earlier, which rules out a span
                // merely cut by the window, and the moon must be outside the shadow. If it goes
                // behind at 10:00, enters shadow at 11:00, clears the disc at 12:00 and leaves
                // shadow at 13:00, only 10:00 and 13:00 are reported.
                if (g1(s - second) < 0 && g2(s) < 0) add(CalendarEventType::PlanetMoonOccultationStart, s, s);
                if (g1(e + second) < 0 && g2(e) < 0) add(CalendarEventType::PlanetMoonOccultationEnd, e, e);
            }
        if (const auto shadows =
                CalcPasses(g2, planetMoon, w.StartDate, length, 0, true, extraPeriodForEventsAtEnds, 0))
            for (const auto& span : *shadows) {
                const double s = span.StartDate, e = span.EndDate;
                const double seen = Seen(*planet, *navigator, s);
                const Vector3D S = sun->GetPosition(seen, *navigator), P = planet->GetPosition(seen, *navigator),
                               Q = moon->GetPosition(seen, *navigator);
                // The same test seen from the Sun: a moon on the sunward side casts its shadow on
                // the planet.
                if (Vector3D::Dot(P - S, Q - P) < 0) {
                    add(CalendarEventType::PlanetMoonShadowTransit, s, e);
                    continue;
                }
                if (g2(s - second) < 0 && g1(s) < 0) add(CalendarEventType::PlanetMoonShadowedStart, s, s);
                if (g2(e + second) < 0 && g1(e) < 0) add(CalendarEventType::PlanetMoonShadowedEnd, e, e);
            }
    }
    SortByStartThenEnd(&events);
    return events;
}

// Starts from pairs of moons and extends them to larger sets. Smaller sets are kept, so a triple
// is listed beside the pairs it contains. Other planets give an empty list.
std::vector<CalendarEvent> Calculator::CalcPlanetMoonsMultiEvents(const CalendarEventObject& planet, double jdUtc,
                                                                  double period, double extraPeriodForEventsAtEnds) {
    std::vector<CalendarEvent> result;
    if (planet.Number() != kJupiterId || !navigator_) return result;
    struct Combination {
        std::vector<CalendarEventObject> moons;
        std::vector<CalendarEvent> events;
    };
    std::vector<std::pair<CalendarEventObject, std::vector<CalendarEvent>>> perMoon;
    for (const auto id : kJupiterMoons) {
        const CalendarEventObject moon(SkyObjectType::Planet, id);
        auto events = CalcPlanetMoonEvents(&moon, jdUtc, period, false, 0, extraPeriodForEventsAtEnds);
        if (events && !events->empty()) perMoon.emplace_back(moon, std::move(*events));
    }
    constexpr std::array<CalendarEventType, 2> kKinds = {CalendarEventType::PlanetMoonTransit,
                                                         CalendarEventType::PlanetMoonShadowTransit};
    // Adds the planet to a copy, so a combination's own list holds moons only and the number
    // comparison below stays valid.
    auto objects = [&](std::vector<CalendarEventObject> moons) {
        moons.push_back(planet);
        return moons;
    };
    std::vector<Combination> combinations;
    for (std::size_t i = 0; i < perMoon.size(); ++i)
        for (std::size_t j = i + 1; j < perMoon.size(); ++j) {
            Combination c{{perMoon[i].first, perMoon[j].first}, {}};
            for (const auto kind : kKinds) {
                const auto xs = OfKind(perMoon[i].second, kind), ys = OfKind(perMoon[j].second, kind);
                for (std::size_t a = 0, b = 0; a < xs.size() && b < ys.size();) {
                    if (const auto o = SharedSpan(xs[a], ys[b]))
                        c.events.emplace_back(kind, o->first, o->second, objects(c.moons));
                    // The span that ends first cannot meet any later span of the other moon, so it
                    // is the one to leave behind. This holds only for lists in date order.
                    if (xs[a].EndDate < ys[b].EndDate) ++a;
                    else ++b;
                }
            }
            if (!c.events.empty()) combinations.push_back(std::move(c));
        }
    // Sets grow only by moons numbered above all their members, so each arises once.
    for (std::size_t k = 0; k < combinations.size(); ++k)
        for (const auto& [moon, moonEvents] : perMoon) {
            const auto& members = combinations[k].moons;
            const auto number = moon.Number(); // a structured binding cannot be captured by every compiler
            if (!std::all_of(members.begin(), members.end(),
                             [number](const CalendarEventObject& m) { return number > m.Number(); }))
                continue;
            Combination grown{members, {}};
            grown.moons.push_back(moon);
            for (const auto& e : combinations[k].events)
                for (const auto& f : moonEvents)
                    if (f.Type == e.Type)
                        if (const auto o = SharedSpan(e, f))
                            grown.events.emplace_back(e.Type, o->first, o->second, objects(grown.moons));
            if (!grown.events.empty()) combinations.push_back(std::move(grown));
        }
    for (const auto& c : combinations) result.insert(result.end(), c.events.begin(), c.events.end());
    SortByStartThenEnd(&result);
    return result;
}

// Reads the spin once, at the date seen at jdUtc, and extrapolates at a constant rate in degrees
// per day. An event is kept if any part of it falls within the period, so the first may start
// before jdUtc.
Calculator::Events Calculator::CalcGrsTransits(double jdUtc, double period, bool onlyVisible) {
    if (!navigator_ || !skyObjectCache_) return std::nullopt;
    const auto jupiter = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Jupiter);
    if (!jupiter) return std::nullopt;
    const double phi = jupiter->GetSpin(Seen(*jupiter, *navigator_, jdUtc), *navigator_).eulerAnglesD().y;
    const double rate = Astronomy::Planets::Celestia::JupiterRotationModel::RotationSpeed -
                        Astronomy::Planets::Celestia::JupiterRotationModel::GRSDrift;
    std::vector<CalendarEvent> events;
    // Ends because t grows with k, which needs a positive rate; the same growth puts the events in
    // date order. With phi = 200 and a rate of 870, t is 20 / 870 = 0.023 day, then 380 / 870 =
    // 0.437 day.
    for (int k = 0;; ++k) {
        const double t = (phi - 180 + 360.0 * k) / rate;
        if (t - GrsHalfWindow >= period) break;
        if (t + GrsHalfWindow <= 0) continue;
        const double start = jdUtc + t - GrsHalfWindow, end = jdUtc + t + GrsHalfWindow;
        // The altitude is tested at both ends, and one end above the horizon is enough.
        if (onlyVisible &&
            !(jupiter->GetAltitude(start, *navigator_) >= 0 || jupiter->GetAltitude(end, *navigator_) >= 0))
            continue;
        CalendarEvent e(CalendarEventType::PlanetSurfaceTransit, start, end,
                        std::vector<CalendarEventObject>{CalendarEventObject::Jupiter});
        e.Magnitude = GrsMagnitude;
        events.push_back(std::move(e));
    }
    return events;
}

} // namespace Morvane::Sky::SkyCalculator
