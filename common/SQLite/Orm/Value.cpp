/*
 * Converts between the alternatives of Value, the stored forms of a DateTime and the C++ types
 * that the column codecs ask for. On the way in, StorageForm turns a DateTime into ticks or text
 * as the connection's options say. On the way out, the functions in detail accept whatever storage
 * class SQLite returned and fall back to a zero, empty or default value instead of throwing.
 * DateTimeToText and DateTimeFromText work on the same tick count, so a time survives the trip
 * through text, though its kind does not.
 */
#include "common/SQLite/Orm/Value.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace Morvane::SQLite::Orm {
namespace {

using namespace std::chrono;

// A tick is 100 nanoseconds, which is why seven fraction digits hold a time exactly.
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;

// Reads exactly count digits and advances pos past them. On failure pos may already have moved and
// out may hold a partial number, so callers give up at once.
bool ReadDigits(const std::string& s, size_t& pos, size_t count, int& out) {
    out = 0;
    for (size_t i = 0; i < count; ++i, ++pos) {
        if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) return false;
        out = out * 10 + (s[pos] - '0');
    }
    return true;
}

bool Expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

std::string DateTimeToText(DateTime t) {
    // Whole days from 1970 and the ticks into the day, rounding towards the past.
    std::int64_t sinceEpoch = t.Ticks - DateTime::kUnixEpochTicks;
    std::int64_t dayNumber = sinceEpoch / kTicksPerDay;
    std::int64_t inDay = sinceEpoch % kTicksPerDay;
    // Division truncates towards zero, so times before 1970 need a correction. One tick before the
    // epoch gives day 0 and remainder -1, which becomes day -1 and 863999999999, printed as
    // 1969-12-31 23:59:59.9999999.
    if (inDay < 0) inDay += kTicksPerDay, --dayNumber;
    year_month_day ymd{sys_days{days{dayNumber}}};
    std::int64_t secs = inDay / kTicksPerSecond;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld.%07lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60), static_cast<long long>(inDay % kTicksPerSecond));
    return buf;
}

std::optional<DateTime> DateTimeFromText(const std::string& s) {
    size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, sec = 0;
    if (!ReadDigits(s, pos, 4, y) || !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
        !ReadDigits(s, pos, 2, d))
        return std::nullopt;
    std::int64_t fractionTicks = 0;
    // A date alone is accepted and means midnight. With a time, hours and minutes are required,
    // while seconds and fraction may be left out.
    if (pos < s.size()) {
        if (s[pos] != ' ' && s[pos] != 'T') return std::nullopt;
        ++pos;
        if (!ReadDigits(s, pos, 2, h) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, mi)) return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadDigits(s, pos, 2, sec)) return std::nullopt;
            if (pos < s.size() && s[pos] == '.') {
                ++pos;
                // The first fraction digit is worth 1000000 ticks and each further one a tenth of
                // that, so ".25" gives 2000000 + 500000 = 2500000. Digits after the seventh are
                // read over without effect.
                std::int64_t scale = 1000000;
                size_t digits = 0;
                while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
                    if (digits < 7) fractionTicks += (s[pos] - '0') * scale, scale /= 10;
                    ++digits, ++pos;
                }
                if (digits == 0) return std::nullopt;
            }
        }
        // The "Z" is only skipped; the result is Unspecified either way.
        if (pos < s.size() && s[pos] == 'Z') ++pos;
        if (pos != s.size()) return std::nullopt;
    }
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days such as 30 February. A second of 60 passes and carries over in the sum
    // below, so 23:59:60 becomes midnight of the next day.
    if (!ymd.ok() || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    std::int64_t dayNumber = sys_days{ymd}.time_since_epoch().count();
    std::int64_t ticks = DateTime::kUnixEpochTicks + dayNumber * kTicksPerDay +
                         (h * 3600LL + mi * 60LL + sec) * kTicksPerSecond + fractionTicks;
    return DateTime{ticks, DateTimeKind::Unspecified};
}

Value StorageForm(const Value& v, const CodecOptions& options) {
    if (const auto* t = std::get_if<DateTime>(&v)) {
        if (options.storeDateTimeAsTicks) return t->Ticks;
        return DateTimeToText(*t);
    }
    return v;
}

std::string ValueToTraceText(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "NULL"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            char buf[32];
            // Seventeen significant digits are enough to tell any two doubles apart.
            std::snprintf(buf, sizeof buf, "%.17g", d);
            return buf;
        }
        std::string operator()(const std::string& s) const { return "'" + s + "'"; }
        std::string operator()(const Blob& b) const { return "<" + std::to_string(b.size()) + " bytes>"; }
        std::string operator()(const DateTime& t) const { return DateTimeToText(t); }
    };
    return std::visit(Visitor{}, v);
}

namespace detail {

// A real loses its fraction (2.9 gives 2) and text counts up to its first non-digit ("12abc" gives
// 12, "abc" gives 0). NULL and blobs give 0, so a member that must tell NULL from 0 has to be a
// std::optional.
std::int64_t ToInt64(const Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return std::strtoll(s->c_str(), nullptr, 10);
    if (const auto* t = std::get_if<DateTime>(&v)) return t->Ticks;
    return 0;
}

double ToDouble(const Value& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* s = std::get_if<std::string>(&v)) return std::strtod(s->c_str(), nullptr);
    return 0.0;
}

std::string ToText(const Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* b = std::get_if<Blob>(&v)) return std::string(b->begin(), b->end());
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (const auto* t = std::get_if<DateTime>(&v)) return DateTimeToText(*t);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    char buf[32];
    // Only double is left at this point, so std::get cannot throw. A new alternative in Value
    // needs its own branch above.
    std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v));
    return buf;
}

Blob ToBlob(const Value& v) {
    if (const auto* b = std::get_if<Blob>(&v)) return *b;
    if (const auto* s = std::get_if<std::string>(&v)) return Blob(s->begin(), s->end());
    return {};
}

// The stored class decides the decoding, not the connection's option, so a column may mix rows
// written as ticks and as text. Text that does not parse gives the default DateTime, the same as
// NULL.
DateTime ToDateTime(const Value& v) {
    if (const auto* t = std::get_if<DateTime>(&v)) return *t;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return DateTime{*i, DateTimeKind::Unspecified};
    if (const auto* s = std::get_if<std::string>(&v)) return DateTimeFromText(*s).value_or(DateTime{});
    return DateTime{};
}

} // namespace detail
} // namespace Morvane::SQLite::Orm
