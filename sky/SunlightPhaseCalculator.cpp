/*
 * Finds when the Sun passes the altitude limits of the twilights, the blue hour and the golden
 * hour by looking for zero crossings of an altitude curve. The curve is a delegate that subtracts
 * the wanted bound, so meeting the bound becomes meeting zero. DaySearch ties it to one day and
 * one navigator and serves both routes: a single band is searched on its own as a morning or an
 * evening, while the whole-day route walks twelve bounds in order and then pairs their times into
 * phases. A time of 0 means "not found" at every stage.
 */
#include "sky/SunlightPhaseCalculator.h"

#include "astronomy/AstroDate.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/SolarBodyAccess.h"

#include <cmath>
#include <cstdio>

namespace Morvane::Sky {

namespace {

using Phase = SunlightPhaseCalculator::SunlightPhase;
// Slopes are read from two samples this far apart, and a search restarts this far past a crossing
// so that it does not find the same one again.
constexpr double kSecond = SkyObjectCalculator::DT;

// One day's searches: every bound is crossed by the same function shifted by
// the bound, inside the day that begins at jdUtc (ends may reach half a day on).
class DaySearch {
public:
    // Keeps references to the delegate and the navigator, so both must outlive the object.
    DaySearch(const SunlightPhaseCalculator::PhaseAltitudeDelegate& altitude, double jdUtc, INavigator& navigator)
        : altitude_(altitude), jd_(jdUtc), navigator_(navigator) {}

    // Altitude with no bound subtracted. With the Sun's delegate, bound 0 selects the corrected
    // altitude, so levels and slopes are read from that curve.
    double H(double t) const { return altitude_(t, navigator_, 0); }
    bool Rising(double t) const { return H(t) < H(t + kSecond); }
    bool Falling(double t) const { return H(t) > H(t + kSecond); }

    // Direction is that of time, not of the Sun: +1 searches on to the day's end, -1 back to its
    // start, each with half a day more if the neighbour day is allowed. For a day beginning at
    // 2460000.5 the limits become 2460002.0 and 2460000.0. Callers must check for themselves
    // whether the Sun climbs or sinks at the result.
    double Cross(double from, double bound, int direction, bool allowNeighbourDay) const {
        // A search chained onto a time outside the day counts as not found.
        if (from < jd_ || from > jd_ + 1) return 0;
        const double end =
            direction > 0 ? (allowNeighbourDay ? jd_ + 1.5 : jd_ + 1) : (allowNeighbourDay ? jd_ - 0.5 : jd_);
        const VisualAltitudeDelegate shifted = [this, bound](double t, INavigator& nav) {
            return altitude_(t, nav, bound);
        };
        return SkyObjectCalculator::NextCrossZeroTime(navigator_, shifted, from, end, false);
    }

    // Returns {start, end} of a band climbed from s to e; either may be 0.
    std::pair<double, double> Morning(double s, double e) const {
        const double a0 = H(jd_);
        // Below the band the order is simple: with the band -6 to 0 and the Sun at -30, start is
        // the passage of -6 and end the passage of 0 after it. Without a start no end is looked
        // for.
        if (a0 < s) {
            const double start = Cross(jd_, s, +1, false);
            return {start, start > 0 ? Cross(start, e, +1, false) : 0.0};
        }
        // Already above the band and climbing, so there is no morning passage to report.
        if (a0 >= e && Rising(jd_)) return {0, 0};
        // Inside the band, or above it and not climbing: the band may have been entered before the
        // day began, so look back as well.
        double start = Cross(jd_, s, -1, true);
        // A passage before the day at which the Sun sinks belongs to an evening, not to this
        // morning.
        if (start > 0 && start < jd_ && H(start + kSecond) < H(start)) start = 0;
        double end = Cross(jd_, e, +1, false);
        // The first passage of e may be the Sun going down; the climb through e then comes later.
        if (end > 0 && Falling(end)) end = Cross(end + kSecond, e, +1, false);
        // An end without a start: the Sun may have dipped below the band after the day began, so
        // look back from the end instead of from the day's start.
        if (start == 0 && end > 0) {
            start = Cross(end, s, -1, true);
            if (start > end) start = 0;
        }
        return {start, end};
    }

    // Returns {start, end} of a band that the Sun sinks through from s to e. It first fixes an
    // anchor time, a, and then looks for the descent after it.
    std::pair<double, double> Evening(double s, double e) const {
        const double a0 = H(jd_);
        double a = 0;
        if (a0 < e) {
            // From below the band the anchor is the climb through s, or through e when the Sun
            // does not get as high as s.
            a = Cross(jd_, s, +1, false);
            if (a <= 0) a = Cross(jd_, e, +1, false);
        } else if (a0 < s) {
            a = Cross(jd_, s, +1, false);
        } else {
            // Above the band a climbing Sun can be followed from the day's start; a sinking one is
            // first taken past its next passage of s.
            a = Rising(jd_) ? jd_ : Cross(jd_, s, +1, false);
        }
        if (a <= 0) a = jd_;
        // Without this step the next search could return the anchor itself. With the band 0 to -6
        // and the Sun at -30, the anchor is the climb through 0, and the search after it meets the
        // descent through 0.
        a += kSecond;
        double start = Cross(a, s, +1, false);
        // Still a climb, so the descent through s is the following passage, which may fall after
        // the day's end.
        if (start > 0 && Rising(start)) start = Cross(start + kSecond, s, +1, true);
        // The end is looked for even when there is no start, then from the anchor.
        double end = Cross(start > 0 ? start : a, e, +1, true);
        // Past the day's end a climb through e is the next morning's and is dropped.
        if (end > jd_ + 1 && H(end - kSecond) < H(end)) end = 0;
        return {start, end};
    }

    double Jd() const { return jd_; }

private:
    const SunlightPhaseCalculator::PhaseAltitudeDelegate& altitude_;
    double jd_;
    INavigator& navigator_;
};

// "hh:mm:ss" with a leading "d." past a day and seven decimals when the
// seconds have a fraction, as time spans are written elsewhere.
std::string SpanText(std::chrono::duration<double> span) {
    // Rounding to whole ticks of 1e-7 s comes before the split, so it carries upwards: 59.99999999
    // s prints as 00:01:00. A span of 93784.5 s prints as 1.02:03:04.5000000.
    const double totalSeconds = span.count();
    long long ticks = std::llround(std::fabs(totalSeconds) * 1e7);
    const long long fraction = ticks % 10000000;
    long long seconds = ticks / 10000000;
    const long long days = seconds / 86400;
    seconds %= 86400;
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%s", totalSeconds < 0 ? "-" : "");
    if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%lld.", days);
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                       seconds % 60);
    if (fraction != 0) std::snprintf(buffer + n, sizeof buffer - n, ".%07lld", fraction);
    return buffer;
}

} // namespace

// The sign is dropped. A date of 0 gets no special treatment, so check that both ends were found
// before using the result.
double SunlightPhaseCalculator::SunlightPhaseTime::Duration() const { return std::fabs(EndDate - StartDate); }

std::chrono::duration<double> SunlightPhaseCalculator::SunlightPhaseTime::DurationTimeSpan() const {
    const auto& utc = Astronomy::AstronomyTimeZoneInfo::Utc();
    if (!Astronomy::AstroDate::Convert(Astronomy::AstroDate(StartDate, utc)) ||
        !Astronomy::AstroDate::Convert(Astronomy::AstroDate(EndDate, utc)))
        return std::chrono::duration<double>(0);
    // Signed, unlike Duration(): an end before the start gives a negative span. The factor turns
    // days into seconds.
    return std::chrono::duration<double>((EndDate - StartDate) * 86400);
}

// An empty entry for each phase lets operator[] use at() without throwing for a phase that was not
// found, and makes ToString() list it too.
SunlightPhaseCalculator::SunlightPhasesInfo::SunlightPhasesInfo() {
    for (int i = 0; i < PhaseCount; ++i) phasesInfo_[static_cast<SunlightPhase>(i)] = std::nullopt;
}

// Replaces an earlier entry for the phase. A bound that was not found is stored as 0, not as an
// empty value.
void SunlightPhaseCalculator::SunlightPhasesInfo::Add(SunlightPhase type, double start, double end) {
    phasesInfo_[type] = SunlightPhaseTime(start, end);
}

const std::optional<SunlightPhaseCalculator::SunlightPhaseTime>&
SunlightPhaseCalculator::SunlightPhasesInfo::operator[](SunlightPhase type) const {
    return phasesInfo_.at(type);
}

std::string SunlightPhaseCalculator::SunlightPhasesInfo::FormatTime(std::optional<double> jdUtc,
                                                                    const Astronomy::AstronomyTimeZoneInfo& timeZone) {
    if (!jdUtc) return "-";
    return Formatters::AstroDateFormatter::FormatTime(Astronomy::AstroDate(*jdUtc, timeZone),
                                                      Formatters::AstroDateFormatter::Style::Short);
}

std::string SunlightPhaseCalculator::SunlightPhasesInfo::ToString() const {
    const auto& utc = Astronomy::AstronomyTimeZoneInfo::Utc();
    std::string text;
    // The map is sorted by key, which gives the enum's value order. A phase without times prints
    // "-" twice and a zero span.
    for (const auto& [type, time] : phasesInfo_) {
        const std::optional<double> start = time ? std::optional(time->StartDate) : std::nullopt;
        const std::optional<double> end = time ? std::optional(time->EndDate) : std::nullopt;
        const auto span = time ? time->DurationTimeSpan() : std::chrono::duration<double>(0);
        text += std::string(Name(type)) + "\nstart = " + FormatTime(start, utc) + ",end = " + FormatTime(end, utc) +
                ",dur = " + SpanText(span) + "\n";
    }
    return text;
}

// Built on first use, which the language makes thread-safe, and only read afterwards. Bands
// overlap: civil twilight (-6 to 0) covers the blue hour (-6 to -4) and part of the golden hour
// (-4 to 6). Each evening band is its morning band with the ends swapped, and that order alone
// selects the morning or evening search.
const std::vector<std::pair<SunlightPhaseCalculator::SunlightPhase, SunlightPhaseCalculator::DegreePair>>&
SunlightPhaseCalculator::TwilightsDegrees() {
    static const std::vector<std::pair<SunlightPhase, DegreePair>> table = {
        {Phase::AstronomicalTwilightMorning, {-18, -12}},
        {Phase::NauticalTwilightMorning, {-12, -6}},
        {Phase::CivilTwilightMorning, {-6, 0}},
        {Phase::BlueHourMorning, {-6, -4}},
        {Phase::GoldenHourMorning, {-4, 6}},
        {Phase::GoldenHourEvening, {6, -4}},
        {Phase::BlueHourEvening, {-4, -6}},
        {Phase::CivilTwilightEvening, {0, -6}},
        {Phase::NauticalTwilightEvening, {-6, -12}},
        {Phase::AstronomicalTwilightEvening, {-12, -18}},
    };
    return table;
}

// A type outside the table gives {0, 0}, which the band search would treat as an evening band
// because Start is not below End.
SunlightPhaseCalculator::DegreePair SunlightPhaseCalculator::Degrees(SunlightPhase type) {
    for (const auto& [phase, degrees] : TwilightsDegrees())
        if (phase == type) return degrees;
    return {0, 0};
}

const char* SunlightPhaseCalculator::Name(SunlightPhase type) {
    // Indexed by enum value, and the enum's order differs from that of the band table. A new phase
    // needs its name at the matching position.
    static constexpr std::array<const char*, PhaseCount> names = {"AstronomicalTwilightMorning",
                                                                  "AstronomicalTwilightEvening",
                                                                  "NauticalTwilightMorning",
                                                                  "NauticalTwilightEvening",
                                                                  "CivilTwilightMorning",
                                                                  "CivilTwilightEvening",
                                                                  "BlueHourMorning",
                                                                  "BlueHourEvening",
                                                                  "GoldenHourMorning",
                                                                  "GoldenHourEvening"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < PhaseCount ? names[i] : "";
}

double SunlightPhaseCalculator::GetCenterAltitude(SolarObject& sun, double jdUtc, INavigator& navigator) {
    return SolarBodyAccess::AsSkyObject(sun).GetAltitude(jdUtc, navigator) +
           SolarBodyAccess::RefractionCorrection(sun, jdUtc, navigator);
}

double SunlightPhaseCalculator::SunlightPhaseAltitude(SolarObject& sun, double jdUtc, INavigator& navigator,
                                                      double phaseBound) {
    // The exact comparison works because the bands hold whole degrees. For other bounds the result
    // is a distance: a centre at -7 with bound -6 gives -1, still below.
    if (phaseBound == 0) return SolarBodyAccess::AsSkyObject(sun).GetCorrectedAltitude(jdUtc, navigator);
    return GetCenterAltitude(sun, jdUtc, navigator) - phaseBound;
}

SunlightPhaseCalculator::PhaseAltitudeDelegate SunlightPhaseCalculator::SunAltitude(SolarObject& sun) {
    // Captures the Sun by reference, so the delegate must not outlive it.
    return [&sun](double jdUtc, INavigator& navigator, double bound) {
        return SunlightPhaseAltitude(sun, jdUtc, navigator, bound);
    };
}

std::pair<double, double> SunlightPhaseCalculator::SunlightPhasesTimeCalc(const PhaseAltitudeDelegate& altitude,
                                                                          double jdUtc, INavigator& navigator,
                                                                          SunlightPhase type) {
    const DaySearch day(altitude, jdUtc, navigator);
    const DegreePair band = Degrees(type);
    return band.Start < band.End ? day.Morning(band.Start, band.End) : day.Evening(band.Start, band.End);
}

std::pair<double, double> SunlightPhaseCalculator::SunlightPhasesTimeCalc(SolarObject& sun, double jdUtc,
                                                                          INavigator& navigator, SunlightPhase type) {
    return SunlightPhasesTimeCalc(SunAltitude(sun), jdUtc, navigator, type);
}

SunlightPhaseCalculator::SunlightPhaseTime SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(SolarObject& sun,
                                                                                               double jdUtc,
                                                                                               INavigator& navigator,
                                                                                               SunlightPhase type) {
    const auto [start, end] = SunlightPhasesTimeCalc(sun, jdUtc, navigator, type);
    return {start, end};
}

SunlightPhaseCalculator::SunlightPhasesInfo
SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(const PhaseAltitudeDelegate& altitude, double jdUtc,
                                                   INavigator& navigator) {
    const DaySearch day(altitude, jdUtc, navigator);
    const DegreePair astroMorning = Degrees(Phase::AstronomicalTwilightMorning);
    const DegreePair astroEvening = Degrees(Phase::AstronomicalTwilightEvening);
    // The day's bounds in the order the Sun passes them.
    const std::array<int, 12> bounds = {astroMorning.Start,
                                        astroMorning.End,
                                        Degrees(Phase::NauticalTwilightMorning).End,
                                        Degrees(Phase::BlueHourMorning).End,
                                        Degrees(Phase::CivilTwilightMorning).End,
                                        Degrees(Phase::GoldenHourMorning).End,
                                        Degrees(Phase::GoldenHourEvening).Start,
                                        Degrees(Phase::CivilTwilightEvening).Start,
                                        Degrees(Phase::BlueHourEvening).Start,
                                        Degrees(Phase::NauticalTwilightEvening).Start,
                                        astroEvening.Start,
                                        astroEvening.End};
    // Indexes 0 to 5 are the climb through -18, -12, -6, -4, 0 and 6; 6 to 11 are the same values
    // on the way down, so index i mirrors 11 - i.
    std::array<double, 12> times{};
    double a0 = day.H(jdUtc), w = jdUtc;
    // A Sun still sinking at the day's start may pass below bounds it stands
    // above now, and the morning then begins at its lowest point: judge the
    // bounds from there, or a twilight that starts after the dip is lost.
    const bool sinking = day.Falling(jdUtc);
    if (sinking) {
        const VisualAltitudeDelegate h = [&day](double t, INavigator&) { return day.H(t); };
        w = SkyObjectCalculator::GetCulminationTime(navigator, h, jdUtc, jdUtc + 0.5, -1);
        a0 = day.H(w);
    }
    // The first morning bound above the Sun: an altitude of -10 gives v = 2, the bound -6. The
    // count stops at 5, the last morning bound, however high the Sun stands.
    int v = 0;
    while (v < 5 && a0 >= bounds[v]) ++v;
    // The phase in progress may have begun before the day: at -10 this looks back for -12, the
    // start of nautical twilight. An earlier passage at which the Sun sinks is rejected. A Sun
    // that was sinking skips this, as its morning begins at the low point.
    if (v > 0 && !sinking) {
        const double t = day.Cross(jdUtc, bounds[v - 1], -1, true);
        if (t > 0 && (t >= jdUtc || !(day.H(t + kSecond) < day.H(t)))) times[v - 1] = t;
    }
    // Each search starts just after the last time found, which keeps the times in ascending order.
    // Only evening bounds may lie beyond the day, and the first one that does ends the walk.
    while (v < 12 && w <= jdUtc + 1) {
        const double t = day.Cross(w, bounds[v], +1, v > 5);
        // Beyond the day's end a passage counts only if the Sun is not climbing there.
        const bool accepted = t > 0 && (t <= jdUtc + 1 || day.H(t - kSecond) >= day.H(t));
        if (accepted) {
            times[v] = t;
            ++v;
            w = t + kSecond;
            continue;
        }
        // A missed evening bound ends the walk; a missed morning bound turns it round. If the Sun
        // peaks at -5, v = 3 (-4) fails and 12 - 3 = 9 goes on with the descent through -6. A miss
        // at v = 0 gives 12, which ends the loop.
        if (v > 5) break;
        // The Sun never reaches this bound today: go on with the evening
        // bound after its mirror.
        v = 12 - v;
    }
    struct Row {
        SunlightPhase phase;
        int first, second;
    };
    // The numbers index both bounds and times, so they must change together with the bounds array.
    // Neighbouring phases share entries: index 2 (-6) ends nautical twilight and begins both the
    // blue hour and civil twilight.
    static constexpr std::array<Row, PhaseCount> rows = {{{Phase::AstronomicalTwilightMorning, 0, 1},
                                                          {Phase::NauticalTwilightMorning, 1, 2},
                                                          {Phase::BlueHourMorning, 2, 3},
                                                          {Phase::CivilTwilightMorning, 2, 4},
                                                          {Phase::GoldenHourMorning, 3, 5},
                                                          {Phase::GoldenHourEvening, 6, 8},
                                                          {Phase::CivilTwilightEvening, 7, 9},
                                                          {Phase::BlueHourEvening, 8, 9},
                                                          {Phase::NauticalTwilightEvening, 9, 10},
                                                          {Phase::AstronomicalTwilightEvening, 10, 11}}};
    SunlightPhasesInfo info;
    // One found bound is enough to record the phase, with 0 for the other; with neither it stays
    // empty.
    for (const auto& row : rows)
        if (times[row.first] > 0 || times[row.second] > 0) info.Add(row.phase, times[row.first], times[row.second]);
    return info;
}

SunlightPhaseCalculator::SunlightPhasesInfo
SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(SolarObject& sun, double jdUtc, INavigator& navigator) {
    return AllSunlightPhasesTimeCalc(SunAltitude(sun), jdUtc, navigator);
}

std::vector<SunlightPhaseCalculator::SunlightPhasesInfo>
SunlightPhaseCalculator::AllSunlightPhasesTimeCalc(SolarObject& sun, double jdUtc, double period,
                                                   INavigator& navigator) {
    std::vector<SunlightPhasesInfo> days;
    // Halves round away from zero: 1.5 gives two days, while 0.4 or a negative period gives an
    // empty list.
    const long n = std::lround(period);
    const auto altitude = SunAltitude(sun);
    for (long i = 0; i < n; ++i) days.push_back(AllSunlightPhasesTimeCalc(altitude, jdUtc + i, navigator));
    return days;
}

} // namespace Morvane::Sky
