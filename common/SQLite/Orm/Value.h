#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "common/Utils/DateTime.h"

namespace Morvane::SQLite::Orm {

using Blob = std::vector<std::uint8_t>;
using Morvane::DateTime;

// A value bound to or read from a statement. DateTime is kept apart from the
// storage classes because its stored form (ticks or text) is the connection's
// choice, made when the value is bound.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, Blob, DateTime>;
using Args = std::vector<Value>;

struct CodecOptions {
    bool storeDateTimeAsTicks = false;
};

// Date-time storage forms: the ticks themselves, or the text
// "YYYY-MM-DD HH:MM:SS.fffffff", which SQLite's date functions read and which
// keeps every tick. Read values have the kind Unspecified.
std::string DateTimeToText(DateTime t);
// Accepts "T" or a blank between date and time, up to 7 fraction digits and a
// trailing "Z"; anything else gives nullopt.
std::optional<DateTime> DateTimeFromText(const std::string& text);

// The storage form of a value under the connection's options (DateTime becomes
// an integer or a text; everything else is unchanged).
Value StorageForm(const Value& v, const CodecOptions& options);
// Readable form for traces.
std::string ValueToTraceText(const Value& v);

template <class M>
struct ColumnCodec;

template <class M>
struct IsOptional : std::false_type {};
template <class M>
struct IsOptional<std::optional<M>> : std::true_type {};

namespace detail {
std::int64_t ToInt64(const Value& v);
double ToDouble(const Value& v);
std::string ToText(const Value& v);
Blob ToBlob(const Value& v);
DateTime ToDateTime(const Value& v);
} // namespace detail

template <class M>
struct ColumnCodec {
    static_assert(std::is_arithmetic_v<M> || std::is_enum_v<M>, "no column codec for this member type");
    static constexpr const char* SqlType() {
        if constexpr (std::is_floating_point_v<M>) return "REAL";
        else return "INTEGER";
    }
    static Value ToValue(const M& m) {
        if constexpr (std::is_floating_point_v<M>) return static_cast<double>(m);
        else if constexpr (std::is_enum_v<M>) return static_cast<std::int64_t>(m);
        else if constexpr (std::is_same_v<M, bool>) return static_cast<std::int64_t>(m ? 1 : 0);
        else return static_cast<std::int64_t>(m);
    }
    static M FromValue(const Value& v) {
        if constexpr (std::is_floating_point_v<M>) return static_cast<M>(detail::ToDouble(v));
        else if constexpr (std::is_same_v<M, bool>) return detail::ToInt64(v) != 0;
        else return static_cast<M>(detail::ToInt64(v));
    }
};

template <>
struct ColumnCodec<std::string> {
    static constexpr const char* SqlType() { return "TEXT"; }
    static Value ToValue(const std::string& m) { return m; }
    static std::string FromValue(const Value& v) { return detail::ToText(v); }
};

template <>
struct ColumnCodec<Blob> {
    static constexpr const char* SqlType() { return "BLOB"; }
    static Value ToValue(const Blob& m) { return m; }
    static Blob FromValue(const Value& v) { return detail::ToBlob(v); }
};

template <>
struct ColumnCodec<DateTime> {
    // The declared type does not force a storage class, so both forms fit.
    static constexpr const char* SqlType() { return "DATETIME"; }
    static Value ToValue(const DateTime& m) { return m; }
    static DateTime FromValue(const Value& v) { return detail::ToDateTime(v); }
};

// A system clock instant is stored as a UTC date-time (to the tick).
template <class D>
struct ColumnCodec<std::chrono::time_point<std::chrono::system_clock, D>> {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, D>;
    static constexpr const char* SqlType() { return "DATETIME"; }
    static Value ToValue(const TimePoint& m) {
        auto ticks = std::chrono::floor<Ticks>(m.time_since_epoch());
        return DateTime{DateTime::kUnixEpochTicks + ticks.count(), DateTimeKind::Utc};
    }
    static TimePoint FromValue(const Value& v) {
        Ticks ticks(detail::ToDateTime(v).Ticks - DateTime::kUnixEpochTicks);
        return TimePoint(std::chrono::floor<D>(ticks));
    }
};

template <class M>
struct ColumnCodec<std::optional<M>> {
    static constexpr const char* SqlType() { return ColumnCodec<M>::SqlType(); }
    static Value ToValue(const std::optional<M>& m) {
        if (!m) return std::monostate{};
        return ColumnCodec<M>::ToValue(*m);
    }
    static std::optional<M> FromValue(const Value& v) {
        if (std::holds_alternative<std::monostate>(v)) return std::nullopt;
        return ColumnCodec<M>::FromValue(v);
    }
};

// Turns C++ values into a Value: Arg(3), Arg("Sirius"), Arg(std::nullopt).
template <class M>
Value Arg(const M& m) {
    if constexpr (std::is_same_v<M, Value>) return m;
    else if constexpr (std::is_same_v<M, std::nullopt_t> || std::is_same_v<M, std::monostate>) return std::monostate{};
    else if constexpr (std::is_convertible_v<const M&, std::string> && !std::is_arithmetic_v<M>) return std::string(m);
    else return ColumnCodec<M>::ToValue(m);
}

template <class... A>
Args MakeArgs(const A&... a) {
    return Args{Arg(a)...};
}

} // namespace Morvane::SQLite::Orm
