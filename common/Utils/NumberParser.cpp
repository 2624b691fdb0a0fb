/*
 * Turns number text into integers and floating-point values, with an empty optional for text it
 * refuses. ParseAny does the lenient reading and yields sign, digits and a power of ten;
 * ToFloating and ParseAnyInt32 each convert that form to their own type. Keeping the digits as
 * text means no precision is lost before the target type is known. ParseInteger64 is separate and
 * stricter: it takes no point, groups or exponent.
 */
#include "common/Utils/NumberParser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Morvane {
namespace {

// A parsed number: value = digits x 10^exponent, digits without leading zeros.
struct ParsedNumber {
    bool negative = false;
    // Empty means the value is zero, whatever the exponent says.
    std::string digits;
    long long exponent = 0;
};

constexpr std::string_view kCurrency = "\xC2\xA4"; // U+00A4, the invariant currency sign

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Folds ASCII letters only, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && NumberParser::IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && NumberParser::IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Follows the order of the .NET number reader: prefix (white space, sign,
// parenthesis, currency), digits with groups and one point, exponent, suffix.
std::optional<ParsedNumber> ParseAny(std::string_view s) {
    ParsedNumber n;
    std::size_t i = 0;
    const std::size_t end = s.size();
    // An opening parenthesis counts as the sign too, so "(-5)" is refused; parens stays true until
    // the closing one is met.
    bool sign = false, parens = false, currency = false;

    auto atCurrency = [&](std::size_t at) { return s.substr(at, kCurrency.size()) == kCurrency; };

    while (i < end) {
        char c = s[i];
        // A blank is not allowed between a sign and the digits unless a currency sign came too.
        if (NumberParser::IsWhite(c) && !(sign && !currency)) {
            ++i;
        } else if ((c == '+' || c == '-') && !sign) {
            sign = true;
            n.negative = c == '-';
            ++i;
        } else if (c == '(' && !sign) {
            sign = parens = true;
            n.negative = true;
            ++i;
        } else if (!currency && atCurrency(i)) {
            currency = true;
            i += kCurrency.size();
        } else {
            break;
        }
    }

    bool anyDigit = false, point = false;
    long long fractionDigits = 0;
    while (i < end) {
        char c = s[i];
        if (IsDigit(c)) {
            anyDigit = true;
            // "0.05" keeps just "5" but counts two fraction digits, giving 5 x 10^-2.
            if (!(n.digits.empty() && c == '0')) n.digits.push_back(c);
            if (point) ++fractionDigits;
            ++i;
        } else if (c == ',' && anyDigit && !point) {
            // Group sizes are not checked: "1,2,3" reads as 123. A comma before the first digit or
            // after the point ends the digits.
            ++i;
        } else if (c == '.' && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Leading zeros dropped above still count as fraction positions when they follow the point.
    n.exponent = -fractionDigits;

    if (i < end && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < end && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        // The exponent is consumed only if a digit follows. For "1e+" the index stays on the "e",
        // and the end check then refuses the text.
        if (j < end && IsDigit(s[j])) {
            long long e = 0;
            while (j < end && IsDigit(s[j])) {
                // Further digits are skipped once e reaches 1'000'000'000, so it stays below ten
                // billion and cannot overflow.
                if (e < 1'000'000'000) e = e * 10 + (s[j] - '0');
                ++j;
            }
            n.exponent += expNegative ? -e : e;
            i = j;
        }
    }

    while (i < end) {
        char c = s[i];
        if (NumberParser::IsWhite(c)) {
            // A trailing sign counts only if none came before: "5-" is -5, while "-5-" is refused.
            ++i;
        } else if ((c == '+' || c == '-') && !sign) {
            sign = true;
            n.negative = c == '-';
            ++i;
        } else if (c == ')' && parens) {
            parens = false;
            ++i;
        } else if (!currency && atCurrency(i)) {
            currency = true;
            i += kCurrency.size();
        } else {
            break;
        }
    }
    // Leftover text or an unclosed parenthesis refuses the whole input.
    if (i != end || parens) return std::nullopt;
    return n;
}

// Rebuilds a plain form for from_chars, which does the rounding: "1,234.5" arrives as digits
// "12345" with exponent -1 and becomes "12345e-1".
template <class F>
std::optional<F> ToFloating(const ParsedNumber& n) {
    // Keeps the sign of zero, so "-0" gives negative zero.
    if (n.digits.empty()) return n.negative ? -F(0) : F(0);
    std::string text = n.digits + "e" + std::to_string(n.exponent);
    F value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched when out of range, so it has to be set here. "1e999"
    // has magnitude 1 + 999 = 1000 and gives infinity; "1e-999" has -998 and gives zero.
    if (ec == std::errc::result_out_of_range) {
        // Magnitude decides: overflow reads as infinity, underflow as zero.
        long long magnitude = static_cast<long long>(n.digits.size()) + n.exponent;
        value = magnitude > 0 ? std::numeric_limits<F>::infinity() : F(0);
    } else if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return n.negative ? -value : value;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    // Numbers go first; the words below hold no digit, so ParseAny refuses them and they fall
    // through.
    if (auto n = ParseAny(text)) return ToFloating<F>(*n);
    std::string_view t = Trim(text);
    if (EqualsIgnoreCase(t, "NaN")) return std::numeric_limits<F>::quiet_NaN();
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (EqualsIgnoreCase(t, "Infinity")) {
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> NumberParser::ParseInteger64(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    // Accumulate as a negative number so that the minimum value fits.
    std::int64_t value = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (char c : t) {
        if (!IsDigit(c)) return std::nullopt;
        int d = c - '0';
        // Tests for overflow before it happens. Division rounds toward zero, so the bound is
        // exact: after 922337203685477580, a next digit of 8 still fits and 9 is refused.
        if (value < (kMin + d) / 10) return std::nullopt;
        value = value * 10 - d;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so negating it would overflow.
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<double> NumberParser::ParseAnyDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<float> NumberParser::ParseAnyFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<std::int32_t> NumberParser::ParseAnyInt32(std::string_view text) {
    auto n = ParseAny(text);
    if (!n) return std::nullopt;
    std::string digits = n->digits;
    long long exponent = n->exponent;
    // "12.00" arrives as digits "1200" with exponent -2 and is cut to "12"; "12.50" has the tail
    // "50" and is refused.
    if (exponent < 0) {
        // The digits that fall after the point must all be zero.
        long long drop = -exponent;
        // No digit is left before the point. "0.5" is refused, while "0.00" has no digits stored
        // and gives 0.
        if (drop >= static_cast<long long>(digits.size())) {
            if (digits.find_first_not_of('0') != std::string::npos) return std::nullopt;
            return 0;
        }
        // This view points into digits, so it must be checked before the resize.
        std::string_view tail(digits.data() + digits.size() - drop, static_cast<std::size_t>(drop));
        if (tail.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        digits.resize(digits.size() - static_cast<std::size_t>(drop));
        exponent = 0;
    }
    // Must precede the length test, or "0e50" would be refused instead of giving 0.
    if (digits.empty()) return 0;
    // A 32-bit integer has at most ten digits. The limit also bounds the zeros appended next and
    // keeps the 64-bit sum from overflowing.
    if (static_cast<long long>(digits.size()) + exponent > 10) return std::nullopt;
    digits.append(static_cast<std::size_t>(exponent), '0');
    std::int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    if (n->negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace Morvane
