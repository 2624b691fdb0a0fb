#include "astronomy/AstroDate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astronomy/ArgumentOutOfRangeException.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/DeltaT.h"
#include "astronomy/TimeUtils.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {
namespace {

constexpr double TtMinusTaiDays = 0.0003725;              // dTA in days
constexpr double CarryShiftDays = 0.00001157986111111111; // 1.0005 s
// The years a date may show: the Julian period's first day, 1 January -4712, to the
// last day of 9999, far around the sky clock's -998 to 4000 and every calendar the
// app draws. Outside them FromJd refuses; NaN reads as J2000.0.
constexpr double FirstJd = -0.5;
constexpr double LastJd = 5373484.5;
constexpr double FallbackJd = 2451545.0;
constexpr int MaxCarrySteps = 4;

double LocalHours(double jd, const AstronomyTimeZoneInfo* zone) {
    return static_cast<double>(TimeUtils::LocalZoneHour(jd, zone));
}

// Whether the instant u is read with `hours` as its offset, the instant of a change
// belonging to both sides.
bool ReadsWithOffset(double u, double hours, const AstronomyTimeZoneInfo* zone) {
    return LocalHours(u, zone) == hours ||
           static_cast<double>(TimeUtils::OffsetToHours(zone->GetUtcOffsetAtInstant(u))) == hours;
}

// .NET's "D2"/"D3": at least `width` digits, the sign in front.
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

} // namespace

const std::array<LeapSecondRecord, 28> AstroDate::LeapSeconds{{
    {10, 2441317.5}, {11, 2441499.5}, {12, 2441683.5}, {13, 2442048.5}, {14, 2442413.5}, {15, 2442778.5},
    {16, 2443144.5}, {17, 2443509.5}, {18, 2443874.5}, {19, 2444239.5}, {20, 2444786.5}, {21, 2445151.5},
    {22, 2445516.5}, {23, 2446247.5}, {24, 2447161.5}, {25, 2447892.5}, {26, 2448257.5}, {27, 2448804.5},
    {28, 2449169.5}, {29, 2449534.5}, {30, 2450083.5}, {31, 2450630.5}, {32, 2451179.5}, {33, 2453736.5},
    {34, 2454832.5}, {35, 2456109.5}, {36, 2457204.5}, {37, 2457754.5},
}};

AstroDate::AstroDate(double jdValue, const AstronomyTimeZoneInfo& zone) { *this = FromJd(jdValue, &zone); }

AstroDate::AstroDate(int y, int mo, int d, const AstronomyTimeZoneInfo& zone) : AstroDate(y, mo, d, 0, 0, 0, 0, zone) {}

AstroDate::AstroDate(int y, int mo, int d, int h, int mi, int s, const AstronomyTimeZoneInfo& zone)
    : AstroDate(y, mo, d, h, mi, s, 0, zone) {}

AstroDate::AstroDate(int y, int mo, int d, int h, int mi, int s, int ms, const AstronomyTimeZoneInfo& zone) {
    *this = FromFields(y, mo, d, h, mi, s, ms, &zone);
}

AstroDate AstroDate::FromFields(int y, int mo, int d, int h, int mi, int s, int ms, const AstronomyTimeZoneInfo* zone) {
    AstroDate date;
    date.year = y;
    date.month = mo;
    date.day = d;
    date.hour = h;
    date.minute = mi;
    date.seconds = s;
    date.milliseconds = ms;
    date.timeZone = zone;
    date.jd = CalculateJd(y, mo, d, h, mi, s, ms, zone);
    return date;
}

AstroDate AstroDate::FromJd(double jdValue, const AstronomyTimeZoneInfo* zone) {
    if (!(jdValue >= FirstJd && jdValue <= LastJd)) {
        // Dates beyond the sky clock's years mean nothing to a reader (and far enough
        // out, the fields overflow): the nearest supported date is used instead.
        double used = std::isnan(jdValue) ? FallbackJd : std::clamp(jdValue, FirstJd, LastJd);
        Engine::Debug::LogError("AstroDate.FromJd: Julian date " + std::to_string(jdValue) +
                                " is outside the years -4712 to 9999; using " + std::to_string(used));
        jdValue = used;
    }
    AstroDate date;
    date.timeZone = zone;
    double v = date.FillFields(jdValue + LocalHours(jdValue, zone) / 24.0 + 0.5);
    // A reading that would show 1000 ms shows the next whole second; inside the
    // supported years one step always settles it, the bound only guards the loop.
    for (int step = 0; step < MaxCarrySteps && std::nearbyint(v) >= 1000.0; ++step) {
        double whole = CalculateJd(date.year, date.month, date.day, date.hour, date.minute, date.seconds, 0, zone) +
                       CarryShiftDays;
        v = date.FillFields(whole + LocalHours(whole, zone) / 24.0 + 0.5);
    }
    if (std::nearbyint(v) >= 1000.0) date.milliseconds = 999;
    date.jd = jdValue;
    return date;
}

double AstroDate::FillFields(double a) {
    int64_t Z = static_cast<int64_t>(std::floor(a));
    int64_t A;
    if (Z < 2299161) {
        A = Z + 1524;
    } else {
        int64_t alpha = static_cast<int64_t>(std::floor((static_cast<double>(Z) - 1867216.25) / 36524.25));
        A = Z + alpha - static_cast<int64_t>(std::floor(static_cast<double>(alpha) / 4.0)) + 1525;
    }
    int64_t C = static_cast<int64_t>(std::floor((static_cast<double>(A) - 122.1) / 365.25));
    int64_t D = static_cast<int64_t>(std::floor(365.25 * static_cast<double>(C)));
    int64_t E = static_cast<int64_t>(std::floor(static_cast<double>(A - D) / 30.6001));
    month = static_cast<int32_t>(E < 14 ? E - 1 : E - 13);
    year = static_cast<int32_t>(month > 2 ? C - 4716 : C - 4715);
    double f = (a - static_cast<double>(Z)) +
               static_cast<double>(A - D - static_cast<int64_t>(std::floor(30.6001 * static_cast<double>(E))));
    day = static_cast<int32_t>(f);
    double x = (f - day) * 24.0;
    hour = static_cast<int32_t>(x);
    x = (x - hour) * 60.0;
    minute = static_cast<int32_t>(x);
    x = (x - minute) * 60.0;
    seconds = static_cast<int32_t>(x);
    double v = (x - seconds) * 1000.0;
    milliseconds = static_cast<int32_t>(v);
    return v;
}

double AstroDate::CalculateJd(int y0, int mo, int d, int h, int mi, int s, int ms, const AstronomyTimeZoneInfo* zone) {
    int64_t y = y0, m = mo;
    if (mo == 1 || mo == 2) {
        y = static_cast<int64_t>(y0) - 1;
        m = mo + 12;
    }
    bool gregorian = y0 > 1582 || (y0 == 1582 && mo > 10) || (y0 == 1582 && mo == 10 && d > 14);
    int64_t b = gregorian ? y / 400 - y / 100 : -2;
    double local = std::floor(365.25 * static_cast<double>(y)) + std::floor(30.6001 * static_cast<double>(m + 1)) +
                   static_cast<double>(b) + 1720996.5 + d + h / 24.0 + mi / 1440.0 + s / 86400.0 +
                   ms / 86400.0 / 1000.0;
    double h1 = LocalHours(local, zone);
    double h2 = LocalHours(local - h1 / 24.0, zone);
    double result = local - h2 / 24.0;
    if (h1 != h2 && !ReadsWithOffset(result, h2, zone) && ReadsWithOffset(local - h1 / 24.0, h1, zone)) {
        // East of Greenwich the second pass can land exactly on a change, where the
        // offset lookup sees the old offset: the first reading after a change (03:00 on
        // a spring-forward day in Europe) would come out an hour late. The first pass's
        // instant is the one that carries the reading.
        result = local - h1 / 24.0;
    }
    return result;
}

std::optional<AstroDate> AstroDate::Convert(const CalendarTime& utcDateTime) {
    if (utcDateTime.Kind() != DateTimeKind::Utc) return std::nullopt;
    return AstroDate(utcDateTime.Year(), utcDateTime.Month(), utcDateTime.Day(), utcDateTime.Hour(),
                     utcDateTime.Minute(), utcDateTime.Second(), utcDateTime.Millisecond(),
                     AstronomyTimeZoneInfo::Utc());
}

std::optional<CalendarTime> AstroDate::Convert(const AstroDate& date) {
    if (date.year < 1) return std::nullopt;
    auto fields = CalendarTime::FromFields(date.year, date.month, date.day, date.hour, date.minute, date.seconds,
                                           date.milliseconds, DateTimeKind::Utc);
    if (!fields) return std::nullopt;
    double shiftMs = -static_cast<double>(TimeUtils::LocalZoneHour(date)) * 3600000.0;
    return fields->AddMilliseconds(static_cast<int64_t>(std::llround(shiftMs)));
}

AstroDate AstroDate::Date() const { return FromFields(year, month, day, 0, 0, 0, 0, timeZone); }

int AstroDate::DayOfYear() const {
    const auto& table = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return day + table[static_cast<size_t>(std::clamp(month - 1, 0, 12))];
}

int AstroDate::DayOfWeek() const {
    double j = (hour == 0 && minute == 0 && seconds == 0 && milliseconds == 0) ? jd : Date().jd;
    double shifted = j + LocalHours(j, timeZone) / 24.0;
    if (!(std::fabs(shifted) < 1e15)) return 0; // NaN, infinities and values no integer holds
    int64_t n = static_cast<int64_t>(std::floor(shifted)) + 2;
    return static_cast<int>(((n % 7) + 7) % 7);
}

AstroDate AstroDate::AddSeconds(double value) const { return FromJd(jd + value / 86400.0, timeZone); }
AstroDate AstroDate::AddMinutes(double value) const { return FromJd(jd + value / 1440.0, timeZone); }
AstroDate AstroDate::AddHours(double value) const { return FromJd(jd + value / 24.0, timeZone); }

AstroDate AstroDate::AddDays(int value) const {
    AstroDate d = FromJd(jd + value, timeZone);
    // Minutes count too: Lord Howe's clocks move by half an hour.
    if (d.hour == hour && d.minute == minute) return d;
    // The zone's offset changed in between: keep the local clock time.
    double h1 = LocalHours(jd, timeZone);
    double h2 = LocalHours(jd + value, timeZone);
    return FromJd(d.jd + (h1 - h2) / 24.0, timeZone);
}

AstroDate AstroDate::AddMonths(int value) const {
    int64_t total = static_cast<int64_t>(value) + month - 1;
    int64_t r = ((total % 12) + 12) % 12;
    int64_t shift = (total - r) / 12;
    int newYear = static_cast<int>(year + shift);
    int newMonth = static_cast<int>(r + 1);
    int newDay = std::min(day, DaysInMonth(newYear, newMonth));
    return FromFields(newYear, newMonth, newDay, hour, minute, seconds, milliseconds, timeZone);
}

AstroDate AstroDate::AddYears(int value) const {
    int newYear = year + value;
    int newDay = (month == 2 && day == 29 && !IsLeapYear(newYear)) ? 28 : day;
    return FromFields(newYear, month, newDay, hour, minute, seconds, milliseconds, timeZone);
}

bool AstroDate::Equals(const AstroDate& other) const { return std::fabs(jd - other.jd) < Millisecond; }

std::string AstroDate::ToString() const {
    return std::to_string(year) + "." + Padded(month, 2) + "." + Padded(day, 2) + " " + Padded(hour, 2) + ":" +
           Padded(minute, 2) + ":" + Padded(seconds, 2) + ":" + Padded(milliseconds, 3) + " " +
           (timeZone ? timeZone->ToString() : std::string());
}

bool AstroDate::IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int AstroDate::DaysInYear(int y) { return IsLeapYear(y) ? DaysInLeapYear : DaysInNormalYear; }

int AstroDate::DaysInMonth(int y, int m) {
    if (m < 1 || m > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    const auto& table = IsLeapYear(y) ? DaysToMonth366 : DaysToMonth365;
    return table[m] - table[m - 1];
}

double AstroDate::TaiMinusUtcSeconds(double value) {
    // Before the table the clock is UT: TAI - UT is TT - UT less TT - TAI.
    if (value < LeapSeconds[0].t) return DeltaT::SecondsAtJdUt(value) - dTA;
    for (size_t i = LeapSeconds.size() - 1; i >= 1; --i)
        if (LeapSeconds[i].t <= value) return LeapSeconds[i].seconds;
    return LeapSeconds[0].seconds;
}

double AstroDate::UTCtoTAI(const CalendarTime& utc) {
    double j0 = FromFields(utc.Year(), utc.Month(), utc.Day(), 0, 0, 0, 0, &AstronomyTimeZoneInfo::Utc()).jd;
    double secondsOfDay = 3600.0 * utc.Hour() + 60.0 * utc.Minute() + utc.Second() + utc.Millisecond() / 1000.0;
    // Leap seconds change at 0h, so the table is read at the day's start; the
    // model before it changes every instant and is read at the instant.
    double offset = j0 < LeapSeconds[0].t ? TaiMinusUtcSeconds(j0 + secondsOfDay / 86400.0) : TaiMinusUtcSeconds(j0);
    return j0 + (secondsOfDay + offset) / 86400.0;
}

double AstroDate::JDtoTAI(double value) { return value + TaiMinusUtcSeconds(value) / 86400.0; }
double AstroDate::TAItoTT(double tai) { return tai + TtMinusTaiDays; }
double AstroDate::TTtoTDB(double tt) { return tt + TDBcorrection(tt) / 86400.0; }
double AstroDate::UTCtoTDB(const CalendarTime& utc) { return TTtoTDB(TAItoTT(UTCtoTAI(utc))); }
double AstroDate::JDtoTDB(double value) {
    // One altitude step asks this for the same date half a dozen times (the
    // body, the Earth's centre and turn): the last answer of the thread is kept.
    thread_local double lastJd = std::numeric_limits<double>::quiet_NaN(), lastTdb = 0;
    if (value == lastJd) return lastTdb;
    lastTdb = TTtoTDB(TAItoTT(JDtoTAI(value)));
    lastJd = value;
    return lastTdb;
}

double AstroDate::TDBcorrection(double t) {
    double g = M0 + M1 * 86400.0 * (t - AstroConstants::J2000);
    double e = g + EB * std::sin(g);
    return K * std::sin(e);
}

double AstroDate::TDBtoTT(double tdb) { return tdb - TDBcorrection(tdb) / 86400.0; }
double AstroDate::TTtoTAI(double tt) { return tt - TtMinusTaiDays; }

double AstroDate::TaiToUtcJd(double tai) {
    double utc = tai - LeapSeconds[0].seconds / 86400.0;
    if (utc < LeapSeconds[0].t) {
        // Before the table: UT = TAI - (ΔT(UT) - dTA); ΔT changes by under a
        // minute a year, so three fixed-point steps settle to well below a microsecond.
        utc = tai;
        for (int k = 0; k < 3; ++k) utc = tai - TaiMinusUtcSeconds(utc) / 86400.0;
        return utc;
    }
    for (size_t i = LeapSeconds.size() - 1; i >= 1; --i) {
        double candidate = tai - LeapSeconds[i].seconds / 86400.0;
        if (candidate >= LeapSeconds[i].t) {
            utc = candidate;
            break;
        }
        // Inside the second inserted before this record's date.
        double previous = tai - LeapSeconds[i - 1].seconds / 86400.0;
        if (previous >= LeapSeconds[i].t) {
            utc = previous;
            break;
        }
    }
    return utc;
}

AstroDate AstroDate::TAItoUTC(double tai) { return FromJd(TaiToUtcJd(tai), &AstronomyTimeZoneInfo::Utc()); }

AstroDate AstroDate::TDBtoUTC(double tdb) { return TAItoUTC(TTtoTAI(TDBtoTT(tdb))); }

double AstroDate::TDBtoUTCJd(double tdb) {
    const double utc = TaiToUtcJd(TTtoTAI(TDBtoTT(tdb)));
    // Outside the supported years FromJd clamps the date and says so.
    return utc >= FirstJd && utc <= LastJd ? utc : FromJd(utc, &AstronomyTimeZoneInfo::Utc()).jd;
}

} // namespace Morvane::Astronomy
