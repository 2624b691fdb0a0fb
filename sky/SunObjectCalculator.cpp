/*
 * Gathers the Sun's morning and evening phases of a day and returns their bounds either as bare
 * Julian dates or as position data computed at them. The darkness search builds on this: it picks
 * a night from the astronomical twilights of two neighbouring days and cuts it by the Moon's set
 * and rise. RiseSet takes another path, through SunRiseSet, and converts the hours it gets into
 * Julian dates. A date of 0 means an absent bound throughout, so callers must test for it before
 * doing arithmetic.
 */
#include "sky/SunObjectCalculator.h"

#include "astronomy/TimeUtils.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/SolarBodyAccess.h"
#include "sky/SkyParams.h"
#include "sky/SunRiseSet.h"
#include "sky/SunlightPhaseCalculator.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

using Phase = SunlightPhaseCalculator::SunlightPhase;
// Serves both as the tolerance under which a bound counts as 0 and as the step taken off a lunar
// event before searching again.
constexpr double kSecond = SkyObjectCalculator::DT;

MorningEveningPeriodTime Period(SolarObject& sun, double jdUtc, INavigator& navigator, Phase morning, Phase evening) {
    const auto m = SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(sun, jdUtc, navigator, morning);
    const auto e = SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(sun, jdUtc, navigator, evening);
    return {m.StartDate, m.EndDate, e.StartDate, e.EndDate};
}

PositionData At(SolarObject& sun, double jdUtc, INavigator& navigator) {
    return PositionData::GetPositionData(SolarBodyAccess::AsSkyObject(sun), jdUtc, navigator);
}

// A bound of 0 is passed on like any other, so the record has all four entries even when the Sun
// misses a bound.
MorningEveningPeriodData Data(SolarObject& sun, const MorningEveningPeriodTime& t, INavigator& navigator) {
    return {At(sun, t.MorningStartJd, navigator), At(sun, t.MorningFinishJd, navigator),
            At(sun, t.EveningStartJd, navigator), At(sun, t.EveningFinishJd, navigator)};
}

// A band the Sun never leaves between morning and evening is one span.
MorningEveningPeriodData Hour(SolarObject& sun, const MorningEveningPeriodTime& t, INavigator& navigator) {
    // True when only the outer bounds exist. A morning of 2460000.6 to 0 with an evening of 0 to
    // 2460001.1 becomes the single span 2460000.6 to 2460001.1 in the morning entries.
    const bool oneSpan = t.MorningStartJd > 0 && std::fabs(t.MorningFinishJd) < kSecond && t.EveningFinishJd > 0 &&
                         std::fabs(t.EveningStartJd) < kSecond;
    if (!oneSpan) return Data(sun, t, navigator);
    return {At(sun, t.MorningStartJd, navigator), At(sun, t.EveningFinishJd, navigator), At(sun, 0, navigator),
            At(sun, 0, navigator)};
}

// Hours from the day's start to a Julian date, 0 for the markers of a Sun
// that stays up or down.
double HoursToJd(double hours, const SkyParams& param) {
    // SunRiseSet reports 100 for a Sun that stays above the wanted altitude and -100 for one that
    // stays below; real events lie far inside these limits.
    if (hours <= -100 || hours >= 100) return 0;
    // With param.Jd at local midnight, 12 hours give Jd + 12/24. If the zone's offset grows from 2
    // to 3 hours in between, change is 1 and the result becomes Jd + 11/24, the instant when the
    // clock shows 12.
    const double d = param.Jd + hours / 24;
    // Local clock hours: a change of the zone's offset inside the day moves
    // the event by the change itself (half an hour at some places).
    const double change = Astronomy::TimeUtils::LocalZoneHour(d, param.TimeZone) -
                          Astronomy::TimeUtils::LocalZoneHour(param.Jd, param.TimeZone);
    return d - change / 24;
}

} // namespace

MorningEveningPeriodTime SunObjectCalculator::AstronomicalTwilightTimePeriod(SolarObject& sun, const SkyParams& param,
                                                                             INavigator& navigator) {
    return Period(sun, param.Jd, navigator, Phase::AstronomicalTwilightMorning, Phase::AstronomicalTwilightEvening);
}

MorningEveningPeriodTime SunObjectCalculator::NauticalTwilightTimePeriod(SolarObject& sun, const SkyParams& param,
                                                                         INavigator& navigator) {
    return Period(sun, param.Jd, navigator, Phase::NauticalTwilightMorning, Phase::NauticalTwilightEvening);
}

MorningEveningPeriodTime SunObjectCalculator::CivilTwilightTimePeriod(SolarObject& sun, const SkyParams& param,
                                                                      INavigator& navigator) {
    return Period(sun, param.Jd, navigator, Phase::CivilTwilightMorning, Phase::CivilTwilightEvening);
}

// The three twilight methods go through Data, so unlike BlueHour and GoldenHour they do not merge
// an unbroken band into one span.
MorningEveningPeriodData SunObjectCalculator::AstronomicalTwilight(SolarObject& sun, const SkyParams& param,
                                                                   INavigator& navigator) {
    return Data(sun, AstronomicalTwilightTimePeriod(sun, param, navigator), navigator);
}

MorningEveningPeriodData SunObjectCalculator::NauticalTwilight(SolarObject& sun, const SkyParams& param,
                                                               INavigator& navigator) {
    return Data(sun, NauticalTwilightTimePeriod(sun, param, navigator), navigator);
}

MorningEveningPeriodData SunObjectCalculator::CivilTwilight(SolarObject& sun, const SkyParams& param,
                                                            INavigator& navigator) {
    return Data(sun, CivilTwilightTimePeriod(sun, param, navigator), navigator);
}

MorningEveningPeriodData SunObjectCalculator::BlueHour(SolarObject& sun, const SkyParams& param,
                                                       INavigator& navigator) {
    return Hour(sun, Period(sun, param.Jd, navigator, Phase::BlueHourMorning, Phase::BlueHourEvening), navigator);
}

MorningEveningPeriodData SunObjectCalculator::GoldenHour(SolarObject& sun, const SkyParams& param,
                                                         INavigator& navigator) {
    return Hour(sun, Period(sun, param.Jd, navigator, Phase::GoldenHourMorning, Phase::GoldenHourEvening), navigator);
}

// Here param.Jd is a moment and not necessarily the start of a day. Before the morning twilight
// begins the night is the one already running, from yesterday's evening; later it is the coming
// one. With twilight starting at 04:00, a call at 02:00 looks at the current night and a call at
// 12:00 at the next.
std::optional<TimePeriodInterval> SunObjectCalculator::TotalDarknessTimePeriod(SolarObject& sun, SolarObject& moon,
                                                                               const SkyParams& param,
                                                                               INavigator& navigator) {
    const double jdUtc = param.Jd;
    auto dayOf = [&](double t) { return Astronomy::TimeUtils::StartOfDay(t, param.TimeZone); };
    const auto today = AstronomicalTwilightTimePeriod(sun, SkyParams(dayOf(jdUtc), param), navigator);
    double nightStart = 0, nightEnd = 0;
    // A morning bound of 0 fails this test, so the evening branch is taken and the check below
    // judges its bounds.
    if (jdUtc < today.MorningStartJd) {
        nightStart = AstronomicalTwilightTimePeriod(sun, SkyParams(dayOf(jdUtc - 1), param), navigator).EveningFinishJd;
        nightEnd = today.MorningStartJd;
    } else {
        nightStart = today.EveningFinishJd;
        nightEnd = AstronomicalTwilightTimePeriod(sun, SkyParams(dayOf(jdUtc + 1), param), navigator).MorningStartJd;
    }
    // A night without astronomical darkness on either side has nothing to give.
    if (nightStart <= 0 || nightEnd <= 0 || nightEnd <= nightStart) return std::nullopt;

    SkyObject& moonObject = SolarBodyAccess::AsSkyObject(moon);
    // The aim is a matching pair, a moonset and the moonrise that follows it, as the Moon is down
    // between the two. Which event is looked up second depends on whether a rise turns up from the
    // night's start on.
    const Appearance first = SkyObjectCalculator::GetNextAppearance(moonObject, navigator, nightStart, nightStart + 1);
    double moonrise = 0, moonset = 0;
    if (first.rise >= nightStart) {
        moonrise = first.rise;
        // The window's end lies a day before its start, so that the set found is the one preceding
        // this rise.
        moonset = SkyObjectCalculator::GetNextAppearance(moonObject, navigator, first.rise - kSecond,
                                                         first.rise - kSecond - 1)
                      .set;
    } else {
        moonset = first.set;
        // Starts one step after the set, so the rise belongs to the time after it.
        moonrise =
            SkyObjectCalculator::GetNextAppearance(moonObject, navigator, first.set + kSecond, first.set + kSecond + 1)
                .rise;
    }
    // A Moon that neither rises nor sets in the day after the night's start
    // gives no dark span either way.
    if (moonrise == 0 && moonset == 0) return std::nullopt;
    // Nothing is left if the Moon rises before the night starts, sets after it ends, or has
    // already risen by param.Jd.
    if (moonrise < nightStart || moonset > nightEnd || moonrise < jdUtc) return std::nullopt;
    // For a night from 20:00 to 04:00, a Moon setting at 22:00 and rising at 09:00 leaves 22:00 to
    // 04:00; one that set at 15:00 and rises at 02:00 leaves 20:00 to 02:00.
    return TimePeriodInterval{std::max(nightStart, moonset), std::min(nightEnd, moonrise)};
}

std::optional<DataPeriodInterval> SunObjectCalculator::TotalDarkness(SolarObject& sun, SolarObject& moon,
                                                                     const SkyParams& param, INavigator& navigator) {
    const auto span = TotalDarknessTimePeriod(sun, moon, param, navigator);
    if (!span) return std::nullopt;
    return DataPeriodInterval{At(sun, span->StartJd, navigator), At(sun, span->EndJd, navigator)};
}

RiseSetData SunObjectCalculator::RiseSet(SolarObject& sun, SolarObject& earth, const SkyParams& param,
                                         INavigator& navigator) {
    // The times come back as hours counted from param.Jd. A target angle of 0 selects the Sun's
    // upper limb on the horizon, here with refraction.
    const auto t = SunRiseSet::RiseSetTime(sun, param, navigator, earth, true, 0);
    return {HoursToJd(t.rise, param), HoursToJd(t.set, param), HoursToJd(t.transit, param)};
}

} // namespace Morvane::Sky
