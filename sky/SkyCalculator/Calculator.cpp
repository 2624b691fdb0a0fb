#include "sky/SkyCalculator/Calculator.h"

#include "math/QuaternionD.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Utils/SkyUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace Morvane::Sky::SkyCalculator {

using MathLib::Vector3D;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The crossing and extreme searches take a navigator along for the functions
// they sample; a value function has its own, so it gets this one that stands
// nowhere and is never asked.
class NoNavigator final : public INavigator {
public:
    Vector3D Position(double) override { return {}; }
    Vector3D Center(double) override { return {}; }
    Vector3D Forward(double) override { return {}; }
    Vector3D Up(double) override { return {}; }
    MathLib::QuaternionD LookRotation(double) override { return MathLib::QuaternionD::identity(); }
    MathLib::QuaternionD PlanetLocalRotation(double) override { return MathLib::QuaternionD::identity(); }
};

NoNavigator& Nowhere() {
    static thread_local NoNavigator navigator;
    return navigator;
}

VisualAltitudeDelegate AsDelegate(const Calculator::ValueFunction& f) {
    return [&f](double jdUtc, INavigator&) { return f(jdUtc); };
}

// The next crossing of f from cur up to toJd, 0 outside that span; nudged to
// the asked side.
double NextCrossing(const Calculator::ValueFunction& f, double cur, double toJd, int errorSign) {
    const double c = SkyObjectCalculator::NextCrossZeroTime(Nowhere(), AsDelegate(f), cur, toJd, false);
    if (c <= 0 || c < cur || c > toJd) return 0;
    return errorSign != 0 ? Calculator::ChangeValueErrorSign(c, errorSign, f, 0) : c;
}

bool Wanted(const Calculator::EventTypes& types, CalendarEventType t) { return !types || types->contains(t); }

CalendarEvent Moment(CalendarEventType type, double jdUtc, const CalendarEventObject* eventObject) {
    CalendarEvent::Objects_t objects;
    if (eventObject) objects.emplace(1, *eventObject);
    return CalendarEvent(type, jdUtc, jdUtc, std::move(objects));
}

// Total time two sets of spans share.
double Shared(const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b) {
    double total = 0;
    for (const auto& [a0, a1] : a)
        for (const auto& [b0, b1] : b) total += std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
    return total;
}

// The parts of [jdUtc, jdUtc + 1] between a clamped rise and set: one span when the
// rise comes first, the two ends of the day when the set comes first.
std::vector<std::pair<double, double>> UpSpans(double jdUtc, double rise, double set) {
    if (rise < set) return {{rise, set}};
    if (rise > set) return {{jdUtc, set}, {rise, jdUtc + 1}};
    return {};
}

// The observer's quantities by date for one run of searches that walk the
// same dates for several objects: the navigator keeps only its last date, and
// the Sun's and the planets' walks over a day share their steps. Answers are
// the wrapped navigator's own.
class DateMemoNavigator final : public INavigator {
public:
    explicit DateMemoNavigator(std::shared_ptr<INavigator> inner) : inner_(std::move(inner)) {}
    Vector3D Position(double jdUtc) override {
        return Get(At(jdUtc).position, [&] { return inner_->Position(jdUtc); });
    }
    Vector3D EllipsoidPosition(double jdUtc) override {
        return Get(At(jdUtc).ellipsoid, [&] { return inner_->EllipsoidPosition(jdUtc); });
    }
    Vector3D Center(double jdUtc) override {
        return Get(At(jdUtc).center, [&] { return inner_->Center(jdUtc); });
    }
    Vector3D Forward(double jdUtc) override {
        return Get(At(jdUtc).forward, [&] { return inner_->Forward(jdUtc); });
    }
    Vector3D Up(double jdUtc) override {
        return Get(At(jdUtc).up, [&] { return inner_->Up(jdUtc); });
    }
    MathLib::QuaternionD LookRotation(double jdUtc) override {
        return Get(At(jdUtc).look, [&] { return inner_->LookRotation(jdUtc); });
    }
    MathLib::QuaternionD PlanetLocalRotation(double jdUtc) override {
        return Get(At(jdUtc).planet, [&] { return inner_->PlanetLocalRotation(jdUtc); });
    }

private:
    struct Entry {
        std::optional<Vector3D> position, ellipsoid, center, forward, up;
        std::optional<MathLib::QuaternionD> look, planet;
    };
    // One altitude step asks several quantities of one date: the last entry
    // is kept at hand (map nodes stay put when the map grows).
    Entry& At(double jdUtc) {
        if (!last_ || jdUtc != lastJd_) last_ = &entries_[jdUtc], lastJd_ = jdUtc;
        return *last_;
    }
    template <class T, class F>
    static T Get(std::optional<T>& slot, F&& compute) {
        if (!slot) slot = compute();
        return *slot;
    }

    std::shared_ptr<INavigator> inner_;
    std::unordered_map<double, Entry> entries_;
    Entry* last_ = nullptr;
    double lastJd_ = 0;
};

// Puts a date memo in front of a calculator's navigator while it lives.
class MemoScope {
public:
    explicit MemoScope(std::shared_ptr<INavigator>& navigator) : navigator_(navigator), saved_(navigator) {
        if (navigator_) navigator_ = std::make_shared<DateMemoNavigator>(navigator_);
    }
    ~MemoScope() { navigator_ = saved_; }
    MemoScope(const MemoScope&) = delete;
    MemoScope& operator=(const MemoScope&) = delete;

private:
    std::shared_ptr<INavigator>& navigator_;
    std::shared_ptr<INavigator> saved_;
};

} // namespace

std::unique_ptr<Calculator> Calculator::Create(std::shared_ptr<SkyObjectCache> skyObjectCache) {
    if (!skyObjectCache) skyObjectCache = std::make_shared<SkyObjectCache>();
    return std::unique_ptr<Calculator>(new Calculator(std::move(skyObjectCache)));
}

Calculator::Calculator(std::shared_ptr<SkyObjectCache> cache) : skyObjectCache_(std::move(cache)) {}

bool Calculator::SetLocation(std::shared_ptr<const Location> location,
                             const Astronomy::AstronomyTimeZoneInfo* timeZoneInfo,
                             std::shared_ptr<INavigator> navigator) {
    if (!location || !navigator) return false;
    location_ = std::move(location);
    timeZoneInfo_ = timeZoneInfo;
    navigator_ = std::move(navigator);
    return true;
}

std::optional<double> Calculator::CalcAltitude(const CalendarEventObject& eventObject, double jdUtc) {
    if (!navigator_ || !skyObjectCache_) return std::nullopt;
    const auto object = skyObjectCache_->Get(eventObject);
    if (!object) return std::nullopt;
    return object->GetCorrectedAltitude(jdUtc, *navigator_);
}

Calculator::ValueFunction Calculator::AltitudeFunction(const CalendarEventObject& eventObject, double riseSetAltitude) {
    // The object is looked up once; a missing one reads as altitude 0.
    auto object = skyObjectCache_ ? skyObjectCache_->Get(eventObject) : nullptr;
    auto navigator = navigator_;
    return [object, navigator, riseSetAltitude](double jdUtc) {
        const double altitude = object && navigator ? object->GetCorrectedAltitude(jdUtc, *navigator) : 0.0;
        return altitude - riseSetAltitude;
    };
}

double Calculator::CalcMaxFunctionJd(const ValueFunction& valueFunction, double jdUtc, double period) {
    if (!valueFunction || jdUtc <= 0) return 0;
    return SkyObjectCalculator::GetCulminationTime(Nowhere(), AsDelegate(valueFunction), jdUtc, jdUtc + period, 1);
}

double Calculator::CalcMaxAltitudeJd(const CalendarEventObject& eventObject, double jdUtc, double period) {
    if (!CalcAltitude(eventObject, jdUtc + period / 2)) return 0;
    return CalcMaxFunctionJd(AltitudeFunction(eventObject, 0), jdUtc, period);
}

double Calculator::ChangeValueErrorSign(double jdUtc, int sign, const ValueFunction& valueFunction, double value) {
    if (sign == 0 || (valueFunction(jdUtc) - value) * sign >= 0) return jdUtc;
    for (double seconds : {0.25, -0.25, 0.5, -0.5, 1.0, -1.0}) {
        const double t = jdUtc + seconds * SecondDays;
        if ((valueFunction(t) - value) * sign >= 0) return t;
    }
    return jdUtc;
}

Calculator::Events Calculator::CalcEventsForPasses(const ValueFunction& f, const CalendarEventObject* eventObject,
                                                   double jdUtc, double period, const EventTypes& eventTypes,
                                                   bool includeMaxFunctionEventsAtEnds, int riseSetFunctionErrorSign) {
    if (!f || jdUtc <= 0) return std::nullopt;
    const bool wantRise = Wanted(eventTypes, CalendarEventType::Rise);
    const bool wantSet = Wanted(eventTypes, CalendarEventType::Set);
    const bool wantCulmination = Wanted(eventTypes, CalendarEventType::Culmination);
    const double toJd = jdUtc + period;
    std::vector<CalendarEvent> events;
    double v = f(jdUtc), cur = jdUtc;
    // Exactly on zero the side is the next second's, and the walk starts
    // there: from jdUtc the search would report the start itself as a crossing.
    if (v == 0) v = f(jdUtc + SecondDays), cur = jdUtc + SecondDays;
    bool above = v > 0;
    double prev = 0;
    while (cur < toJd) {
        const double segStart = prev > 0 ? prev : jdUtc;
        const double c = NextCrossing(f, cur, toJd, riseSetFunctionErrorSign);
        if (c <= 0) break;
        if (above) {
            if (wantCulmination && (prev > 0 || includeMaxFunctionEventsAtEnds) && c > segStart)
                events.push_back(
                    Moment(CalendarEventType::Culmination, CalcMaxFunctionJd(f, segStart, c - segStart), eventObject));
            if (wantSet) events.push_back(Moment(CalendarEventType::Set, c, eventObject));
        } else if (wantRise) {
            events.push_back(Moment(CalendarEventType::Rise, c, eventObject));
        }
        above = !above;
        prev = c;
        cur = c + SecondDays;
    }
    const double segStart = prev > 0 ? prev : jdUtc;
    if (above && wantCulmination && includeMaxFunctionEventsAtEnds && toJd > segStart)
        events.push_back(
            Moment(CalendarEventType::Culmination, CalcMaxFunctionJd(f, segStart, toJd - segStart), eventObject));
    return events;
}

Calculator::Events Calculator::SatelliteEvents(const CalendarEventObject& eventObject, double jdUtc, double period,
                                               const EventTypes& eventTypes, double riseSetAltitude,
                                               bool includeMaxAltitudeEventsAtEnds) {
    if (jdUtc <= 0 || !skyObjectCache_) return std::nullopt;
    const auto satellite = skyObjectCache_->GetAs<Satellite>(eventObject);
    if (!satellite) return std::nullopt;
    // A pass lasts minutes and an orbit an hour and a half: room for one per orbit.
    const int count = static_cast<int>(std::ceil(std::max(0.0, period) * 17)) + 2;
    const double toJd = jdUtc + period;
    auto passes = SkyObjectCalculator::GetAppearances(*satellite, *navigator_, count, jdUtc, toJd, riseSetAltitude,
                                                      riseSetAltitude);
    std::vector<CalendarEvent> events;
    auto inside = [&](double t) { return t > 0 && t >= jdUtc && t <= toJd; };
    for (const auto& p : passes) {
        if (Wanted(eventTypes, CalendarEventType::Rise) && inside(p.rise))
            events.push_back(Moment(CalendarEventType::Rise, p.rise, &eventObject));
        const bool whole = inside(p.rise) && inside(p.set);
        if (Wanted(eventTypes, CalendarEventType::Culmination) && inside(p.max) &&
            (whole || includeMaxAltitudeEventsAtEnds))
            events.push_back(Moment(CalendarEventType::Culmination, p.max, &eventObject));
        if (Wanted(eventTypes, CalendarEventType::Set) && inside(p.set))
            events.push_back(Moment(CalendarEventType::Set, p.set, &eventObject));
    }
    SortEvents(&events);
    return events;
}

Calculator::Events Calculator::CalcEventsForPasses(const CalendarEventObject& eventObject, double jdUtc, double period,
                                                   const EventTypes& eventTypes, double riseSetAltitude,
                                                   bool includeMaxAltitudeEventsAtEnds, int riseSetAltitudeErrorSign) {
    if (!navigator_) return std::nullopt;
    if (eventObject == CalendarEventObject::Earth) return std::vector<CalendarEvent>{};
    // A 0.02-day walk steps over passes of a few minutes and, each crossing
    // flipping the side, swaps rises and sets after a missed pair: a
    // satellite's crossings come from its own pass search, where one is installed.
    if (eventObject.Type() == SkyObjectType::Satellite && SkyObjectCalculator::HasSatelliteAppearances())
        if (auto events = SatelliteEvents(eventObject, jdUtc, period, eventTypes, riseSetAltitude,
                                          includeMaxAltitudeEventsAtEnds))
            return events;
    return CalcEventsForPasses(AltitudeFunction(eventObject, riseSetAltitude), &eventObject, jdUtc, period, eventTypes,
                               includeMaxAltitudeEventsAtEnds, riseSetAltitudeErrorSign);
}

Calculator::Events Calculator::CalcPasses(const ValueFunction& f, const CalendarEventObject* eventObject, double jdUtc,
                                          double period, double m, bool includeClippedPassesAtEnds,
                                          double extraPeriodForPassesAtEnds, int riseSetFunctionErrorSign) {
    if (!f) return std::nullopt;
    const double x = std::max(0.0, extraPeriodForPassesAtEnds);
    const auto crossings =
        CalcEventsForPasses(f, eventObject, jdUtc - x, period + 2 * x,
                            std::set{CalendarEventType::Rise, CalendarEventType::Set}, false, riseSetFunctionErrorSign);
    if (!crossings) return std::nullopt;
    std::vector<CalendarEvent> passes;
    auto offer = [&](double start, double finish, bool visibleAtStartOrFinish) {
        if (start >= finish || start <= 0 || finish <= 0) return;
        if (finish <= jdUtc || start >= jdUtc + period) return;
        if (!visibleAtStartOrFinish && f((start + finish) / 2) < m &&
            f(CalcMaxFunctionJd(f, start, finish - start)) < m)
            return;
        CalendarEvent::Objects_t objects;
        if (eventObject) objects.emplace(1, *eventObject);
        passes.emplace_back(CalendarEventType::AboveHorizon, start, finish, std::move(objects));
    };
    double rise = 0;
    for (const auto& e : *crossings) {
        if (e.Type == CalendarEventType::Rise) {
            rise = e.StartDate;
        } else if (e.Type == CalendarEventType::Set) {
            if (rise > 0 || includeClippedPassesAtEnds) {
                const double start = rise > 0 ? rise : jdUtc;
                offer(start, e.StartDate, f(start) >= m);
            }
            rise = 0;
        }
    }
    if (includeClippedPassesAtEnds) {
        if (rise <= 0 && crossings->empty() && f(jdUtc + period / 2) > 0) rise = jdUtc;
        if (rise > 0) offer(rise, jdUtc + period, f(jdUtc + period) >= m || f(rise) >= m);
    }
    return passes;
}

Calculator::Events Calculator::CalcPasses(const CalendarEventObject& eventObject, double jdUtc, double period,
                                          double minAltitudeForMaximum, double riseSetAltitude,
                                          bool includeClippedPassesAtEnds, double extraPeriodForPassesAtEnds,
                                          int riseSetAltitudeErrorSign) {
    return CalcPasses(AltitudeFunction(eventObject, riseSetAltitude), &eventObject, jdUtc, period,
                      minAltitudeForMaximum - riseSetAltitude, includeClippedPassesAtEnds, extraPeriodForPassesAtEnds,
                      riseSetAltitudeErrorSign);
}

void Calculator::SortEvents(std::vector<CalendarEvent>* events) {
    if (events == nullptr) return;
    std::stable_sort(events->begin(), events->end(),
                     [](const CalendarEvent& a, const CalendarEvent& b) { return a.StartDate - b.StartDate < 0; });
}

void Calculator::SortByStartThenEnd(std::vector<CalendarEvent>* events) {
    std::stable_sort(events->begin(), events->end(), [](const CalendarEvent& a, const CalendarEvent& b) {
        return a.StartDate != b.StartDate ? a.StartDate < b.StartDate : a.EndDate < b.EndDate;
    });
}

std::pair<double, double> Calculator::CalcRiseSetTime(const CalendarEventObject& eventObject, double jdUtc,
                                                      bool takeFirst) {
    const auto events = CalcEventsForPasses(eventObject, jdUtc, 1,
                                            std::set{CalendarEventType::Rise, CalendarEventType::Set}, 0, false, 0);
    double rise = 0, set = 0;
    if (!events) return {0, 0};
    for (const auto& e : *events) {
        if (e.Type == CalendarEventType::Rise && (rise <= 0 || !takeFirst)) rise = e.StartDate;
        if (e.Type == CalendarEventType::Set && (set <= 0 || !takeFirst)) set = e.StartDate;
        if (takeFirst && rise > 0 && set > 0) break;
    }
    return {rise, set};
}

void Calculator::ClampRiseSetTime(const CalendarEventObject& eventObject, double jdUtc, double& riseJd, double& setJd) {
    if (riseJd <= 0 && setJd > 0) {
        riseJd = jdUtc;
    } else if (riseJd <= 0 && setJd <= 0) {
        if (CalcAltitude(eventObject, jdUtc).value_or(0) > 0) {
            riseJd = jdUtc, setJd = jdUtc + 1;
        } else {
            riseJd = jdUtc + 1, setJd = jdUtc;
        }
    } else if (setJd <= 0) {
        setJd = jdUtc + 1;
    }
}

bool Calculator::IsUpWhileDark(double jdUtc, double riseJd, double setJd, double sunRiseJd, double sunSetJd) {
    // The Sun's up span, turned round, is the dark one: a Sun down all day
    // (rise jdUtc + 1, set jdUtc) leaves the whole day dark, one up all day none.
    const auto dark = UpSpans(jdUtc, sunSetJd, sunRiseJd);
    return Shared(UpSpans(jdUtc, riseJd, setJd), dark) > 0;
}

bool Calculator::CalcIsPlanetAbobeHorizon(const CalendarEventObject& eventObject, double jdUtc, double sunRiseJd,
                                          double sunSetJd) {
    auto [rise, set] = CalcRiseSetTime(eventObject, jdUtc, false);
    ClampRiseSetTime(eventObject, jdUtc, rise, set);
    return IsUpWhileDark(jdUtc, rise, set, sunRiseJd, sunSetJd);
}

std::vector<CalendarEventObject> Calculator::CalcPlanetsAboveHorizon(const std::vector<CalendarEventObject>& planets,
                                                                     double jdUtc) {
    return PlanetsUpWhileDark(planets, jdUtc, std::nullopt);
}

std::vector<CalendarEventObject> Calculator::CalcPlanetsAboveHorizon(const std::vector<CalendarEventObject>& planets,
                                                                     double jdUtc,
                                                                     std::pair<double, double> sunRiseSet) {
    return PlanetsUpWhileDark(planets, jdUtc, sunRiseSet);
}

std::vector<CalendarEventObject>
Calculator::PlanetsUpWhileDark(const std::vector<CalendarEventObject>& planets, double jdUtc,
                               const std::optional<std::pair<double, double>>& sunRiseSet) {
    MemoScope memo(navigator_);
    auto [sunRise, sunSet] = sunRiseSet ? *sunRiseSet : CalcRiseSetTime(CalendarEventObject::Sun, jdUtc, false);
    ClampRiseSetTime(CalendarEventObject::Sun, jdUtc, sunRise, sunSet);
    std::vector<CalendarEventObject> up;
    for (const auto& p : planets)
        if (CalcIsPlanetAbobeHorizon(p, jdUtc, sunRise, sunSet)) up.push_back(p);
    return up;
}

double Calculator::CalcMoonPhaseTime(double jdUtc) {
    if (!location_ || !navigator_ || !skyObjectCache_) return 0;
    const auto moon = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Moon);
    if (!moon) return 0;
    const double t = MoonMeridianTime(*moon, jdUtc);
    return std::fabs(t) < 1e-7 ? jdUtc + 0.5 : t;
}

double Calculator::MoonMeridianTime(SkyObject& moon, double jdUtc) {
    // The day summary asks this for every day it shows, so the transit comes
    // from Newton steps on the Moon's hour angle (turning about 347° a day)
    // instead of a grid search over the day: a dozen positions instead of a
    // hundred. The same answer as MeridianTime: 0 on an end of the day.
    INavigator& navigator = *navigator_;
    const Vector3D up = MathLib::QuaternionD::Inverse(navigator.PlanetLocalRotation(jdUtc)) * navigator.Up(jdUtc);
    const double observer = std::atan2(up.z, up.x) * 180 / std::numbers::pi;
    auto hourAngle = [&](double t) { return std::remainder(observer - moon.GetLongitude(t, navigator), 360.0); };
    constexpr double kProbe = 1e-3; // days
    const double h0 = hourAngle(jdUtc), s0 = std::remainder(hourAngle(jdUtc + kProbe) - h0, 360.0) / kProbe;
    if (!(std::fabs(s0) > 100)) return 0;
    // The next time the hour angle passes 0 going its way.
    const double ahead = s0 > 0 ? (h0 > 0 ? 360 - h0 : -h0) : (h0 < 0 ? 360 + h0 : h0);
    // Secant steps from the first slope: the hour angle turns nearly evenly,
    // so each step leaves a twentieth of the error or less.
    double t = jdUtc + ahead / std::fabs(s0), h = hourAngle(t), slope = s0;
    for (int i = 0; i < 12 && std::fabs(h / slope) > SecondDays / 10; ++i) {
        const double next = t - h / slope, hNext = hourAngle(next);
        const double secant = std::remainder(hNext - h, 360.0) / (next - t);
        if (std::fabs(secant) > 100) slope = secant;
        t = next, h = hNext;
    }
    t -= h / slope;
    if (!(t > jdUtc + 1e-5 && t < jdUtc + 1 - 1e-5)) return 0;
    return t;
}

double Calculator::CalcMoonPhaseAngle(double jdUtc) {
    if (!location_ || !navigator_ || !skyObjectCache_) return 0;
    const double t = CalcMoonPhaseTime(jdUtc);
    const auto sun = skyObjectCache_->Get(CalendarEventObject::Sun);
    const auto moon = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Moon);
    if (!sun || !moon) return 0;
    double angle = std::fmod(moon->PhaseAngle(*sun, t, *navigator_), kTwoPi);
    if (angle < 0) angle += kTwoPi;
    return angle >= kTwoPi ? 0 : angle;
}

double Calculator::MoonPhaseFunction(double moonPhaseAngle) { return moonPhaseAngle / std::numbers::pi - 1; }

int Calculator::PercentOfFraction(double fraction) { return static_cast<int>(fraction * 100 + 0.5); }

int Calculator::CalcMoonPhasePercent(double jdUtc) {
    if (!location_ || !navigator_ || !skyObjectCache_) return 0;
    const auto sun = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Sun);
    const auto moon = skyObjectCache_->GetAs<SolarObject>(CalendarEventObject::Moon);
    if (!sun || !moon) return 0;
    return PercentOfFraction(moon->Illumination(*sun, jdUtc, *navigator_));
}

void Calculator::PrepareZodiac() {
    if (!constellationBorders_.empty()) return;
    struct Border {
        float raHours, decDegrees;
        const char* name;
    };
    // Libra's and Scorpius's first points are where the constellation
    // boundaries cross the ecliptic; further east, the Sun was counted in the
    // previous sign 0.6 and 1.6 days after it had crossed.
    // clang-format off
    static constexpr std::array<Border, 12> kBorders = {{
        {1.782f, 10.937f, "Ari"}, {3.406f, 18.541f, "Tau"}, {6.008f, 23.265f, "Gem"}, {8.0f, 20.543f, "Cnc"},
        {9.366f, 15.581f, "Leo"}, {11.622f, 2.562f, "Vir"}, {14.363f, -14.113f, "Lib"}, {15.928f, -20.371f, "Sco"},
        {17.733f, -23.047f, "Sgr"}, {20.107f, -20.142f, "Cap"}, {21.976f, -11.982f, "Aqr"}, {23.497f, -3.198f, "Psc"},
    }};
    // clang-format on
    for (const auto& b : kBorders) {
        const auto v = SkyUtils::RaDecToWorld(b.raHours, b.decDegrees);
        constellationBorders_.emplace_back(v.x, v.y, v.z);
        zodiacElements_.emplace_back(b.name);
    }
}

double Calculator::CalcPlanetPositionInConstellation(const CalendarEventObject& eventObject, double jdUtc) {
    if (!navigator_ || !skyObjectCache_) return 0;
    const auto object = skyObjectCache_->Get(eventObject);
    if (!object) return 0;
    const Vector3D d = object->GetPosition(jdUtc, *navigator_) - navigator_->Position(jdUtc);
    PrepareZodiac();
    // The segment the direction lies along is the one whose two ends it sees
    // at angles adding up to the segment's own length. Taking the smallest sum
    // itself would favour short segments: a long one would lose a body that
    // has entered it until the body was half the difference in length past
    // the border, days of the Sun's motion.
    std::size_t best = 0;
    double bestExcess = kTwoPi + kTwoPi, bestA = 0, bestB = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        const auto& from = constellationBorders_[i];
        const auto& to = constellationBorders_[(i + 1) % 12];
        const double a = Vector3D::Angle(d, from), b = Vector3D::Angle(d, to);
        const double excess = a + b - Vector3D::Angle(from, to);
        if (excess < bestExcess) best = i, bestExcess = excess, bestA = a, bestB = b;
    }
    return static_cast<double>(best) + (bestA + bestB > 0 ? bestA / (bestA + bestB) : 0.0);
}

std::string Calculator::GetPlanetInConstellation(float position) {
    PrepareZodiac();
    // A position of 12 sits on border 0 at the end of the last segment.
    auto i = static_cast<long>(std::floor(position));
    i %= 12;
    if (i < 0) i += 12;
    return zodiacElements_[static_cast<std::size_t>(i)];
}

} // namespace Morvane::Sky::SkyCalculator
