/*
 * Chooses which catalogue file to open and owns the connection to it. Without a given path, the
 * constructor prepares a working copy named after the app version through SQLiteSeedCopy, and
 * falls back to the packaged file when that fails. Db() is the checked way to the connection,
 * which exists from construction until Dispose().
 */
#include "sky/DB/SkyObjects/SQLiteSkyObjectsDB.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/SQLite/SQLiteFactory.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "sky/DB/SQLiteLogHelper.h"
#include "sky/DB/SQLiteSeedCopy.h"

namespace Morvane::Sky {
namespace {

constexpr const char* kLogTitle = "SQLiteSkyObjectsDB";

// One mutex for the whole class, so instances built at the same time prepare the copy one after
// another and the later one finds it present.
std::mutex& CopySyncRoot() {
    static std::mutex m;
    return m;
}

} // namespace

const std::vector<std::string>& SQLiteSkyObjectsDB::SearchableStarColumns() {
    static const std::vector<std::string> columns{"hr", "hd", "hip", "tycho2", "gaia", "name"};
    return columns;
}

SQLiteSkyObjectsDB::SQLiteSkyObjectsDB(const std::optional<std::string>& dbPath) {
    // A given path is opened as it is, with no copying and no packaged fallback.
    if (dbPath) {
        _dbPath = *dbPath;
    } else {
        _dbPath = CombineDbPath(Versions::Version().ToString());
        if (!PrepareWorkingFile(_dbPath)) {
            // Without a working copy the sky still reads the packaged catalogue, unchanged.
            const auto shipped = Engine::Resources::Find(CombineInBundleDbPath());
            std::error_code ec;
            // With no packaged file, an empty one or an unreadable size, the object is left
            // without a connection, and Db() throws on use.
            if (shipped.empty() || std::filesystem::file_size(shipped.front().absolutePath, ec) == 0 || ec) return;
            _dbPath = shipped.front().absolutePath;
            // Marks that the path now points at the packaged file, which must not be written.
            readOnly_ = true;
            Engine::Debug::Log(std::string(kLogTitle) + ": reading the packaged DB: " + _dbPath);
        }
    }
    _dbConnection = SQLite::SQLiteFactory::Instance().CreateConnection(_dbPath, false, true);
}

SQLiteSkyObjectsDB::~SQLiteSkyObjectsDB() { Dispose(); }

bool SQLiteSkyObjectsDB::PrepareWorkingFile(const std::string& path) {
    const SQLiteSeedCopy copy{kLogTitle,
                              CombineInBundleDbPath(),
                              VersionPrefKey,
                              [](const std::string& suffix) { return CombineDbPath(suffix); },
                              [](const std::optional<std::vector<std::uint8_t>>& resource) {
                                  SQLiteLogHelper::ReportError(std::string(kLogTitle) + ": " +
                                                               (resource ? "Zero DB file size" : "No DB file to copy") +
                                                               ": " + CombineInBundleDbPath());
                              },
                              [](const std::string& written, std::int64_t size) {
                                  // A replacement check, when set, takes the place of the size
                                  // comparison; a false result makes Prepare delete the copy.
                                  return copyCheck ? copyCheck(written, size)
                                                   : SQLiteLogHelper::CheckCopiedDbFile(kLogTitle, written, size);
                              }};
    return copy.Prepare(path, CopySyncRoot());
}

std::unique_ptr<SQLiteSkyObjectsDB> SQLiteSkyObjectsDB::Create(const std::optional<std::string>& dbPath) {
    return std::make_unique<SQLiteSkyObjectsDB>(dbPath);
}

// "4.2" gives "sky_objects4.2.sqlite" and an empty suffix gives the legacy "sky_objects.sqlite".
// SQLiteLogHelper::CheckFiles builds the same name itself, so change both together.
std::string SQLiteSkyObjectsDB::CombineDbFilename(const std::string& suffix) {
    return "sky_objects" + suffix + ".sqlite";
}

std::string SQLiteSkyObjectsDB::CombineDbPath(const std::string& suffix) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / CombineDbFilename(suffix)).string();
}

std::string SQLiteSkyObjectsDB::CombineInBundleDbPath() {
    return (std::filesystem::path("catalogs") / DbFilename).generic_string();
}

// SQLite cannot bind identifiers, so table and column are joined into the text and only the
// compared value is a parameter: "stars" and "id" give "DELETE FROM stars WHERE id = ?;".
std::string SQLiteSkyObjectsDB::Combine_Delete_By_Sql(const std::string& table, const std::string& column) {
    return "DELETE FROM " + table + " WHERE " + column + " = ?;";
}

// The flag makes repeated calls harmless, so the destructor can follow an explicit Dispose().
// Resetting the pointer makes later Db() calls throw instead of reaching a closed connection.
void SQLiteSkyObjectsDB::Dispose() {
    if (disposedValue) return;
    if (_dbConnection) {
        _dbConnection->Close();
        _dbConnection.reset();
    }
    disposedValue = true;
}

SQLite::ISQLiteConnection& SQLiteSkyObjectsDB::Db() const {
    if (!_dbConnection) throw std::runtime_error("SQLiteSkyObjectsDB: no database connection");
    return *_dbConnection;
}

} // namespace Morvane::Sky
