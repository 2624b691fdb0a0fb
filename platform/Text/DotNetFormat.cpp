/*
 * Prints numbers, composite strings and dates by .NET format strings. A number first becomes a
 * string of decimal digits with a scale and a sign; rounding works on those digits, and either a
 * standard letter or a custom section then lays them out. Composite formatting cuts the text at
 * braces, sends each argument to the formatter for its type and pads the result. Dates first
 * expand a one-letter pattern from the culture's data, then walk the pattern one run of equal
 * characters at a time. Unknown standard letters and malformed composite text throw
 * std::invalid_argument.
 */
#include "platform/Text/DotNetFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "platform/Text/CultureInfo.h"

namespace Engine {

namespace {

// A finite number as significant decimal digits: value = 0.digits × 10^scale.
struct Decimal {
    std::string digits; // no leading or trailing zeros; empty for zero
    // 1234.5 is held as digits 12345 with scale 4, and 0.05 as digit 5 with scale -1. Multiplying
    // by a power of ten just changes the scale.
    int scale = 0;
    // May be set on a zero as well, from -0.0 or after rounding, so code that prints a sign has to
    // decide about zero itself.
    bool negative = false;
};

// Needs a finite value. Because the digits are exact, rounding follows the stored binary value,
// not its short spelling: 2.675 is stored slightly below that, so two decimals give 2.67, while
// 0.125 is exact and gives 0.13.
Decimal ExactDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    // Every double has at most 767 significant decimal digits; glibc prints them exactly.
    char buf[800];
    // The longest text is 777 characters: a digit, the point, 770 digits and an exponent such as
    // e-308. With the terminator it fits the buffer.
    std::snprintf(buf, sizeof buf, "%.770e", v);
    std::string s(buf);
    const size_t e = s.find('e');
    const int exp10 = std::stoi(s.substr(e + 1));
    // Joins the digit before the point with those between the point and the e.
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    d.digits = digits;
    // The printed exponent counts from behind the first digit, the scale from in front of it,
    // hence the 1.
    d.scale = exp10 + 1;
    return d;
}

// The scale is taken before the trailing zeros go, so 1200 becomes digits 12 with scale 4 and
// loses nothing.
Decimal IntegerDecimal(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    if (magnitude == 0) return d;
    std::string digits = std::to_string(magnitude);
    d.scale = static_cast<int>(digits.size());
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    d.digits = digits;
    return d;
}

// Keeps `count` significant digits, halves away from zero.
void RoundToDigits(Decimal& d, int count) {
    if (static_cast<int>(d.digits.size()) <= count) return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    // The first dropped digit decides alone, since anything from 5 upward rounds away from zero.
    const bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (up) {
        int i = count - 1;
        // A carry runs through nines, which turn into trailing zeros and are simply dropped: 1996
        // kept to three digits becomes 199, then 2 with scale 4, which is 2000.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits.pop_back();
            --i;
        }
        // All kept digits were nines: 999 kept to two digits becomes 1 with the scale raised from
        // 3 to 4, which is 1000.
        if (i < 0) {
            d.digits = "1";
            ++d.scale;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Keeps `fraction` digits after the decimal point.
void RoundToFraction(Decimal& d, int fraction) {
    if (d.digits.empty()) return;
    // The number of significant digits that survive. The decimal 12.345 with two fraction digits
    // has scale 2, so four are kept and it becomes 12.35.
    const int keep = d.scale + fraction;
    // The value is below a tenth of the last place kept, so it cannot round up: 0.004 to one
    // decimal gives -2 + 1 = -1 and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep == 0) {
        // Only the first digit decides: 0.5 rounds up to 1.
        if (d.digits[0] >= '5') {
            d.digits = "1";
            ++d.scale;
        } else {
            d.digits.clear();
        }
        return;
    }
    RoundToDigits(d, keep);
}

bool IsZero(const Decimal& d) { return d.digits.empty(); }

// Positions before the first digit or past the last read as 0, so callers need not care about the
// zeros left out of digits.
char DigitAt(const Decimal& d, int position) // position 0 = first significant digit
{
    return position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(position)]
                                                                         : '0';
}

// Integer part digits (at least "0"), fraction digits exactly `fraction` long.
std::string IntegerDigits(const Decimal& d) {
    // Values below 1 have no integer digits of their own; custom formats avoid this "0" by not
    // calling here for them.
    if (d.scale <= 0 || IsZero(d)) return "0";
    std::string s;
    for (int i = 0; i < d.scale; ++i) s.push_back(DigitAt(d, i));
    return s;
}

// Starts reading at the scale. For 0.05 the scale is -1, so position -1 gives 0 and position 0
// gives 5, making "05".
std::string FractionDigits(const Decimal& d, int fraction) {
    std::string s;
    for (int i = 0; i < fraction; ++i) s.push_back(IsZero(d) ? '0' : DigitAt(d, d.scale + i));
    return s;
}

std::string Group(const std::string& integer) {
    std::string out;
    const int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integer[static_cast<size_t>(i)]);
    }
    return out;
}

// minDigits pads but does not cut: 5 with three digits and a plus sign is "+005". A minus is
// written whatever plusSign says.
std::string Exponent(int exp, int minDigits, bool plusSign) {
    std::string digits = std::to_string(std::abs(exp));
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    if (exp < 0) return "-" + digits;
    return (plusSign ? "+" : "") + digits;
}

// Digits of d in general form: fixed when the exponent is small, else d.dddE+XX.
std::string General(const Decimal& d, int precisionForScientific, char expChar) {
    // The sign is left to the caller, which may want to show or hide it on zero.
    if (IsZero(d)) return "0";
    int digPos = d.scale;
    bool scientific = false;
    // 0.0001 has scale -3 and stays in fixed form; 0.00001 has scale -4 and becomes 1E-05. The
    // upper limit is the caller's precision.
    if (digPos > precisionForScientific || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    std::string out;
    size_t i = 0;
    if (digPos > 0) {
        // Zeros fill the places between the last significant digit and the point, so 12 with scale
        // 4 prints 1200.
        for (int k = 0; k < digPos; ++k) out.push_back(i < d.digits.size() ? d.digits[i++] : '0');
    } else {
        out.push_back('0');
    }
    // A negative digPos is the number of zeros between the point and the first digit: 0.05 writes
    // one zero, then the 5.
    if (i < d.digits.size() || digPos < 0) {
        out.push_back('.');
        for (int k = digPos; k < 0; ++k) out.push_back('0');
        while (i < d.digits.size()) out.push_back(d.digits[i++]);
    }
    if (scientific) {
        out.push_back(expChar);
        out += Exponent(d.scale - 1, 2, true);
    }
    return out;
}

// Without a precision, to_chars gives the fewest digits that read back as the same value. A float
// has to be narrowed first: 0.1f seen as a double would need 0.10000000149011612.
Decimal ShortestDecimal(double v, bool isFloat) {
    Decimal d;
    d.negative = std::signbit(v);
    if (v == 0) return d;
    char buf[64];
    std::to_chars_result r =
        isFloat ? std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)), std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const std::string s(buf, r.ptr);
    const size_t e = s.find('e');
    // A single digit is printed without a point, as in 5e+00, where e is at 1 and there is no
    // fraction to take.
    std::string digits = s.substr(0, 1) + (e > 1 ? s.substr(2, e - 2) : std::string());
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    d.digits = digits;
    d.scale = std::stoi(s.substr(e + 1)) + 1;
    return d;
}

// A value that rounded to zero loses its minus, so call this after rounding: -0.001 with F2 prints
// 0.00.
std::string Sign(const Decimal& d) { return d.negative && !IsZero(d) ? "-" : ""; }

// ---- custom numeric formats ----

std::vector<std::string> SplitSections(std::string_view format) {
    // Splits at semicolons outside quotes and escapes, and yields at least one section, even for
    // empty text. Quotes and backslashes stay in the sections because Analyse and ApplyCustom
    // interpret them again.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
            sections.back().push_back(c);
        } else if (c == '\\' && i + 1 < format.size()) {
            sections.back().push_back(c);
            sections.back().push_back(format[++i]);
        } else if (c == '\'' || c == '"') {
            quote = c;
            sections.back().push_back(c);
        } else if (c == ';') {
            sections.emplace_back();
        } else {
            sections.back().push_back(c);
        }
    }
    return sections;
}

// What a first pass over one section finds. The digits cannot be written in a single pass, since
// where the first one goes depends on how many placeholders follow it.
struct CustomLayout {
    int intPlaceholders = 0;
    // Integer digits forced by zeros, counted from the leftmost 0 to the end: "#0##" gives 3.
    int minInt = 0;
    int fracPlaceholders = 0;
    // Fraction digits forced by zeros, up to the last 0: "0.0#0#" gives 3.
    int minFrac = 0;
    bool hasPoint = false;
    bool grouping = false;
    int scaleDivisions = 0; // commas right before the point
    // Counts the signs, since each one multiplies the value by 100 again.
    int percent = 0;
    int permille = 0;
    bool scientific = false;
    bool expPlus = false;
    int expDigits = 0;
};

// Must read quotes, escapes and placeholders just as ApplyCustom does, or the counts will not fit
// the section being written.
CustomLayout Analyse(const std::string& s) {
    CustomLayout lay;
    int firstZero = -1;
    int placeholderIndex = 0;
    bool inFraction = false;
    int pendingCommas = 0;
    bool seenDigit = false;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
        case '\'':
        case '"': quote = c; break;
        case '\\': ++i; break;
        case '0':
        case '#':
            // A comma means grouping once another integer placeholder follows it, as in "#,##0".
            // Commas still pending at the point or at the end divide by a thousand instead.
            if (pendingCommas > 0 && seenDigit && !inFraction) lay.grouping = true;
            pendingCommas = 0;
            seenDigit = true;
            if (inFraction) {
                ++lay.fracPlaceholders;
                if (c == '0') lay.minFrac = lay.fracPlaceholders;
            } else {
                if (c == '0' && firstZero < 0) firstZero = placeholderIndex;
                ++placeholderIndex;
                ++lay.intPlaceholders;
            }
            break;
        case '.':
            // The first point starts the fraction; later ones change nothing.
            if (!inFraction && !lay.scientific) {
                lay.scaleDivisions += pendingCommas;
                pendingCommas = 0;
                inFraction = true;
                lay.hasPoint = true;
            }
            break;
        case ',':
            if (!inFraction) ++pendingCommas;
            break;
        case '%': ++lay.percent; break;
        case '\xE2': // U+2030 per mille sign in UTF-8
            if (i + 2 < s.size() && s[i + 1] == '\x80' && s[i + 2] == '\xB0') ++lay.permille;
            break;
        case 'E':
        case 'e': {
            // E is an exponent when a 0 follows it, with or without a sign between. Otherwise it
            // is an ordinary letter.
            size_t j = i + 1;
            bool plus = false;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
                plus = s[j] == '+';
                ++j;
            }
            if (j < s.size() && s[j] == '0' && !lay.scientific) {
                lay.scientific = true;
                lay.expPlus = plus;
                while (j < s.size() && s[j] == '0') {
                    ++lay.expDigits;
                    ++j;
                }
                i = j - 1;
            }
            break;
        }
        default: break;
        }
    }
    // Covers trailing commas without a point: "0,," divides twice, so 12345678 prints as 12.
    if (!inFraction) lay.scaleDivisions += pendingCommas;
    lay.minInt = firstZero < 0 ? 0 : lay.intPlaceholders - firstZero;
    return lay;
}

// Works on its own copy of the number. withSign is false when the section was chosen for the sign
// or for zero and supplies its own marks.
std::string ApplyCustom(Decimal d, const std::string& section, const CustomLayout& lay, bool withSign) {
    // Shifts the point instead of multiplying, so no precision is lost: 0.25 with "0%" goes from
    // scale 0 to 2 and prints 25%.
    d.scale += 2 * lay.percent + 3 * lay.permille - 3 * lay.scaleDivisions;
    int exponent = 0;
    if (lay.scientific) {
        if (!IsZero(d)) {
            // As many digits stand before the point as there are integer placeholders: 12345 with
            // "00.0E+0" gets exponent 3 and prints 12.3E+3.
            const int intDigits = std::max(1, lay.intPlaceholders);
            exponent = d.scale - intDigits;
            d.scale = intDigits;
            RoundToDigits(d, intDigits + lay.fracPlaceholders);
            // 9.99 with "0.0E+0" rounds to digit 1 with scale 2; putting the scale back to 1 and
            // raising the exponent gives 1.0E+1.
            if (d.scale > intDigits) { // rounding carried into a new digit
                ++exponent;
                d.scale = intDigits;
            }
        }
    } else {
        RoundToFraction(d, lay.fracPlaceholders);
    }

    // Below 1 the integer part is empty, so 0.5 with "#.##" prints .5; zeros in the format add the
    // missing digits.
    std::string integer = IsZero(d) || d.scale <= 0 ? std::string() : IntegerDigits(d);
    while (static_cast<int>(integer.size()) < lay.minInt) integer.insert(integer.begin(), '0');
    // Built at full width, then cut back to the forced digits: 1.5 with "0.0##" gives 500, then 5.
    std::string fraction = FractionDigits(d, lay.fracPlaceholders);
    while (static_cast<int>(fraction.size()) > lay.minFrac && fraction.back() == '0') fraction.pop_back();

    std::string out;
    // Written before any text of the section, so -5 with "$0" prints -$5.
    if (withSign && d.negative && !IsZero(d)) out.push_back('-');
    const int intLen = static_cast<int>(integer.size());
    int intSeen = 0;
    int fracSeen = 0;
    bool inFraction = false;
    bool inExponent = false;
    char quote = 0;
    // Counting from the right lets the comma follow positions 3, 6 and so on, however many digits
    // are in front.
    const auto emitIntegerDigit = [&](int position) { // position from the right
        out.push_back(integer[static_cast<size_t>(intLen - 1 - position)]);
        if (lay.grouping && position > 0 && position % 3 == 0) out.push_back(',');
    };
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote) quote = 0;
            else out.push_back(c);
            continue;
        }
        // Exponent wrote these digits when it met the E, so the zeros of the placeholder are
        // skipped.
        if (inExponent && c == '0') continue;
        inExponent = false;
        switch (c) {
        case '\'':
        case '"': quote = c; break;
        case '\\':
            if (i + 1 < section.size()) out.push_back(section[++i]);
            break;
        case '0':
        case '#':
            if (inFraction) {
                if (fracSeen < static_cast<int>(fraction.size()))
                    out.push_back(fraction[static_cast<size_t>(fracSeen)]);
                ++fracSeen;
            } else {
                // Digits line up with the placeholders from the right. 12345 with "#-#" writes
                // 1234 at the first placeholder and 5 at the second, giving 1234-5.
                const int position = lay.intPlaceholders - 1 - intSeen;
                if (intSeen == 0) {
                    // Digits beyond the placeholders all go at the first one.
                    for (int p = intLen - 1; p > position; --p) emitIntegerDigit(p);
                }
                // A # to the left of the number's first digit prints nothing.
                if (position < intLen) emitIntegerDigit(position);
                ++intSeen;
            }
            break;
        case '.':
            if (!inFraction) {
                inFraction = true;
                // The point appears when fraction digits are left to show: 5 with "0.##" prints 5,
                // not "5.".
                if (!fraction.empty()) out.push_back('.');
            }
            break;
        case ',': break;
        case 'E':
        case 'e': {
            size_t j = i + 1;
            if (j < section.size() && (section[j] == '+' || section[j] == '-')) ++j;
            if (lay.scientific && j < section.size() && section[j] == '0') {
                out.push_back(c);
                out += Exponent(exponent, lay.expDigits, lay.expPlus);
                // Leaves the index just before the first 0, and inExponent makes the loop pass
                // over the run of zeros.
                i = j - 1;
                inExponent = true;
            } else {
                out.push_back(c);
            }
            break;
        }
        // Percent and per mille signs arrive here too and print as text; their scaling was applied
        // at the start.
        default: out.push_back(c); break;
        }
    }
    // A format without integer placeholders still shows the integer digits.
    if (lay.intPlaceholders == 0 && intLen > 0 && integer != "0") {
        // Rare; keep the digits in front rather than lose them.
        out.insert(withSign && d.negative ? 1 : 0, integer);
    }
    return out;
}

// With two sections the second is for negative values; a third is for values that the first would
// round to zero.
std::string FormatCustom(const Decimal& value, std::string_view format) {
    const std::vector<std::string> sections = SplitSections(format);
    const std::string& first = sections[0];
    CustomLayout lay = Analyse(first);
    // Which section applies depends on the value rounded by the first one.
    Decimal rounded = value;
    // This scaling and rounding must stay in step with ApplyCustom, or the section chosen will not
    // match the digits shown. 0.004 with "0.00;-0.00;none" rounds to zero and takes the third
    // section.
    rounded.scale += 2 * lay.percent + 3 * lay.permille - 3 * lay.scaleDivisions;
    if (lay.scientific) {
        RoundToDigits(rounded, std::max(1, lay.intPlaceholders) + lay.fracPlaceholders);
    } else {
        RoundToFraction(rounded, lay.fracPlaceholders);
    }
    if (sections.size() >= 3 && IsZero(rounded) && !sections[2].empty())
        return ApplyCustom(value, sections[2], Analyse(sections[2]), false);
    if (sections.size() >= 2 && value.negative && !IsZero(value)) {
        // An empty second section falls back to the first, with an ordinary minus sign.
        if (sections[1].empty()) return ApplyCustom(value, first, lay, true);
        // The section carries its own mark for negatives: -5 with "0;(0)" prints (5).
        Decimal magnitude = value;
        magnitude.negative = false;
        return ApplyCustom(magnitude, sections[1], Analyse(sections[1]), false);
    }
    return ApplyCustom(value, first, lay, true);
}

// ---- standard formats ----

bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // A standard format is one letter and at most two digits; anything else, such as "F123" or
    // "FF", is custom. "F2" gives F and 2, and a bare "F" gives -1, meaning that no precision was
    // stated.
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    if (format.size() > 3) return false;
    for (size_t i = 1; i < format.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(format[i]))) return false;
    letter = format[0];
    precision = format.size() > 1 ? std::stoi(std::string(format.substr(1))) : -1;
    return true;
}

std::string FixedText(Decimal d, int fraction, bool group) {
    // Rounding comes first, because both the integer digits and the sign depend on its result.
    RoundToFraction(d, fraction);
    std::string integer = IntegerDigits(d);
    if (group) integer = Group(integer);
    std::string out = Sign(d) + integer;
    if (fraction > 0) out += "." + FractionDigits(d, fraction);
    return out;
}

// One digit stands before the point, so fraction + 1 are kept: 1234.5 with E2 prints 1.23E+003.
std::string ScientificText(Decimal d, int fraction, char expChar) {
    RoundToDigits(d, fraction + 1);
    std::string out = Sign(d);
    out.push_back(IsZero(d) ? '0' : DigitAt(d, 0));
    if (fraction > 0) {
        out.push_back('.');
        for (int i = 1; i <= fraction; ++i) out.push_back(IsZero(d) ? '0' : DigitAt(d, i));
    }
    out.push_back(expChar);
    out += Exponent(IsZero(d) ? 0 : d.scale - 1, 3, true);
    return out;
}

// The standard formats that read a number the same way whatever its type;
// none for the other letters.
std::optional<std::string> CommonStandard(const Decimal& d, char letter, int precision) {
    switch (letter) {
    case 'F':
    case 'f': return FixedText(d, precision < 0 ? 2 : precision, false);
    case 'N':
    case 'n': return FixedText(d, precision < 0 ? 2 : precision, true);
    case 'E':
    case 'e': return ScientificText(d, precision < 0 ? 6 : precision, letter);
    case 'P':
    case 'p': {
        // Moves the point by two places, then prints as N does: 0.1234 with P1 gives "12.3 %".
        Decimal r = d;
        if (!IsZero(r)) r.scale += 2;
        return FixedText(r, precision < 0 ? 2 : precision, true) + " %";
    }
    default: return std::nullopt;
    }
}

std::string FormatFloating(double v, std::string_view format, bool isFloat) {
    // These have no digits and must be dealt with before any conversion to Decimal.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // The largest number of integer digits still printed in fixed form: a double of 1E15 has 16
    // and prints 1E+15.
    const int roundTripPrecision = isFloat ? 7 : 15;
    char letter = 0;
    int precision = -1;
    if (format.empty() || ((format == "R" || format == "r" || format == "G" || format == "g"))) {
        const Decimal d = ShortestDecimal(v, isFloat);
        const char expChar = (!format.empty() && format[0] == 'g') ? 'e' : 'E';
        // Uses the raw sign rather than Sign(), so negative zero prints -0 here.
        return (d.negative ? "-" : "") + General(d, roundTripPrecision, expChar);
    }
    if (ParseStandard(format, letter, precision)) {
        // Standard formats round the exact digits, not the shortest ones, so a large precision
        // shows the stored value in full.
        const Decimal exact = ExactDecimal(v);
        if (std::optional<std::string> text = CommonStandard(exact, letter, precision)) return *text;
        switch (letter) {
        case 'G':
        case 'g': {
            // G0 asks for no particular precision and is handled like the round-trip form.
            if (precision <= 0) return FormatFloating(v, "R", isFloat);
            Decimal d = exact;
            RoundToDigits(d, precision);
            return Sign(d) + General(d, precision, letter == 'g' ? 'e' : 'E');
        }
        case 'R':
        case 'r': return FormatFloating(v, "R", isFloat);
        default:
            throw std::invalid_argument("DotNetFormat: format '" + std::string(format) +
                                        "' is not valid for a floating-point value");
        }
    }
    return FormatCustom(ExactDecimal(v), format);
}

// Magnitude and sign come separately, so the whole range of both int64_t and uint64_t fits.
std::string FormatInteger(uint64_t magnitude, bool negative, std::string_view format) {
    const Decimal d = IntegerDecimal(magnitude, negative);
    char letter = 0;
    int precision = -1;
    if (format.empty() || format == "G" || format == "g" || format == "D" || format == "d")
        return (negative && magnitude != 0 ? "-" : "") + IntegerDigits(d);
    if (ParseStandard(format, letter, precision)) {
        if (std::optional<std::string> text = CommonStandard(d, letter, precision)) return *text;
        switch (letter) {
        case 'D':
        case 'd': {
            // Padding counts digits and leaves out the sign: -42 with D5 prints -00042.
            std::string digits = IntegerDigits(d);
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return (negative && magnitude != 0 ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            // Negative values print their two's complement, as 64-bit integers do.
            uint64_t bits = negative ? (~magnitude + 1) : magnitude;
            static const char* upper = "0123456789ABCDEF";
            static const char* lower = "0123456789abcdef";
            const char* table = letter == 'X' ? upper : lower;
            std::string digits;
            // Takes the low four bits first and puts them in front. The test comes last so that 0
            // still prints one digit; -1 prints sixteen F's.
            do {
                digits.insert(digits.begin(), table[bits & 0xF]);
                bits >>= 4;
            } while (bits != 0);
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            return digits;
        }
        case 'G':
        case 'g': {
            Decimal r = d;
            if (precision > 0) RoundToDigits(r, precision);
            // G3 turns 12345 into 1.23E+04, because five integer digits exceed the precision of 3.
            return Sign(r) + General(r, precision > 0 ? precision : 19, letter == 'g' ? 'e' : 'E');
        }
        default:
            throw std::invalid_argument("DotNetFormat: format '" + std::string(format) +
                                        "' is not valid for an integer");
        }
    }
    return FormatCustom(d, format);
}

} // namespace

int DateTimeParts::DayOfWeek() const {
    // Sakamoto's method on the proleptic Gregorian calendar, in 64 bits so no field
    // can overflow it. A month outside 1..12 is read as the nearest one, as the
    // month names are.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int m = std::clamp(month, 1, 12);
    int64_t y = year;
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 29 February 2024 the sum is 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and the
    // remainder by 7 is 4, Thursday.
    if (m < 3) --y;
    // Plain division rounds toward zero; for years below zero it has to round down, so -1 / 4 is
    // -1 here.
    const auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    const int64_t r = (y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + t[m - 1] + day) % 7;
    // In C++ the remainder of a negative sum is negative, so it is moved into 0..6, with 0 as
    // Sunday.
    return static_cast<int>(r < 0 ? r + 7 : r);
}

std::string DotNetFormat::ToString(double value, std::string_view format) {
    return FormatFloating(value, format, false);
}

std::string DotNetFormat::ToString(float value, std::string_view format) {
    // Widening to double is exact. The flag makes the shortest form go back to float digits.
    return FormatFloating(static_cast<double>(value), format, true);
}

std::string DotNetFormat::ToString(int64_t value, std::string_view format) {
    // Negated as unsigned, because the magnitude of the lowest int64_t, 2^63, does not fit in an
    // int64_t.
    const uint64_t magnitude = value < 0 ? (~static_cast<uint64_t>(value) + 1) : static_cast<uint64_t>(value);
    return FormatInteger(magnitude, value < 0, format);
}

std::string DotNetFormat::ToString(uint64_t value, std::string_view format) {
    return FormatInteger(value, false, format);
}

// The case numbers follow the order of the types in Arg, so reordering those means changing them
// here too. The format is ignored for bool and string.
std::string DotNetFormat::FormatArg(const Arg& arg, std::string_view format) {
    switch (arg.index()) {
    case 0: return ToString(std::get<int64_t>(arg), format);
    case 1: return ToString(std::get<uint64_t>(arg), format);
    case 2: return ToString(std::get<double>(arg), format);
    case 3: return ToString(std::get<float>(arg), format);
    case 4: return std::get<bool>(arg) ? "True" : "False";
    default: return std::get<std::string>(arg);
    }
}

// An item is an index, then optionally a comma with a width, then optionally a colon with a
// format. Doubled braces print as one.
std::string DotNetFormat::FormatArgs(std::string_view composite, const std::vector<Arg>& args) {
    std::string out;
    // Throws on every call, so the code after a call to it can rely on the condition just checked.
    const auto fail = [&]() {
        throw std::invalid_argument("DotNetFormat: invalid composite format \"" + std::string(composite) + "\"");
    };
    for (size_t i = 0; i < composite.size(); ++i) {
        const char c = composite[i];
        if (c == '}') {
            if (i + 1 < composite.size() && composite[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            fail();
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < composite.size() && composite[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The item ends at the first closing brace, so a format inside it cannot contain one.
        const size_t close = composite.find('}', i);
        if (close == std::string_view::npos) fail();
        const std::string_view item = composite.substr(i + 1, close - i - 1);
        // Split at the colon before looking for a comma, so that the comma in {0:#,##0} stays part
        // of the format.
        const size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view format = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
        const size_t comma = head.find(',');
        int index = 0;
        int alignment = 0;
        try {
            // An empty or non-numeric index makes stoi throw, and it is reported as a bad
            // composite format.
            index = std::stoi(std::string(head.substr(0, comma)));
            if (comma != std::string_view::npos) alignment = std::stoi(std::string(head.substr(comma + 1)));
        } catch (const std::exception&) {
            fail();
        }
        // A width is for lining up columns; a huge one would only allocate.
        if (alignment < -kMaxAlignment || alignment > kMaxAlignment)
            throw std::invalid_argument("DotNetFormat: alignment " + std::to_string(alignment) + " is more than " +
                                        std::to_string(kMaxAlignment) + " in \"" + std::string(composite) + "\"");
        if (index < 0 || index >= static_cast<int>(args.size()))
            throw std::invalid_argument("DotNetFormat: index " + std::to_string(index) + " out of range in \"" +
                                        std::string(composite) + "\"");
        std::string text = FormatArg(args[static_cast<size_t>(index)], format);
        // Alignment counts characters, not bytes.
        int width = 0;
        // UTF-8 continuation bytes have the top bits 10 and are not counted, so é is two bytes but
        // one character wide.
        for (unsigned char b : text)
            if ((b & 0xC0) != 0x80) ++width;
        if (std::abs(alignment) > width) {
            const std::string pad(static_cast<size_t>(std::abs(alignment) - width), ' ');
            // A positive width aligns right and a negative one left: 42 is padded in front with
            // {0,5} and behind with {0,-5}.
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
        i = close;
    }
    return out;
}

namespace {

std::string Padded(int value, int width) {
    // Widened first, because the absolute value of the lowest int does not fit in an int. The sign
    // is not part of the width: -5 at width 2 is -05.
    std::string digits = std::to_string(std::abs(static_cast<int64_t>(value)));
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    return (value < 0 ? "-" : "") + digits;
}

// A one-letter pattern is a standard format naming one of the culture's patterns.
std::string ExpandStandardDatePattern(std::string_view pattern, const DateTimeFormatInfo& info) {
    // A single character is taken as a standard format, so a lone custom field has to be written
    // with a percent sign, as "%d".
    if (pattern.size() != 1) return std::string(pattern);
    switch (pattern[0]) {
    case 'd': return info.ShortDatePattern;
    case 'D': return info.LongDatePattern;
    case 'f': return info.LongDatePattern + " " + info.ShortTimePattern;
    case 'F': return info.FullDateTimePattern();
    case 'g': return info.ShortDatePattern + " " + info.ShortTimePattern;
    case 'G': return info.GeneralPattern();
    case 'm':
    case 'M': return info.MonthDayPattern;
    case 'o':
    // The quotes keep the marks fixed; a bare colon or slash would print the culture's separator.
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    // GMT is literal text. The time is printed as given, without conversion.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return info.ShortTimePattern;
    case 'T': return info.LongTimePattern;
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y': return info.YearMonthPattern;
    default: throw std::invalid_argument("DotNetFormat: unknown standard date format '" + std::string(pattern) + "'");
    }
}

// Month names take their genitive form when the pattern also shows the day number.
bool HasDayNumber(std::string_view pattern) {
    // Quoted and escaped letters are skipped, since a d inside them is text and not a day.
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == 'd') {
            size_t n = 1;
            while (i + n < pattern.size() && pattern[i + n] == 'd') ++n;
            // One or two d's are the day number; three or more are the weekday name.
            if (n <= 2) return true;
            // Skips the whole run. Otherwise the tail of "dddd" would be seen as "dd" and taken
            // for a day number.
            i += n - 1;
        }
    }
    return false;
}

} // namespace

std::string DotNetFormat::FormatDateTime(const DateTimeParts& value, std::string_view rawPattern,
                                         const DateTimeFormatInfo& info) {
    // This string must outlive the view below, which points into it.
    const std::string expanded = ExpandStandardDatePattern(rawPattern, info);
    const std::string_view pattern = expanded;
    const bool genitive = HasDayNumber(pattern);
    // An out-of-range month takes the nearest name, while the numeric form below prints the value
    // as it is.
    const int monthIndex = std::clamp(value.month, 1, 12) - 1;
    std::string out;
    // Each step handles a run of n equal characters, and n chooses the form of the field. Branches
    // that use continue move the index themselves.
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        switch (c) {
        case 'd':
            if (n <= 2) out += Padded(value.day, static_cast<int>(n));
            else
                out += n == 3 ? info.AbbreviatedDayNames[static_cast<size_t>(value.DayOfWeek())]
                              : info.DayNames[static_cast<size_t>(value.DayOfWeek())];
            break;
        case 'M':
            if (n <= 2) out += Padded(value.month, static_cast<int>(n));
            else if (n == 3)
                out += (genitive ? info.AbbreviatedMonthGenitiveNames
                                 : info.AbbreviatedMonthNames)[static_cast<size_t>(monthIndex)];
            else out += (genitive ? info.MonthGenitiveNames : info.MonthNames)[static_cast<size_t>(monthIndex)];
            break;
        case 'y':
            // The last two digits of the year: for 2005, "yy" gives 05 and "y" gives 5. Longer
            // runs print the whole year, padded with zeros.
            if (n <= 2) out += Padded(value.year % 100, static_cast<int>(n));
            else out += Padded(value.year, static_cast<int>(n));
            break;
        case 'h': {
            // The 12-hour clock has no 0: hours 0 and 12 both show 12, and 13 shows 1.
            const int h12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
            out += Padded(h12, static_cast<int>(std::min<size_t>(n, 2)));
            break;
        }
        case 'H': out += Padded(value.hour, static_cast<int>(std::min<size_t>(n, 2))); break;
        case 'm': out += Padded(value.minute, static_cast<int>(std::min<size_t>(n, 2))); break;
        case 's': out += Padded(value.second, static_cast<int>(std::min<size_t>(n, 2))); break;
        case 'f':
        case 'F': {
            if (n > 7)
                throw std::invalid_argument("DotNetFormat: too many fraction letters in \"" + std::string(pattern) +
                                            "\"");
            // Three digits of milliseconds and four zeros make the seven places allowed. Cutting
            // to n truncates without rounding: 45 ms with "ff" gives 04.
            std::string fraction = Padded(value.millisecond, 3) + "0000";
            fraction.resize(n);
            if (c == 'F') {
                while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
                // With no fraction left, the point already written goes too: "ss.FFF" at exactly 7
                // seconds prints 07.
                if (fraction.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += fraction;
            break;
        }
        case 't': {
            const std::string& designator = value.hour < 12 ? info.AMDesignator : info.PMDesignator;
            out += n == 1 ? designator.substr(0, designator.empty() ? 0 : 1) : designator;
            break;
        }
        case 'g': out += value.year > 0 ? "A.D." : "B.C."; break;
        case 'z': {
            // The sign is taken off first so that hours and minutes are both positive: -330 with
            // "zzz" prints -05:30.
            const int offset = value.offsetMinutes;
            const std::string sign = offset < 0 ? "-" : "+";
            const int hours = std::abs(offset) / 60;
            const int minutes = std::abs(offset) % 60;
            if (n == 1) out += sign + std::to_string(hours);
            else if (n == 2) out += sign + Padded(hours, 2);
            else out += sign + Padded(hours, 2) + info.TimeSeparator + Padded(minutes, 2);
            break;
        }
        case 'K': break;
        case ':':
            out += info.TimeSeparator;
            // A separator stands for itself and not for a run, so "::" prints two.
            n = 1;
            break;
        case '/':
            out += info.DateSeparator;
            n = 1;
            break;
        case '\'':
        case '"': {
            // Copies up to the matching quote, or to the end if there is none. A backslash inside
            // makes the next character literal, even the quote itself.
            size_t j = i + 1;
            while (j < pattern.size() && pattern[j] != c) {
                if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                out.push_back(pattern[j]);
                ++j;
            }
            i = j + 1;
            continue;
        }
        case '%': n = 1; break; // the next letter stands alone
        case '\\':
            if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
            // Steps over the backslash and the character it escapes, not over the run: four
            // backslashes print two.
            i += 2;
            continue;
        // Characters without a meaning here print as they are, as often as they occur.
        default: out.append(n, c); break;
        }
        i += n;
    }
    return out;
}

} // namespace Engine
