/*
 * Parses the line-based star tables into records keyed by HIP number, and the constellation
 * figures into pairs of such numbers. Each reader skips blank lines and '#' lines, splits the rest
 * in its table's own way and sends HIP fields through one shared check. The first bad line ends
 * the read with an InputError carrying its offset, so a caller never gets a partial table.
 */
#include "tools/catalogs/FabReader.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

#include <array>

namespace Noctilo::Catalogs {
namespace {

bool Skippable(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.front() == '#';
}

// Accepts 1 to 999999, which also makes the narrowing to int lossless. The line is passed only to
// place the error.
int Hip(std::string_view field, const std::string& file, const TextLine& line) {
    long long v = 0;
    if (!ParseInt(field, v) || v <= 0 || v > 999999)
        throw InputError(file, line.offset, "bad HIP number \"" + std::string(Trim(field)) + "\"");
    return static_cast<int>(v);
}

// Latin transliterations are not used by the file; the Greek letters are.
const std::array<const char*, 10> kSuperscripts = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

} // namespace

// For _("Sirius") the marker is found at 0 and the closing quote at 9, so 9 - 0 - 3 = 6 characters
// are taken from position 3. Without a complete marker the result is empty, which the readers that
// call this treat as an error.
std::string TranslatableText(const std::string& field) {
    const std::size_t open = field.find("_(\"");
    if (open == std::string::npos) return {};
    const std::size_t close = field.find("\")", open + 3);
    if (close == std::string::npos) return {};
    return field.substr(open + 3, close - open - 3);
}

std::vector<StarDesignation> ReadStarDesignations(const std::string& text, const std::string& file) {
    std::vector<StarDesignation> out;
    for (const TextLine& line : SplitLines(text)) {
        if (Skippable(line.text)) continue;
        const auto parts = SplitAt(line.text, '|');
        if (parts.size() != 2) throw InputError(file, line.offset, "expected HIP|designation");
        StarDesignation d;
        d.hip = Hip(parts[0], file, line);
        const std::string_view des = Trim(parts[1]);
        // "α_And", "γ1_And", "22_And", or with a component: "59_And_A".
        const auto pieces = SplitAt(des, '_');
        // A third piece, the component, is allowed but not stored: "59_And_A" gives letter "59"
        // and constellation "And". The check on pieces[0] also makes letter.front() below valid.
        if (pieces.size() < 2 || pieces.size() > 3 || pieces[0].empty() || pieces[1].empty())
            throw InputError(file, line.offset, "designation without constellation: " + std::string(des));
        d.constellation = std::string(pieces[1]);
        const std::string_view letter = pieces[0];
        // Bayer letters (Greek, or the Latin ones of the southern extensions) versus Flamsteed numbers.
        d.greek = !(letter.front() >= '0' && letter.front() <= '9');
        if (d.greek) {
            // A trailing digit is a component number: γ1 is written γ¹.
            std::string base;
            std::string digits;
            // The loop goes byte by byte, which is fine for UTF-8: no byte of a multi-byte letter
            // falls in '0' to '9', so Greek letters are copied intact.
            for (char ch : letter) {
                if (ch >= '0' && ch <= '9') digits += kSuperscripts[ch - '0'];
                else base += ch;
            }
            // Digits go after the letter as superscripts, so "γ1" becomes "γ¹".
            d.letter = base + digits;
        } else {
            // Parsed only as a check; the number is stored as the text that was written.
            long long n = 0;
            if (!ParseInt(letter, n) || n <= 0)
                throw InputError(file, line.offset, "designation is neither a letter nor a number");
            d.letter = std::string(letter);
        }
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<StarProperName> ReadStarProperNames(const std::string& text, const std::string& file) {
    std::vector<StarProperName> out;
    for (const TextLine& line : SplitLines(text)) {
        if (Skippable(line.text)) continue;
        // Only the first bar separates. Whatever follows the closing marker of the name, such as
        // references, is ignored.
        const std::size_t bar = line.text.find('|');
        if (bar == std::string_view::npos) throw InputError(file, line.offset, "expected HIP|_(\"name\")");
        StarProperName n;
        n.hip = Hip(line.text.substr(0, bar), file, line);
        n.name = TranslatableText(std::string(line.text.substr(bar + 1)));
        if (n.name.empty()) throw InputError(file, line.offset, "no _(\"name\") after the HIP number");
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<ConstellationFigure> ReadConstellationFigures(const std::string& text, const std::string& file) {
    std::vector<ConstellationFigure> out;
    for (const TextLine& line : SplitLines(text)) {
        if (Skippable(line.text)) continue;
        const auto fields = SplitBlanks(line.text);
        long long count = 0;
        // The size test comes first so that fields[1] exists, and a negative count is refused
        // before it is converted to an unsigned size below.
        if (fields.size() < 2 || !ParseInt(fields[1], count) || count < 0)
            throw InputError(file, line.offset, "expected an abbreviation and a line count");
        // Two leading fields plus two stars per line: a count of 3 needs 2 + 2 * 3 = 8 fields.
        // This keeps the indexing in the loop in range. A count of 0 gives a figure without lines.
        if (fields.size() != 2 + 2 * static_cast<std::size_t>(count))
            throw InputError(file, line.offset,
                             "line count " + std::to_string(count) + " does not match " +
                                 std::to_string(fields.size() - 2) + " star numbers");
        ConstellationFigure f;
        f.abbreviation = std::string(fields[0]);
        for (long long i = 0; i < count; ++i)
            f.lines.emplace_back(Hip(fields[2 + 2 * i], file, line), Hip(fields[3 + 2 * i], file, line));
        out.push_back(std::move(f));
    }
    return out;
}

std::map<int, CrossIds> ReadCrossIds(const std::string& text, const std::string& file) {
    std::map<int, CrossIds> out;
    for (const TextLine& line : SplitLines(text)) {
        if (Skippable(line.text)) continue;
        const auto parts = SplitAt(line.text, '\t');
        // Further columns are tolerated; only the first, fourth and fifth are used.
        if (parts.size() < 5) throw InputError(file, line.offset, "expected 5 tab-separated columns");
        const int hip = Hip(parts[0], file, line);
        CrossIds ids{std::string(Trim(parts[3])), std::string(Trim(parts[4]))};
        // Either number may be empty, but one that is present must be positive. Both stay text.
        for (const std::string* s : {&ids.hd, &ids.hr}) {
            long long v = 0;
            if (!s->empty() && (!ParseInt(*s, v) || v <= 0))
                throw InputError(file, line.offset, "catalogue number \"" + *s + "\" is not a positive integer");
        }
        // emplace leaves an existing entry alone, so a later row for the same HIP is checked but
        // not stored.
        out.emplace(hip, std::move(ids));
    }
    return out;
}

} // namespace Noctilo::Catalogs
