#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "common/SQLite/ISQLiteConnection.h"
#include "sky/DB/Objects/IObjectsDB.h"

namespace Morvane::Sky::DB {

// The older objects database on its working copy in the data folder. The
// working copy is prepared once per run, before the first instance opens it:
// kept when present and the app version is unchanged, else replaced by the
// packaged "catalogs/objects.sqlite". The connection is thread-safe.
class SQLiteObjectsDB : public IObjectsDB {
public:
    static constexpr const char* DbFilename = "objects.sqlite";
    static constexpr const char* ResourceFolder = "catalogs";

    // The working copy in the persistent data folder.
    SQLiteObjectsDB();
    // A given file, as it is (no copy from the package).
    explicit SQLiteObjectsDB(const std::string& dbPath);
    ~SQLiteObjectsDB() override;

    static std::string DbPath();
    // Lets the next instance prepare the working copy again, as a new run would.
    static void ResetPreparationForTests();

    void Close() override;
    std::vector<ObjectsDAL::DeepSpaceObject> DeepSpaceObjects() override;
    std::vector<ObjectsDAL::Constellation> ConstellationObjects() override;
    std::vector<ObjectsDAL::Meteor> MeteorObjects() override;
    std::vector<ObjectsDAL::EllipticalObject> EllipticalObjects() override;
    LocationRows Locations() override;
    std::vector<ObjectsDAL::Star> StarNamedObjects() override;
    std::vector<ObjectsDAL::Star> StarObjects(const std::string& column, const std::string& text, int limit,
                                              int skip) override;
    std::vector<ObjectsDAL::Star> StarObjects(const std::map<std::string, std::string>& columns,
                                              const std::string& text, int limit, int skip) override;
    std::vector<ObjectsDAL::PlanetObject> PlanetObjects() override;
    std::vector<ObjectsDAL::LandingMissionObject> LandingMissionObjectsByPlanet(std::int32_t bodyId) override;
    std::vector<ObjectsDAL::OrbitMissionObject> OrbitMissionObjectsByPlanet(std::int32_t bodyId) override;
    std::vector<ObjectsDAL::PassingMissionObject> PassingMissionObjectsByPlanet(std::int32_t bodyId) override;
    std::vector<std::string> MissionsTags(std::int32_t bodyId) override;
    std::optional<std::string> MissionModelTag(std::int32_t id, MissionOrbitType orbit) override;
    std::optional<ObjectsDAL::EllipticalObject> GetElliptical(std::int32_t id) override;
    std::optional<ObjectsDAL::PlanetObject> GetPlanet(std::int32_t id) override;
    std::optional<StarsGraph> GetStarsPairs(std::int32_t constellationId) override;
    std::optional<ObjectsDAL::SatelliteObject> GetSatellite(std::int32_t noradId) override;
    LocationService::LocationPtr GetLocation(std::int32_t id) override;
    LocationService::LocationPtr GetLocation(std::int32_t id, const std::string& language) override;
    std::optional<LocationRows> GetLocations(const std::string& language) override;
    std::optional<std::string> GetSatelliteIcon(std::int32_t noradId) override;
    std::optional<ObjectsDAL::DeepSpaceObject> GetDeepSpaceObject(std::int32_t id) override;
    std::vector<ObjectsDAL::InteriorObject> GetInteriorObjectsBySolarObject(std::int32_t bodyId) override;
    std::optional<ObjectsDAL::DSONebulaInfo> GetDSONebulaInfo(std::int32_t id) override;
    std::optional<ObjectsDAL::DSOGlobularInfo> GetDSOGlobularInfo(std::int32_t id) override;
    std::optional<ObjectsDAL::DSOGalaxyInfo> GetDSOGalaxyInfo(std::int32_t id) override;
    std::optional<ObjectsDAL::Meteor> GetMeteorObject(std::int32_t id) override;
    std::optional<ObjectsDAL::Star> GetStarObject(std::int32_t id) override;
    void UpdateConstellation(const ObjectsDAL::Constellation& entity) override;
    void UpdateDSO(const ObjectsDAL::DeepSpaceObject& entity) override;
    void UpdateDSOClusterInfo(const ObjectsDAL::DSOGlobularInfo& entity) override;
    void UpdateDSONebulaInfo(const ObjectsDAL::DSONebulaInfo& entity) override;
    // Both lists in id order: equal ids are replaced (updated), server-only ids
    // inserted, table-only rows deleted (removed) when they came from the
    // server; packaged rows stay. The completion gets the three lists.
    void UpdateEllipticalsFromServer(const std::vector<ObjectsDAL::EllipticalObject>& fromServer,
                                     const OnUpdateEllipticalsDelegate& completion) override;
    void UpdateLocationTranslations(const LocationTranslations& entity) override;
    void UpdateLocation(const LocationService::Location& location) override;
    void UpdateElliptical(const ObjectsDAL::EllipticalObject& entity) override;
    void UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& entity) override;

    // The statements of the translated reads for a known column.
    static std::string TranslatedLocationsStatement(std::string_view column);
    static std::string TranslatedLocationStatement(std::string_view column);

private:
    static void PrepareWorkingFile();
    void Open(const std::string& path);
    SQLite::ISQLiteConnection& Db();
    template <class Row>
    std::vector<Row> All();
    template <class Row>
    std::optional<Row> FirstOrNone(const std::string& sql, const SQLite::Args& args);
    template <class Row>
    std::optional<Row> ById(std::int32_t id);
    std::vector<ObjectsDAL::Star> SearchStars(const std::vector<std::string>& columns, const std::string& text,
                                              int limit, int skip);

    std::unique_ptr<SQLite::ISQLiteConnection> connection_;
};

} // namespace Morvane::Sky::DB
