#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace TestSupport {

// A number as a server may send it where the app keeps a 32-bit count or a
// floating value, with what each kind of field must make of it.
struct NumberCase {
    std::string label;
    nlohmann::ordered_json value;
    // A count or an offset read loosely (number or text): whole part, 0..2^31-1.
    std::optional<std::int32_t> count;
    // A coordinate, magnitude or score read loosely: finite only.
    std::optional<double> real;
    // A JSON integer in 0..2^31-1, for the readers that take nothing else.
    bool integer = false;
};

// Huge, negative, fractional and "NaN"-like values, and a few good ones between them.
inline std::vector<NumberCase> BadNumbers() {
    using std::nullopt;
    constexpr auto kInt64Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto kUint64Max = std::numeric_limits<std::uint64_t>::max();
    return {
        {"7", 7, 7, 7.0, true},
        {"\"7\"", "7", 7, 7.0},
        {"2^31 - 1", 2147483647, 2147483647, 2147483647.0, true},
        {"2^31", 2147483648LL, nullopt, 2147483648.0},
        {"1e10", 1e10, nullopt, 1e10},
        {"-1", -1, nullopt, -1.0},
        {"-1e10", -1e10, nullopt, -1e10},
        {"2.5", 2.5, 2, 2.5},
        {"\"2.5\"", "2.5", nullopt, 2.5},
        {"1e308", 1e308, nullopt, 1e308},
        {"int64 max", kInt64Max, nullopt, static_cast<double>(kInt64Max)},
        {"uint64 max", kUint64Max, nullopt, static_cast<double>(kUint64Max)},
        {"\"NaN\"", "NaN", nullopt, nullopt},
        {"\"Infinity\"", "Infinity", nullopt, nullopt},
        {"\"-Infinity\"", "-Infinity", nullopt, nullopt},
        {"\"1e400\"", "1e400", nullopt, nullopt},
        {"\"12abc\"", "12abc", nullopt, nullopt},
        {"\"\"", "", nullopt, nullopt},
        {"true", true, nullopt, nullopt},
    };
}

} // namespace TestSupport
