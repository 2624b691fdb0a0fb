/*
 * Parses constellation boundary text into paths and rewrites the names of the Serpens halves.
 * ReadBoundaries first cuts the text into tokens, then runs over them once: numbers pile up until
 * a name arrives, which turns them into a path, and a further name attaches to that same path. Any
 * violation throws InputError with a byte offset, so a returned list has passed every check; text
 * without tokens gives an empty list.
 */
#include "tools/catalogs/BoundaryReader.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

#include <algorithm>
#include <cctype>

namespace Noctilo::Catalogs {
namespace {

// A plus sign is not a token character, so it acts as a separator and "+12.5" is read as 12.5.
bool IsNum(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool IsLet(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The text is a view into the caller's string, which must outlive the token; the offset places
// error messages.
struct Token {
    std::string_view text;
    std::size_t offset;
};

} // namespace

std::vector<BoundaryPath> ReadBoundaries(const std::string& text, const std::string& file) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsNum(text[i]) && !IsLet(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && (IsNum(text[j]) || IsLet(text[j]))) ++j;
        // A token counts only when a separator follows it.
        if (j == text.size()) throw InputError(file, i, "the text ends inside a token (no final separator)");
        tokens.push_back({std::string_view(text).substr(i, j - i), i});
        i = j;
    }
    std::vector<BoundaryPath> paths;
    std::vector<double> numbers;
    std::size_t recordStart = 0;
    // Checks the newest path only. It has to run once no more names can reach that path: before
    // the next one is added, and after the last token.
    auto finish = [&](std::size_t at) {
        if (paths.empty()) return;
        const BoundaryPath& p = paths.back();
        if (p.names.size() != 2)
            throw InputError(
                file, at, "a boundary line names " + std::to_string(p.names.size()) + " constellations instead of 2");
    };
    for (const Token& t : tokens) {
        if (IsNum(t.text.front())) {
            double v = 0;
            if (!ParseDouble(t.text, v))
                throw InputError(file, t.offset, "\"" + std::string(t.text) + "\" is not a number");
            // The first number of a run is its vertex count, so errors about the record point
            // there.
            if (numbers.empty()) recordStart = t.offset;
            numbers.push_back(v);
            continue;
        }
        if (!IsLet(t.text.front()) || !std::all_of(t.text.begin(), t.text.end(), [](char c) {
                return IsLet(c) || std::isdigit(static_cast<unsigned char>(c));
            }))
            throw InputError(file, t.offset, "bad name token \"" + std::string(t.text) + "\"");
        std::string name(t.text);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // With no numbers pending, this name follows another name and belongs to the path already
        // stored.
        if (numbers.empty()) {
            if (paths.empty()) throw InputError(file, t.offset, "a name before any vertices");
            paths.back().names.push_back(name);
            continue;
        }
        finish(recordStart);
        const long long count = static_cast<long long>(numbers.front());
        // Rejects fractional counts such as 2.5. The test for count < 2 must come before the cast
        // to size_t, where a negative count would become huge.
        if (numbers.front() != static_cast<double>(count) || count < 2 ||
            numbers.size() < 1 + 2 * static_cast<std::size_t>(count))
            throw InputError(file, recordStart, "vertex count does not match the numbers that follow");
        BoundaryPath p;
        // For "2 1.5 10 1.6 10 AND PSC" numbers holds 2, 1.5, 10, 1.6, 10, giving the vertices
        // (1.5, 10) and (1.6, 10); AND is stored here and PSC by the branch above.
        for (long long k = 0; k < count; ++k) {
            const double ra = numbers[1 + 2 * k];
            const double dec = numbers[2 + 2 * k];
            if (ra < 0 || ra > 24 || dec < -90 || dec > 90) throw InputError(file, recordStart, "vertex out of range");
            p.points.emplace_back(ra, dec);
        }
        p.names.push_back(name);
        paths.push_back(std::move(p));
        numbers.clear();
    }
    if (!numbers.empty()) throw InputError(file, recordStart, "vertices without constellation names at the end");
    finish(text.size());
    return paths;
}

std::string MergeSerpensHalves(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Starts only at the beginning of a token, so letters that follow a digit, as in "2SER1",
        // are copied unchanged.
        if (IsLet(text[i]) && (i == 0 || (!IsLet(text[i - 1]) && !IsNum(text[i - 1])))) {
            std::size_t j = i;
            while (j < text.size() && (IsLet(text[j]) || IsNum(text[j]))) ++j;
            std::string upper = text.substr(i, j - i);
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The whole token is compared without regard to case: "ser1" becomes "SER", while
            // "SER10" stays. Each replacement shortens the text by one byte, so later offsets
            // refer to the merged text.
            out += (upper == "SER1" || upper == "SER2") ? std::string("SER") : text.substr(i, j - i);
            i = j;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace Noctilo::Catalogs
