/*
 * Loads image placements from the Western table of an SQLite database. Rows are first copied out
 * as text and the connection is closed; each row is then converted, with ParseSexagesimal handling
 * the two coordinate columns. A missing file, a database error or one bad value ends the whole
 * read with an InputError, so no partial list is returned.
 */
#include "tools/catalogs/ArtworkReader.h"

#include "common/SQLite/SQLiteFactory.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

namespace Noctilo::Catalogs {

bool ParseSexagesimal(const std::string& text, double& value) {
    std::string_view s = Trim(text);
    bool negative = false;
    // The sign is taken from the text, not from the first number, because the zero in "-00:30:36"
    // would lose it. That input gives -(0 + 30/60 + 36/3600) = -0.51.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    const auto parts = SplitAt(s, ':');
    if (parts.size() != 3) return false;
    double d = 0, m = 0, sec = 0;
    if (!ParseDouble(parts[0], d) || !ParseDouble(parts[1], m) || !ParseDouble(parts[2], sec)) return false;
    // Also turns away a second sign, as in "--5:00:00". On every false return value is left
    // untouched.
    if (d < 0 || m < 0 || m >= 60 || sec < 0 || sec >= 60) return false;
    value = (d + m / 60 + sec / 3600) * (negative ? -1 : 1);
    return true;
}

std::vector<ArtworkPlacement> ReadArtworkPlacements(const std::filesystem::path& database) {
    const std::string file = database.string();
    if (!std::filesystem::is_regular_file(database)) throw InputError(file, 0, "missing (run scripts/setup)");
    std::vector<ArtworkPlacement> out;
    try {
        auto db = Morvane::SQLite::SQLiteFactory::Instance().CreateConnection(file);
        std::vector<std::vector<std::string>> rows;
        db->InternalObj()->ForEachRow(
            "SELECT Abbreviation, Filename, MidpointRA, MidpointDEC, \"Position Angle\", Width, Height "
            "FROM Western ORDER BY Abbreviation",
            {}, [&](const Morvane::SQLite::Orm::Statement& s) {
                std::vector<std::string>& row = rows.emplace_back();
                for (int c = 0; c < 7; ++c) row.push_back(Morvane::SQLite::Orm::detail::ToText(s.Column(c)));
                return true;
            });
        db->Close();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string>& r = rows[i];
            ArtworkPlacement a;
            a.abbreviation = r.at(0);
            a.image = r.at(1);
            // The reported row counts from 1 in the query's abbreviation order; it is not a rowid.
            if (!ParseSexagesimal(r.at(2), a.ra) || !ParseSexagesimal(r.at(3), a.dec) ||
                !ParseDouble(r.at(4), a.angle) || !ParseDouble(r.at(5), a.width) || !ParseDouble(r.at(6), a.height))
                throw InputError(file, "row " + std::to_string(i + 1) + " (" + a.abbreviation + ")",
                                 "placement values do not parse");
            out.push_back(std::move(a));
        }
    } catch (const InputError&) {
        // Caught first so that a row error keeps its own position and text.
        throw;
    } catch (const std::exception& e) {
        throw InputError(file, 0, std::string("not a readable culture database: ") + e.what());
    }
    return out;
}

} // namespace Noctilo::Catalogs
