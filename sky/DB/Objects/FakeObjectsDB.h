#pragma once
#include "sky/DB/Objects/IObjectsDB.h"

namespace Morvane::Sky::DB {

// Answers nothing and stores nothing: empty lists, no rows, an empty figure;
// the translated location list is none and a merge never completes.
class FakeObjectsDB : public IObjectsDB {
public:
    // May be called at any time and more than once, as no later call depends on it.
    void Close() override;
    std::vector<ObjectsDAL::DeepSpaceObject> DeepSpaceObjects() override;
    std::vector<ObjectsDAL::Constellation> ConstellationObjects() override;
    std::vector<ObjectsDAL::Meteor> MeteorObjects() override;
    std::vector<ObjectsDAL::EllipticalObject> EllipticalObjects() override;
    LocationRows Locations() override;
    std::vector<ObjectsDAL::Star> StarNamedObjects() override;
    // A caller that pages by raising skip gets an empty first page and can stop there.
    std::vector<ObjectsDAL::Star> StarObjects(const std::string& column, const std::string& text, int limit,
                                              int skip) override;
    // Has the same result as the overload above, whichever columns the map names.
    std::vector<ObjectsDAL::Star> StarObjects(const std::map<std::string, std::string>& columns,
                                              const std::string& text, int limit, int skip) override;
    std::vector<ObjectsDAL::PlanetObject> PlanetObjects() override;
    std::vector<ObjectsDAL::LandingMissionObject> LandingMissionObjectsByPlanet(std::int32_t bodyId) override;
    std::vector<ObjectsDAL::OrbitMissionObject> OrbitMissionObjectsByPlanet(std::int32_t bodyId) override;
    std::vector<ObjectsDAL::PassingMissionObject> PassingMissionObjectsByPlanet(std::int32_t bodyId) override;
    // Empty for every body, so no id from here ever reaches MissionModelTag.
    std::vector<std::string> MissionsTags(std::int32_t bodyId) override;
    std::optional<std::string> MissionModelTag(std::int32_t id, MissionOrbitType orbit) override;
    std::optional<ObjectsDAL::EllipticalObject> GetElliptical(std::int32_t id) override;
    std::optional<ObjectsDAL::PlanetObject> GetPlanet(std::int32_t id) override;
    // Present for any id, so a caller that tests only for a value goes on with a figure that has
    // no stars and must cope with that.
    std::optional<StarsGraph> GetStarsPairs(std::int32_t constellationId) override;
    std::optional<ObjectsDAL::SatelliteObject> GetSatellite(std::int32_t noradId) override;
    // Both overloads give an empty pointer; test it before use.
    LocationService::LocationPtr GetLocation(std::int32_t id) override;
    LocationService::LocationPtr GetLocation(std::int32_t id, const std::string& language) override;
    // Callers have to handle none here even though Locations always returns a list.
    std::optional<LocationRows> GetLocations(const std::string& language) override;
    std::optional<std::string> GetSatelliteIcon(std::int32_t noradId) override;
    std::optional<ObjectsDAL::DeepSpaceObject> GetDeepSpaceObject(std::int32_t id) override;
    std::vector<ObjectsDAL::InteriorObject> GetInteriorObjectsBySolarObject(std::int32_t bodyId) override;
    std::optional<ObjectsDAL::DSONebulaInfo> GetDSONebulaInfo(std::int32_t id) override;
    std::optional<ObjectsDAL::DSOGlobularInfo> GetDSOGlobularInfo(std::int32_t id) override;
    std::optional<ObjectsDAL::DSOGalaxyInfo> GetDSOGalaxyInfo(std::int32_t id) override;
    std::optional<ObjectsDAL::Meteor> GetMeteorObject(std::int32_t id) override;
    std::optional<ObjectsDAL::Star> GetStarObject(std::int32_t id) override;
    // This and the other updates return normally, so a caller cannot tell from the call that
    // nothing was saved.
    void UpdateConstellation(const ObjectsDAL::Constellation& entity) override;
    void UpdateDSO(const ObjectsDAL::DeepSpaceObject& entity) override;
    void UpdateDSOClusterInfo(const ObjectsDAL::DSOGlobularInfo& entity) override;
    void UpdateDSONebulaInfo(const ObjectsDAL::DSONebulaInfo& entity) override;
    // Do not wait for the completion: it would never arrive, not even with three empty lists.
    void UpdateEllipticalsFromServer(const std::vector<ObjectsDAL::EllipticalObject>& fromServer,
                                     const OnUpdateEllipticalsDelegate& completion) override;
    void UpdateLocationTranslations(const LocationTranslations& entity) override;
    void UpdateLocation(const LocationService::Location& location) override;
    void UpdateElliptical(const ObjectsDAL::EllipticalObject& entity) override;
    void UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& entity) override;
};

} // namespace Morvane::Sky::DB
