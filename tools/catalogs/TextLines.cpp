/*
 * Cuts text inputs into lines and fields and parses single numbers, without copying characters.
 * The views returned point into the caller's text, so that text must outlive them. The parsers
 * trim their field first and report a bad one by returning false.
 */
#include "tools/catalogs/TextLines.h"

#include <charconv>
#include <cmath>

namespace Noctilo::Catalogs {

std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    // A final line break adds no empty line: "a\n" gives one line, while a blank line in the
    // middle is kept.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({line, start});
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitBlanks(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // Trailing blanks leave i and j equal at the end, and no empty field is added for them.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // With a comma as separator "a,,b" gives three fields, and an empty line gives one empty
    // field.
    while (true) {
        const std::size_t end = line.find(separator, start);
        out.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, long long& value) {
    s = Trim(s);
    // from_chars does not take a leading plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // On "12x" value is already 12 when this returns false, so use it only after a true result.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& value) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    // JSON-ish exports write ".5" for 0.5; from_chars takes that form too.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan"; the last test turns them away.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

} // namespace Noctilo::Catalogs
