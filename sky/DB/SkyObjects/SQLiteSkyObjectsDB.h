#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/SQLite/ISQLiteConnection.h"
#include "sky/DB/SkyObjects/ISkyObjectsDB.h"
#include "sky/DB/SkyObjects/SkyObjectsDAL.h"

namespace Morvane::Sky {

// The sky-object catalogue in SQLite. Without a path it works on the copy of
// the packaged file made for the running app version.
class SQLiteSkyObjectsDB : public ISkyObjectsDB {
public:
    using DAL = SkyObjectsDAL;

    static constexpr int BatchThreshold = 200;
    static constexpr const char* StarsInConstellationTableName = "stars_in_constellation";
    static constexpr const char* StarPairTableName = "star_pair";
    static constexpr const char* SatellitesInSatelliteGroupTableName = "satellites_in_satelliteGroup";
    static constexpr const char* SkyObjectsFeedCursorName = "sky_objects";
    static constexpr const char* Select_MainStars_Sql = "SELECT * FROM main_star;";
    static constexpr const char* DbFilename = "sky_objects.sqlite";
    static constexpr const char* VersionPrefKey = "SQLiteSkyObjectsDB.AppVersion";
    // The star columns a search may name.
    static const std::vector<std::string>& SearchableStarColumns();

    explicit SQLiteSkyObjectsDB(const std::optional<std::string>& dbPath = std::nullopt);
    ~SQLiteSkyObjectsDB() override;
    SQLiteSkyObjectsDB(const SQLiteSkyObjectsDB&) = delete;
    SQLiteSkyObjectsDB& operator=(const SQLiteSkyObjectsDB&) = delete;

    static std::unique_ptr<SQLiteSkyObjectsDB> Create(const std::optional<std::string>& dbPath = std::nullopt);
    static std::string CombineDbFilename(const std::string& suffix = {});
    static std::string CombineDbPath(const std::string& suffix = {});
    static std::string CombineInBundleDbPath();
    static std::string Combine_Delete_By_Sql(const std::string& table, const std::string& column);

    void Dispose();
    // The connection, none when no file was provided; for diagnostics and tests.
    SQLite::ISQLiteConnection* Connection() const { return _dbConnection.get(); }
    const std::string& DbPath() const { return _dbPath; }
    // True when no working copy could be made and the packaged file is read instead; changes
    // from the server are then not written (they would alter the installed data).
    bool ReadsPackagedFile() const { return readOnly_; }
    // Replaces the copy's size check; for tests that make a copy go wrong.
    static inline std::function<bool(const std::string& path, std::int64_t size)> copyCheck;

    void ApplySkyObjectsChangesFeed(const SkyObjectsChanges* changes,
                                    const std::optional<std::string>& feedCursor) override;
    std::optional<std::string> GetSkyObjectsFeedCursor() override;
    void UpdateTle(const SatelliteTleMap* satIdToTle) override;
    void UpdateEphemeris(const SkyObjectEphemerisMap* skyObjToEphemeris) override;

    RecordList<Data::Star> GetStars() override;
    std::vector<std::int32_t> GetStarIds() override;
    std::shared_ptr<Data::Star> GetStar(std::int32_t id) override;
    RecordList<Data::Star> GetMainStars() override;
    RecordList<Data::Star> GetAdditionalMeshStars() override;
    RecordList<Data::Star> GetStars(const std::string& column, const std::string& searchText, int limit,
                                    int skip) override;
    RecordList<Data::Star> GetStars(const std::vector<std::string>& columns, const std::string& searchText, int limit,
                                    int skip) override;
    std::vector<std::int32_t> GetConstellationIds(std::int32_t starId) override;
    RecordList<Data::Constellation> GetConstellations() override;
    std::shared_ptr<Data::Constellation> GetConstellation(std::int32_t id) override;
    RecordList<Data::MeteorShower> GetMeteorShowers() override;
    std::shared_ptr<Data::MeteorShower> GetMeteorShower(std::int32_t id) override;
    RecordList<Data::Satellite> GetSatellites(bool isTleRequired) override;
    std::shared_ptr<Data::Satellite> GetSatellite(std::int32_t id, bool isTleRequired) override;
    RecordList<Data::Planet> GetPlanets() override;
    std::shared_ptr<Data::Planet> GetPlanet(std::int32_t id) override;
    RecordList<Data::Dwarf> GetDwarfs(bool isEphemerisRequired) override;
    std::shared_ptr<Data::Dwarf> GetDwarf(std::int32_t id, bool isEphemerisRequired) override;
    RecordList<Data::Asteroid> GetAsteroids(bool isEphemerisRequired) override;
    std::shared_ptr<Data::Asteroid> GetAsteroid(std::int32_t id, bool isEphemerisRequired) override;
    RecordList<Data::Comet> GetComets(bool isEphemerisRequired) override;
    std::shared_ptr<Data::Comet> GetComet(std::int32_t id, bool isEphemerisRequired) override;
    RecordList<Data::DeepSpace> GetDeepSpaceObjects() override;
    std::shared_ptr<Data::DeepSpace> GetDeepSpaceObject(std::int32_t id) override;
    RecordList<Data::SatelliteGroup> GetSatelliteGroups() override;
    std::shared_ptr<Data::SatelliteGroup> GetSatelliteGroup(std::int32_t id) override;

private:
    // Copies the packaged file when the working file is missing; false when
    // there is nothing usable to open.
    static bool PrepareWorkingFile(const std::string& path);
    SQLite::ISQLiteConnection& Db() const;
    void RefuseOnPackagedFile() const;

    template <class Row, class Rec, class Complete>
    std::shared_ptr<Rec> ReadOne(std::int32_t id, Complete&& complete);
    template <class Row>
    std::vector<Row> AllRows();
    RecordList<Data::Star> ReadStars(const std::string& sql, const SQLite::Args& args, bool forceBatch);
    template <class Rec>
    RecordList<Rec> ReadLogged(const char* title, const std::function<RecordList<Rec>()>& read);

    RecordList<Data::Star> CompleteStars(const std::vector<DAL::star>& rows, bool forceBatch);
    std::shared_ptr<Data::Star> CompleteStar(const DAL::star& row);
    std::shared_ptr<Data::Constellation> CompleteConstellation(const DAL::constellation& row);
    std::shared_ptr<Data::Satellite> CompleteSatellite(const DAL::satellite& row, bool isTleRequired);
    std::shared_ptr<Data::SatelliteGroup> CompleteSatelliteGroup(const DAL::satelliteGroup& row);
    void FillTle(Data::Satellite& satellite);
    void FillTle(std::vector<std::shared_ptr<Data::Satellite>>& satellites, bool forceBatch);
    template <class Rec>
    void FillEphemeris(Rec& object);
    template <class Rec>
    void FillEphemeris(std::vector<std::shared_ptr<Rec>>& objects, bool forceBatch);
    template <class Row, class Rec>
    RecordList<Rec> ReadEllipticals(bool isEphemerisRequired);
    template <class Row, class Rec>
    std::shared_ptr<Rec> ReadElliptical(std::int32_t id, bool isEphemerisRequired);

    void InsertOrReplace(const Data::SkyObject& record);
    void ReplaceConstellationRelationsWithStars(const Data::Constellation& constellation);
    void ReplaceSatelliteGroupRelationsWithSatellites(const Data::SatelliteGroup& group);
    void Delete(SkyObjectType objectType, std::int32_t objectId);
    void DeleteRelations(const char* table, const char* column, std::int32_t id);

    std::string _dbPath;
    bool readOnly_ = false;
    std::unique_ptr<SQLite::ISQLiteConnection> _dbConnection;
    bool disposedValue = false;
};

} // namespace Morvane::Sky
