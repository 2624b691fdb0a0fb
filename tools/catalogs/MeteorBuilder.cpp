/*
 * Turns the rows of the hand-kept shower table into meteor rows of the catalogue. Month-day texts
 * become day offsets, which are then shifted by a year where needed so that start, peak and finish
 * run in order.
 */
#include "tools/catalogs/MeteorBuilder.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

namespace Noctilo::Catalogs {

int DayOfYear(const std::string& monthDay, const std::string& file) {
    // Days before each month in a common year; 29 February is rejected by the length table.
    static constexpr int kStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto parts = SplitAt(monthDay, '-');
    long long m = 0, d = 0;
    if (parts.size() != 2 || !ParseInt(parts[0], m) || !ParseInt(parts[1], d) || m < 1 || m > 12 || d < 1 ||
        d > kLength[m - 1])
        throw InputError(file, "date \"" + monthDay + "\"", "not a month-day date");
    // "03-01" gives 59 + 1 - 1 = 59 and "12-31" gives 364.
    return kStart[m - 1] + static_cast<int>(d) - 1;
}

void BuildMeteors(const CsvTable& t, const ConstellationIndex& index, Catalogue& catalogue) {
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        MeteorRow m;
        m.id = static_cast<int>(r) + 1;
        m.name = t.Text(r, "name");
        // Degrees to hours: 46.5 becomes 3.1. Locate below gets the converted value.
        m.ra = t.Number(r, "ra") / 15.0;
        m.dec = t.Number(r, "dec");
        // The shower belongs to the constellation it is named under, even where the radiant at
        // the peak lies a little over the border; a catalogue without that one places it by the radiant.
        m.constellationId = index.IdOf(t.Text(r, "constellation"));
        if (!m.constellationId) m.constellationId = index.Locate(m.ra, m.dec);
        m.speed = t.Number(r, "v");
        m.rating = t.Integer(r, "rating");
        m.solarLongitude = t.Number(r, "lambda");
        m.zhr = t.Integer(r, "zhr");
        m.populationIndex = t.Number(r, "r");
        m.peakDay = DayOfYear(t.Text(r, "peak"), t.file);
        m.startDay = DayOfYear(t.Text(r, "start"), t.file);
        m.finishDay = DayOfYear(t.Text(r, "finish"), t.file);
        // With a start of 12-28 (361) and a peak of 01-04 (3), the start becomes -4.
        if (m.startDay > m.peakDay) m.startDay -= 365;
        if (m.finishDay < m.peakDay) m.finishDay += 365;
        m.l10nTag = catalogue.NewTag(m.name, "meteor");
        catalogue.names["name_" + m.l10nTag] = m.name;
        catalogue.meteors.push_back(std::move(m));
    }
}

} // namespace Noctilo::Catalogs
