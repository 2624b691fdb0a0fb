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

namespace Morvane::Sky {
namespace {

constexpr const char* kLogTitle = "SQLiteSkyObjectsDB";

std::mutex& CopySyncRoot() {
    static std::mutex m;
    return m;
}

// Writes the bytes next to the target and renames only a complete copy, so a
// failed or short write never becomes the working file.
void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp);
            throw std::runtime_error(std::string(kLogTitle) + ": cannot write " + temp);
        }
    }
    std::error_code ec;
    auto written = std::filesystem::file_size(temp, ec);
    if (ec || written != bytes.size()) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(std::string(kLogTitle) + ": short copy " + temp);
    }
    std::filesystem::rename(temp, path);
}

} // namespace

const std::vector<std::string>& SQLiteSkyObjectsDB::SearchableStarColumns() {
    static const std::vector<std::string> columns{"hr", "hd", "hip", "tycho2", "gaia", "name"};
    return columns;
}

SQLiteSkyObjectsDB::SQLiteSkyObjectsDB(const std::optional<std::string>& dbPath) {
    if (dbPath) {
        _dbPath = *dbPath;
    } else {
        _dbPath = CombineDbPath(Versions::Version().ToString());
        if (!PrepareWorkingFile(_dbPath)) return;
    }
    _dbConnection = SQLite::SQLiteFactory::Instance().CreateConnection(_dbPath, false, true);
}

SQLiteSkyObjectsDB::~SQLiteSkyObjectsDB() { Dispose(); }

bool SQLiteSkyObjectsDB::PrepareWorkingFile(const std::string& path) {
    std::lock_guard lock(CopySyncRoot());
    if (Versions::IsNewVersionLaunch()) {
        Utils::DeleteFileSafe(CombineDbPath(Versions::PreviousVersion().ToString()));
        Utils::DeleteFileSafe(CombineDbPath());
    }
    if (Utils::IsFileExists(path)) return true;

    auto resource = Engine::Resources::LoadBytes(CombineInBundleDbPath());
    if (!resource || resource->empty()) {
        SQLiteLogHelper::ReportError(std::string(kLogTitle) + ": " +
                                     (resource ? "Zero DB file size" : "No DB file to copy") + ": " +
                                     CombineInBundleDbPath());
        return false;
    }
    try {
        WriteWhole(path, *resource);
        SQLiteLogHelper::CheckCopiedDbFile(kLogTitle, path, static_cast<std::int64_t>(resource->size()));
    } catch (const std::exception& e) {
        SQLiteLogHelper::ReportError(e.what());
        return false;
    }
    resource.reset();
    Engine::Debug::Log("SQLiteSkyObjectsDB: DB is copied from bundle. ");
    SQLiteLogHelper::CheckAndSaveAppVersionOnDbFileCopy(kLogTitle, VersionPrefKey, true);
    return true;
}

std::unique_ptr<SQLiteSkyObjectsDB> SQLiteSkyObjectsDB::Create(const std::optional<std::string>& dbPath) {
    return std::make_unique<SQLiteSkyObjectsDB>(dbPath);
}

std::string SQLiteSkyObjectsDB::CombineDbFilename(const std::string& suffix) {
    return "sky_objects" + suffix + ".sqlite";
}

std::string SQLiteSkyObjectsDB::CombineDbPath(const std::string& suffix) {
    return (std::filesystem::path(Paths::PersistentDataPath()) / CombineDbFilename(suffix)).string();
}

std::string SQLiteSkyObjectsDB::CombineInBundleDbPath() {
    return (std::filesystem::path("catalogs") / DbFilename).generic_string();
}

std::string SQLiteSkyObjectsDB::Combine_Delete_By_Sql(const std::string& table, const std::string& column) {
    return "DELETE FROM " + table + " WHERE " + column + " = ?;";
}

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
