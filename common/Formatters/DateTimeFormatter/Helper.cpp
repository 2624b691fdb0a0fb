/*
 * Edits date pattern strings in small steps that ClearPattern chains: convert the letters,
 * collapse doubled delimiters, then trim the end and the start. Letter conversion goes through
 * SafeReplace, which leaves quoted text alone. Delimiter collapsing, month shortening and weekday
 * removal use the plain Replace, which takes no notice of quotes.
 */
#include "common/Formatters/DateTimeFormatter/Helper.h"

#include <vector>

namespace Morvane::Formatters {

const std::array<std::string, 4> Helper::_regexDelimiters = {"\\.", "-", "/", " "};

std::string Helper::Replace(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string Helper::SafeReplace(const std::string& content, const std::string& oldValue, const std::string& newValue) {
    // Same matches as oldValue followed by SafeReplacePattern: a match counts
    // when an even number of apostrophes follows it up to the end.
    if (oldValue.empty()) return content;
    const size_t n = content.size();
    std::vector<int> apostrophesAfter(n + 1, 0);
    // Counting from the end lets each match be tested with one lookup. In "d 'de' L" one
    // apostrophe follows the quoted d, an odd number, so it is kept; none follows the L.
    for (size_t i = n; i-- > 0;) apostrophesAfter[i] = apostrophesAfter[i + 1] + (content[i] == '\'' ? 1 : 0);
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n;) {
        // A successful compare means the whole of oldValue fits, so the index into
        // apostrophesAfter stays within n.
        if (content.compare(i, oldValue.size(), oldValue) == 0 && apostrophesAfter[i + oldValue.size()] % 2 == 0) {
            out += newValue;
            i += oldValue.size();
        } else {
            out.push_back(content[i++]);
        }
    }
    return out;
}

std::string Helper::ReplaceMonth(const std::string& pattern) { return SafeReplace(pattern, "L", "M"); }

std::string Helper::ReplaceK(const std::string& pattern) {
    return SafeReplace(SafeReplace(pattern, "K", "h"), "k", "H");
}

std::string Helper::ReplaceAMPM(const std::string& pattern) { return SafeReplace(pattern, "a", "tt"); }

std::string Helper::ReplaceYear(const std::string& pattern) {
    // Every year run becomes one marker, then "yyyy". Quoted text is left
    // alone in all three steps, so literal letters in quotes survive.
    std::string result = pattern;
    // Longer runs must go first. If "yy" came before "yyyy", a four-letter year would give two
    // markers and end as eight letters.
    for (const char* run : {"yyyy", "YYYY", "yyy", "YYY", "yy", "YY"}) result = SafeReplace(result, run, "p");
    result = SafeReplace(result, "y", "p");
    result = SafeReplace(result, "Y", "p");
    return SafeReplace(result, "p", "yyyy");
}

std::string Helper::ReplaceAll(const std::string& pattern) {
    return ReplaceYear(ReplaceAMPM(ReplaceK(ReplaceMonth(pattern))));
}

std::string Helper::RemoveDoubleDelimiters(const std::string& pattern) {
    std::string result = pattern;
    for (char d : _delimiters) result = Replace(result, std::string(2, d), std::string(1, d));
    return result;
}

std::string Helper::ReplaceLastDelimiter(const std::string& pattern) {
    std::string result = pattern;
    // Each delimiter is tried once, in array order, so "MM /" loses the slash and then the space.
    for (char d : _delimiters)
        if (!result.empty() && result.back() == d) result.pop_back();
    return result;
}

std::string Helper::ReplaceFirstDelimiter(const std::string& pattern) {
    std::string result = pattern;
    for (char d : _delimiters)
        if (!result.empty() && result.front() == d) result.erase(result.begin());
    return result;
}

std::string Helper::ClearPattern(const std::string& pattern) {
    // Collapsing comes before trimming, since a trim takes only one of each delimiter: "//MM"
    // becomes "/MM" and then "MM".
    return ReplaceFirstDelimiter(ReplaceLastDelimiter(RemoveDoubleDelimiters(ReplaceAll(pattern))));
}

std::string Helper::MediumMonth(const std::string& pattern) { return Replace(pattern, "MMMM", "MMM"); }

std::string Helper::RemoveDayOfWeek(const std::string& pattern) {
    std::string result = pattern;
    // Forms with a comma or space come before the bare one, so the separator goes with the
    // weekday. The four-letter forms precede "ddd", which would otherwise leave a single d behind.
    for (const char* part : {"dddd, ", ", dddd", " dddd", "dddd ", "dddd", "ddd, ", ", ddd", " ddd", "ddd ", "ddd"})
        result = Replace(result, part, "");
    return result;
}

} // namespace Morvane::Formatters
