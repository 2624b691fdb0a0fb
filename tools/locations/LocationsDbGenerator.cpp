// Builds the shipped cities database from Debian's GeoNames packages:
// cities15000 (names, zones, coordinates, populations) inside libgeonames,
// and the gettext catalogues of city names per language. The library is only
// read here, at build time; its data is CC-BY-4.0, credit GeoNames.
//
// gen_locations_db <unpacked package root> <output.sqlite>
#include <dlfcn.h>
#include <gio/gio.h>
#include <sqlite3.h>

#include <unicode/coll.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the city table. The id is the key everywhere: its decimal text looks up translations
// in the catalogues, and its number is the primary key of all three output tables. ReadCities
// fills everything but search, which main derives from name before the database is written.
struct City {
    int id = 0;
    std::string name, country, zone, search;
    uint32_t population = 0;
    double latitude = 0, longitude = 0;
};

// Column, catalogue tried first, catalogue tried next, collation locale.
struct Language {
    // Names the column in both translation tables, so it has to be unique and is put into the SQL
    // between double quotes.
    const char* column;
    const char* primary;
    // Asked for each id the primary catalogue lacks; null when there is no second choice. For
    // zh_TW, an id absent from the zh_TW catalogue is looked up in zh.
    const char* fallback;
    const char* collation;
};
// The order here fixes the column order of both translation tables, the outer index of names and
// ranks, and the parameter numbers bound in Write. All of them loop over this one array, so a
// language is added or moved here alone.
const Language kLanguages[] = {
    {"de", "de", nullptr, "de"},
    {"es", "es", nullptr, "es"},
    {"fr", "fr", nullptr, "fr"},
    {"it", "it", nullptr, "it"},
    {"ja", "ja", nullptr, "ja"},
    {"ko", "ko", nullptr, "ko"},
    {"nl", "nl", nullptr, "nl"},
    {"ru", "ru", nullptr, "ru"},
    {"zh_CN", "zh_CN", "zh", "zh_Hans_CN"},
    {"zh_TW", "zh_TW", "zh", "zh_Hant_TW"},
    {"pt", "pt", nullptr, "pt"},
    {"ar", "ar", nullptr, "ar"},
};

// Fewer translated cities than this means the catalogue is missing or keyed
// otherwise than by GeoNames id; the column would silently be all English.
constexpr std::size_t kMinTranslated = 1000;

// Throws instead of exiting, so the catch in main is the single place where a failure is printed
// and turned into exit code 1.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Loads the library into this process, asks it for its embedded GResource and copies the city
// table out of that. Every text is copied into a City, so the result does not depend on the GLib
// objects released at the end.
std::vector<City> ReadCities(const fs::path& root) {
    fs::path lib = root / "usr/lib/x86_64-linux-gnu/libgeonames.so.0.3.0";
    // With another library version the search takes a file whose name starts with libgeonames.so.
    // and keeps the last one met. If there is none, lib still holds the first path and the load
    // error names it.
    if (!fs::exists(lib)) {
        for (auto& e : fs::recursive_directory_iterator(root / "usr/lib"))
            if (e.path().filename().string().rfind("libgeonames.so.", 0) == 0) lib = e.path();
    }
    void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) Fail(std::string("cannot load ") + lib.string() + ": " + dlerror());
    auto getResource = reinterpret_cast<GResource* (*)()>(dlsym(handle, "geonames_get_resource"));
    if (!getResource) Fail("no geonames_get_resource in " + lib.string());
    GError* error = nullptr;
    GBytes* bytes = g_resource_lookup_data(getResource(), "/com/lomiri/geonames/cities.compiled",
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, &error);
    if (!bytes) Fail(std::string("no city table: ") + (error ? error->message : "?"));
    // (id, name, admin1 code, admin1 name, country code, country name, zone, population, latitude, longitude)
    GVariant* all = g_variant_new_from_bytes(G_VARIANT_TYPE("a(sssssssudd)"), bytes, TRUE);
    std::vector<City> out;
    size_t n = g_variant_n_children(all);
    for (size_t i = 0; i < n; ++i) {
        const char *id, *name, *a1, *a1n, *cc, *cn, *zone;
        City c;
        // The & in the format makes each text a pointer into the table's own memory, not a new
        // string. Nothing has to be freed, but the pointers must be copied before all is released.
        g_variant_get_child(all, i, "(&s&s&s&s&s&s&sudd)", &id, &name, &a1, &a1n, &cc, &cn, &zone, &c.population,
                            &c.latitude, &c.longitude);
        // The table stores the id as text; one that does not start with a number throws, which
        // ends the run through main.
        c.id = std::stoi(id);
        c.name = name;
        c.country = cc;
        c.zone = zone;
        out.push_back(std::move(c));
    }
    g_variant_unref(all);
    g_bytes_unref(bytes);
    return out;
}

// A gettext catalogue: original text (here the GeoNames id) to translation.
std::map<std::string, std::string> ReadCatalogue(const fs::path& file) {
    std::map<std::string, std::string> out;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty map, not an error, because one of a language's
    // two catalogues may be absent. A file that opens but is malformed does fail.
    if (!in) return out;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads a 32-bit number at a byte offset, checking the bounds first. The memcpy avoids an
    // unaligned read and takes the bytes in the machine's own order, so the magic number below
    // matches only if file and machine agree.
    auto word = [&](size_t at) {
        if (at + 4 > data.size()) Fail("truncated catalogue " + file.string());
        uint32_t v;
        std::memcpy(&v, data.data() + at, 4);
        return v;
    };
    if (word(0) != 0x950412de) Fail("not a little-endian catalogue: " + file.string());
    uint32_t count = word(8), originals = word(12), translations = word(16);
    // Both tables hold eight bytes per entry, the length and then the offset of the text. With a
    // table at 28, entry 3 has its length at 52 and its offset at 56.
    auto text = [&](uint32_t table, uint32_t i) {
        uint32_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
        // The sum is made in 64 bits because it could wrap in 32: offset 0xFFFFFFF0 plus length
        // 0x20 would become 0x10 and pass the check.
        if (uint64_t(offset) + length > data.size()) Fail("bad entry in " + file.string());
        return data.substr(offset, length);
    };
    for (uint32_t i = 0; i < count; ++i) {
        std::string key = text(originals, i);
        // The entry with the empty key carries the catalogue's own header, not a translation.
        if (!key.empty()) out[key] = text(translations, i);
    }
    return out;
}

std::string Utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Positions 1..n in the language's alphabetical order (ties by id).
std::vector<int> Ranks(const std::vector<City>& cities, const std::vector<std::string>& names, const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> coll(icu::Collator::createInstance(icu::Locale(locale), status));
    if (U_FAILURE(status)) Fail(std::string("no collator for ") + locale);
    std::vector<std::string> keys(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(names[i]);
        // The first call only measures. The length includes the closing zero byte, and a sort key
        // has no other zero, which is why strcmp can compare whole keys later.
        int32_t len = coll->getSortKey(u, nullptr, 0);
        keys[i].resize(static_cast<size_t>(len));
        coll->getSortKey(u, reinterpret_cast<uint8_t*>(keys[i].data()), len);
    }
    std::vector<size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // Works on indices, so cities and names keep their shared order. Equal keys fall back to the
    // id, which makes the ranks the same on every run.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int c = std::strcmp(keys[a].c_str(), keys[b].c_str());
        return c != 0 ? c < 0 : cities[a].id < cities[b].id;
    });
    std::vector<int> rank(names.size());
    // Turns the sorted list of indices round into a rank per city: order {2, 0, 1} gives city 2
    // rank 1, city 0 rank 2 and city 1 rank 3.
    for (size_t pos = 0; pos < order.size(); ++pos) rank[order[pos]] = static_cast<int>(pos + 1);
    return rank;
}

// Runs one or more statements that return no rows. The message belongs to SQLite, so it is copied
// before being freed and before the throw.
void Exec(sqlite3* db, const std::string& sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        std::string m = msg ? msg : "?";
        sqlite3_free(msg);
        Fail("SQL failed: " + m + " in " + sql);
    }
}

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db));
    return s;
}

// Runs an insert and rewinds it for the next row. Anything but completion fails the run, including
// a second city with the same id. The reset keeps the old bindings, so the caller binds every
// parameter again for each row.
void Step(sqlite3* db, sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) Fail(sqlite3_errmsg(db));
    sqlite3_reset(s);
}

// Expects names[l][i] and ranks[l][i] to belong to language l and cities[i]. The database is built
// under a .partial name and renamed at the end, so a failure on the way leaves an existing output
// as it was.
void Write(const fs::path& out, const std::vector<City>& cities, const std::vector<std::vector<std::string>>& names,
           const std::vector<std::vector<int>>& ranks) {
    fs::path partial = out;
    partial += ".partial";
    // Clears what a failed run may have left, since creating the tables would fail in a file that
    // already has them.
    fs::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) Fail("cannot create " + partial.string());
    std::string textCols, intCols, marks;
    for (const auto& l : kLanguages) {
        textCols += std::string(", \"") + l.column + "\" text";
        intCols += std::string(", \"") + l.column + "\" integer";
        marks += ", ?";
    }
    // No rollback journal is needed, as a half-written file is simply discarded. The single
    // transaction spares a commit for every insert.
    Exec(db, "PRAGMA journal_mode=OFF; BEGIN;");
    Exec(db, "CREATE TABLE Location (id integer primary key, Name text, Search text, TimeZone text, Country text, "
             "Latitude real, Longitude real, Altitude real, Population integer, AirportType integer)");
    Exec(db, "CREATE TABLE LocationTranslations (id integer primary key" + textCols + ")");
    Exec(db, "CREATE TABLE LocationTranslationsSortIds (id integer primary key" + intCols + ")");
    sqlite3_stmt* place = Prepare(db, "INSERT INTO Location VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0)");
    sqlite3_stmt* names_ = Prepare(db, "INSERT INTO LocationTranslations VALUES (?" + marks + ")");
    sqlite3_stmt* sorts = Prepare(db, "INSERT INTO LocationTranslationsSortIds VALUES (?" + marks + ")");
    for (size_t i = 0; i < cities.size(); ++i) {
        const City& c = cities[i];
        sqlite3_bind_int(place, 1, c.id);
        sqlite3_bind_text(place, 2, c.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 3, c.search.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 4, c.zone.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 5, c.country.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(place, 6, c.latitude);
        sqlite3_bind_double(place, 7, c.longitude);
        // Parameter 8 lands in the ninth column, because Altitude before it is a literal 0. The
        // 64-bit bind holds the full range of the unsigned population.
        sqlite3_bind_int64(place, 8, c.population);
        Step(db, place);
        sqlite3_bind_int(names_, 1, c.id);
        sqlite3_bind_int(sorts, 1, c.id);
        for (size_t l = 0; l < std::size(kLanguages); ++l) {
            // Parameter 1 is the id, so language 0 goes to parameter 2.
            sqlite3_bind_text(names_, int(l) + 2, names[l][i].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(sorts, int(l) + 2, ranks[l][i]);
        }
        Step(db, names_);
        Step(db, sorts);
    }
    // The statements must be finalized before the close, which SQLite refuses while any are still
    // open.
    sqlite3_finalize(place);
    sqlite3_finalize(names_);
    sqlite3_finalize(sorts);
    Exec(db, "COMMIT;");
    sqlite3_close(db);
    fs::rename(partial, out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_locations_db <unpacked package root> <output.sqlite>\n");
        return 2;
    }
    try {
        fs::path root = argv[1];
        std::vector<City> cities = ReadCities(root);
        if (cities.empty()) Fail("no cities read");

        UErrorCode status = U_ZERO_ERROR;
        // Converts other scripts to Latin letters first, then strips the accents, so that Zürich
        // gets the search text Zurich.
        std::unique_ptr<icu::Transliterator> ascii(
            icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) Fail("no ASCII transliterator");
        for (auto& c : cities) {
            icu::UnicodeString u = icu::UnicodeString::fromUTF8(c.name);
            ascii->transliterate(u);
            c.search = Utf8(u);
        }

        std::vector<std::vector<std::string>> names;
        std::vector<std::vector<int>> ranks;
        fs::path locale = root / "usr/share/locale";
        for (const auto& l : kLanguages) {
            auto primary = ReadCatalogue(locale / l.primary / "LC_MESSAGES/geonames.mo");
            auto fallback = l.fallback ? ReadCatalogue(locale / l.fallback / "LC_MESSAGES/geonames.mo")
                                       : std::map<std::string, std::string>{};
            if (primary.empty() && fallback.empty()) Fail(std::string("no catalogue for ") + l.column);
            std::vector<std::string> column;
            column.reserve(cities.size());
            std::size_t translated = 0;
            for (const auto& c : cities) {
                std::string key = std::to_string(c.id);
                const std::string* t = nullptr;
                if (auto it = primary.find(key); it != primary.end()) t = &it->second;
                else if (auto jt = fallback.find(key); jt != fallback.end()) t = &jt->second;
                // Without a translation the English name stands.
                if (t && !t->empty()) ++translated;
                column.push_back(t && !t->empty() ? *t : c.name);
            }
            // With 999 translated names the run stops, with 1000 it goes on. Nothing has been
            // written at this point.
            if (translated < kMinTranslated)
                Fail(std::string("only ") + std::to_string(translated) + " cities have a name in " + l.column);
            ranks.push_back(Ranks(cities, column, l.collation));
            names.push_back(std::move(column));
        }
        Write(argv[2], cities, names, ranks);
        std::printf("gen_locations_db: %zu cities written to %s\n", cities.size(), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_locations_db: %s\n", e.what());
        return 1;
    }
    return 0;
}
