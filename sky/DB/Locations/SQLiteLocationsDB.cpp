/*
 * Serves city rows from a SQLite file in the persistent data folder, either in English or with the
 * names of one translation column. The default constructor removes the previous version's copy
 * after an update, checks the current one, replaces it from the package if needed and then opens
 * it; the other constructor opens the given path directly. A translated read first settles its
 * column through ColumnIn, builds its statement from that name and converts the rows to shared
 * Location objects. Reads and updates all depend on _dbConnection, which is null when no copy
 * could be made and after Dispose.
 */
#include "sky/DB/Locations/SQLiteLocationsDB.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/SQLite/SQLiteFactory.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/Locations/LocationLanguages.h"
#include "sky/DB/SQLiteLogHelper.h"

namespace Morvane::Sky::DB {

namespace fs = std::filesystem;
using LocationService::Location;
using LocationService::LocationPtr;
using SQLite::Orm::TableMapping;

// Shared by all instances, so two default constructions in one process cannot remove, check or
// copy the same file at the same time.
std::mutex SQLiteLocationsDB::_copySyncRoot;

TableMapping<SQLiteLocationsDB::DALLocation> SQLiteLocationsDB::DALLocation::DescribeTable() {
    return TableMapping<DALLocation>("Location")
        .PrimaryKey("id", &DALLocation::id)
        .Column("Name", &DALLocation::Name)
        .Column("Search", &DALLocation::Search)
        .Column("TimeZone", &DALLocation::TimeZone)
        .Column("Country", &DALLocation::Country)
        .Column("Latitude", &DALLocation::Latitude)
        .Column("Longitude", &DALLocation::Longitude)
        .Column("Altitude", &DALLocation::Altitude)
        .Column("Population", &DALLocation::Population)
        .Column("AirportType", &DALLocation::AirportType);
}

TableMapping<SQLiteLocationsDB::DALLanguageName> SQLiteLocationsDB::DALLanguageName::DescribeTable() {
    // No primary key is described, as these rows come from a table_info query rather than from a
    // stored table.
    return TableMapping<DALLanguageName>("LanguageName").Column("name", &DALLanguageName::name);
}

LocationPtr SQLiteLocationsDB::DALLocation::Convert() const {
    return std::make_shared<const Location>(id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude,
                                            Population, AirportType);
}

std::string SQLiteLocationsDB::EnglishListStatement() { return "SELECT * FROM Location ORDER BY Search;"; }

std::string SQLiteLocationsDB::TranslatedRowsStatement(std::string_view column) {
    // A column name cannot be bound as a parameter, so it is joined into the text; callers here
    // pass only names from LocationLanguages::Columns. The alias "as Name" lets DALLocation
    // receive the translated name, so "ja" selects LocationTranslations.ja as Name. A city without
    // a row in both translation tables drops out of the result. The text ends inside the WHERE
    // clause, without a semicolon, because the callers append to it.
    return "SELECT Location.Search, Location.TimeZone,Location.Country, Location.Latitude, Location.Longitude, "
           "Location.Altitude,Location.Population, Location.AirportType, LocationTranslations." +
           std::string(column) +
           " as Name, LocationTranslations.id FROM Location,LocationTranslations,LocationTranslationsSortIds WHERE "
           "Location.id = LocationTranslations.id AND Location.id = LocationTranslationsSortIds.id";
}

std::string SQLiteLocationsDB::TranslatedListStatement(std::string_view column) {
    // Sorts by the stored position and not by the name itself, since SQLite's default text
    // comparison goes by bytes and not by a language's alphabet.
    return TranslatedRowsStatement(column) + " ORDER BY LocationTranslationsSortIds." + std::string(column);
}

std::string SQLiteLocationsDB::EnglishPlaceStatement() {
    return "SELECT Location.id, Location.Name, Location.Search, Location.TimeZone, Location.Country, "
           "Location.Latitude, Location.Longitude, Location.Altitude, Location.Population, Location.AirportType "
           "FROM Location WHERE Location.id = ?";
}

std::string SQLiteLocationsDB::TranslatedPlaceStatement(std::string_view column) {
    // Extends the WHERE clause of the shared statement, so the join on the sort ids applies here
    // too: a city without a sort row is not found.
    return TranslatedRowsStatement(column) + " AND Location.id = ? ;";
}

std::string SQLiteLocationsDB::PlaceUpdateStatement() {
    // The ten placeholders are filled by position in UpdateLocation, so both lists must change
    // together. A row with the same id is replaced whole, not merged.
    return "INSERT OR REPLACE INTO Location (id, Name, Search, TimeZone, Country, Latitude, Longitude, Altitude, "
           "Population, AirportType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

std::string SQLiteLocationsDB::LanguagesStatement() {
    // Gives one row per column of the table in the open file, which may differ from the fixed list
    // in LocationLanguages.
    return "SELECT name FROM pragma_table_info('LocationTranslations');";
}

// Version "2.5" gives "locations2.5.sqlite", so a new version does not find the old copy and makes
// its own.
std::string SQLiteLocationsDB::WorkingCopyName(const std::string& version) { return "locations" + version + ".sqlite"; }

std::string SQLiteLocationsDB::ResourcePath() { return std::string("catalogs/") + DbFilename; }

SQLiteLocationsDB::SQLiteLocationsDB() {
    fs::path folder = Paths::PersistentDataPath();
    std::string path = (folder / WorkingCopyName(Versions::Version().ToString())).string();
    {
        std::lock_guard lock(_copySyncRoot);
        if (Versions::IsNewVersionLaunch()) {
            std::error_code ec;
            // Errors go to ec and are ignored, so a file that cannot be removed does not stop the
            // database from opening.
            fs::remove(folder / WorkingCopyName(Versions::PreviousVersion().ToString()), ec);
            fs::remove(folder / DbFilename, ec);
        }
        // A damaged copy is replaced once here; the fresh one is not checked again.
        const bool usable = fs::exists(path) && !CopyCheck().DiscardIfDamaged("SQLiteLocationsDB", path);
        // Returning before Open leaves _dbConnection null, the state that the null checks in the
        // reads and updates rely on.
        if (!usable && !CopyFromPackage(path)) return;
    }
    Open(path);
}

SQLiteLocationsDB::SQLiteLocationsDB(const std::string& dbPath) { Open(dbPath); }

// Every column of the places; of the translations only that the tables are
// there, as a copy may lack a language column shipped since.
SQLite::WorkingCopyCheck SQLiteLocationsDB::CopyCheck() {
    return SQLite::WorkingCopyCheck({SQLite::WorkingCopyCheck::ProbeOf<DALLocation>(),
                                     SQLite::WorkingCopyCheck::Probe("LocationTranslations", {"id"}),
                                     SQLite::WorkingCopyCheck::Probe("LocationTranslationsSortIds", {"id"})});
}

SQLiteLocationsDB::~SQLiteLocationsDB() { Dispose(); }

bool SQLiteLocationsDB::CopyFromPackage(const std::string& path) {
    auto bytes = Engine::Resources::LoadBytes(ResourcePath());
    if (!bytes) {
        Engine::Debug::LogError("SQLiteLocationsDB: No DB file to copy: " + ResourcePath() + ". ");
        return false;
    }
    std::error_code ec;
    // An error here is not examined; a missing folder shows up below as a stream that cannot be
    // written.
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Written beside and renamed, so a crash never leaves half a database that
    // would count as the copy of this version.
    std::string partial = path + ".partial";
    {
        // Truncation discards whatever an interrupted earlier copy left under this name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        // Also true when the file could not be opened, as the stream's failure state persists.
        if (!out) {
            Engine::Debug::LogError("SQLiteLocationsDB: cannot write " + partial);
            fs::remove(partial, ec);
            return false;
        }
    }
    // The block above has closed the stream, so its buffered bytes have left it before the file
    // takes its final name. A damaged file still at that path is replaced.
    fs::rename(partial, path, ec);
    if (ec) {
        Engine::Debug::LogError("SQLiteLocationsDB: cannot write " + path + ": " + ec.message());
        return false;
    }
    Engine::Debug::Log("SQLiteLocationsDB: DB is copied from bundle. ");
    // Reached only after the rename succeeded, so a failed copy records no version.
    SQLiteLogHelper::CheckAndSaveAppVersionOnDbFileCopy("SQLiteLocationsDB", kAppVersionKey, false);
    return true;
}

void SQLiteLocationsDB::Open(const std::string& path) {
    _dbConnection = SQLite::SQLiteFactory::Instance().CreateConnection(path, false, true);
}

void SQLiteLocationsDB::Dispose() {
    // Lets an explicit Dispose be followed by the destructor without closing the connection twice.
    if (disposedValue) return;
    disposedValue = true;
    if (_dbConnection) _dbConnection->Close();
    _dbConnection.reset();
}

namespace {

// The language's column in the open file. A working copy made by an earlier build of
// the same version may lack a column shipped since: its English rows are read instead.
std::optional<std::string_view> ColumnIn(SQLiteLocationsDB& db, const std::string& language) {
    auto column = LocationLanguages::ColumnFor(language);
    // Languages served by the English data need no lookup in the file. Without a connection the
    // column passes through unchecked, and the callers make their own null check.
    if (!column || !db.IsOpen()) return column;
    // The columns are read anew on each call, so a translated read costs one schema query before
    // its own.
    const auto languages = db.GetLanguages();
    if (std::find(languages.begin(), languages.end(), *column) != languages.end()) return column;
    Engine::Debug::LogWarning("SQLiteLocationsDB: no column " + std::string(*column) + " in the working copy");
    return std::nullopt;
}

LocationRows Converted(const std::vector<SQLiteLocationsDB::DALLocation>& rows) {
    LocationRows out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(r.Convert());
    return out;
}
} // namespace

LocationRows SQLiteLocationsDB::GetLocations() {
    if (!_dbConnection) return {};
    // Unlike FirstPlace, the list reads catch nothing, so an exception from the query reaches the
    // caller.
    return Converted(_dbConnection->Query<DALLocation>(EnglishListStatement()));
}

LocationRows SQLiteLocationsDB::GetLocations(const std::string& language) {
    auto column = ColumnIn(*this, language);
    // The fallback is ordered by Search and not by the language's sort ids.
    if (!column) return GetLocations();
    if (!_dbConnection) return {};
    return Converted(_dbConnection->Query<DALLocation>(TranslatedListStatement(*column)));
}

LocationPtr SQLiteLocationsDB::FirstPlace(const std::string& statement, int id) {
    if (!_dbConnection) return nullptr;
    try {
        auto rows = _dbConnection->Query<DALLocation>(statement, SQLite::MakeArgs(id));
        // An id that matches no row gives null without a log entry; a std::exception gives null
        // and is logged.
        return rows.empty() ? nullptr : rows.front().Convert();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("SQLiteLocationsDB.GetLocation: ") + e.what());
        return nullptr;
    }
}

LocationPtr SQLiteLocationsDB::GetLocation(int id) { return FirstPlace(EnglishPlaceStatement(), id); }

LocationPtr SQLiteLocationsDB::GetLocation(int id, const std::string& language) {
    auto column = ColumnIn(*this, language);
    return column ? FirstPlace(TranslatedPlaceStatement(*column), id) : GetLocation(id);
}

void SQLiteLocationsDB::UpdateLocationTranslations(const LocationTranslations& info) {
    if (_dbConnection) _dbConnection->InsertOrReplace(info);
}

void SQLiteLocationsDB::UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& info) {
    if (_dbConnection) _dbConnection->InsertOrReplace(info);
}

void SQLiteLocationsDB::UpdateLocation(const Location& l) {
    if (!_dbConnection) return;
    // The order must match the column list of PlaceUpdateStatement. Swapping Latitude and
    // Longitude would still compile, as both are doubles.
    _dbConnection->Execute(PlaceUpdateStatement(),
                           SQLite::MakeArgs(l.id, l.Name, l.Search, l.TimeZone, l.Country, l.Latitude, l.Longitude,
                                            l.Altitude, l.Population, l.AirportType));
}

std::vector<std::string> SQLiteLocationsDB::GetLanguages() {
    if (!_dbConnection) return {};
    std::vector<std::string> out;
    // Drops the key column, so a table with id, de and es gives de and es. Another non-language
    // column added to that table would be reported as a language.
    for (const auto& row : _dbConnection->Query<DALLanguageName>(LanguagesStatement()))
        if (row.name && !row.name->empty() && *row.name != "id") out.push_back(*row.name);
    return out;
}

} // namespace Morvane::Sky::DB
