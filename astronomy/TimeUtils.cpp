/*
 * Cuts Julian dates at local boundaries, converts between time forms and finds the first weekday.
 * The boundary methods split an instant into local fields with AstroDate, then rebuild a date from
 * the leading fields so that the smaller ones start at zero or one. The first weekday comes from a
 * replaceable source shared by all threads under a mutex, or else from ICU and the system locale.
 */
#include "astronomy/TimeUtils.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <unicode/ucal.h>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Core/Debug.h"
#include "platform/Text/SystemLocale.h"
#include "platform/Time/Clock.h"

namespace Morvane::Astronomy {
namespace {

constexpr double UnixEpochJd = 2440587.5;

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

// Access this only with SourceMutex held.
std::function<int()>& FirstDaySource() {
    static std::function<int()> source;
    return source;
}

// Integer division truncates toward zero; this rounds down instead, so -1 / 1000 gives -1 rather
// than 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

CalendarTime TimeUtils::ReferenceTime1970() { return *CalendarTime::FromUnixMs(0, DateTimeKind::Utc); }

double TimeUtils::GetNowJD() {
    int64_t ms = Engine::Clock::UtcNowMs();
    if (auto utc = CalendarTime::FromUnixMs(ms, DateTimeKind::Utc))
        if (auto date = AstroDate::Convert(*utc)) return date->jd;
    // A clock outside the calendar's range still gives a Julian date.
    return UnixEpochJd + static_cast<double>(ms) / 86400000.0;
}

int TimeUtils::GetNowHour(const AstronomyTimeZoneInfo& zone) {
    // The clock is read once, so midnight cannot pass between the two uses. The result counts
    // elapsed time, which can differ from the local clock's hour on a day when the offset changes.
    double now = GetNowJD();
    return static_cast<int>((now - StartOfDay(now, zone)) * 24.0);
}

double TimeUtils::StartOfDay(double jd, const AstronomyTimeZoneInfo& zone) {
    AstroDate d(jd, zone);
    return AstroDate(d.year, d.month, d.day, zone).jd;
}

double TimeUtils::StartOfDay(int year, int month, int day, const AstronomyTimeZoneInfo& zone) {
    return AstroDate(year, month, day, zone).jd;
}

double TimeUtils::StartOfHour(double jd, const AstronomyTimeZoneInfo& zone) {
    AstroDate d(jd, zone);
    return AstroDate(d.year, d.month, d.day, d.hour, 0, 0, zone).jd;
}

double TimeUtils::StartOfMinute(double jd, const AstronomyTimeZoneInfo& zone) {
    AstroDate d(jd, zone);
    return AstroDate(d.year, d.month, d.day, d.hour, d.minute, 0, zone).jd;
}

double TimeUtils::StartOfMonth(double jd, const AstronomyTimeZoneInfo& zone) {
    AstroDate d(jd, zone);
    return AstroDate(d.year, d.month, 1, zone).jd;
}

double TimeUtils::StartOfYear(double jd, const AstronomyTimeZoneInfo& zone) {
    AstroDate d(jd, zone);
    return AstroDate(d.year, 1, 1, zone).jd;
}

double TimeUtils::StartOfToday(const AstronomyTimeZoneInfo& zone) { return StartOfDay(GetNowJD(), zone); }

std::optional<CalendarTime> TimeUtils::LocalDate(double jd, const AstronomyTimeZoneInfo& zone) {
    return LocalDate(AstroDate(jd, zone));
}

std::optional<CalendarTime> TimeUtils::LocalDate(const AstroDate& date) {
    // The conversion serves only as a validity check; its result is dropped and the local fields
    // are taken as they stand.
    if (!AstroDate::Convert(date)) return std::nullopt;
    return CalendarTime::FromFields(date.year, date.month, date.day, date.hour, date.minute, date.seconds, 0,
                                    DateTimeKind::Local);
}

float TimeUtils::LocalZoneHour(double jd, const AstronomyTimeZoneInfo* zone) {
    // The comparison is by address, so a different object that also describes UTC is still asked.
    if (!zone || zone == &AstronomyTimeZoneInfo::Utc()) return 0.0f;
    return OffsetToHours(zone->GetUtcOffset(jd));
}

float TimeUtils::LocalZoneHour(const CalendarTime& utcDateTime, const AstronomyTimeZoneInfo& zone) {
    return OffsetToHours(zone.GetUtcOffset(utcDateTime));
}

float TimeUtils::OffsetToHours(std::chrono::seconds offset) {
    int64_t s = offset.count();
    int64_t hours = s / 3600;
    // Both parts keep the sign of the offset: -12600 gives -3 hours and -30 minutes, hence -3.5.
    int64_t minutes = s / 60 % 60;
    return static_cast<float>(hours) + static_cast<float>(minutes) / 60.0f;
}

// Adding half a millisecond before the truncating cast does the rounding: 0.0625 becomes 63 ms and
// -0.0625 becomes -63 ms. Input that cannot be represented is logged and yields the 1970 reference
// time, the same value as for 0.
CalendarTime TimeUtils::ConvertFromUnixTimestamp(double seconds) {
    // Rounded to the millisecond, halves away from zero.
    double ms = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
    // The range is checked before the cast because converting NaN or an oversized double to an
    // integer is undefined. The margin of one admits values whose excess is only a fraction that
    // the cast drops.
    if (std::isfinite(ms) && ms > static_cast<double>(CalendarTime::MinUnixMs) - 1.0 &&
        ms < static_cast<double>(CalendarTime::MaxUnixMs) + 1.0) {
        if (auto t = CalendarTime::FromUnixMs(static_cast<int64_t>(ms), DateTimeKind::Utc)) return *t;
    }
    Engine::Debug::LogError("TimeUtils.ConvertFromUnixTimestamp: seconds out of range: " + std::to_string(seconds));
    return ReferenceTime1970();
}

int64_t TimeUtils::ConvertToUnixTimestamp(const CalendarTime& dateTime) {
    return FloorDiv(dateTime.ToUniversalTime().UnixMs(), 1000);
}

int TimeUtils::FirstDayOfWeek() {
    std::function<int()> source;
    {
        // The source is copied under the lock and called after its release, so it may itself call
        // SetFirstDayOfWeekSource without deadlock.
        std::lock_guard lock(SourceMutex());
        source = FirstDaySource();
    }
    int answer = source ? source() : FirstDayOfWeekForLocale(SystemLocaleId());
    // Sources number Sunday 7 and callers expect 0; Monday to Saturday are 1 to 6 in both schemes.
    return answer == 7 ? 0 : answer;
}

std::string TimeUtils::CurrentTimeZoneName() { return Engine::Clock::LocalZoneId(); }

// An empty function brings back the locale's answer.
void TimeUtils::SetFirstDayOfWeekSource(std::function<int()> source) {
    std::lock_guard lock(SourceMutex());
    FirstDaySource() = std::move(source);
}

int TimeUtils::FirstDayOfWeekForLocale(const std::string& localeId) {
    UErrorCode status = U_ZERO_ERROR;
    // The deleter closes the calendar on every path, including the throw below.
    std::unique_ptr<UCalendar, void (*)(UCalendar*)> cal(
        ucal_open(nullptr, 0, localeId.c_str(), UCAL_GREGORIAN, &status), ucal_close);
    if (U_FAILURE(status) || !cal)
        throw std::runtime_error(std::string("No calendar for locale ") + localeId + ": " + u_errorName(status));
    int icuDay = ucal_getAttribute(cal.get(), UCAL_FIRST_DAY_OF_WEEK); // 1 Sunday .. 7 Saturday
    // ICU starts at Sunday = 1, so Monday 2 becomes 1, Saturday 7 becomes 6, and Sunday wraps to
    // 7.
    return icuDay == UCAL_SUNDAY ? 7 : icuDay - 1;
}

std::string TimeUtils::SystemLocaleId() {
    std::string id = Engine::SystemLocale::Tag("LC_TIME");
    // An empty tag would leave ICU without a named locale, so a fixed one takes its place.
    return id.empty() ? "en_US_POSIX" : id;
}

} // namespace Morvane::Astronomy
