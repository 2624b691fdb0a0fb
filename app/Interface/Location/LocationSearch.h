#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/LocationService/Location.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace Morvane::Noctilo {

// Finds places whose search text or name has a word starting with what the
// user typed. The typed text is escaped before it enters the pattern, so it is
// always matched literally; case is folded the same in every language.
// Immutable once built; one matcher per call, so it may be shared across threads.
class LocationSearch {
public:
    explicit LocationSearch(const std::string& text);
    ~LocationSearch();
    LocationSearch(const LocationSearch&) = delete;
    LocationSearch& operator=(const LocationSearch&) = delete;

    bool Matches(const std::optional<std::string>& text) const;
    // The search text first, the name when that fails.
    bool Matches(const LocationService::Location& location) const;

    // Every regular-expression character of the text preceded by a backslash.
    static std::string Escape(const std::string& text);
    // Indices of the matching places, in their order; all of them for an empty text.
    static std::vector<int> Filter(const std::vector<LocationService::Location>& locations, const std::string& text);
    // The same over shared places; a null entry never matches.
    static std::vector<int> Filter(const std::vector<LocationService::LocationPtr>& locations, const std::string& text);

private:
    std::unique_ptr<icu::RegexPattern> pattern_;
};

} // namespace Morvane::Noctilo
