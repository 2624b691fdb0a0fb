#include "math/NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Morvane::MathLib {
namespace {

// A finite non-negative decimal: 0.d1d2d3... x 10^scale (digits without
// leading zeros; empty for zero).
struct Decimal {
    std::string digits;
    int scale = 0;
};

void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// The exact decimal expansion of |value| (glibc prints binary values exactly).
Decimal ExactDecimal(double value) {
    std::vector<char> buf(1600);
    int n = std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(value));
    std::string s(buf.data(), static_cast<size_t>(std::max(n, 0)));
    auto dot = s.find('.');
    std::string ip = s.substr(0, dot), fp = dot == std::string::npos ? "" : s.substr(dot + 1);
    Decimal d;
    size_t firstNonZero = ip.find_first_not_of('0');
    if (firstNonZero != std::string::npos) {
        d.digits = ip.substr(firstNonZero) + fp;
        d.scale = static_cast<int>(ip.size() - firstNonZero);
    } else {
        size_t f = fp.find_first_not_of('0');
        if (f == std::string::npos) return {};
        d.digits = fp.substr(f);
        d.scale = -static_cast<int>(f);
    }
    TrimTrailingZeros(d);
    return d;
}

// Shortest digits that read back as the same value.
template <typename T>
Decimal ShortestDecimal(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::stoi(s.substr(e + 1));
    mant.erase(std::remove(mant.begin(), mant.end(), '.'), mant.end());
    Decimal d{mant, exp + 1};
    size_t f = d.digits.find_first_not_of('0');
    if (f == std::string::npos) return {};
    TrimTrailingZeros(d);
    return d;
}

// Keeps `keep` digits, rounding half away from zero on the dropped part.
void RoundToDigits(Decimal& d, int keep) {
    if (keep < 0) { d = {}; return; }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') { d.digits[static_cast<size_t>(i)] = '0'; --i; }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    TrimTrailingZeros(d);
}

void RoundFixed(Decimal& d, int decimals) {
    if (d.digits.empty()) return;
    int keep = d.scale + decimals;
    if (keep < 0) { d = {}; return; }
    if (keep == 0) {
        if (d.digits[0] >= '5') { d.digits = "1"; d.scale += 1; } else { d = {}; }
        return;
    }
    RoundToDigits(d, keep);
}

char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
}

std::string Group(const std::string& intPart) {
    std::string out;
    int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        out += intPart[static_cast<size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string FixedText(const Decimal& d, int minInt, int minDec, int maxDec, bool grouping) {
    std::string ip;
    for (int i = 0; i < d.scale; ++i) ip += DigitAt(d, i);
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');
    if (grouping) ip = Group(ip);
    std::string fp;
    for (int i = 0; i < maxDec; ++i) fp += DigitAt(d, d.scale + i);
    while (static_cast<int>(fp.size()) > minDec && fp.back() == '0') fp.pop_back();
    return fp.empty() ? ip : ip + "." + fp;
}

std::string ExponentText(int exp, char e, int minDigits, bool plus) {
    std::string s(1, e);
    if (exp < 0) s += '-'; else if (plus) s += '+';
    std::string n = std::to_string(std::abs(exp));
    if (static_cast<int>(n.size()) < minDigits) n.insert(0, static_cast<size_t>(minDigits) - n.size(), '0');
    return s + n;
}

// d.ddd with `decimals` places (or all digits when decimals < 0), then the exponent.
std::string ScientificText(const Decimal& d, int decimals, char e, int minExpDigits, bool plus) {
    std::string s(1, DigitAt(d, 0));
    int count = decimals < 0 ? static_cast<int>(d.digits.size()) - 1 : decimals;
    if (count > 0) {
        s += '.';
        for (int i = 1; i <= count; ++i) s += DigitAt(d, i);
    }
    int exp = d.digits.empty() ? 0 : d.scale - 1;
    return s + ExponentText(exp, e, minExpDigits, plus);
}

std::string GeneralText(const Decimal& d, int maxDigits, char e) {
    if (d.digits.empty()) return "0";
    if (d.scale > maxDigits || d.scale < -3) return ScientificText(d, -1, e, 2, true);
    int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
    return FixedText(d, 1, 0, decimals, false);
}

int ParsePrecision(std::string_view f, int fallback, bool& ok) {
    ok = true;
    if (f.size() <= 1) return fallback;
    int p = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9') { ok = false; return fallback; }
        p = p * 10 + (f[i] - '0');
        if (p > 999) { ok = false; return fallback; }
    }
    return p;
}

std::string CustomText(double value, std::string_view f, const Decimal& exact) {
    size_t first = f.find_first_of("0#"), last = f.find_last_of("0#");
    if (first == std::string_view::npos) return std::string(f);
    std::string_view prefix = f.substr(0, first), body = f.substr(first, last - first + 1), suffix = f.substr(last + 1);
    size_t dot = body.find('.');
    std::string_view ib = body.substr(0, dot), db = dot == std::string_view::npos ? std::string_view{} : body.substr(dot + 1);
    bool grouping = ib.find(',') != std::string_view::npos;
    int minInt = 0;
    bool seenZero = false;
    for (char c : ib) {
        if (c == '0') seenZero = true;
        if (seenZero && (c == '0' || c == '#')) ++minInt;
    }
    int minDec = 0, maxDec = 0;
    for (char c : db) {
        if (c == '0') minDec = ++maxDec;
        else if (c == '#') ++maxDec;
    }
    Decimal d = exact;
    RoundFixed(d, maxDec);
    std::string text = FixedText(d, minInt, minDec, maxDec, grouping);
    bool negative = std::signbit(value) && !d.digits.empty();
    return std::string(prefix) + (negative ? "-" : "") + text + std::string(suffix);
}

template <typename T>
std::string FormatFloating(T value, std::string_view f, int roundTripDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string sign = std::signbit(value) ? "-" : "";
    char kind = f.empty() ? 'R' : static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
    bool ok = true;
    switch (kind) {
    case 'R':
        if (f.size() <= 1) return sign + GeneralText(ShortestDecimal(value), roundTripDigits, 'E');
        break;
    case 'G': {
        int p = ParsePrecision(f, 0, ok);
        if (!ok) break;
        char e = f[0] == 'g' ? 'e' : 'E';
        if (p == 0) return sign + GeneralText(ShortestDecimal(value), roundTripDigits, e);
        Decimal d = ExactDecimal(value);
        RoundToDigits(d, p);
        return sign + GeneralText(d, p, e);
    }
    case 'F':
    case 'N': {
        int p = ParsePrecision(f, 2, ok);
        if (!ok) break;
        Decimal d = ExactDecimal(value);
        RoundFixed(d, p);
        return sign + FixedText(d, 1, p, p, kind == 'N');
    }
    case 'E': {
        int p = ParsePrecision(f, 6, ok);
        if (!ok) break;
        Decimal d = ExactDecimal(value);
        RoundToDigits(d, p + 1);
        return sign + ScientificText(d, p, f[0], 3, true);
    }
    default:
        break;
    }
    if (!ok || (std::isalpha(static_cast<unsigned char>(f[0])) && f.find_first_of("0#") == std::string_view::npos))
        return sign + GeneralText(ShortestDecimal(value), roundTripDigits, 'E');
    return CustomText(static_cast<double>(value), f, ExactDecimal(value));
}

} // namespace

std::string NumberText::Format(double value, std::string_view format) {
    return FormatFloating(value, format, 15);
}

std::string NumberText::Format(float value, std::string_view format) {
    return FormatFloating(value, format, 7);
}

std::string NumberText::Format(int64_t value, std::string_view format) {
    char kind = format.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    bool ok = true;
    uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string sign = value < 0 ? "-" : "";
    if (kind == 'D') {
        int p = ParsePrecision(format, 0, ok);
        std::string s = std::to_string(mag);
        if (ok && static_cast<int>(s.size()) < p) s.insert(0, static_cast<size_t>(p) - s.size(), '0');
        return sign + s;
    }
    if (kind == 'X') {
        int p = ParsePrecision(format, 0, ok);
        char buf[32];
        std::snprintf(buf, sizeof buf, format[0] == 'x' ? "%llx" : "%llX", static_cast<unsigned long long>(value));
        std::string s = buf;
        if (ok && static_cast<int>(s.size()) < p) s.insert(0, static_cast<size_t>(p) - s.size(), '0');
        return s;
    }
    if (kind == 'G' || kind == 'R') return std::to_string(value);
    return Format(static_cast<double>(value), format);
}

int32_t NumberText::Hash(double value) {
    auto bits = std::bit_cast<uint64_t>(value);
    if (((bits - 1) & 0x7FFFFFFFFFFFFFFFull) >= 0x7FF0000000000000ull) bits &= 0x7FF0000000000000ull;
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

int32_t NumberText::Hash(float value) {
    auto bits = std::bit_cast<uint32_t>(value);
    if (((bits - 1) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000u;
    return static_cast<int32_t>(bits);
}

} // namespace Morvane::MathLib
