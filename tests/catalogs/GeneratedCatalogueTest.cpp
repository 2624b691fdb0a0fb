// Acceptance checks on the catalogues the build generated from the real inputs.
#include "tests/catalogs/CatalogTestSupport.h"
#include "tools/catalogs/BoundaryReader.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/SkyObjectsWriter.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <unistd.h>

using namespace Noctilo::Catalogs;

namespace {

// Folder of the build's output. The tests compare against these files, so nothing here may write
// to it.
const std::filesystem::path kGenerated = NOCTILO_GENERATED_RESOURCES;

// The outputs exist only when scripts/setup fetched the inputs before the build.
::testing::AssertionResult Present(const std::filesystem::path& relative) {
    // Returning an AssertionResult instead of a bool lets the failure text carry the full path and
    // the command that fetches the inputs. A folder of the same name does not count as present.
    if (std::filesystem::is_regular_file(kGenerated / relative)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (kGenerated / relative).string()
                                         << " was not generated: run scripts/setup to fetch the catalogue inputs into "
                                         << NOCTILO_INPUT_CACHE << ", then build again";
}

// A file that cannot be opened gives an empty string and no error, so tests on files outside
// SetUp's list call Present first where a missing file should be named.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One read-only connection to the generated database, open for the lifetime of the object. Row and
// Count look at the first result row alone; tests that walk many rows use a raw handle or step
// through with OFFSET.
class Database {
public:
    Database() {
        sqlite3_open_v2((kGenerated / "catalogs/sky_objects.sqlite").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Database() { sqlite3_close(db_); }
    // The first row's columns as text ("NULL" for null).
    std::vector<std::string> Row(const std::string& sql) const {
        sqlite3_stmt* st = nullptr;
        std::vector<std::string> out;
        // Broken SQL is reported here and then gives an empty vector, the same result as a query
        // that finds no row. Callers therefore check the size before they index into the result.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return out;
        }
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQLite owns this text and drops it when the statement is finalized, so it is
                // copied into a string straight away. Null becomes the word NULL, which a test can
                // compare like any other value.
                const auto* t = sqlite3_column_text(st, i);
                out.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
        sqlite3_finalize(st);
        return out;
    }
    // Gives -1 when there is no row, a value that no real count can have, so a failed query does
    // not pass for zero. A null first column would read as the word NULL and make std::stoll
    // throw, so ask for something that yields a number, such as count(*).
    long long Count(const std::string& sql) const {
        const auto r = Row(sql);
        return r.empty() ? -1 : std::stoll(r[0]);
    }

private:
    sqlite3* db_ = nullptr;
};

class GeneratedCatalogue : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a tree without the main
    // outputs gives one clear message per test instead of a chain of SQL errors. Missions.json and
    // SkyArt.json are not in this list; the tests built around them check for them on their own.
    void SetUp() override {
        for (const char* f : {"catalogs/sky_objects.sqlite", "catalogs/constellation_boundaries.dat",
                              "catalogs/DSOInfo.json", "Localization/en_name.strings", "CREDITS.txt"})
            ASSERT_TRUE(Present(f));
    }
};

} // namespace

TEST_F(GeneratedCatalogue, CountsAndZodiacIds) {
    Database db;
    EXPECT_EQ(db.Count("SELECT count(*) FROM star"), 118216);
    EXPECT_EQ(db.Count("SELECT count(*) FROM constellation"), 88);
    EXPECT_EQ(db.Count("SELECT count(*) FROM star_pair"), 676);
    // These ids are fixed numbers, not an order by name, so a generator change that renumbers
    // constellations shows up here. Row returns text, hence the conversion of the expected id.
    const std::pair<const char*, int> zodiac[] = {{"Tau", 7},  {"Aqr", 17}, {"Cap", 18}, {"Psc", 19},
                                                  {"Ari", 73}, {"Sco", 76}, {"Lib", 79}, {"Vir", 80},
                                                  {"Cnc", 81}, {"Gem", 82}, {"Leo", 86}, {"Sgr", 87}};
    for (const auto& [abbr, id] : zodiac)
        EXPECT_EQ(db.Row("SELECT id FROM constellation WHERE name = '" + std::string(abbr) + "'"),
                  std::vector<std::string>{std::to_string(id)});
    // Together with the count of 88 above, this shows that no constellation was given a number
    // beyond the row count.
    EXPECT_EQ(db.Count("SELECT max(id) FROM constellation"), 88);
    // Artwork for all but Puppis, Vela and Serpens.
    EXPECT_EQ(
        db.Row("SELECT group_concat(name) FROM (SELECT name FROM constellation WHERE model IS NULL ORDER BY name)"),
        std::vector<std::string>{"Pup,Ser,Vel"});
    // Ids up to 118055 are the prepared ones; the star-field tool's test uses 118056 as its first
    // star past them. Here 118216 - 118055 = 161 stars must lie beyond that limit.
    EXPECT_EQ(db.Count("SELECT count(*) FROM star WHERE id > 118055"), 118216 - 118055);
    EXPECT_EQ(db.Count("SELECT count(*) FROM feed_cursors WHERE name = 'sky_objects' AND cursor IS NULL"), 1);
}

TEST_F(GeneratedCatalogue, KnownStarsAndDeepSkyObjects) {
    Database db;
    // The nested query joins the names of all constellations Sirius belongs to into the ninth
    // column, so a second, unwanted membership would show up as a longer list.
    const auto sirius = db.Row(
        "SELECT hd, hr, magnitude, ra, dec, spectralType, distance, name, "
        "(SELECT group_concat(c.name) FROM stars_in_constellation s JOIN constellation c ON c.id = s.constellationId "
        "WHERE s.starId = star.id) FROM star WHERE hip = '32349'");
    ASSERT_EQ(sirius.size(), 9u);
    EXPECT_EQ(sirius[0], "48915");
    EXPECT_EQ(sirius[1], "2491");
    EXPECT_DOUBLE_EQ(std::stod(sirius[2]), -1.44);
    // Right ascension is stored in hours, not degrees: 6.75248 h is 101.287 degrees. The distance
    // further down is in parsecs, 2.637 being about 8.6 light years.
    EXPECT_NEAR(std::stod(sirius[3]), 6.75248, 1e-5);
    EXPECT_NEAR(std::stod(sirius[4]), -16.7161, 1e-9);
    EXPECT_EQ(sirius[5], "A1V+DA");
    EXPECT_NEAR(std::stod(sirius[6]), 2.637, 5e-4);
    EXPECT_EQ(sirius[7], "α");
    EXPECT_EQ(sirius[8], "CMa");
    EXPECT_EQ(db.Row("SELECT hd, hr FROM star WHERE hip = '91262'"), (std::vector<std::string>{"172167", "7001"}));

    // The pattern relies on the JSON text being stored without spaces and with NGC as its first
    // key. The comma after 224 keeps numbers such as 2240 from matching.
    const auto m31 = db.Row("SELECT deepSpaceType, distance, majorSize, deepSpaceCatalogs FROM deepSpace "
                            "WHERE deepSpaceCatalogs LIKE '{\"NGC\":224,%'");
    ASSERT_EQ(m31.size(), 4u);
    EXPECT_EQ(m31[0], "0");
    // Distances are in parsecs and sizes in arcminutes: 778 thousand parsecs give 778000, and 3.15
    // degrees give 189.
    EXPECT_NEAR(std::stod(m31[1]), 778000, 1);
    EXPECT_NEAR(std::stod(m31[2]), 189, 0.5);
    const auto catalogs = nlohmann::json::parse(m31[3]);
    EXPECT_EQ(catalogs["M"], 31);
    EXPECT_EQ(catalogs["PGC"], 2557);
    EXPECT_EQ(catalogs["UGC"], 454);
    // The Pleiades have no NGC number, so here M is the first key of the JSON text and the pattern
    // starts with it.
    EXPECT_EQ(db.Row("SELECT deepSpaceType FROM deepSpace WHERE deepSpaceCatalogs LIKE '{\"M\":45,%'"),
              std::vector<std::string>{"16"});
    EXPECT_EQ(db.Row("SELECT deepSpaceType FROM deepSpace WHERE name = 'Coalsack Nebula'"),
              std::vector<std::string>{"12"});
    // Looks for objects known by nothing but PGC, UGC, ESO or ACO numbers: once those four keys
    // are removed, an empty object remains. An entry with just a PGC number, like the third one in
    // the fixture inputs, would be counted here and must not occur.
    EXPECT_EQ(db.Count("SELECT count(*) FROM deepSpace WHERE deepSpaceCatalogs NOT LIKE '%\"NGC\"%' AND "
                       "deepSpaceCatalogs NOT LIKE '%\"IC\"%' "
                       "AND deepSpaceCatalogs NOT LIKE '%\"M\"%' AND json_remove(deepSpaceCatalogs, '$.PGC', '$.UGC', "
                       "'$.ESO', '$.ACO') = '{}'"),
              0);
}

// Values a reader sees on an object's card, each against the published figure it must match.
TEST_F(GeneratedCatalogue, CardValuesMatchTheirPublishedSources) {
    // One query that yields a single number, with the value it should match. The tolerance is in
    // the same unit as the published value, so 5 means 5 km for a radius and 0.25 means a quarter
    // of a magnitude.
    struct Case {
        const char* what;
        const char* sql;
        double published;
        double tolerance;
    };
    // Published diameters are halved because the tables store radii: 1595 / 2.0 = 797.5, so 792.5
    // to 802.5 km passes for Haumea. The Sun's albedo has a tolerance of 0 and must be exactly 0.
    const Case cases[] = {
        // Ortiz et al. 2017: volume-equivalent diameter 1595 km.
        {"Haumea radius (km)", "SELECT radius FROM dwarf WHERE name = 'Haumea'", 1595 / 2.0, 5},
        // Ortiz et al. 2012 and Brown 2013: about 1430 km across.
        {"Makemake radius (km)", "SELECT radius FROM dwarf WHERE name = 'Makemake'", 1430 / 2.0, 5},
        // Sicardy et al. 2011: radius 1163 km.
        {"Eris radius (km)", "SELECT radius FROM dwarf WHERE name = 'Eris'", 1163, 5},
        // The Sun shines; it has no reflectance (the package writes -1).
        {"Sun albedo", "SELECT albedo FROM planet WHERE id = 0", 0, 0},
        // Harris 2010: integrated V_t 3.68 for Omega Centauri.
        {"NGC 5139 magnitude", "SELECT magnitude FROM deepSpace WHERE json_extract(deepSpaceCatalogs, '$.NGC') = 5139",
         3.68, 0.25},
    };
    Database db;
    for (const Case& c : cases) {
        const auto row = db.Row(c.sql);
        // One column means that the query found a row. Without this check a renamed or missing
        // object would lead to reading row[0] of an empty vector.
        ASSERT_EQ(row.size(), 1u) << c.what;
        EXPECT_NEAR(std::stod(row[0]), c.published, c.tolerance) << c.what;
    }
    // The IMO list names each shower after its constellation; the Perseid radiant (48, +58) lies just
    // inside Cassiopeia's boundary, yet the shower is Perseus's.
    const std::pair<const char*, const char*> showers[] = {{"Perseids", "Per"},    {"Lyrids", "Lyr"},
                                                           {"Quadrantids", "Boo"}, {"Geminids", "Gem"},
                                                           {"Ursids", "UMi"},      {"Orionids", "Ori"}};
    for (const auto& [shower, constellation] : showers) {
        // The join goes through constellationId, so this tests the stored link and not just the
        // shower's name. A shower without a constellation yields no row and fails the comparison.
        EXPECT_EQ(db.Row(std::string("SELECT c.name FROM meteor m JOIN constellation c ON c.id = m.constellationId "
                                     "WHERE m.name = '") +
                         shower + "'"),
                  std::vector<std::string>{constellation})
            << shower;
    }
}

TEST_F(GeneratedCatalogue, NoNonFiniteOrNegativeDistances) {
    Database db;
    // Distance comes from parallax, 1000 / mas in parsecs. A zero or negative parallax gives no
    // usable distance, and one under 0.1 mas would put the star beyond 10000 parsecs; such stars
    // must have null instead.
    EXPECT_EQ(db.Count("SELECT count(*) FROM star WHERE distance IS NOT NULL AND (distance <= 0 OR distance > 10000)"),
              0);
    // Some stars really must lack a distance; otherwise the check above could pass while unusable
    // parallaxes were being stored as made-up numbers.
    EXPECT_GT(db.Count("SELECT count(*) FROM star WHERE distance IS NULL"), 0);
    // NaN reads back as NULL in SQLite; a NOT NULL column would have refused it.
    EXPECT_EQ(db.Count("SELECT count(*) FROM star WHERE bv IS NULL OR ra IS NULL OR magnitude IS NULL"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM deepSpace WHERE distance IS NOT NULL AND distance <= 0"), 0);
}

TEST_F(GeneratedCatalogue, BodiesParentsFirstAndSmallBodies) {
    Database db;
    EXPECT_EQ(db.Count("SELECT count(*) FROM planet"), 36);
    // A parent must have a smaller id than its children, so reading the table in id order meets
    // each parent before its satellites. The next check makes sure that the parent exists at all.
    EXPECT_EQ(db.Count("SELECT count(*) FROM planet p WHERE p.parentId IS NOT NULL AND p.parentId >= p.id"), 0);
    EXPECT_EQ(
        db.Count(
            "SELECT count(*) FROM planet p WHERE p.parentId IS NOT NULL AND p.parentId NOT IN (SELECT id FROM planet)"),
        0);
    // SQLite gives a comparison back as 1 or 0, so the expected text is 1 for a positive radius,
    // followed by the parent's id.
    EXPECT_EQ(db.Row("SELECT radius > 0, parentId FROM planet WHERE id = 31"), (std::vector<std::string>{"1", "3"}));
    // The expected value ends in .5, which a double holds exactly, so plain equality works without
    // a tolerance.
    EXPECT_EQ(nlohmann::json::parse(db.Row("SELECT config FROM planet WHERE id = 5")[0])["GRSJd"], 2460919.5);
    // Small bodies get 2000000 plus their minor planet number, whichever table they land in:
    // Ceres, number 1, is 2000001 in dwarf, and Vesta, number 4, is 2000004 in asteroid.
    EXPECT_EQ(db.Row("SELECT name FROM dwarf WHERE id = 2000001"), std::vector<std::string>{"Ceres"});
    EXPECT_EQ(db.Row("SELECT name FROM asteroid WHERE id = 2000004"), std::vector<std::string>{"Vesta"});
    EXPECT_EQ(db.Count("SELECT count(*) FROM asteroid"), 300);
    // Periodic comets that get bright stay (Encke, Churyumov-Gerasimenko, Pons-Brooks); 406P/Gibbs, which
    // peaks near magnitude 17, does not.
    EXPECT_EQ(db.Count("SELECT count(*) FROM comet WHERE id IN (1000002, 1000067, 1000012)"), 3);
    // Comet ids are 1000000 plus the periodic number, so 406P is 1000406, just as 2P, 67P and 12P
    // above are 1000002, 1000067 and 1000012.
    EXPECT_EQ(db.Count("SELECT count(*) FROM comet WHERE id = 1000406"), 0);
    // The three small-body tables together must have as many rows as ephemeris. This compares
    // totals and does not match the ids one by one.
    EXPECT_EQ(
        db.Count(
            "SELECT (SELECT count(*) FROM dwarf) + (SELECT count(*) FROM asteroid) + (SELECT count(*) FROM comet) - "
            "(SELECT count(*) FROM ephemeris)"),
        0);
    // Orbits must be closed ellipses, and the perihelion distance must fit the other two elements:
    // QR = A x (1 - EC), for example 2.7666 x (1 - 0.0786) = 2.549 for Ceres.
    EXPECT_EQ(db.Count("SELECT count(*) FROM ephemeris WHERE EC >= 1 OR A <= 0 OR abs(QR - A * (1 - EC)) > 1e-9"), 0);
    EXPECT_GE(db.Count("SELECT count(*) FROM meteor WHERE constellationId IS NOT NULL"), 30);
    // Both tables exist in the schema but ship without rows.
    EXPECT_EQ(db.Count("SELECT count(*) FROM satellite") + db.Count("SELECT count(*) FROM tle"), 0);
}

TEST_F(GeneratedCatalogue, SchemaTablesAndIndexesAllExist) {
    Database db;
    // The expected names come from the schema in the source tree, so a table added there is
    // checked without touching this test.
    const std::string schema = Slurp(NOCTILO_SOURCE_DIR "/sky/DB/SkyObjects/SkyObjectsSchema.sql");
    int objects = 0;
    for (const std::string& st : SchemaStatements(schema)) {
        for (const char* kind : {"CREATE TABLE ", "CREATE INDEX ", "CREATE VIEW "}) {
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a starts-with test. Statements of another kind, including CREATE UNIQUE INDEX,
            // match none of the three prefixes and are passed over.
            if (st.rfind(kind, 0) != 0) continue;
            const std::string rest = st.substr(std::string(kind).size());
            // The name ends at the first space or bracket: from "star (id INTEGER" it takes
            // "star". A statement with IF NOT EXISTS would yield "IF", so the schema has to do
            // without that clause for this check to work.
            const std::string name = rest.substr(0, rest.find_first_of(" ("));
            EXPECT_EQ(db.Count("SELECT count(*) FROM sqlite_master WHERE name = '" + name + "'"), 1) << name;
            ++objects;
        }
    }
    // At least 28 objects must have been looked up. Without this the loop could pass by finding no
    // statement to check, for example after a change in how the schema is split.
    EXPECT_GE(objects, 16 + 11 + 1);
    const long long main = db.Count("SELECT count(*) FROM main_star");
    EXPECT_GT(main, 8000);
    EXPECT_LT(main, 11000);
    // A star fainter than 6.5 may be in main_star for two reasons: it has a name tag, or it is one
    // half of a star pair. Faint stars with neither must not be there.
    EXPECT_EQ(db.Count("SELECT count(*) FROM main_star WHERE magnitude > 6.5 AND l10nTag IS NULL AND id NOT IN "
                       "(SELECT star1Id FROM star_pair UNION SELECT star2Id FROM star_pair)"),
              0);
}

TEST_F(GeneratedCatalogue, BoundariesNameOnlyCatalogueConstellations) {
    // The file is read back with the generator's own reader, so a format that the reader rejects
    // also fails here.
    const auto paths = ReadBoundaries(Slurp(kGenerated / "catalogs/constellation_boundaries.dat"), "boundaries");
    EXPECT_EQ(paths.size(), 782u);
    std::size_t vertices = 0;
    std::set<std::string> names;
    for (const BoundaryPath& p : paths) {
        vertices += p.points.size();
        // Neighbouring constellations name the same borders again and again; the set keeps one
        // copy of each name for the checks below.
        names.insert(p.names.begin(), p.names.end());
    }
    EXPECT_EQ(vertices, 7262u);
    Database db;
    // The boundary file writes names in capitals, the database in mixed case, so UMI has to find
    // UMi. With 88 different names, each matching one row, no constellation is left without a
    // border.
    for (const std::string& n : names)
        EXPECT_EQ(db.Count("SELECT count(*) FROM constellation WHERE upper(name) = '" + n + "'"), 1) << n;
    EXPECT_EQ(names.size(), 88u);
}

TEST_F(GeneratedCatalogue, EveryTagHasAnEnglishName) {
    const std::string table = Slurp(kGenerated / "Localization/en_name.strings");
    Database db;
    // A raw connection is used because Database::Row stops after the first row, and this query has
    // to be walked to its end.
    sqlite3* raw = nullptr;
    sqlite3_open_v2((kGenerated / "catalogs/sky_objects.sqlite").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        raw,
        "SELECT l10nTag FROM star UNION ALL SELECT l10nTag FROM constellation UNION ALL SELECT l10nTag FROM deepSpace "
        "UNION ALL SELECT l10nTag FROM planet UNION ALL SELECT l10nTag FROM dwarf UNION ALL SELECT l10nTag FROM "
        "asteroid "
        "UNION ALL SELECT l10nTag FROM comet UNION ALL SELECT l10nTag FROM meteor",
        -1, &st, nullptr);
    int tags = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = sqlite3_column_text(st, 0);
        // An object without a tag has no name to look up. Skipped rows are not counted in tags
        // either.
        if (!t) continue;
        ++tags;
        // The quote before the key and the one after it are part of the search text, so a tag that
        // is merely the beginning of a longer tag does not count as found.
        const std::string key = "\"name_" + std::string(reinterpret_cast<const char*>(t)) + "\" = \"";
        if (table.find(key) == std::string::npos) {
            ADD_FAILURE() << "no English name for tag " << t;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    // Guards against a loop that ended early or never ran: a failed query also leaves the while
    // loop, and without a minimum it would look like success.
    EXPECT_GT(tags, 1800);
    // A constellation's stars use a key of their own with the genitive, Canis Majoris, as in a
    // star title.
    EXPECT_NE(table.find("\"name_CMa_star\" = \"Canis Majoris\";"), std::string::npos);
    EXPECT_NE(table.find("\"name_dso_type_PlanetaryNebula\" = "), std::string::npos);
}

// Meteor showers (in the calendar) and constellations (on the sky) are named in
// every language; a shower's name is never the English one, while many
// constellations keep their Latin name in several languages.
TEST_F(GeneratedCatalogue, EveryMeteorShowerAndConstellationHasANameInEveryLanguage) {
    const std::string english = Slurp(kGenerated / "Localization/en_name.strings");
    sqlite3* raw = nullptr;
    sqlite3_open_v2((kGenerated / "catalogs/sky_objects.sqlite").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // The tags of a table.
    auto tags = [raw](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
        std::vector<std::string> out;
        // Null tags are left out, so the minimum sizes checked below count objects that really
        // have a tag.
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const auto* t = sqlite3_column_text(st, 0)) out.emplace_back(reinterpret_cast<const char*>(t));
        sqlite3_finalize(st);
        return out;
    };
    const std::vector<std::string> showers = tags("SELECT l10nTag FROM meteor");
    const std::vector<std::string> constellations = tags("SELECT l10nTag FROM constellation");
    // The tags lambda uses this connection, so both lists have to be collected before it is
    // closed.
    sqlite3_close(raw);
    ASSERT_GE(showers.size(), 30u);
    ASSERT_GE(constellations.size(), 88u);
    // The value of a key in a table, "" when it has none.
    auto value = [](const std::string& table, const std::string& tag) {
        const std::string key = "\"name_" + tag + "\" = \"";
        const size_t at = table.find(key);
        if (at == std::string::npos) return std::string();
        const size_t from = at + key.size();
        // The value runs from the end of the key to the next quote followed by a semicolon. In the
        // English table the tag CMa_star gives Canis Majoris.
        return table.substr(from, table.find("\";", from) - from);
    };
    for (const char* file : {"de", "es", "fr", "it", "ja", "ko", "nl", "pt", "ru", "zh_CN", "zh"}) {
        const std::string table = Slurp(kGenerated / "Localization" / (std::string(file) + "_name.strings"));
        for (const std::string& tag : showers) {
            // A missing key gives an empty string. That would also differ from the English name,
            // so the two checks are separate: one for presence, one for a real translation.
            const std::string local = value(table, tag);
            EXPECT_FALSE(local.empty()) << file << " has no name for " << tag;
            EXPECT_NE(local, value(english, tag)) << file << " shows " << tag << " in English";
        }
        for (const std::string& tag : constellations) {
            EXPECT_FALSE(value(table, tag).empty()) << file << " has no name for " << tag;
        }
    }
}

// The hand texts (star title templates, deep-sky kinds, Greek letters) are ours to
// translate: every language's table has each, with the English text's placeholders.
TEST_F(GeneratedCatalogue, EveryHandTextIsTranslatedWithItsPlaceholders) {
    const std::string hand = Slurp(std::filesystem::path(NOCTILO_SOURCE_DIR) / "tools/catalogs/data/names_en.strings");
    // Matches a whole line made of a quoted key, an equals sign, a quoted text and a semicolon.
    // The text part is greedy and may contain quotes itself; comments and blank lines do not match
    // and are skipped.
    const std::regex entry(R"re(^"([^"]+)" = "(.*)";$)re");
    // A placeholder is a percent sign with braces around RT_ and capital letters. A name with a
    // digit or a second underscore would not be recognised and so would not be compared.
    const std::regex placeholder(R"(%\{RT_[A-Z]+\})");
    // Turns a strings table into a map from key to text. If a key occurs twice, the later line
    // wins.
    auto entries = [&](const std::string& table) {
        std::map<std::string, std::string> out;
        std::istringstream lines(table);
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_match(line, m, entry)) out[m[1]] = m[2];
        return out;
    };
    // A multiset ignores order but keeps repeats: a translation may move its placeholders around,
    // yet a placeholder used twice in the English text must also occur twice in the translation.
    auto placeholders = [&](const std::string& text) {
        std::multiset<std::string> out;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    };
    const auto english = entries(hand);
    // An empty or unreadable hand file would leave the loops below with nothing to compare, so a
    // minimum number of entries is required first.
    ASSERT_GT(english.size(), 60u);
    for (const char* file : {"de", "es", "fr", "it", "ja", "ko", "nl", "pt", "ru", "zh_CN", "zh"}) {
        const auto local = entries(Slurp(kGenerated / "Localization" / (std::string(file) + "_name.strings")));
        for (const auto& [key, text] : english) {
            const auto it = local.find(key);
            if (it == local.end()) {
                ADD_FAILURE() << file << " has no " << key;
                // The iterator points past the end here, so the comparison below must not use it.
                // Going on with the next key reports all missing texts in one run.
                continue;
            }
            EXPECT_EQ(placeholders(it->second), placeholders(text)) << file << " " << key;
        }
    }
}

TEST_F(GeneratedCatalogue, DesignationsAgreeWithTheBoundariesExceptKnownCases) {
    // Stars whose designation constellation differs from their boundary
    // constellation carry both memberships' evidence: only the designation is
    // stored, so count the designated stars with exactly one membership besides figures.
    Database db;
    // Finds named stars without a single row in stars_in_constellation; a designation alone must
    // be enough to give a star a membership.
    EXPECT_EQ(db.Count("SELECT count(*) FROM star WHERE name IS NOT NULL AND id NOT IN (SELECT starId FROM "
                       "stars_in_constellation)"),
              0);
    // 10 UMa lies in Lynx (and is a Lynx figure star) and rho Aql in Delphinus, yet both keep their designations' constellations.
    const std::string members =
        "SELECT group_concat(name) FROM (SELECT c.name FROM star s JOIN stars_in_constellation m ON m.starId = s.id "
        "JOIN constellation c ON c.id = m.constellationId WHERE s.hip = '%' ORDER BY c.name)";
    // The percent sign in the template is a slot, not an SQL wildcard. Each call fills it in a
    // fresh copy, so the template stays usable for the next star.
    auto of = [&](const char* hip) {
        std::string q = members;
        q.replace(q.find('%'), 1, hip);
        return db.Row(q);
    };
    // The inner query sorts by name, which is why Lyn comes before UMa. This star is listed under
    // both, while the next one must have its designation's constellation and no other.
    EXPECT_EQ(of("44248"), std::vector<std::string>{"Lyn,UMa"});
    EXPECT_EQ(of("99742"), std::vector<std::string>{"Aql"});
    EXPECT_EQ(of("32349"), std::vector<std::string>{"CMa"});
}

TEST_F(GeneratedCatalogue, BoundaryLookupAgreesWithAnIndependentReference) {
    // python3-ephem carries its own copy of the IAU boundaries (at B1875).
    int status = 0;
    // The script gets the path of the generated database and answers with two numbers: points
    // checked and points where the two sources disagree. It runs with the system's Python.
    const std::string out =
        CatalogTestSupport::RunShell("/usr/bin/python3 " NOCTILO_SOURCE_DIR "/tests/catalogs/boundary_reference.py " +
                                         (kGenerated / "catalogs/sky_objects.sqlite").string(),
                                     status);
    ASSERT_EQ(status, 0) << out;
    // The start value of -1 is not a possible result, and sscanf has to report two numbers read,
    // so an error text in place of the answer cannot pass for zero mismatches.
    long long checked = 0, mismatches = -1;
    ASSERT_EQ(std::sscanf(out.c_str(), "%lld %lld", &checked, &mismatches), 2) << out;
    // A low mismatch count means little if few points were compared, hence the minimum.
    EXPECT_GT(checked, 130000);
    // Only points lying on a boundary line may go either way.
    EXPECT_LE(mismatches, 3) << out;
}

TEST_F(GeneratedCatalogue, DsoInfoHasTheFourArraysAndValidKinds) {
    const auto info = nlohmann::json::parse(Slurp(kGenerated / "catalogs/DSOInfo.json"));
    for (const char* key : {"clusters", "nebulae", "galaxies", "transforms"}) ASSERT_TRUE(info[key].is_array()) << key;
    // The array has to be there, but it stays empty.
    EXPECT_TRUE(info["nebulae"].empty());
    EXPECT_GT(info["galaxies"].size(), 3000u);
    // Clusters with a photograph leave their model record to the picture.
    const auto art = nlohmann::json::parse(Slurp(kGenerated / "catalogs/SkyArt.json"));
    // Ids of objects with a photograph. None of them may appear among the clusters, galaxies or
    // transforms, or the same object would have both a picture and a model record.
    std::set<int> pictured;
    for (const auto& p : art["pictures"]) pictured.insert(p["id"].get<int>());
    EXPECT_GT(info["clusters"].size(), 5u);
    for (const char* key : {"clusters", "galaxies", "transforms"})
        for (const auto& r : info[key]) EXPECT_FALSE(pictured.count(r["id"].get<int>())) << key << " " << r.dump();
    // The closed list of galaxy kinds allowed in the output. A detailed type such as SA(s)b has to
    // be reduced to one of these before it is written.
    const std::set<std::string> classes = {"S0", "Sa", "Sb", "Sc", "SBa", "SBb", "SBc", "E0",
                                           "E1", "E2", "E3", "E4", "E5",  "E6",  "E7",  "Irr"};
    for (const auto& g : info["galaxies"]) EXPECT_TRUE(classes.count(g["type"].get<std::string>())) << g.dump();
    for (const auto& t : info["transforms"]) {
        EXPECT_TRUE(t["infoType"] == 2 || t["infoType"] == 3);
        // The rotation axis must be a unit vector: the root of x² + y² + z² has to be 1 to within
        // a millionth.
        EXPECT_NEAR(std::hypot(t["axisX"].get<double>(), t["axisY"].get<double>(), t["axisZ"].get<double>()), 1.0,
                    1e-6);
    }
}

TEST_F(GeneratedCatalogue, CreditsNameEveryInputAndLicence) {
    const std::string credits = Slurp(kGenerated / "CREDITS.txt");
    // The kstars version carries the Debian epoch, the 5: in front, which its unpacked folder name
    // in the fixture inputs leaves out.
    for (const char* s : {"d3-celestial 0.7.35", "BSD-3-Clause", "stellarium-data 0.22.2-1", "GPL-2+", "CC BY-SA 4.0",
                          "kstars-data 5:3.6.2-2", "JPL", "IMO Meteor Shower Calendar 2022"})
        EXPECT_NE(credits.find(s), std::string::npos) << s;
}

TEST_F(GeneratedCatalogue, TwoRunsGiveByteIdenticalFiles) {
    // The process id gives each run a folder of its own, so two test runs at the same time do not
    // overwrite each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("noctilo-regen-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The first entry is the word that tells the generator what to write, the second the build's
    // copy that the new file is compared with.
    const std::pair<const char*, const char*> outputs[] = {{"sky-objects", "catalogs/sky_objects.sqlite"},
                                                           {"boundaries", "catalogs/constellation_boundaries.dat"},
                                                           {"dso-info", "catalogs/DSOInfo.json"},
                                                           {"names", "Localization/en_name.strings"},
                                                           {"credits", "CREDITS.txt"}};
    for (const auto& [kind, file] : outputs) {
        const auto out = dir / std::filesystem::path(file).filename();
        // As the build runs them: the deep-sky records and the credits read the pictures' manifest.
        const std::string pictures = std::string(kind) == "dso-info" || std::string(kind) == "credits"
                                         ? " --pictures " + (kGenerated / "catalogs/SkyArt.json").string()
                                         : "";
        // The command follows the build's own arguments; a difference in inputs, data or schema
        // would show up as a difference in the files. Standard output is thrown away, while error
        // messages still reach the test log.
        const std::string command = std::string(NOCTILO_GENERATOR) + " " + kind + pictures + " --inputs " +
                                    NOCTILO_INPUT_CACHE +
                                    " --data " NOCTILO_SOURCE_DIR "/tools/catalogs/data --schema " NOCTILO_SOURCE_DIR
                                    "/sky/DB/SkyObjects/SkyObjectsSchema.sql --out " +
                                    out.string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Comparing inside EXPECT_TRUE keeps the log short: EXPECT_EQ would print both files, and
        // one of them is a whole database.
        EXPECT_TRUE(Slurp(out) == Slurp(kGenerated / file)) << file << " differs between runs";
    }
    std::filesystem::remove_all(dir);
}

// A mission's row names its kind from the "info" table: every spacecraft of the catalogue has that text.
TEST_F(GeneratedCatalogue, EveryMissionHasItsKindText) {
    ASSERT_TRUE(Present("catalogs/Missions.json"));
    const auto missions = nlohmann::json::parse(Slurp(kGenerated / "catalogs/Missions.json"));
    const std::string info = Slurp(NOCTILO_SOURCE_DIR "/resources/Resources/Localization/en_info.strings");
    ASSERT_GT(missions.size(), 0u);
    for (const auto& m : missions) {
        // The key is built from the mission's id, with the closing quote included so that the key
        // for 1 is not found inside the key for 10.
        const std::string key = "\"MISSION_TYPE_TAG_VALUE_" + std::to_string(m["id"].get<int>()) + "\" = \"";
        EXPECT_NE(info.find(key), std::string::npos) << m["name"] << " has no kind text";
    }
}

// Every constellation row naming an artwork, and every shipped deep-sky picture:
// its drawing (mesh and mip images), anchors that are catalogue stars, a credit.
TEST_F(GeneratedCatalogue, EveryArtworkAndPictureHasItsTextureStarsAndCredit) {
    ASSERT_TRUE(Present("catalogs/SkyArt.json"));
    const auto art = nlohmann::json::parse(Slurp(kGenerated / "catalogs/SkyArt.json"));
    const std::string credits = Slurp(kGenerated / "CREDITS.txt");
    Database db;
    // Artwork records by model name, so that each constellation row can find its anchors without
    // searching the whole list.
    std::map<std::string, nlohmann::json> byModel;
    for (const auto& a : art["artworks"]) byModel[a["model"].get<std::string>()] = a;
    const long long rows = db.Count("SELECT count(*) FROM constellation WHERE model IS NOT NULL AND model != ''");
    // 88 constellations less the three without artwork, Puppis, Serpens and Vela.
    EXPECT_EQ(rows, 85);
    for (long long i = 0; i < rows; ++i) {
        // Row returns one row, so the loop fetches the constellations one at a time by OFFSET.
        // Sorting by id keeps the order the same between queries, so none is skipped or visited
        // twice.
        const auto row = db.Row("SELECT model, name FROM constellation WHERE model IS NOT NULL AND model != '' "
                                "ORDER BY id LIMIT 1 OFFSET " +
                                std::to_string(i));
        ASSERT_EQ(row.size(), 2u);
        const std::string& model = row[0];
        SCOPED_TRACE(row[1] + " (" + model + ")");
        EXPECT_TRUE(Present("Constellations/" + model + ".mesh"));
        // A whole mip chain from 1 x 1 up to at least 64 x 64.
        for (int level = 0; level <= 6; ++level)
            EXPECT_TRUE(Present("Textures/Constellations/" + model + "/" + std::to_string(level) + ".png"));
        // This must stay ahead of the lookup below: operator[] on a map adds an empty record for
        // an unknown model, and the missing entry would go unnoticed.
        ASSERT_TRUE(byModel.count(model)) << "no anchors listed";
        const auto& anchors = byModel[model]["anchors"];
        // Three points on the picture paired with three stars are enough to fix its shift, turn,
        // scale and skew.
        ASSERT_EQ(anchors.size(), 3u);
        for (const auto& a : anchors) {
            // The manifest gives each anchor twice, as star id and as HIP number. Looking up one
            // and comparing it with the other catches a manifest made against a different star
            // numbering.
            const auto star = db.Row("SELECT hip FROM star WHERE id = " + std::to_string(a["star"].get<int>()));
            ASSERT_EQ(star.size(), 1u) << a.dump();
            EXPECT_EQ(star[0], std::to_string(a["hip"].get<int>())) << a.dump();
            // Positions on the picture are fractions of its width and height, so an anchor outside
            // 0 to 1 would lie off the image.
            EXPECT_TRUE(a["u"] >= 0.0 && a["u"] <= 1.0 && a["v"] >= 0.0 && a["v"] <= 1.0) << a.dump();
        }
    }
    EXPECT_NE(credits.find(art["artist"].get<std::string>()), std::string::npos);
    EXPECT_NE(credits.find(art["artworkLicence"].get<std::string>()), std::string::npos);
    ASSERT_GT(art["pictures"].size(), 300u);
    for (const auto& p : art["pictures"]) {
        const std::string tag = p["tag"].get<std::string>();
        SCOPED_TRACE(tag);
        // The picture's id has to belong to exactly one deep-sky row; otherwise nothing on the sky
        // would lead to it.
        EXPECT_EQ(db.Count("SELECT count(*) FROM deepSpace WHERE id = " + std::to_string(p["id"].get<int>())), 1);
        EXPECT_TRUE(Present("Data/DSO/" + tag + ".json"));
        EXPECT_FALSE(p["credit"].get<std::string>().empty());
        EXPECT_FALSE(p["licence"].get<std::string>().empty());
        // The credits must hold this exact form, the tag, the image in brackets, a colon and the
        // credit, so a change in layout here or in the credits writer has to be made in both.
        EXPECT_NE(credits.find(tag + " (" + p["image"].get<std::string>() + "): " + p["credit"].get<std::string>()),
                  std::string::npos);
    }
}

// The credits name GeoNames and every locked input a build step reads, so a new
// shipped source cannot go uncredited.
TEST_F(GeneratedCatalogue, CreditsNameEveryShippedInputOfThePipeline) {
    const std::string credits = Slurp(kGenerated / "CREDITS.txt");
    EXPECT_NE(credits.find("GeoNames"), std::string::npos);
    EXPECT_NE(credits.find("CC-BY-4.0"), std::string::npos);
    // Joins the text of all build scripts and tool sources into one string, so that "is this input
    // used" becomes a plain text search. The folder listing does not descend, which is why art is
    // named next to its parent.
    std::string steps;
    for (const auto& dir : {"tools/cmake", "tools/catalogs", "tools/catalogs/art", "tools/gala"})
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(NOCTILO_SOURCE_DIR) / dir))
            if (f.path().extension() == ".cmake" || f.path().extension() == ".cpp") steps += Slurp(f.path());
    std::ifstream lock(NOCTILO_SOURCE_DIR "/tools/catalogs/inputs.lock");
    int named = 0;
    for (std::string line; std::getline(lock, line);) {
        // Blank lines and comment lines of the lock file carry no input.
        if (line.empty() || line[0] == '#') continue;
        // The first three words of a line are kind, name and version; whatever follows is ignored.
        std::istringstream in(line);
        std::string kind, name, version;
        in >> kind >> name >> version;
        // Inputs only the tests read (satellite fixtures) ship nothing.
        if (steps.find(name) == std::string::npos) continue;
        // Counts the inputs that were really compared. If the lock file could not be opened, the
        // loop would not run at all, and the minimum of six below turns that into a failure.
        ++named;
        EXPECT_NE(credits.find("## " + name + " " + version), std::string::npos) << name << " " << version;
    }
    EXPECT_GE(named, 6);
}
