/*
 * Works out when an observer can see a given eclipse or lunar occultation, and lists the
 * occultations of one object over a period. These searches build a function of time that is
 * positive while two discs, or the Moon and the penumbra, overlap, and let CalcPasses turn it into
 * spans. The visibility searches first find the passes of the Sun or Moon around the event, look
 * for overlap inside each pass, and keep a span only if the Moon stands high enough during it.
 * Separate lookups give the ISS crew on a date and a meteor shower's day range.
 */
#include "sky/SkyCalculator/Calculator.h"

#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Morvane::Sky::SkyCalculator {

using MathLib::Vector3D;

namespace {

// Two hours: an eclipse from day 0.50 to 0.60 is searched from about 0.417 to 0.683.
constexpr double kEclipseMarginBefore = 1.0 / 12; // days, also after the event
constexpr double kDegToRad = std::numbers::pi / 180;

// Apparent diameter of a body seen by the observer, radians.
double Diameter(SolarObject& body, double jdUtc, INavigator& navigator) {
    // The distance runs to the body's centre, so atan2 gives the angular radius and the factor 2
    // makes it a diameter.
    return 2 *
           std::atan2(body.Radius, Vector3D::Distance(body.GetPosition(jdUtc, navigator), navigator.Position(jdUtc)));
}

// Subtracting the observer's position brings in parallax, which for the Moon is larger than its
// own disc; angles between raw positions would misplace the contacts.
Vector3D FromObserver(SkyObject& object, double jdUtc, INavigator& navigator) {
    return object.GetPosition(jdUtc, navigator) - navigator.Position(jdUtc);
}

// Julian date of 0h UTC of a Gregorian calendar date; none for a date that does not exist.
std::optional<double> MidnightJd(std::int64_t year, std::int64_t month, std::int64_t day) {
    // February is listed with 29 days, and the leap-year test below rejects the 29th in common
    // years. The month is checked before the table is read, so the index stays within 0 to 11.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < -4000 || year > 100000 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1])
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    // The year is made to start in March, so the leap day comes last and m runs from 0 (March) to
    // 11 (February). For 1 January 2000, a = 1, y = 6799 and m = 10, which gives jdn = 2451545 and
    // a result of 2451544.5; the half day comes off because Julian days begin at noon. The lower
    // year limit keeps y positive, so the integer divisions round down as the formula needs.
    const std::int64_t a = (14 - month) / 12, y = year + 4800 - a, m = month + 12 * a - 3;
    const std::int64_t jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    return static_cast<double>(jdn) - 0.5;
}

} // namespace

// Picks the size by the object's dynamic type: computed per date for solar bodies, fixed for
// deep-sky objects, zero for everything else, so a star acts as a point. The solar lambda shares
// ownership of its body and can be kept after this call. Only a missing cache or object gives
// nullopt.
std::optional<Calculator::ValueFunction> Calculator::GetAngularSizeFunc(const CalendarEventObject& eventObject) {
    if (!skyObjectCache_) return std::nullopt;
    const auto object = skyObjectCache_->Get(eventObject);
    if (!object) return std::nullopt;
    if (auto solar = std::dynamic_pointer_cast<SolarObject>(object)) {
        auto navigator = navigator_;
        return ValueFunction(
            [solar, navigator](double jdUtc) { return navigator ? Diameter(*solar, jdUtc, *navigator) : 0.0; });
    }
    if (auto dso = std::dynamic_pointer_cast<DeepSpaceObject>(object)) {
        // Converted once from degrees to radians, the unit Diameter returns, so callers can add
        // the two sizes.
        const double size = dso->AngularDiameter() * kDegToRad;
        return ValueFunction([size](double) { return size; });
    }
    return ValueFunction([](double) { return 0.0; });
}

// The pass itself is the search period, so overlap is looked for only while the body is up.
Calculator::Events Calculator::OverlapSpans(const CalendarEvent& bodyPass, const ValueFunction& g,
                                            const CalendarEventObject& eventObject) {
    return CalcPasses(g, &eventObject, bodyPass.StartDate, bodyPass.EndDate - bodyPass.StartDate, 0, true, 0, 0);
}

// Judges only the first span and returns it whole, not cut down to the part above the altitude
// limit. The Moon's altitude also serves for solar eclipses, since the Moon is then in front of
// the Sun. Absent or empty spans give nullopt, so the result of OverlapSpans can be passed in
// directly.
std::optional<CalendarEvent> Calculator::VisiblePhase(const Events& spans, double minAltitudeForMaximum) {
    if (!spans || spans->empty()) return std::nullopt;
    const CalendarEvent& first = spans->front();
    const double length = first.EndDate - first.StartDate;
    const auto middle = CalcAltitude(CalendarEventObject::Moon, first.StartDate + length / 2);
    if (middle && *middle >= minAltitudeForMaximum) return first;
    // The middle may be too low although the Moon is high enough at another moment, so its highest
    // point within the span gets a second try. A span of zero length has no other moment to test.
    if (length > 0) {
        const double top = CalcMaxAltitudeJd(CalendarEventObject::Moon, first.StartDate, length);
        const auto highest = top > 0 ? CalcAltitude(CalendarEventObject::Moon, top) : std::nullopt;
        if (highest && *highest >= minAltitudeForMaximum) return first;
    }
    return std::nullopt;
}

// Keeps the pass with the deepest overlap among those that VisiblePhase accepts, and writes the
// date of greatest phase to bestJd. When nothing is visible bestJd is left as it was.
std::optional<CalendarEvent> Calculator::EclipseVisibility(const CalendarEvent& eclipseEvent,
                                                           const CalendarEventObject& body, const ValueFunction& g,
                                                           double minAltitudeForMaximum, double& bestJd) {
    const double from = eclipseEvent.StartDate - kEclipseMarginBefore;
    const double to = eclipseEvent.EndDate + kEclipseMarginBefore;
    const auto passes = CalcPasses(body, from, to - from, 0, 0, true, 0, +1);
    if (!passes) return std::nullopt;
    // Every sample of the overlap during one pass is recorded through these.
    double recordValue = 0, recordJd = 0, bestValue = 0;
    // Captures locals by reference, so it must not be used after this function returns. CalcPasses
    // samples through it, which yields the maximum without a second search.
    const ValueFunction recorded = [&](double jdUtc) {
        const double v = g(jdUtc);
        if (v > recordValue) recordValue = v, recordJd = jdUtc;
        return v;
    };
    std::optional<CalendarEvent> kept;
    for (const auto& pass : *passes) {
        // The record starts afresh for each pass, or a deep phase from one pass would be credited
        // to the next.
        recordValue = -std::numeric_limits<double>::infinity(), recordJd = 0;
        const auto spans = OverlapSpans(pass, recorded, body);
        // bestValue starts at 0, so a pass needs a positive overlap, and a later pass must beat
        // the kept one outright; a tie keeps the earlier.
        if (!spans || spans->empty() || !(recordValue > bestValue)) continue;
        if (auto visible = VisiblePhase(spans, minAltitudeForMaximum)) {
            kept = std::move(visible);
            bestValue = recordValue, bestJd = recordJd;
        }
    }
    if (!kept) return std::nullopt;
    // The walk samples past the ends of the visible span (up to a step beyond
    // a moonset or sunset); a greatest phase outside it is not seen, so take
    // the largest phase inside the span instead.
    if (bestJd < kept->StartDate || bestJd > kept->EndDate)
        bestJd = CalcMaxFunctionJd(g, kept->StartDate, kept->EndDate - kept->StartDate);
    kept->Type = eclipseEvent.Type;
    kept->Objects = std::vector<CalendarEventObject>{body};
    kept->AssociatedInfo()[CulminationJdKey] = bestJd;
    return kept;
}

std::optional<CalendarEvent> Calculator::CalcSolarEclipseVisibility(const CalendarEvent& eclipseEvent,
                                                                    double minAltitudeForMaximum) {
    if (!CalendarEventTypeExtensions::IsSolarEclipse(eclipseEvent.Type) || !navigator_ || !skyObjectCache_)
        return std::nullopt;
    const auto sun = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Sun);
    const auto moon = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Moon);
    if (!sun || !moon) return std::nullopt;
    auto navigator = navigator_;
    // Eclipse magnitude: the covered fraction of the Sun's diameter, zero at outer contact and
    // negative before it. With both discs 0.5 degrees wide and centres 0.25 degrees apart it is
    // (0.5 - 0.25) / 0.5 = 0.5.
    const ValueFunction magnitude = [sun, moon, navigator](double jdUtc) {
        const double dS = Diameter(*sun, jdUtc, *navigator), dM = Diameter(*moon, jdUtc, *navigator);
        const double sigma =
            Vector3D::Angle(FromObserver(*sun, jdUtc, *navigator), FromObserver(*moon, jdUtc, *navigator));
        return ((dS + dM) / 2 - sigma) / dS;
    };
    // The date written here is dropped, since the returned event carries it under
    // CulminationJdKey.
    double best = 0;
    return EclipseVisibility(eclipseEvent, CalendarEventObject::Sun, magnitude, minAltitudeForMaximum, best);
}

std::optional<CalendarEvent> Calculator::CalcLunarEclipseVisibility(const CalendarEvent& eclipseEvent,
                                                                    double minAltitudeForMaximum) {
    if (!CalendarEventTypeExtensions::IsLunarEclipse(eclipseEvent.Type) || !navigator_ || !skyObjectCache_)
        return std::nullopt;
    const auto sun = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Sun);
    const auto moon = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Moon);
    const auto earth = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Earth);
    if (!sun || !moon || !earth) return std::nullopt;
    auto navigator = navigator_;
    // Depth of the Moon in the Earth's penumbra, from the angle at the Earth between the direction
    // away from the Sun and the Moon. It is 0 when the Moon touches the penumbra from outside, at
    // angle a - b, and 1 when just wholly inside, at a - c. At mean distances those angles are
    // about 1.48 and 0.96 degrees. The observer's place does not enter the formula; it matters
    // only through the Moon's passes and altitude.
    const ValueFunction penumbral = [sun, moon, earth, navigator](double jdUtc) {
        const Vector3D e = earth->GetPosition(jdUtc, *navigator);
        const Vector3D u = e - sun->GetPosition(jdUtc, *navigator);
        const Vector3D w = moon->GetPosition(jdUtc, *navigator) - e;
        const double rs = sun->Radius, rm = moon->Radius, re = earth->Radius;
        const double a = std::numbers::pi / 2 + std::asin((rs + re) / u.magnitude());
        const double b = std::acos((rm + re) / w.magnitude());
        const double c = std::acos((re - rm) / w.magnitude());
        return (a - b - Vector3D::Angle(u, w)) / (c - b);
    };
    double best = 0;
    return EclipseVisibility(eclipseEvent, CalendarEventObject::Moon, penumbral, minAltitudeForMaximum, best);
}

// Four hours when the event has no end date or lasts under an hour, otherwise 0.0125 day, which is
// 18 minutes.
double Calculator::OccultationMargin(const CalendarEvent& event) {
    if (event.EndDate <= 0 || std::fabs(event.EndDate - event.StartDate) < 1.0 / 24) return 1.0 / 6;
    return 0.0125;
}

std::optional<CalendarEvent> Calculator::CalcOccultationVisibility(const CalendarEvent& occultationEvent,
                                                                   double minAltitudeForMaximum) {
    if (occultationEvent.Type != CalendarEventType::Occultation || !navigator_ || !skyObjectCache_) return std::nullopt;
    std::shared_ptr<SolarObject> moon;
    SkyObjectPtr occulted;
    std::optional<ValueFunction> occultedSize;
    if (occultationEvent.Objects)
        for (const auto& o : *occultationEvent.Objects) {
            // The Moon and the hidden body may come in either order. If several other objects
            // resolve, the last one is used.
            if (o == CalendarEventObject::Earth) continue;
            if (o == CalendarEventObject::Moon) {
                moon = skyObjectCache_->GetAs<SolarObject>(o);
            } else if (auto object = skyObjectCache_->Get(o)) {
                occulted = object;
                occultedSize = GetAngularSizeFunc(o);
            }
        }
    if (!moon || !occulted || !occultedSize) return std::nullopt;
    const double b = OccultationMargin(occultationEvent);
    // An end date of zero or less means none was given, so the window is then centred on the
    // start.
    const double e = occultationEvent.EndDate > 0 ? occultationEvent.EndDate : occultationEvent.StartDate;
    const double from = occultationEvent.StartDate - b;
    const auto passes = CalcPasses(CalendarEventObject::Moon, from, e + b - from, 0, 0, true, 0, +1);
    if (!passes) return std::nullopt;
    auto navigator = navigator_;
    const ValueFunction size = *occultedSize;
    // Runs from 0 at contact to 1 when the centres coincide: with r = 0.25 and sigma = 0.1 degrees
    // it is 0.6. The Moon's own size keeps r above zero even for a point-like star.
    const ValueFunction hidden = [moon, occulted, size, navigator](double jdUtc) {
        const double r = (Diameter(*moon, jdUtc, *navigator) + size(jdUtc)) / 2;
        const double sigma =
            Vector3D::Angle(FromObserver(*moon, jdUtc, *navigator), FromObserver(*occulted, jdUtc, *navigator));
        return (r - sigma) / r;
    };
    // The first pass with a visible phase wins; unlike EclipseVisibility, depths are not compared
    // between passes.
    for (const auto& pass : *passes)
        if (auto visible = VisiblePhase(OverlapSpans(pass, hidden, CalendarEventObject::Moon), minAltitudeForMaximum)) {
            visible->Type = CalendarEventType::Occultation;
            visible->Objects = std::vector<CalendarEventObject>{CalendarEventObject::Moon};
            return visible;
        }
    return std::nullopt;
}

// Lists overlaps as seen from the observer's position but does not test whether the Moon is up.
// Finding none gives an empty list, while nullopt means that an input or object was missing.
Calculator::Events Calculator::CalcLunarOccultations(const CalendarEventObject* eventObject, double jdUtc,
                                                     double period) {
    if (eventObject == nullptr || !navigator_ || !skyObjectCache_) return std::nullopt;
    const auto moon = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Moon);
    const auto object = skyObjectCache_->Get(*eventObject);
    if (!moon || !object) return std::nullopt;
    const auto size = GetAngularSizeFunc(*eventObject);
    if (!size) return std::nullopt;
    auto navigator = navigator_;
    const ValueFunction sizeOf = *size;
    const ValueFunction overlap = [moon, object, sizeOf, navigator](double t) {
        const double sigma = Vector3D::Angle(FromObserver(*moon, t, *navigator), FromObserver(*object, t, *navigator));
        return (Diameter(*moon, t, *navigator) + sizeOf(t)) / 2 - sigma;
    };
    const auto spans = CalcPasses(overlap, eventObject, jdUtc, period, 0, true, 0, 0);
    std::vector<CalendarEvent> events;
    if (spans)
        for (const auto& s : *spans)
            events.emplace_back(CalendarEventType::Occultation, s.StartDate, s.EndDate,
                                std::vector<CalendarEventObject>{*eventObject, CalendarEventObject::Moon});
    SortByStartThenEnd(&events);
    return events;
}

// Returns the crew array of the last mission in the list that covers the date, so later entries
// override earlier ones. Entries with a missing, non-integer or impossible date are skipped.
std::optional<Json> Calculator::IssCrew(const Json* issCrewsJsonObjs, double jdUtc) {
    if (issCrewsJsonObjs == nullptr || !issCrewsJsonObjs->is_array()) return std::nullopt;
    static constexpr const char* kKeys[] = {"startYear",  "startMonth",  "startDay",
                                            "finishYear", "finishMonth", "finishDay"};
    std::optional<Json> crew;
    for (const auto& mission : *issCrewsJsonObjs) {
        if (!mission.is_object()) continue;
        std::int64_t v[6];
        bool complete = true;
        for (int k = 0; k < 6 && complete; ++k) {
            const auto it = mission.find(kKeys[k]);
            complete = it != mission.end() && it->is_number_integer();
            if (complete) v[k] = it->get<std::int64_t>();
        }
        if (!complete) continue;
        const auto start = MidnightJd(v[0], v[1], v[2]);
        const auto finish = MidnightJd(v[3], v[4], v[5]);
        // The start day counts and the finish day does not: a mission finishing on 1 January 2000
        // no longer matches at 2451544.5, so back-to-back missions do not both match.
        if (!start || !finish || !(*start <= jdUtc && *finish > jdUtc)) continue;
        if (const auto it = mission.find("crew"); it != mission.end() && it->is_array()) crew = *it;
    }
    return crew;
}

std::optional<std::pair<int, int>>
Calculator::GetMeteorShowerStaticStartFinishDay(const CalendarEventObject& eventObject) {
    if (!skyObjectCache_) return std::nullopt;
    const auto meteor = skyObjectCache_->GetAs<Meteor>(eventObject);
    if (!meteor) return std::nullopt;
    return std::pair<int, int>(meteor->startDay, meteor->finishDay);
}

} // namespace Morvane::Sky::SkyCalculator
