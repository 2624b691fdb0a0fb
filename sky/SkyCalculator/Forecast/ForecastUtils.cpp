/*
 * Helpers shared by the forecast classes: names of unit systems, times as text, tolerant JSON
 * reads, and lookup of a day or its hours in a loaded forecast. Times go through day counts in
 * UTC, with no use of the system's time zone. ParseTime accepts what ToSortableText writes, so
 * stored times can be read back, to the second. The lookups return converted copies and leave the
 * forecast they search unchanged.
 */
#include "sky/SkyCalculator/Forecast/ForecastUtils.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/Text/DotNetFormat.h"

namespace Morvane::Sky::SkyCalculator {

namespace {

// Indexed by the value of ForecastUnits, so the order must follow the enum. These names are also
// what "units" holds in the JSON, so renaming one makes earlier output unreadable.
constexpr std::array<const char*, 5> kNames = {"us", "si", "ca", "uk", "auto"};

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts the year from March, which puts the leap day at its end: January and February belong
    // to the year before. 1970-01-01 becomes year 1969, day 306, which is day 719468 of this
    // count; subtracting that gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil. The adjustment for negative values makes the division round down,
// so dates before the count's start also land in the right 400-year block of 146097 days.
void CivilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
    // Checked first so the loop cannot read past the end. On failure out may hold a partial
    // number, so callers must give up.
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

std::string ForecastUtils::UnitsToName(ForecastUnits units) {
    const auto i = static_cast<std::size_t>(units);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<ForecastUnits> ForecastUtils::NameToUnits(const std::string& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<ForecastUnits>(i);
    return std::nullopt;
}

std::string ForecastUtils::ToSortableText(ForecastTime time) {
    // Both divisions round down, not toward zero, so that rest stays between 0 and 86399 before
    // 1970 too. A time of -1 ms gives second -1, day -1 and rest 86399, shown as 1969-12-31
    // 23:59:59Z. Milliseconds are dropped.
    std::int64_t seconds = time >= 0 ? time / 1000 : -((-time + 999) / 1000);
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const std::int64_t rest = seconds - days * 86400;
    int y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02dZ", y, m, d, static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

std::optional<ForecastTime> ForecastUtils::ParseTime(const std::string& text) {
    int y, mo, d, h, mi, s = 0;
    // The length test must stand before the direct indexing. Sixteen characters is the shortest
    // accepted form, a date with hours and minutes; seconds, fraction and zone are optional, and a
    // text without a zone counts as UTC.
    if (!Digits(text, 0, 4, y) || text.size() < 16 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi))
        return std::nullopt;
    std::size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        if (!Digits(text, at + 1, 2, s)) return std::nullopt;
        at += 3;
    }
    std::int64_t ms = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Weights run 100, 10, 1 and then 0, so ".5" gives 500 ms and digits past the third are
        // read but add nothing.
        std::int64_t scale = 100;
        const std::size_t first = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ms += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == first) return std::nullopt;
    }
    std::int64_t offsetMinutes = 0;
    if (at < text.size()) {
        if (text[at] == 'Z' && at + 1 == text.size()) {
            ++at;
        } else if (text[at] == '+' || text[at] == '-') {
            const int sign = text[at] == '+' ? 1 : -1;
            int oh = 0, om = 0;
            if (!Digits(text, at + 1, 2, oh)) return std::nullopt;
            std::size_t next = at + 3;
            // The colon and the minutes may be left out: +03, +0300 and +03:00 all give 180
            // minutes.
            if (next < text.size() && text[next] == ':') ++next;
            if (next < text.size() && !Digits(text, next, 2, om)) return std::nullopt;
            if (next < text.size()) next += 2;
            if (next != text.size()) return std::nullopt;
            offsetMinutes = sign * (oh * 60 + om);
            at = next;
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // The offset is subtracted to reach UTC: 00:30+03:00 is 21:30 of the previous day.
    const std::int64_t seconds = days * 86400 + h * 3600 + mi * 60 + s - offsetMinutes * 60;
    return seconds * 1000 + ms;
}

std::string ForecastUtils::Shown(const std::optional<double>& value) {
    return value ? Engine::DotNetFormat::ToString(*value) : "NULL";
}

std::optional<std::string> ForecastUtils::ReadText(const Json* dictionary, const char* key) {
    if (!dictionary || !dictionary->is_object()) return std::nullopt;
    auto it = dictionary->find(key);
    if (it == dictionary->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<ForecastTime> ForecastUtils::ReadTime(const Json* dictionary, const char* key) {
    auto text = ReadText(dictionary, key);
    return text ? ParseTime(*text) : std::nullopt;
}

ForecastTime ForecastUtils::FromJulianDate(double jdUtc) {
    // Rounds instead of truncating, because a present-day Julian date in a double is inexact by a
    // few hundredths of a millisecond and could otherwise fall to the millisecond before.
    return static_cast<ForecastTime>(std::llround((jdUtc - UnixEpochJd) * 86400000.0));
}

std::optional<ForecastDayData> ForecastUtils::GetDailyForecast(const std::optional<ForecastData>& forecast,
                                                               ForecastTime day, ForecastUnits units) {
    if (!forecast || !forecast->Daily) return std::nullopt;
    for (const auto& d : *forecast->Daily) {
        // Takes the first entry less than 24 hours away on either side, so list order matters. For
        // noon on the 2nd, midnight entries of the 2nd and the 3rd both qualify and the one listed
        // first wins. An entry exactly 24 hours away does not match.
        if (std::llabs(d.DateTime - day) < 86400000LL) {
            ForecastDayData copy = d.Clone();
            copy.ConvertSystemOfUnits(forecast->Units, units);
            return copy;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<ForecastCurrentData>>
ForecastUtils::GetHourlyForecast(const std::optional<ForecastData>& forecast, ForecastTime day, ForecastUnits units) {
    if (!forecast || !forecast->Daily) return std::nullopt;
    // The hours of all days are joined, since the wanted span can cross from one day's list into
    // the next. Pointers avoid copying entries that are not returned; they stay valid while
    // forecast is unchanged.
    std::vector<const ForecastCurrentData*> all;
    for (const auto& d : *forecast->Daily)
        if (d.Hourly)
            for (const auto& h : *d.Hourly) all.push_back(&h);
    // A minute of slack on both sides of 24 hours. With entries on the hour, a day starting at
    // midnight gets 25 of them, its own 24 and the following midnight.
    constexpr std::int64_t before = -60000, after = 86460000;
    // The first entry later than a minute before the day (entries in time order).
    std::size_t low = 0, high = all.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (all[mid]->DateTime - day > before) high = mid;
        else low = mid + 1;
    }
    std::vector<ForecastCurrentData> result;
    // Looks at no more than 26 entries from the start of the span, one more than the 25 hourly
    // ones expected; closer spaced entries are cut off there.
    for (std::size_t i = low; i < all.size() && i < low + 26; ++i) {
        const std::int64_t delta = all[i]->DateTime - day;
        if (delta < before || delta > after) continue;
        ForecastCurrentData copy = all[i]->Clone();
        copy.ConvertSystemOfUnits(forecast->Units, units);
        result.push_back(std::move(copy));
    }
    if (result.empty()) return std::nullopt;
    return result;
}

} // namespace Morvane::Sky::SkyCalculator
