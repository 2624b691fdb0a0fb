/*
 * Turns date texts into UTC ticks and back. Parse walks the trimmed text with one position that
 * Digits and Take move forward, so the order of the calls is the grammar; it checks the shape
 * first and the calendar ranges after, and refuses text left over. FormatUtc does the reverse
 * arithmetic from the tick count. Both work in days from the Unix epoch, shifted by
 * kUnixEpochTicks.
 */
#include "common/Services/NewsFeed/NewsFeedDate.h"

#include <chrono>
#include <cstdio>

namespace Morvane::Service::NewsFeed {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Reads exactly count digits: "2025" builds 2, 20, 202, 2025. On failure pos stays put, but out
// may hold a partial number.
bool Digits(std::string_view s, std::size_t& pos, int count, int& out) {
    if (pos + count > s.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Take(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<DateTime> NewsFeedDate::Parse(std::string_view text) {
    const std::string_view s = Trim(text);
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(s, pos, 4, y) || !Take(s, pos, '-') || !Digits(s, pos, 2, mo) || !Take(s, pos, '-') ||
        !Digits(s, pos, 2, d))
        return std::nullopt;
    std::int64_t fraction = 0;
    std::int64_t offsetSeconds = 0;
    if (pos < s.size()) {
        if (s[pos] != 'T' && s[pos] != ' ') return std::nullopt;
        ++pos;
        if (!Digits(s, pos, 2, h) || !Take(s, pos, ':') || !Digits(s, pos, 2, mi)) return std::nullopt;
        if (Take(s, pos, ':')) {
            if (!Digits(s, pos, 2, sec)) return std::nullopt;
            if (Take(s, pos, '.')) {
                // The first digit is worth 1,000,000 ticks, so ".123" gives 1,000,000 + 200,000 +
                // 30,000 = 1,230,000. After seven digits scale is 0, and further digits are read
                // but add nothing.
                std::int64_t scale = kTicksPerSecond / 10;
                std::size_t digits = 0;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    fraction += (s[pos] - '0') * scale;
                    scale /= 10;
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return std::nullopt;
            }
        }
        if (Take(s, pos, 'Z')) {
        } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            const int sign = s[pos] == '-' ? -1 : 1;
            ++pos;
            int oh = 0, om = 0;
            if (!Digits(s, pos, 2, oh)) return std::nullopt;
            // The colon is optional, and so are the minutes: "+02:00", "+0200" and "+02" all give
            // 7200 seconds.
            Take(s, pos, ':');
            if (pos < s.size() && !Digits(s, pos, 2, om)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            offsetSeconds = sign * (oh * 3600 + om * 60);
        }
        if (pos != s.size()) return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Checked before sys_days, which would turn 30 February into a day in March.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    const std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    // The offset is subtracted to reach UTC: 10:00:00+02:00 becomes 08:00:00.
    const std::int64_t ticks = DateTime::kUnixEpochTicks + days * kTicksPerDay +
                               (h * 3600LL + mi * 60LL + sec - offsetSeconds) * kTicksPerSecond + fraction;
    // An offset can push a time in year 1 below tick 0: 0001-01-01T00:00+01:00 lies an hour before
    // it.
    if (ticks < 0) return std::nullopt;
    return DateTime{ticks, DateTimeKind::Utc};
}

std::string NewsFeedDate::FormatUtc(const DateTime& utc) {
    using namespace std::chrono;
    const std::int64_t sinceEpoch = utc.Ticks - DateTime::kUnixEpochTicks;
    std::int64_t days = sinceEpoch / kTicksPerDay;
    std::int64_t rest = sinceEpoch % kTicksPerDay;
    // Division rounds toward zero, so a time before 1970 can leave a negative rest. One tick
    // before the epoch gives day 0 and rest -1, corrected to day -1 and its last tick, written as
    // 23:59:59.999.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    const std::int64_t seconds = rest / kTicksPerSecond;
    // Cut, not rounded: 1,230,000 ticks give 123, and anything finer than a millisecond is lost.
    const std::int64_t ms = (rest % kTicksPerSecond) / DateTime::kTicksPerMillisecond;
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                  static_cast<int>(ms));
    return text;
}

} // namespace Morvane::Service::NewsFeed
