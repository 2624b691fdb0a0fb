/*
 * Turns date texts into UTC milliseconds and UTC milliseconds back into device wall-clock text.
 * Parse walks one index through the text with small readers that each consume what they match,
 * lets CalendarTime check the fields, then subtracts the offset the text names or, without one,
 * the device zone's. LocalText goes the other way and adds the offset. Both directions take the
 * device's offset from DeviceZone, so they agree on the zone.
 */
#include "common/Services/AdCore/Utils/AdDateTime.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/CalendarTime.h"
#include "platform/Time/Clock.h"

#include <cctype>
#include <cstdio>

namespace Morvane::Service::AdCore::Utils {
namespace {

// Julian date of 1970-01-01 00:00 UTC, the zero point of the millisecond counts.
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kDayMs = 86'400'000.0;

// Reads exactly `digits` decimal digits at `at`.
bool Digits(const std::string& s, std::size_t& at, int digits, int& value) {
    if (at + static_cast<std::size_t>(digits) > s.size()) return false;
    value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[at + static_cast<std::size_t>(i)];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    // The index moves only after all digits matched, so a failed read leaves it where it was,
    // though value may be half filled.
    at += static_cast<std::size_t>(digits);
    return true;
}

bool Take(const std::string& s, std::size_t& at, char c) {
    if (at < s.size() && s[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// "+05:30", "-0330", "+05" or "Z": seconds east of UTC.
bool Zone(const std::string& s, std::size_t& at, std::optional<int>& offsetSeconds) {
    // No zone in the text is valid: offsetSeconds stays empty, which tells Parse to use the
    // device's zone.
    if (at == s.size()) return true;
    if (Take(s, at, 'Z') || Take(s, at, 'z')) {
        offsetSeconds = 0;
        return at == s.size();
    }
    const char sign = s[at];
    if (sign != '+' && sign != '-') return false;
    ++at;
    int hours = 0, minutes = 0;
    if (!Digits(s, at, 2, hours)) return false;
    if (at < s.size()) {
        // The colon is optional, but once hours are followed by anything, two minute digits must
        // come: "+05:" is refused.
        Take(s, at, ':');
        if (!Digits(s, at, 2, minutes)) return false;
    }
    if (hours > 14 || minutes > 59 || at != s.size()) return false;
    // "+05:30" gives 19800 and "-0330" gives -12600; the sign covers the minutes too.
    offsetSeconds = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

} // namespace

const Astronomy::AstronomyTimeZoneInfo& AdDateTime::DeviceZone() {
    if (auto* zone = Astronomy::AstronomyTimeZoneInfo::TryFindSystemTimeZoneById(Engine::Clock::LocalZoneId()))
        return *zone;
    return Astronomy::AstronomyTimeZoneInfo::Local();
}

std::optional<int64_t> AdDateTime::Parse(const std::string& raw, std::string* error) {
    auto fail = [error]() -> std::optional<int64_t> {
        if (error) *error = kNotADate;
        return std::nullopt;
    };
    std::string s = raw;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    std::size_t at = 0;
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    if (!Digits(s, at, 4, year) || !Take(s, at, '-') || !Digits(s, at, 2, month) || !Take(s, at, '-') ||
        !Digits(s, at, 2, day))
        return fail();
    // The time part may be missing, and the fields then stay 0, which is midnight.
    if (Take(s, at, 'T') || Take(s, at, 't') || Take(s, at, ' ')) {
        if (!Digits(s, at, 2, hour) || !Take(s, at, ':') || !Digits(s, at, 2, minute)) return fail();
        if (Take(s, at, ':')) {
            if (!Digits(s, at, 2, second)) return fail();
            if (Take(s, at, '.') || Take(s, at, ',')) {
                // Milliseconds from the first three digits of the fraction.
                int scale = 100, digits = 0;
                while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
                    // ".5" gives 500 and ".1239" gives 123: further digits are consumed but cut,
                    // not rounded.
                    if (digits++ < 3) ms += (s[at] - '0') * scale, scale /= 10;
                    ++at;
                }
                if (digits == 0) return fail();
            }
        }
    }
    std::optional<int> offsetSeconds;
    if (!Zone(s, at, offsetSeconds)) return fail();
    auto fields = Astronomy::CalendarTime::FromFields(year, month, day, hour, minute, second, ms,
                                                      Astronomy::DateTimeKind::Unspecified);
    if (!fields) return fail();
    // The fields counted as if they were UTC; the zone's offset is still in this number. For 17:30
    // at "+05:30", subtracting 19800 s leaves 12:00 UTC.
    const int64_t wallMs = fields->UnixMs();
    if (offsetSeconds) return wallMs - int64_t{*offsetSeconds} * 1000;
    // The offset has to be looked up by local reading, because the UTC instant is not known yet.
    return wallMs - DeviceZone().OffsetForLocalReading(wallMs).count() * 1000;
}

std::string AdDateTime::LocalText(int64_t utcMs) {
    const double jd = kUnixEpochJd + static_cast<double>(utcMs) / kDayMs;
    // Here the instant is known, so the offset is the one in force at that moment, daylight saving
    // included.
    const int64_t wallMs = utcMs + DeviceZone().GetUtcOffsetAtInstant(jd).count() * 1000;
    auto t = Astronomy::CalendarTime::FromUnixMs(wallMs, Astronomy::DateTimeKind::Local);
    if (!t) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t->Year(), t->Month(), t->Day(), t->Hour(),
                  t->Minute(), t->Second());
    return text;
}

} // namespace Morvane::Service::AdCore::Utils
