/*
 * Turns a POSIX TZ string into offsets and two yearly change rules, then finds the offset in force
 * at any instant. Parse walks the text once with a Reader and gives up at the first piece that
 * does not fit. IntervalAt computes the changes of three neighbouring years through TransitionUtc
 * and picks the latest one not after the instant. It also returns the bounds of that stretch, so a
 * caller can reuse the offset without asking again.
 */
#include "astronomy/PosixTimeZoneRule.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <date/date.h>

namespace Morvane::Astronomy {
namespace {

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool AtEnd() const { return pos_ >= s_.size(); }
    // The '\0' given at the end matches no letter, digit or expected separator, so the readers
    // below stop there without bounds checks of their own.
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }

    // "EST" or "<+0545>".
    bool Name() {
        if (Accept('<')) {
            size_t start = pos_;
            while (!AtEnd() && Peek() != '>') ++pos_;
            // The quoted form needs a closing '>' and at least three characters between the
            // brackets.
            if (AtEnd() || pos_ - start < 3) return false;
            ++pos_;
            return true;
        }
        size_t start = pos_;
        while (std::isalpha(static_cast<unsigned char>(Peek()))) ++pos_;
        return pos_ - start >= 3;
    }

    // Stops after maxDigits even if more digits follow; the leftover digit then fails the caller's
    // next Accept or end check. An empty run of digits gives no value, which keeps it distinct
    // from 0.
    std::optional<int> Number(int maxDigits) {
        int value = 0, digits = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (s_[pos_++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }

    // [+|-]hh[:mm[:ss]] in seconds; hours up to 167 for rule times.
    std::optional<int32_t> Time() {
        int sign = 1;
        if (Accept('-')) sign = -1;
        else Accept('+');
        auto h = Number(3);
        // With this limit the largest time is 167:59:59, one second short of seven days, so the
        // total fits easily in 32 bits.
        if (!h || *h > 167) return std::nullopt;
        int32_t total = *h * 3600;
        if (Accept(':')) {
            auto m = Number(2);
            if (!m || *m > 59) return std::nullopt;
            total += *m * 60;
            if (Accept(':')) {
                auto sec = Number(2);
                if (!sec || *sec > 59) return std::nullopt;
                total += *sec;
            }
        }
        // The sign covers minutes and seconds too: "-3:30" gives -(10800 + 1800) = -12600.
        return sign * total;
    }

    bool StartsTime() const {
        char c = Peek();
        return c == '+' || c == '-' || std::isdigit(static_cast<unsigned char>(c));
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

// Days since 1970-01-01, negative for earlier dates.
int64_t DaysFromCivil(int year, int month, int day) {
    return date::sys_days{date::year{year} / month / day}.time_since_epoch().count();
}

bool IsLeap(int year) { return date::year{year}.is_leap(); }

} // namespace

std::optional<PosixTimeZoneRule> PosixTimeZoneRule::Parse(std::string_view text) {
    Reader r(text);
    PosixTimeZoneRule rule;
    if (!r.Name()) return std::nullopt;
    auto stdTime = r.Time();
    if (!stdTime) return std::nullopt;
    // POSIX offsets count west of Greenwich.
    rule.stdOffset_ = -*stdTime;
    rule.dstOffset_ = rule.stdOffset_;
    // A lone standard part such as "EST5" is a complete rule: offset -18000 all year.
    if (r.AtEnd()) return rule;

    if (!r.Name()) return std::nullopt;
    rule.hasDst_ = true;
    // Without an explicit daylight offset, daylight time is one hour ahead of standard: "EST5EDT"
    // gives -18000 + 3600 = -14400.
    rule.dstOffset_ = rule.stdOffset_ + 3600;
    if (r.StartsTime()) {
        auto dstTime = r.Time();
        if (!dstTime) return std::nullopt;
        rule.dstOffset_ = -*dstTime;
    }
    // A daylight name without a rule leaves the change dates unknown.
    if (!r.Accept(',')) return std::nullopt;

    // Reads one change date with its optional "/time". Without that suffix the default timeSeconds
    // of the DateRule stays in place.
    auto parseDate = [&r](DateRule& d) -> bool {
        if (r.Accept('M')) {
            d.kind = DateRule::Kind::MonthWeekDay;
            auto m = r.Number(2);
            if (!m || *m < 1 || *m > 12 || !r.Accept('.')) return false;
            auto w = r.Number(1);
            // Week 5 stands for the last such weekday of the month; TransitionUtc steps back when
            // the month has only four.
            if (!w || *w < 1 || *w > 5 || !r.Accept('.')) return false;
            auto wd = r.Number(1);
            if (!wd || *wd > 6) return false;
            d.month = *m;
            d.week = *w;
            d.weekday = *wd;
        } else if (r.Accept('J')) {
            d.kind = DateRule::Kind::JulianNoLeap;
            auto n = r.Number(3);
            if (!n || *n < 1 || *n > 365) return false;
            d.day = *n;
        } else {
            d.kind = DateRule::Kind::ZeroBasedDay;
            auto n = r.Number(3);
            if (!n || *n > 365) return false;
            d.day = *n;
        }
        if (r.Accept('/')) {
            auto t = r.Time();
            if (!t) return false;
            d.timeSeconds = *t;
        }
        return true;
    };
    // The checks run left to right and each moves the reader on, so this order is the grammar
    // itself. Text left over after the second date rejects the whole rule.
    if (!parseDate(rule.start_) || !r.Accept(',') || !parseDate(rule.end_) || !r.AtEnd()) return std::nullopt;
    return rule;
}

int64_t PosixTimeZoneRule::TransitionUtc(const DateRule& rule, int year, int32_t offsetBefore) {
    int64_t days = 0;
    switch (rule.kind) {
    case DateRule::Kind::JulianNoLeap:
        // This form never counts 29 February, so day 60 is 1 March in every year. In 2024 that is
        // 1 January + 60 - 1 + 1 = 60 days on, which is 1 March.
        days = DaysFromCivil(year, 1, 1) + rule.day - 1 + ((IsLeap(year) && rule.day >= 60) ? 1 : 0);
        break;
    // Here 29 February is counted, and day 365 of a common year falls on 1 January of the next.
    case DateRule::Kind::ZeroBasedDay: days = DaysFromCivil(year, 1, 1) + rule.day; break;
    case DateRule::Kind::MonthWeekDay: {
        int64_t first = DaysFromCivil(year, rule.month, 1);
        // 1970-01-01 was a Thursday (4).
        int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7);
        // Finds the first wanted weekday, then adds whole weeks. For M3.2.0 in 2024, 1 March is a
        // Friday (5), so 1 + (0 - 5 + 7) % 7 + 7 = 10, giving 10 March.
        int dayOfMonth = 1 + (rule.weekday - firstWeekday + 7) % 7 + (rule.week - 1) * 7;
        // The length is the distance to the first of the next month, with December rolling into
        // January. For M10.5.0 in 2024 the day comes out as 34, beyond 31, and is brought back to
        // 27.
        int monthLength = static_cast<int>(
            DaysFromCivil(rule.month == 12 ? year + 1 : year, rule.month == 12 ? 1 : rule.month + 1, 1) - first);
        while (dayOfMonth > monthLength) dayOfMonth -= 7;
        days = first + dayOfMonth - 1;
        break;
    }
    }
    // Subtracting the offset turns local time into UTC: 02:00 at offset -18000 is 07:00 UTC. A
    // negative time or one above 24 hours simply lands on another day.
    return days * 86400 + rule.timeSeconds - offsetBefore;
}

PosixTimeZoneRule::Interval PosixTimeZoneRule::IntervalAt(int64_t unixSeconds) const {
    if (!hasDst_) return {stdOffset_, INT64_MIN, INT64_MAX};
    int year = static_cast<int>(
        date::year_month_day{date::floor<date::days>(date::sys_seconds{std::chrono::seconds{unixSeconds + stdOffset_}})}
            .year());
    // The last change at or before the instant decides; three years of changes cover
    // rules whose daylight period spans the new year. When daylight time ends and
    // starts again at the same instant (all-year daylight time) it stays on.
    int64_t begin = INT64_MIN, end = INT64_MAX;
    bool inDst = false;
    for (int y = year - 1; y <= year + 1; ++y) {
        // Each change is given in the local time in force just before it, so the start uses the
        // standard offset and the end the daylight offset.
        int64_t s = TransitionUtc(start_, y, stdOffset_);
        int64_t e = TransitionUtc(end_, y, dstOffset_);
        // The >= here against the > for the end lets a start win a tie, whichever of the two is
        // met first.
        if (s <= unixSeconds && s >= begin) {
            begin = s;
            inDst = true;
        }
        if (e <= unixSeconds && e > begin) {
            begin = e;
            inDst = false;
        }
        // The stretch ends at the nearest later change of either kind.
        if (s > unixSeconds) end = std::min(end, s);
        if (e > unixSeconds) end = std::min(end, e);
    }
    // Changes more than a year away are not looked at; the stretch is cut there.
    if (begin == INT64_MIN) begin = unixSeconds;
    if (end == INT64_MAX) end = unixSeconds + 1;
    return {inDst ? dstOffset_ : stdOffset_, begin, end};
}

} // namespace Morvane::Astronomy
