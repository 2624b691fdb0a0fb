#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Graph.h"
#include "sky/DB/Locations/ILocationsDB.h"
#include "sky/DB/Locations/LocationTranslations.h"
#include "sky/DB/Locations/LocationTranslationsSortIds.h"
#include "sky/DB/Objects/ObjectsDAL.h"

namespace Morvane::Sky::DB {

// How a mission's body moves, which picks the table its model tag is in.
enum class MissionOrbitType { Orbit, Passing, Stationary };

// A constellation's figure: its stars, and one arc per figure line; an end
// that is not among the stars is null.
using StarsGraph = MathLib::Graph<std::shared_ptr<const ObjectsDAL::Star>>;

using OnUpdateEllipticalsDelegate = std::function<void(const std::vector<ObjectsDAL::EllipticalObject>& inserted,
                                                       const std::vector<ObjectsDAL::EllipticalObject>& updated,
                                                       const std::vector<ObjectsDAL::EllipticalObject>& removed)>;

// The older objects database. Single-row reads answer none when no row
// matches or the read fails; list reads and updates let a database error
// reach the caller. Texts from callers are always bound, never written into
// a statement; a language reaches one only as a known translation column.
class IObjectsDB {
public:
    virtual ~IObjectsDB() = default;

    virtual void Close() = 0;
    virtual std::vector<ObjectsDAL::DeepSpaceObject> DeepSpaceObjects() = 0;
    virtual std::vector<ObjectsDAL::Constellation> ConstellationObjects() = 0;
    virtual std::vector<ObjectsDAL::Meteor> MeteorObjects() = 0;
    virtual std::vector<ObjectsDAL::EllipticalObject> EllipticalObjects() = 0;
    virtual LocationRows Locations() = 0;
    virtual std::vector<ObjectsDAL::Star> StarNamedObjects() = 0;
    // Stars whose column starts with text, limit rows after skip.
    virtual std::vector<ObjectsDAL::Star> StarObjects(const std::string& column, const std::string& text, int limit,
                                                      int skip) = 0;
    // As above, any of the map's keys matching (its values are not used).
    virtual std::vector<ObjectsDAL::Star> StarObjects(const std::map<std::string, std::string>& columns,
                                                      const std::string& text, int limit, int skip) = 0;
    virtual std::vector<ObjectsDAL::PlanetObject> PlanetObjects() = 0;
    virtual std::vector<ObjectsDAL::LandingMissionObject> LandingMissionObjectsByPlanet(std::int32_t bodyId) = 0;
    virtual std::vector<ObjectsDAL::OrbitMissionObject> OrbitMissionObjectsByPlanet(std::int32_t bodyId) = 0;
    virtual std::vector<ObjectsDAL::PassingMissionObject> PassingMissionObjectsByPlanet(std::int32_t bodyId) = 0;
    // Landing, then passing, then orbit mission ids of the body, as text.
    virtual std::vector<std::string> MissionsTags(std::int32_t bodyId) = 0;
    virtual std::optional<std::string> MissionModelTag(std::int32_t id, MissionOrbitType orbit) = 0;
    virtual std::optional<ObjectsDAL::EllipticalObject> GetElliptical(std::int32_t id) = 0;
    virtual std::optional<ObjectsDAL::PlanetObject> GetPlanet(std::int32_t id) = 0;
    virtual std::optional<StarsGraph> GetStarsPairs(std::int32_t constellationId) = 0;
    virtual std::optional<ObjectsDAL::SatelliteObject> GetSatellite(std::int32_t noradId) = 0;
    virtual LocationService::LocationPtr GetLocation(std::int32_t id) = 0;
    virtual LocationService::LocationPtr GetLocation(std::int32_t id, const std::string& language) = 0;
    virtual std::optional<LocationRows> GetLocations(const std::string& language) = 0;
    virtual std::optional<std::string> GetSatelliteIcon(std::int32_t noradId) = 0;
    virtual std::optional<ObjectsDAL::DeepSpaceObject> GetDeepSpaceObject(std::int32_t id) = 0;
    virtual std::vector<ObjectsDAL::InteriorObject> GetInteriorObjectsBySolarObject(std::int32_t bodyId) = 0;
    virtual std::optional<ObjectsDAL::DSONebulaInfo> GetDSONebulaInfo(std::int32_t id) = 0;
    virtual std::optional<ObjectsDAL::DSOGlobularInfo> GetDSOGlobularInfo(std::int32_t id) = 0;
    virtual std::optional<ObjectsDAL::DSOGalaxyInfo> GetDSOGalaxyInfo(std::int32_t id) = 0;
    virtual std::optional<ObjectsDAL::Meteor> GetMeteorObject(std::int32_t id) = 0;
    virtual std::optional<ObjectsDAL::Star> GetStarObject(std::int32_t id) = 0;
    virtual void UpdateConstellation(const ObjectsDAL::Constellation& entity) = 0;
    virtual void UpdateDSO(const ObjectsDAL::DeepSpaceObject& entity) = 0;
    virtual void UpdateDSOClusterInfo(const ObjectsDAL::DSOGlobularInfo& entity) = 0;
    virtual void UpdateDSONebulaInfo(const ObjectsDAL::DSONebulaInfo& entity) = 0;
    // Merges the server's elements into the table (see SQLiteObjectsDB).
    virtual void UpdateEllipticalsFromServer(const std::vector<ObjectsDAL::EllipticalObject>& fromServer,
                                             const OnUpdateEllipticalsDelegate& completion) = 0;
    virtual void UpdateLocationTranslations(const LocationTranslations& entity) = 0;
    virtual void UpdateLocation(const LocationService::Location& location) = 0;
    virtual void UpdateElliptical(const ObjectsDAL::EllipticalObject& entity) = 0;
    virtual void UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& entity) = 0;
};

} // namespace Morvane::Sky::DB
