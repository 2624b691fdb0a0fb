/*
 * Finds a date in the words of a query and turns it into the moment the news are measured against.
 * Reference tries the strict form on all words first, then the looser one made of blank-separated
 * parts, and otherwise returns the current time. Only the digits 0 to 9 count as digits, and
 * std::chrono decides which days exist. The functions keep no state, and local time enters only
 * through the callback.
 */
#include "common/Interface/NewsFeedView/Search/NewsFeedSearchDates.h"

#include <chrono>

#include "common/Interface/Search/SearchEngine.h"

namespace Morvane::Interface::NewsFeed {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Refuses a range that runs past the end or holds a non-digit. An empty range gives 0, which the
// callers' lower bound of 1 turns away.
std::optional<int> Number(const std::u16string& s, std::size_t from, std::size_t count) {
    if (from + count > s.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        value = value * 10 + (s[i] - u'0');
    }
    return value;
}

bool DayExists(int year, int month, int day) {
    using namespace std::chrono;
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

bool IsMonthWord(const std::u16string& s) {
    auto m = Number(s, 0, s.size());
    return (s.size() == 1 || s.size() == 2) && m && *m >= 1 && *m <= 12;
}

} // namespace

// Each character must fit its place, so "20190512" fails at position 4. Lengths between the full
// forms fall back to the shorter one: "2019-0" gives only the year, "2019-05-1" only year and
// month.
std::optional<QueryDate> NewsFeedSearchDates::CustomParseDatePrefix(const std::u16string& word) {
    if (word.size() < 4) return std::nullopt;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (i == 4 || i == 7) {
            if (c != u' ' && c != u'-' && c != u'/') return std::nullopt;
        } else if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    QueryDate date;
    const auto year = Number(word, 0, 4);
    if (!year || *year <= 0) return std::nullopt;
    date.Year = *year;
    if (word.size() < 7) return date;
    const auto month = Number(word, 5, 2);
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    date.Month = *month;
    if (word.size() < 10) return date;
    const auto day = Number(word, 8, 2);
    // A day the month lacks refuses the whole word, not just the day: "2019-02-30" gives no date.
    if (!day || *day < 1 || !DayExists(date.Year, date.Month, *day)) return std::nullopt;
    date.Day = *day;
    return date;
}

std::optional<QueryDate> NewsFeedSearchDates::TryFindYearFromDatePrefix(const std::vector<std::u16string>& words) {
    for (const auto& word : words)
        if (auto date = CustomParseDatePrefix(word)) return date;
    return std::nullopt;
}

std::optional<QueryDate> NewsFeedSearchDates::TryFindYear(const std::vector<std::u16string>& words) {
    for (const auto& word : words) {
        const auto parts = SearchEngine::SplitAtBlanks(word);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto year = parts[i].size() == 4 ? Number(parts[i], 0, 4) : std::nullopt;
            if (!year || *year < 1) continue;
            QueryDate date{*year, 1, 1};
            if (i + 1 < parts.size() && IsMonthWord(parts[i + 1])) {
                date.Month = *Number(parts[i + 1], 0, parts[i + 1].size());
                if (i + 2 < parts.size() && parts[i + 2].size() <= 2) {
                    const auto day = Number(parts[i + 2], 0, parts[i + 2].size());
                    // Unlike in the strict form, a bad day is dropped and the month kept: "2019 2
                    // 30" gives 2019-02-01.
                    if (day && *day >= 1 && DayExists(date.Year, date.Month, *day)) date.Day = *day;
                }
            }
            return date;
        }
    }
    return std::nullopt;
}

int NewsFeedSearchDates::YearOf(const DateTime& utc) {
    using namespace std::chrono;
    const std::int64_t ticksPerDay = 864'000'000'000LL;
    const std::int64_t since = utc.Ticks - DateTime::kUnixEpochTicks;
    // Division cuts toward zero, so a partial day before 1970 needs one day less: one tick before
    // the epoch gives 0 - 1 = -1, which is 1969-12-31, where 0 alone would give 1970.
    const std::int64_t days = since / ticksPerDay - (since % ticksPerDay < 0 ? 1 : 0);
    return static_cast<int>(year_month_day{sys_days{std::chrono::days{days}}}.year());
}

DateTime NewsFeedSearchDates::Reference(const std::vector<std::u16string>& words, const DateTime& nowUtc,
                                        const std::function<DateTime(const QueryDate&)>& localMidnightUtc) {
    auto date = TryFindYearFromDatePrefix(words);
    // Catches words with one-digit fields such as "2019 5 12", which the strict form refuses.
    if (!date) date = TryFindYear(words);
    // With now in 2024, "2019-05" leads to midnight of 2019-05-01, while "2024-01-05" gives now.
    if (!date || date->Year >= YearOf(nowUtc) || !localMidnightUtc) return nowUtc;
    return localMidnightUtc(*date);
}

} // namespace Morvane::Interface::NewsFeed
