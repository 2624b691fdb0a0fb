/*
 * Implements the objects database without any storage: each read returns a fixed empty value and
 * each update drops its argument. No method looks at its parameters or keeps state, so results
 * depend neither on the order of calls nor on earlier updates.
 */
#include "sky/DB/Objects/FakeObjectsDB.h"

namespace Morvane::Sky::DB {

// There is nothing to release, and the other methods answer the same after it as before.
void FakeObjectsDB::Close() {}
// For the list reads the braces build an empty vector, so callers can loop over the result without
// a check.
std::vector<ObjectsDAL::DeepSpaceObject> FakeObjectsDB::DeepSpaceObjects() { return {}; }
std::vector<ObjectsDAL::Constellation> FakeObjectsDB::ConstellationObjects() { return {}; }
std::vector<ObjectsDAL::Meteor> FakeObjectsDB::MeteorObjects() { return {}; }
std::vector<ObjectsDAL::EllipticalObject> FakeObjectsDB::EllipticalObjects() { return {}; }
LocationRows FakeObjectsDB::Locations() { return {}; }
std::vector<ObjectsDAL::Star> FakeObjectsDB::StarNamedObjects() { return {}; }
// Column, text, limit and skip are unnamed because they are unused; even an unknown column name
// gives an empty list and no error.
std::vector<ObjectsDAL::Star> FakeObjectsDB::StarObjects(const std::string&, const std::string&, int, int) {
    return {};
}
std::vector<ObjectsDAL::Star> FakeObjectsDB::StarObjects(const std::map<std::string, std::string>&, const std::string&,
                                                         int, int) {
    return {};
}
std::vector<ObjectsDAL::PlanetObject> FakeObjectsDB::PlanetObjects() { return {}; }
std::vector<ObjectsDAL::LandingMissionObject> FakeObjectsDB::LandingMissionObjectsByPlanet(std::int32_t) { return {}; }
std::vector<ObjectsDAL::OrbitMissionObject> FakeObjectsDB::OrbitMissionObjectsByPlanet(std::int32_t) { return {}; }
std::vector<ObjectsDAL::PassingMissionObject> FakeObjectsDB::PassingMissionObjectsByPlanet(std::int32_t) { return {}; }
std::vector<std::string> FakeObjectsDB::MissionsTags(std::int32_t) { return {}; }
// With an optional result the braces mean no value, not an empty text inside it.
std::optional<std::string> FakeObjectsDB::MissionModelTag(std::int32_t, MissionOrbitType) { return {}; }
std::optional<ObjectsDAL::EllipticalObject> FakeObjectsDB::GetElliptical(std::int32_t) { return {}; }
std::optional<ObjectsDAL::PlanetObject> FakeObjectsDB::GetPlanet(std::int32_t) { return {}; }
// Unlike the optional reads around it, this one holds a value: a graph built with size 0, whatever
// the id.
std::optional<StarsGraph> FakeObjectsDB::GetStarsPairs(std::int32_t) { return StarsGraph(0); }
std::optional<ObjectsDAL::SatelliteObject> FakeObjectsDB::GetSatellite(std::int32_t) { return {}; }
LocationService::LocationPtr FakeObjectsDB::GetLocation(std::int32_t) { return {}; }
LocationService::LocationPtr FakeObjectsDB::GetLocation(std::int32_t, const std::string&) { return {}; }
// None rather than an empty list, so it differs from Locations, which returns its rows directly.
std::optional<LocationRows> FakeObjectsDB::GetLocations(const std::string&) { return {}; }
std::optional<std::string> FakeObjectsDB::GetSatelliteIcon(std::int32_t) { return {}; }
std::optional<ObjectsDAL::DeepSpaceObject> FakeObjectsDB::GetDeepSpaceObject(std::int32_t) { return {}; }
std::vector<ObjectsDAL::InteriorObject> FakeObjectsDB::GetInteriorObjectsBySolarObject(std::int32_t) { return {}; }
std::optional<ObjectsDAL::DSONebulaInfo> FakeObjectsDB::GetDSONebulaInfo(std::int32_t) { return {}; }
std::optional<ObjectsDAL::DSOGlobularInfo> FakeObjectsDB::GetDSOGlobularInfo(std::int32_t) { return {}; }
std::optional<ObjectsDAL::DSOGalaxyInfo> FakeObjectsDB::GetDSOGalaxyInfo(std::int32_t) { return {}; }
std::optional<ObjectsDAL::Meteor> FakeObjectsDB::GetMeteorObject(std::int32_t) { return {}; }
std::optional<ObjectsDAL::Star> FakeObjectsDB::GetStarObject(std::int32_t) { return {}; }
// The entity is not remembered: reading constellations after this still gives an empty list.
void FakeObjectsDB::UpdateConstellation(const ObjectsDAL::Constellation&) {}
void FakeObjectsDB::UpdateDSO(const ObjectsDAL::DeepSpaceObject&) {}
void FakeObjectsDB::UpdateDSOClusterInfo(const ObjectsDAL::DSOGlobularInfo&) {}
void FakeObjectsDB::UpdateDSONebulaInfo(const ObjectsDAL::DSONebulaInfo&) {}
// The completion is neither called nor stored, so work placed in it does not run.
void FakeObjectsDB::UpdateEllipticalsFromServer(const std::vector<ObjectsDAL::EllipticalObject>&,
                                                const OnUpdateEllipticalsDelegate&) {}
void FakeObjectsDB::UpdateLocationTranslations(const LocationTranslations&) {}
void FakeObjectsDB::UpdateLocation(const LocationService::Location&) {}
void FakeObjectsDB::UpdateElliptical(const ObjectsDAL::EllipticalObject&) {}
void FakeObjectsDB::UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds&) {}

} // namespace Morvane::Sky::DB
