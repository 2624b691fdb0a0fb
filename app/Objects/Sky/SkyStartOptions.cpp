/*
 * Turns command-line text into a place, a view or an instant, rejecting the whole text with an
 * empty optional at the first thing that does not fit. ParsePlace and ParseView split their text
 * with Numbers and then check count and ranges; ParseUtc reads fixed columns with Digits and
 * counts days with DaysFromCivil. Current() hands out one shared instance, created at the first
 * call.
 */
#include "app/Objects/Sky/SkyStartOptions.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Morvane::Noctilo {

namespace {

// Comma-separated finite numbers, each wholly read.
std::optional<std::vector<double>> Numbers(std::string_view text) {
    std::vector<double> out;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string part(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        // An empty part, as in "1,,2" or after a trailing comma, has to be refused by name, as
        // strtod alone would leave it as 0.
        if (part.empty() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

bool Digits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Counting years from March puts the leap day last. 1970-01-01 becomes year 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

SkyStartOptions& SkyStartOptions::Current() {
    static SkyStartOptions options;
    return options;
}

std::optional<SkyStartOptions::Place> SkyStartOptions::ParsePlace(std::string_view text) {
    auto v = Numbers(text);
    if (!v || v->size() != 2) return std::nullopt;
    if (std::fabs((*v)[0]) > 90.0 || std::fabs((*v)[1]) > 180.0) return std::nullopt;
    return Place{(*v)[0], (*v)[1]};
}

std::optional<SkyStartOptions::View> SkyStartOptions::ParseView(std::string_view text) {
    auto v = Numbers(text);
    if (!v || v->size() < 2 || v->size() > 3) return std::nullopt;
    View view;
    // The second fmod brings 360 back to 0; -90 becomes 270.
    view.azimuth = std::fmod(std::fmod((*v)[0], 360.0) + 360.0, 360.0);
    view.altitude = (*v)[1];
    if (v->size() == 3) view.fov = (*v)[2];
    if (std::fabs(view.altitude) > 90.0 || !(view.fov > 0.0) || view.fov > 90.0) return std::nullopt;
    return view;
}

std::optional<int64_t> SkyStartOptions::ParseUtc(std::string_view t) {
    int y, mo, d, h, mi, s;
    // Nineteen characters of date and time plus at least one of zone; the length test comes first
    // because the others index the text.
    if (t.size() < 20 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    if (!Digits(t, 0, 4, y) || !Digits(t, 5, 2, mo) || !Digits(t, 8, 2, d) || !Digits(t, 11, 2, h) ||
        !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s))
        return std::nullopt;
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is tested before it indexes the table.
    if (mo < 1 || mo > 12 || d < 1 || d > kMonthDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 ||
        s > 59)
        return std::nullopt;
    size_t at = 19;
    int ms = 0;
    if (at < t.size() && t[at] == '.') {
        size_t n = 0;
        int scale = 100;
        // Digits past the third add nothing, since scale has reached 0: .1239 gives 123 ms.
        for (++at; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at, ++n) {
            ms += (t[at] - '0') * scale;
            scale /= 10;
        }
        if (n == 0) return std::nullopt;
    }
    int offsetMinutes = 0;
    if (at < t.size() && t[at] == 'Z') {
        ++at;
    } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
        int oh, om;
        // The exact length is tested first, so at + 3 is inside the text.
        if (t.size() != at + 6 || t[at + 3] != ':' || !Digits(t, at + 1, 2, oh) || !Digits(t, at + 4, 2, om) ||
            oh > 14 || om > 59)
            return std::nullopt;
        offsetMinutes = (oh * 60 + om) * (t[at] == '-' ? -1 : 1);
        at += 6;
    } else {
        return std::nullopt;
    }
    if (at != t.size()) return std::nullopt;
    // Local time minus its offset is UTC: 02:00 at +02:00 on 1970-01-01 gives 7200 - 7200 = 0.
    const int64_t seconds = DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - offsetMinutes * 60;
    return seconds * 1000 + ms;
}

} // namespace Morvane::Noctilo
