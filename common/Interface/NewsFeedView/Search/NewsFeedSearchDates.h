#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/DateTime.h"

namespace Morvane::Interface::NewsFeed {

// A calendar date a query names; a month or day the query leaves open is 1.
struct QueryDate {
    int Year = 1, Month = 1, Day = 1;
    bool operator==(const QueryDate&) const = default;
};

// The date a news search is measured against: today, or a past date or year
// the query names ("2019-05-12", "2019 05", "2019").
class NewsFeedSearchDates {
public:
    // "YYYY", "YYYY-MM", "YYYY-MM-DD" with a blank, "-" or "/" at positions 4
    // and 7; a month or day out of its calendar range refuses the word.
    static std::optional<QueryDate> CustomParseDatePrefix(const std::u16string& word);
    static std::optional<QueryDate> TryFindYearFromDatePrefix(const std::vector<std::u16string>& words);
    // A word whose blank-separated parts hold a four-digit year, with a month
    // (and a day) beside it when they form a date.
    static std::optional<QueryDate> TryFindYear(const std::vector<std::u16string>& words);
    // Now for a query without a date or with one in the current year or later;
    // otherwise local midnight of that date, through `localMidnightUtc`.
    static DateTime Reference(const std::vector<std::u16string>& words, const DateTime& nowUtc,
                              const std::function<DateTime(const QueryDate&)>& localMidnightUtc);
    static int YearOf(const DateTime& utc);
};

} // namespace Morvane::Interface::NewsFeed
