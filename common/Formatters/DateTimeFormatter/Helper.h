#pragma once
#include <array>
#include <string>

namespace Morvane::Formatters {

// Conversions of date patterns: the Android notation's letters to the .NET
// ones, delimiter clean-up and removal of the weekday.
class Helper {
public:
    static constexpr std::array<char, 4> _delimiters = {'.', '-', '/', ' '};
    static const std::array<std::string, 4> _regexDelimiters;
    // Holds where an even number of apostrophes follows: outside quoted text.
    static constexpr const char* SafeReplacePattern = "(?=(?:(?:[^']*'){2})*[^']*$)";

    static std::string ReplaceAll(const std::string& pattern);
    static std::string ReplaceMonth(const std::string& pattern);
    static std::string ReplaceK(const std::string& pattern);
    static std::string ReplaceAMPM(const std::string& pattern);
    static std::string ReplaceYear(const std::string& pattern);
    static std::string SafeReplace(const std::string& content, const std::string& oldValue,
                                   const std::string& newValue);
    static std::string ClearPattern(const std::string& pattern);
    static std::string RemoveDoubleDelimiters(const std::string& pattern);
    static std::string ReplaceFirstDelimiter(const std::string& pattern);
    static std::string ReplaceLastDelimiter(const std::string& pattern);
    static std::string MediumMonth(const std::string& pattern);
    static std::string RemoveDayOfWeek(const std::string& pattern);

    // Plain replacement of every occurrence, left to right.
    static std::string Replace(std::string text, const std::string& from, const std::string& to);
};

} // namespace Morvane::Formatters
