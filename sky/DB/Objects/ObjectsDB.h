/*
 * Offers the objects database as a set of static calls, so code anywhere can read or update rows
 * without passing a database object around. The calls mirror IObjectsDB one for one and use the
 * row types of ObjectsDAL. Lists come back as vectors and single rows as optionals or pointers,
 * which are empty when nothing matches. Results are returned by value, so they stay usable after
 * CloseDB.
 */
#pragma once
#include <memory>

#include "sky/DB/Objects/IObjectsDB.h"

namespace Morvane::Sky::DB {

// The one shared objects database, opened on first use from any thread and
// kept until CloseDB; each operation forwards to it.
class ObjectsDB {
public:
    // Hold on to the result only for a short run of calls: a pointer kept across CloseDB refers to
    // a closed database, while a new call gets an open one.
    static std::shared_ptr<IObjectsDB> Database();
    // Builds a database apart from the shared one; CloseDB does not reach it.
    static std::shared_ptr<IObjectsDB> Create();
    // Closes and forgets the shared database; the next use opens it again.
    static void CloseDB();

    static std::vector<ObjectsDAL::DeepSpaceObject> DeepSpaceObjects();
    static std::vector<ObjectsDAL::Constellation> ConstellationObjects();
    static std::vector<ObjectsDAL::Meteor> MeteorObjects();
    static std::vector<ObjectsDAL::EllipticalObject> EllipticalObjects();
    static LocationRows Locations();
    static std::vector<ObjectsDAL::Star> StarNamedObjects();
    // Finds stars whose column starts with text. An unknown column name throws
    // std::invalid_argument instead of giving an empty list.
    static std::vector<ObjectsDAL::Star> StarObjects(const std::string& column, const std::string& text, int limit,
                                                     int skip);
    static std::vector<ObjectsDAL::Star> StarObjects(const std::map<std::string, std::string>& columns,
                                                     const std::string& text, int limit, int skip);
    static std::vector<ObjectsDAL::PlanetObject> PlanetObjects();
    static std::vector<ObjectsDAL::LandingMissionObject> LandingMissionObjectsByPlanet(std::int32_t bodyId);
    static std::vector<ObjectsDAL::OrbitMissionObject> OrbitMissionObjectsByPlanet(std::int32_t bodyId);
    static std::vector<ObjectsDAL::PassingMissionObject> PassingMissionObjectsByPlanet(std::int32_t bodyId);
    static std::vector<std::string> MissionsTags(std::int32_t bodyId);
    // The orbit type picks the table to search, so an id paired with the wrong type finds nothing
    // or a different mission.
    static std::optional<std::string> MissionModelTag(std::int32_t id, MissionOrbitType orbit);
    static std::optional<ObjectsDAL::EllipticalObject> GetElliptical(std::int32_t id);
    static std::optional<ObjectsDAL::PlanetObject> GetPlanet(std::int32_t id);
    // Gives an empty graph for a constellation without lines, and no value only when reading
    // fails.
    static std::optional<StarsGraph> GetStarsPairs(std::int32_t constellationId);
    static std::optional<ObjectsDAL::SatelliteObject> GetSatellite(std::int32_t noradId);
    static LocationService::LocationPtr GetLocation(std::int32_t id);
    static LocationService::LocationPtr GetLocation(std::int32_t id, const std::string& language);
    // Languages without a translation column get the untranslated list.
    static std::optional<LocationRows> GetLocations(const std::string& language);
    static std::optional<std::string> GetSatelliteIcon(std::int32_t noradId);
    static std::optional<ObjectsDAL::DeepSpaceObject> GetDeepSpaceObject(std::int32_t id);
    static std::vector<ObjectsDAL::InteriorObject> GetInteriorObjectsBySolarObject(std::int32_t bodyId);
    static std::optional<ObjectsDAL::DSONebulaInfo> GetDSONebulaInfo(std::int32_t id);
    static std::optional<ObjectsDAL::DSOGlobularInfo> GetDSOGlobularInfo(std::int32_t id);
    static std::optional<ObjectsDAL::DSOGalaxyInfo> GetDSOGalaxyInfo(std::int32_t id);
    static std::optional<ObjectsDAL::Meteor> GetMeteorObject(std::int32_t id);
    static std::optional<ObjectsDAL::Star> GetStarObject(std::int32_t id);
    static void UpdateConstellation(const ObjectsDAL::Constellation& entity);
    static void UpdateDSO(const ObjectsDAL::DeepSpaceObject& entity);
    static void UpdateDSOClusterInfo(const ObjectsDAL::DSOGlobularInfo& entity);
    static void UpdateDSONebulaInfo(const ObjectsDAL::DSONebulaInfo& entity);
    // Treats the list as the server's complete set: stored rows that came from the server and are
    // absent from it are deleted.
    static void UpdateEllipticalsFromServer(const std::vector<ObjectsDAL::EllipticalObject>& fromServer,
                                            const OnUpdateEllipticalsDelegate& completion);
    static void UpdateLocationTranslations(const LocationTranslations& entity);
    static void UpdateLocation(const LocationService::Location& location);
    static void UpdateElliptical(const ObjectsDAL::EllipticalObject& entity);
    static void UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& entity);
};

} // namespace Morvane::Sky::DB
