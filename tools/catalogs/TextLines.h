#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Noctilo::Catalogs {

// The lines of a text input with the byte offset each starts at, so every
// reader can name the exact place of a bad line.
struct TextLine {
    std::string_view text; // without the line break (and a trailing '\r')
    std::uint64_t offset = 0;
};

std::vector<TextLine> SplitLines(std::string_view text);
// Fields split at any run of blanks and tabs.
std::vector<std::string_view> SplitBlanks(std::string_view line);
// Fields split at every occurrence of `separator` (empty fields kept).
std::vector<std::string_view> SplitAt(std::string_view line, char separator);
std::string_view Trim(std::string_view s);
// Whole-field number parses; false when the field is not entirely a number.
bool ParseInt(std::string_view s, long long& value);
bool ParseDouble(std::string_view s, double& value);

} // namespace Noctilo::Catalogs
