#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace Morvane {

// A compiled regular expression with Unicode classes (\w and \d match every
// script's letters and digits), matched case-sensitively. Built once, then
// safe to match from any thread: each match makes its own matcher.
class UnicodeRegex {
public:
    struct Match {
        bool found = false;
        // UTF-16 offsets of the whole match in the searched text.
        int32_t start = 0, end = 0;
        // Group 0 is the whole match; an unset group has no value.
        std::vector<std::optional<std::string>> groups;
        std::string Group(size_t i) const { return i < groups.size() && groups[i] ? *groups[i] : std::string(); }
        bool Has(size_t i) const { return i < groups.size() && groups[i].has_value(); }
    };

    // A pattern that does not compile is a programming error and throws.
    explicit UnicodeRegex(const char* pattern);

    // The first match anywhere in the text.
    Match Search(const icu::UnicodeString& text) const;
    Match Search(const std::string& utf8) const { return Search(icu::UnicodeString::fromUTF8(utf8)); }

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
};

} // namespace Morvane
