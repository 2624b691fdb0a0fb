#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/Utils/DateTime.h"

namespace Morvane::Service::NewsFeed {

// Dates of the news feed: ISO 8601 texts ("2025-06-24T00:00:00.000Z",
// "2025-06-24 10:00:00+02:00", "2025-06-24"), read as UTC when they name no
// zone, and written back as ISO 8601 UTC with milliseconds, so a stored text
// reads the same in every culture.
class NewsFeedDate {
public:
    // The UTC instant; none for anything else (blanks around are allowed).
    static std::optional<DateTime> Parse(std::string_view text);
    // "2025-06-24T00:00:00.000Z".
    static std::string FormatUtc(const DateTime& utc);
    // Year 1, the earliest instant; what an unreadable date counts as.
    static constexpr DateTime Earliest() { return DateTime{0, DateTimeKind::Utc}; }
};

} // namespace Morvane::Service::NewsFeed
