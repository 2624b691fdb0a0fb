#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

struct DateTimeFormatInfo;

// A calendar date and time of day as the formatters see it (proleptic
// Gregorian; year 1 to 9999 for patterns).
struct DateTimeParts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    // Minutes east of UTC, for the "z" letters.
    int offsetMinutes = 0;

    // 0 = Sunday.
    int DayOfWeek() const;
};

// Number and date text as the .NET formatting rules write it, always in the
// invariant culture for numbers (point, no grouping unless a format asks, "-"):
// composite formats ("{0,5:F2}"), standard numeric formats (F, N, D, E, G, R,
// P, X) and custom numeric formats ("0.##", "00.0", "#,##0", "0.00E+00",
// sections). Rounding takes halves away from zero on the exact binary value;
// the general format writes the shortest round-trip digits ("1E-05").
// A format the rules reject (such as "D" for a double) is a programming error
// and throws std::invalid_argument.
class DotNetFormat {
public:
    using Arg = std::variant<int64_t, uint64_t, double, float, bool, std::string>;
    // The widest alignment a composite item may ask for ("{0,1000}"); beyond it the format is refused.
    static constexpr int kMaxAlignment = 1000;

    static std::string ToString(double value, std::string_view format = {});
    static std::string ToString(float value, std::string_view format = {});
    static std::string ToString(int64_t value, std::string_view format = {});
    static std::string ToString(uint64_t value, std::string_view format = {});
    static std::string ToString(int value, std::string_view format = {}) { return ToString(int64_t(value), format); }

    // Composite format with arguments in order ({0}, {1}, ...).
    static std::string FormatArgs(std::string_view composite, const std::vector<Arg>& args);
    template <typename... T>
    static std::string Format(std::string_view composite, const T&... args) {
        return FormatArgs(composite, std::vector<Arg>{ToArg(args)...});
    }

    // Custom date and time pattern ("dddd, MMMM d, yyyy", "%h tt") with the
    // culture's names and designators.
    static std::string FormatDateTime(const DateTimeParts& value, std::string_view pattern,
                                      const DateTimeFormatInfo& info);

private:
    static std::string FormatArg(const Arg& arg, std::string_view format);

    template <typename T>
    static Arg ToArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return Arg(value);
        else if constexpr (std::is_same_v<T, float>) return Arg(value);
        else if constexpr (std::is_floating_point_v<T>) return Arg(static_cast<double>(value));
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return Arg(static_cast<int64_t>(value));
        else if constexpr (std::is_integral_v<T>) return Arg(static_cast<uint64_t>(value));
        else return Arg(std::string(value));
    }
};

} // namespace Engine
