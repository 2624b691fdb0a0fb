/*
 * Reads a zoned date text at fixed character positions, takes its fields as if they were UTC,
 * subtracts the zone offset and converts the instant to a Julian date. A step that fails ends the
 * parse with an empty result.
 */
#include "sky/Data/ZonedDateText.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "astronomy/AstroDate.h"
#include "astronomy/CalendarTime.h"

namespace Morvane::Sky {
namespace {

// The loop must run before from_chars, which takes a leading minus and stops quietly at the first
// non-digit, so "1:" would pass as 1.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return std::from_chars(text.data() + at, text.data() + at + count, out).ec == std::errc();
}

} // namespace

std::optional<double> ZonedTextToJd(std::string_view text) {
    int y, mo, d, h, mi, s = 0, ms = 0;
    // The length test comes before the first direct index, since the separators are read without a
    // bounds check of their own.
    if (!ParseDigits(text, 0, 4, y) || text.size() < 16 || text[4] != '-' || !ParseDigits(text, 5, 2, mo) ||
        text[7] != '-' || !ParseDigits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !ParseDigits(text, 11, 2, h) || text[13] != ':' || !ParseDigits(text, 14, 2, mi))
        return std::nullopt;
    std::size_t at = 16;
    if (at < text.size() && text[at] == ':') {
        if (!ParseDigits(text, at + 1, 2, s)) return std::nullopt;
        at += 3;
        if (at < text.size() && text[at] == '.') {
            std::size_t digits = 0;
            // The scale falls 100, 10, 1, 0, so ".5" gives 500 and ".1239" gives 123: digits after
            // the third are consumed but add nothing.
            int scale = 100;
            for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
                ms += (text[at] - '0') * scale;
                scale /= 10;
            }
            if (digits == 0) return std::nullopt;
        }
    }
    std::int64_t offsetMinutes = 0;
    if (at == text.size()) return std::nullopt;
    if (text[at] == 'Z' && at + 1 == text.size()) {
    } else if ((text[at] == '+' || text[at] == '-') && text.size() == at + 6 && text[at + 3] == ':') {
        int oh, om;
        if (!ParseDigits(text, at + 1, 2, oh) || !ParseDigits(text, at + 4, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        // Local time runs ahead of UTC by this much: "12:00+02:00" gives 120 minutes and becomes
        // 10:00 UTC.
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (oh * 60 + om);
    } else {
        return std::nullopt;
    }
    auto local = Astronomy::CalendarTime::FromFields(y, mo, d, h, mi, s, ms, Astronomy::DateTimeKind::Utc);
    if (!local) return std::nullopt;
    auto utc =
        Astronomy::CalendarTime::FromUnixMs(local->UnixMs() - offsetMinutes * 60000, Astronomy::DateTimeKind::Utc);
    if (!utc) return std::nullopt;
    auto date = Astronomy::AstroDate::Convert(*utc);
    return date ? std::optional<double>(date->jd) : std::nullopt;
}

} // namespace Morvane::Sky
