#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Morvane {

// Number text as the server sends it, read the lenient way the app always has:
// invariant culture, every number style (white space, leading or trailing sign,
// parentheses for negatives, "." decimal point, "," groups, exponent, "¤").
class NumberParser {
public:
    // Decimal digits with an optional leading sign and white space around them.
    static std::optional<std::int64_t> ParseInteger64(std::string_view text);
    // Every number style; also "NaN" and "Infinity" with an optional sign.
    static std::optional<double> ParseAnyDouble(std::string_view text);
    static std::optional<float> ParseAnyFloat(std::string_view text);
    // Every number style; digits after the point must all be zero and the value
    // must fit a 32-bit integer.
    static std::optional<std::int32_t> ParseAnyInt32(std::string_view text);

    // .NET white space for number parsing: tab, line feed, vertical tab, form feed,
    // carriage return and blank.
    static bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
};

} // namespace Morvane
