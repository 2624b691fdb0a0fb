/*
 * Turns the text of a two-line element set into typed fields, or into a message naming the line
 * and columns that failed. Parse strips line endings, checks the length and leading digit of both
 * lines, then reads fixed columns through one LineReader per line. The readers throw FieldError at
 * the first bad field and Parse catches it, so a partly filled set does not reach the caller. The
 * length check has to come first, because Field cuts out columns without testing that the line
 * reaches them.
 */
#include "astronomy/norad/ElementSet.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Morvane::Astronomy::Norad {

namespace {

// Thrown inside the parser only; Parse turns it into a message.
struct FieldError {
    std::string message;
};

// Strips spaces only, so a tab left in a numeric field fails the digit checks later. Text made of
// spaces alone gives an empty string, which the readers treat as a blank field.
std::string Trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

class LineReader {
public:
    // Keeps a reference, not a copy, so the line must outlive the reader; Parse passes strings
    // held by its local set.
    LineReader(const std::string& line, int number) : line_(line), number_(number) {}

    [[noreturn]] void Fail(int first, int last, const std::string& what) const {
        throw FieldError{"line " + std::to_string(number_) + " columns " + std::to_string(first) + "-" +
                         std::to_string(last) + ": " + what};
    }

    // Text of 1-based inclusive columns.
    std::string Field(int first, int last) const { return line_.substr(first - 1, last - first + 1); }

    // The characters are checked before strtod runs, because strtod stops quietly at the first one
    // it cannot use: "12 .5" would come back as 12. A sign is accepted in front only, and one
    // point at most.
    double Decimal(int first, int last, const char* what, bool blankIsZero = false) const {
        std::string text = Trimmed(Field(first, last));
        if (text.empty()) {
            if (blankIsZero) return 0.0;
            Fail(first, last, std::string("missing ") + what);
        }
        bool digit = false, point = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
            else if (c == '.' && !point) point = true;
            else if ((c == '-' || c == '+') && i == 0) continue;
            else Fail(first, last, std::string("malformed ") + what + " \"" + text + "\"");
        }
        // A lone "-" or "." gets through the scan above but holds no number.
        if (!digit) Fail(first, last, std::string("malformed ") + what + " \"" + text + "\"");
        return std::strtod(text.c_str(), nullptr);
    }

    // Accepts digits only, so a sign or an inner blank is malformed. The widest field read this
    // way has five columns, which fits an int.
    int Integer(int first, int last, const char* what, bool blankIsZero = false) const {
        std::string text = Trimmed(Field(first, last));
        if (text.empty() && blankIsZero) return 0;
        if (text.empty()) Fail(first, last, std::string("missing ") + what);
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                Fail(first, last, std::string("malformed ") + what + " \"" + text + "\"");
        return std::atoi(text.c_str());
    }

    // Digits with the decimal point assumed in front ("1859667" is 0.1859667).
    double ImpliedDecimal(int first, int last, const char* what) const {
        std::string text = Trimmed(Field(first, last));
        if (text.empty()) Fail(first, last, std::string("missing ") + what);
        for (char c : text)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                Fail(first, last, std::string("malformed ") + what + " \"" + text + "\"");
        return std::strtod(("0." + text).c_str(), nullptr);
    }

    // "-11606-4" is -0.11606e-4; the point is implied before the mantissa.
    double ImpliedExponent(int first, int last, const char* what) const {
        std::string text = Trimmed(Field(first, last));
        if (text.empty()) return 0.0;
        size_t i = 0;
        double sign = 1.0;
        if (text[i] == '-' || text[i] == '+') sign = text[i++] == '-' ? -1.0 : 1.0;
        std::string mantissa;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) mantissa += text[i++];
        // Exactly one sign and one digit must follow the mantissa: "11606-4" passes, while
        // "11606-04" leaves three characters and fails.
        if (mantissa.empty() || i + 2 != text.size() || (text[i] != '-' && text[i] != '+') ||
            !std::isdigit(static_cast<unsigned char>(text[i + 1])))
            Fail(first, last, std::string("malformed ") + what + " \"" + text + "\"");
        int exponent = (text[i] == '-' ? -1 : 1) * (text[i + 1] - '0');
        return sign * std::strtod(("0." + mantissa).c_str(), nullptr) * std::pow(10.0, exponent);
    }

private:
    const std::string& line_;
    int number_;
};

std::string Cleaned(const std::string& line) {
    std::string s = line;
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

// Julian date of 0h on day 0 of January (that is, Dec 31) of a Gregorian year.
double JanuaryZero(int year) { return 367.0 * year - std::floor(7.0 * year / 4.0) + 30.0 + 1721013.5; }

} // namespace

std::optional<ElementSet> ElementSet::Parse(const std::string& name, const std::string& line1, const std::string& line2,
                                            std::string* error) {
    ElementSet set;
    // Line endings go first, because Trimmed would stop at a trailing "\r" and leave the spaces
    // before it.
    set.name_ = Trimmed(Cleaned(name));
    set.line1_ = Cleaned(line1);
    set.line2_ = Cleaned(line2);
    try {
        // Columns past 69 (checksum) are free; the checksum itself is not enforced.
        for (int n = 1; n <= 2; ++n) {
            const std::string& l = n == 1 ? set.line1_ : set.line2_;
            LineReader r(l, n);
            // Column 68 is the last one read below, so a line without its checksum still parses.
            if (l.size() < 68) r.Fail(1, 69, "line too short (" + std::to_string(l.size()) + " characters)");
            if (l[0] != char('0' + n)) r.Fail(1, 1, std::string("line number must be ") + char('0' + n));
        }
        LineReader a(set.line1_, 1), b(set.line2_, 2);
        set.catalogNumber_ = a.Integer(3, 7, "catalogue number");
        if (b.Integer(3, 7, "catalogue number") != set.catalogNumber_)
            b.Fail(3, 7, "catalogue number differs from line 1");
        set.classification_ = set.line1_[7] == ' ' ? 'U' : set.line1_[7];
        set.designator_ = Trimmed(a.Field(10, 17));
        int yy = a.Integer(19, 20, "epoch year");
        // Two-digit years turn over at 57: 57 gives 1957 and 56 gives 2056.
        set.epochYear_ = yy < 57 ? 2000 + yy : 1900 + yy;
        set.epochDay_ = a.Decimal(21, 32, "epoch day");
        // Days count from 1.0, and the upper bound leaves room for the whole of day 366: 366.99
        // passes, 367.0 fails.
        if (set.epochDay_ < 1.0 || set.epochDay_ >= 367.0) a.Fail(21, 32, "epoch day out of range");
        // For year 2000 and day 1.0 this is 2451543.5 + 1.0 = 2451544.5, which is 0h on 1 January.
        set.epochJd_ = JanuaryZero(set.epochYear_) + set.epochDay_;
        set.ndot_ = a.Decimal(34, 43, "first derivative of mean motion", true);
        set.nddot_ = a.ImpliedExponent(45, 52, "second derivative of mean motion");
        set.bstar_ = a.ImpliedExponent(54, 61, "drag term");
        set.elementNumber_ = a.Integer(65, 68, "element set number", true);

        set.inclination_ = b.Decimal(9, 16, "inclination");
        set.raan_ = b.Decimal(18, 25, "right ascension of the node");
        // Digits behind an implied point keep this in [0, 1), so 1 - e^2 stays positive in the
        // Sgp4Orbit constructor.
        set.eccentricity_ = b.ImpliedDecimal(27, 33, "eccentricity");
        set.argPerigee_ = b.Decimal(35, 42, "argument of perigee");
        set.meanAnomaly_ = b.Decimal(44, 51, "mean anomaly");
        set.meanMotion_ = b.Decimal(53, 63, "mean motion");
        // PeriodMinutes and the Sgp4Orbit constructor both divide by this value.
        if (set.meanMotion_ <= 0.0) b.Fail(53, 63, "mean motion must be positive");
        set.revAtEpoch_ = b.Integer(64, 68, "revolution number", true);
    } catch (const FieldError& e) {
        if (error) *error = e.message;
        return std::nullopt;
    }
    return set;
}

} // namespace Morvane::Astronomy::Norad
