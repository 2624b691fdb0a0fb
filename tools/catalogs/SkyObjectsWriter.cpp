/*
 * Writes the catalogue into a new SQLite database under a temporary name and renames it into place
 * at the end. Small helpers turn each field into a bound value, mapping missing ones to NULL and
 * refusing numbers that are not finite. The schema text is split into statements and run first,
 * then the tables are filled one after another in a single transaction.
 */
#include "tools/catalogs/SkyObjectsWriter.h"

#include "common/SQLite/SQLiteFactory.h"
#include "tools/catalogs/OutputFile.h"
#include "tools/catalogs/TextLines.h"

#include <cmath>
#include <stdexcept>

namespace Noctilo::Catalogs {
namespace {

using Morvane::SQLite::Orm::Args;
using Morvane::SQLite::Orm::Value;

// SQLite would store a NaN as NULL without complaint, so it is stopped here; the column name
// serves only the error message.
Value Real(double v, const char* column) {
    if (!std::isfinite(v)) throw std::runtime_error(std::string("non-finite value for column ") + column);
    return v;
}
// No value becomes NULL, while a present one still passes the finite check.
Value Real(const std::optional<double>& v, const char* column) { return v ? Real(*v, column) : Value(); }
Value Int(std::int64_t v) { return v; }
Value Int(const std::optional<int>& v) { return v ? Value(static_cast<std::int64_t>(*v)) : Value(); }
// SQLite has no boolean type, so flags are stored as 0 and 1.
Value Bool(bool v) { return static_cast<std::int64_t>(v ? 1 : 0); }
// Empty texts are stored as NULL: the sky reads both as "no value".
Value Text(const std::string& v) { return v.empty() ? Value() : Value(v); }

} // namespace

std::vector<std::string> SchemaStatements(const std::string& sql) {
    std::string cleaned;
    // Comments go before the split, so that a semicolon or an apostrophe inside one cannot upset
    // it.
    for (const TextLine& line : SplitLines(sql)) {
        std::string_view s = line.text;
        const std::size_t comment = s.find("--");
        if (comment != std::string_view::npos) s = s.substr(0, comment);
        // The line break is put back to keep the last word of one line apart from the first of the
        // next.
        cleaned.append(s).append("\n");
    }
    std::vector<std::string> out;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < cleaned.size(); ++i) {
        // A doubled apostrophe inside a literal toggles twice, so 'it''s; here' is still seen as
        // one quoted text and its semicolon does not split.
        if (cleaned[i] == '\'') quoted = !quoted;
        if (cleaned[i] == ';' && !quoted) {
            const std::string_view st = Trim(std::string_view(cleaned).substr(start, i - start));
            std::string trimmed(st);
            while (!trimmed.empty() && (trimmed.front() == '\n')) trimmed.erase(0, 1);
            // Blank pieces, as between two semicolons in a row, are skipped. A statement is
            // collected at its semicolon, so the last one in the schema needs one too.
            if (!trimmed.empty()) out.push_back(trimmed);
            start = i + 1;
        }
    }
    return out;
}

void WriteSkyObjects(const Catalogue& c, const std::string& schemaSql, const std::filesystem::path& target) {
    // Declared outside the block below, so on an exception the connection is destroyed before the
    // temporary files are removed.
    OutputFile file(target);
    {
        auto db = Morvane::SQLite::SQLiteFactory::Instance().CreateConnection(file.TempPath().string());
        for (const std::string& statement : SchemaStatements(schemaSql)) db->Execute(statement);
        // One transaction around all the rows spares SQLite a separate commit for each insert.
        db->BeginTransaction();
        // The inserts name no columns, so here and below values are matched by position: a change
        // to the schema's column order or count must be made in the argument list as well. A bare
        // Value() holds the place of a column that is left NULL.
        for (const StarRow& s : c.stars)
            db->Execute("INSERT INTO star VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(s.id), Text(s.name), Real(s.ra, "star.ra"), Real(s.dec, "star.dec"),
                             Real(s.magnitude, "star.magnitude"), Real(s.bv, "star.bv"),
                             Real(s.distance, "star.distance"), Text(s.spectralType), Text(s.hr), Text(s.hd),
                             Text(s.hip), Value(), Value(), Text(s.l10nTag)});
        for (const ConstellationRow& k : c.constellations)
            db->Execute("INSERT INTO constellation VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(k.id), Text(k.name), Real(k.ra, "constellation.ra"), Real(k.dec, "constellation.dec"),
                             Real(k.magnitude, "constellation.magnitude"), Text(k.latinName), Int(k.numberOfStars),
                             Int(k.constellationType), Real(k.imageScale, "imageScale"), Real(k.imageRa, "imageRa"),
                             Real(k.imageDec, "imageDec"), Real(k.imageAngle, "imageAngle"), Text(k.model),
                             Text(k.l10nTag)});
        for (const auto& [star, constellation] : c.starsInConstellation)
            db->Execute("INSERT INTO stars_in_constellation VALUES (?,?)", Args{Int(star), Int(constellation)});
        // Each entry becomes one row: the constellation's id followed by the two ids of the pair.
        for (const auto& [constellation, pair] : c.starPairs)
            db->Execute("INSERT INTO star_pair VALUES (?,?,?)",
                        Args{Int(constellation), Int(pair.first), Int(pair.second)});
        // The days go in as start, finish, peak, which is not the order in which BuildMeteors
        // fills them.
        for (const MeteorRow& m : c.meteors)
            db->Execute("INSERT INTO meteor VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(m.id), Text(m.name), Real(m.ra, "meteor.ra"), Real(m.dec, "meteor.dec"),
                             Int(m.constellationId), Real(m.speed, "meteor.speed"), Int(m.rating),
                             Real(m.solarLongitude, "meteor.solarLongitude"), Int(m.zhr),
                             Real(m.populationIndex, "meteor.populationIndex"), Int(m.startDay), Int(m.finishDay),
                             Int(m.peakDay), Text(m.l10nTag)});
        // hasModel has three states: NULL when unset, otherwise 0 or 1. A body without a parent
        // gets a NULL parent id.
        for (const PlanetRow& p : c.planets)
            db->Execute("INSERT INTO planet VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(p.id), Text(p.name), Int(p.parentId), Real(p.radius, "planet.radius"),
                             Real(p.albedo, "planet.albedo"), Bool(p.selectable), Bool(p.hasMissions),
                             p.hasModel ? Bool(*p.hasModel) : Value(),
                             Real(p.absoluteMagnitude, "planet.absoluteMagnitude"), Text(p.l10nTag), Text(p.config)});
        // Radius and albedo are written as numbers even when missing, unlike those of asteroids
        // and comets, which become NULL. BuildSolarSystem drops dwarfs that lack either, so the 0
        // does not arise for its rows.
        for (const SmallBodyRow& d : c.dwarfs)
            db->Execute("INSERT INTO dwarf VALUES (?,?,?,?,?,?,?,?,?)",
                        Args{Int(d.id), Text(d.name), Real(d.radius.value_or(0), "dwarf.radius"),
                             Real(d.albedo.value_or(0), "dwarf.albedo"), Real(d.slope, "dwarf.slope"), Value(), Value(),
                             Real(d.absoluteMagnitude, "dwarf.absoluteMagnitude"), Text(d.l10nTag)});
        for (const SmallBodyRow& a : c.asteroids)
            db->Execute("INSERT INTO asteroid VALUES (?,?,?,?,?,?,?,?,?)",
                        Args{Int(a.id), Text(a.name), Real(a.radius, "asteroid.radius"),
                             Real(a.albedo, "asteroid.albedo"), Real(a.slope, "asteroid.slope"), Value(), Value(),
                             Real(a.absoluteMagnitude, "asteroid.absoluteMagnitude"), Text(a.l10nTag)});
        // The slope comes after the absolute magnitude here, not before it as for dwarfs and
        // asteroids. BuildSolarSystem sets no slope for comets, so theirs is NULL.
        for (const SmallBodyRow& k : c.comets)
            db->Execute("INSERT INTO comet VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(k.id), Text(k.name), Real(k.radius, "comet.radius"), Real(k.albedo, "comet.albedo"),
                             Value(), Value(), Value(), Real(k.absoluteMagnitude, "comet.absoluteMagnitude"),
                             Real(k.slope, "comet.slope"), Value(), Value(), Text(k.l10nTag)});
        // Object type and id together tie an orbit to its body, so both must match what the body's
        // own table holds.
        for (const EphemerisRow& e : c.ephemerides)
            db->Execute("INSERT INTO ephemeris VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(e.objectType), Int(e.objectId), Real(e.JD, "JD"), Real(e.EC, "EC"), Real(e.QR, "QR"),
                             Real(e.INC, "INC"), Real(e.OM, "OM"), Real(e.W, "W"), Real(e.Tp, "Tp"), Real(e.N, "N"),
                             Real(e.MA, "MA"), Real(e.TA, "TA"), Real(e.A, "A"), Real(e.AD, "AD"), Real(e.PR, "PR")});
        // catalogs is bound directly rather than through Text, so the rule that turns empty texts
        // into NULL does not apply to it.
        for (const DeepSpaceRow& d : c.deepSpace)
            db->Execute("INSERT INTO deepSpace VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        Args{Int(d.id), Text(d.name), Real(d.ra, "deepSpace.ra"), Real(d.dec, "deepSpace.dec"),
                             Real(d.magnitude, "deepSpace.magnitude"), Real(d.distance, "deepSpace.distance"),
                             Int(d.constellationId), Int(d.deepSpaceType), Real(d.majorSize, "majorSize"),
                             Real(d.minorSize, "minorSize"), Real(d.orientationAngle, "orientationAngle"),
                             Value(d.catalogs), Text(d.l10nTag)});
        // The commit has to come first, as SQLite refuses VACUUM inside an open transaction.
        db->Commit();
        db->Execute("VACUUM");
        // The database is closed before the rename, so nothing still holds the temporary file when
        // it gets its final name.
        db->Close();
    }
    file.Commit();
}

} // namespace Noctilo::Catalogs
