#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "common/SQLite/ISQLiteConnection.h"
#include "common/SQLite/WorkingCopyCheck.h"
#include "sky/DB/Locations/ILocationsDB.h"

namespace Morvane::Sky::DB {

// The cities database, read from a working copy of the shipped file in the
// data folder (copied once per app version, and again when it fails its check). Without a file every read is
// empty and every update is dropped.
class SQLiteLocationsDB : public ILocationsDB {
public:
    static constexpr const char* DbFilename = "locations.sqlite";
    static constexpr const char* kAppVersionKey = "SQLiteLocationsDB.AppVersion";

    // The working copy of this app version, copied from the package when missing.
    SQLiteLocationsDB();
    explicit SQLiteLocationsDB(const std::string& dbPath);
    ~SQLiteLocationsDB() override;

    LocationRows GetLocations() override;
    LocationRows GetLocations(const std::string& language) override;
    LocationService::LocationPtr GetLocation(int id) override;
    LocationService::LocationPtr GetLocation(int id, const std::string& language) override;
    void UpdateLocationTranslations(const LocationTranslations& info) override;
    void UpdateLocation(const LocationService::Location& location) override;
    void UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& info) override;
    std::vector<std::string> GetLanguages() override;

    void Dispose();
    bool IsOpen() const { return _dbConnection != nullptr; }

    // The statements, for the record of what reaches SQLite.
    static std::string EnglishListStatement();
    static std::string TranslatedRowsStatement(std::string_view column);
    static std::string TranslatedListStatement(std::string_view column);
    static std::string EnglishPlaceStatement();
    static std::string TranslatedPlaceStatement(std::string_view column);
    static std::string PlaceUpdateStatement();
    static std::string LanguagesStatement();

    // The working copy's file name for an app version.
    static std::string WorkingCopyName(const std::string& version);
    // The packaged resource: "catalogs/" + DbFilename.
    static std::string ResourcePath();

    // The row of a Location result, matched by column name.
    struct DALLocation {
        int id = 0;
        std::optional<std::string> Name, Search, TimeZone, Country;
        double Latitude = 0, Longitude = 0, Altitude = 0;
        int Population = 0, AirportType = 0;
        LocationService::LocationPtr Convert() const;
        static SQLite::Orm::TableMapping<DALLocation> DescribeTable();
    };
    struct DALLanguageName {
        std::optional<std::string> name;
        static SQLite::Orm::TableMapping<DALLanguageName> DescribeTable();
    };

private:
    void Open(const std::string& path);
    // The first place a statement with one bound id gives; null on any failure.
    LocationService::LocationPtr FirstPlace(const std::string& statement, int id);
    static bool CopyFromPackage(const std::string& path);
    // What a working copy must pass to be kept.
    static SQLite::WorkingCopyCheck CopyCheck();

    std::unique_ptr<SQLite::ISQLiteConnection> _dbConnection;
    static std::mutex _copySyncRoot;
    bool disposedValue = false;
};

} // namespace Morvane::Sky::DB
