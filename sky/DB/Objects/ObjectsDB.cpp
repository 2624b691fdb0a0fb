/*
 * Keeps one process-wide database object and sends every static call to it. Database() creates the
 * object on first use under a mutex and hands out a shared pointer, and each forwarding method
 * fetches that pointer anew before making its single call. The mutex guards only the pointer, so
 * it is free again before a query runs and does not put queries in order. CloseDB takes the
 * pointer out and closes the database, after which the next call opens a fresh one. Because of
 * this, no forwarding method needs a setup call before it.
 */
#include "sky/DB/Objects/ObjectsDB.h"

#include <mutex>

#include "sky/DB/Objects/SQLiteObjectsDB.h"

namespace Morvane::Sky::DB {
namespace {
// A static inside a function is built on the first call, and the language makes that safe across
// threads, so the mutex is ready even when another file's static initialiser uses the database.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
// Returned by reference so that callers can fill or swap the pointer itself. Touch it only while
// holding Lock().
std::shared_ptr<IObjectsDB>& Shared() {
    static std::shared_ptr<IObjectsDB> db;
    return db;
}
} // namespace

// Makes a separate object with its own connection each time and leaves the shared one alone. The
// caller owns the result.
std::shared_ptr<IObjectsDB> ObjectsDB::Create() { return std::make_shared<SQLiteObjectsDB>(); }

// Returns a copy of the pointer, so the object outlives a CloseDB on another thread for as long as
// the caller holds it. Its connection does not: once closed, further queries through that copy
// throw.
std::shared_ptr<IObjectsDB> ObjectsDB::Database() {
    std::lock_guard lock(Lock());
    // Creation happens under the lock, so two threads arriving together get the same object: the
    // second waits, then finds the pointer set. If Create throws, the pointer stays empty and the
    // next call tries again.
    if (!Shared()) Shared() = Create();
    return Shared();
}

void ObjectsDB::CloseDB() {
    std::shared_ptr<IObjectsDB> db;
    {
        std::lock_guard lock(Lock());
        // Swapping with an empty pointer takes the object out and clears the shared slot in one
        // step, so later callers never receive the object about to be closed.
        db.swap(Shared());
    }
    // Runs after the lock is released, so a slow close does not hold up threads asking for the
    // database. With nothing open the pointer is null and the call does nothing.
    if (db) db->Close();
}

// The temporary pointer from Database() lives until the end of the full expression, which keeps
// the object alive while the query runs. The same holds for each forwarding method below.
std::vector<ObjectsDAL::DeepSpaceObject> ObjectsDB::DeepSpaceObjects() { return Database()->DeepSpaceObjects(); }
std::vector<ObjectsDAL::Constellation> ObjectsDB::ConstellationObjects() { return Database()->ConstellationObjects(); }
std::vector<ObjectsDAL::Meteor> ObjectsDB::MeteorObjects() { return Database()->MeteorObjects(); }
std::vector<ObjectsDAL::EllipticalObject> ObjectsDB::EllipticalObjects() { return Database()->EllipticalObjects(); }
LocationRows ObjectsDB::Locations() { return Database()->Locations(); }
std::vector<ObjectsDAL::Star> ObjectsDB::StarNamedObjects() { return Database()->StarNamedObjects(); }
std::vector<ObjectsDAL::Star> ObjectsDB::StarObjects(const std::string& column, const std::string& text, int limit,
                                                     int skip) {
    return Database()->StarObjects(column, text, limit, skip);
}
// Only the keys of the map name columns to search; see SQLiteObjectsDB::StarObjects.
std::vector<ObjectsDAL::Star> ObjectsDB::StarObjects(const std::map<std::string, std::string>& columns,
                                                     const std::string& text, int limit, int skip) {
    return Database()->StarObjects(columns, text, limit, skip);
}
std::vector<ObjectsDAL::PlanetObject> ObjectsDB::PlanetObjects() { return Database()->PlanetObjects(); }
std::vector<ObjectsDAL::LandingMissionObject> ObjectsDB::LandingMissionObjectsByPlanet(std::int32_t bodyId) {
    return Database()->LandingMissionObjectsByPlanet(bodyId);
}
std::vector<ObjectsDAL::OrbitMissionObject> ObjectsDB::OrbitMissionObjectsByPlanet(std::int32_t bodyId) {
    return Database()->OrbitMissionObjectsByPlanet(bodyId);
}
std::vector<ObjectsDAL::PassingMissionObject> ObjectsDB::PassingMissionObjectsByPlanet(std::int32_t bodyId) {
    return Database()->PassingMissionObjectsByPlanet(bodyId);
}
std::vector<std::string> ObjectsDB::MissionsTags(std::int32_t bodyId) { return Database()->MissionsTags(bodyId); }
std::optional<std::string> ObjectsDB::MissionModelTag(std::int32_t id, MissionOrbitType orbit) {
    return Database()->MissionModelTag(id, orbit);
}
std::optional<ObjectsDAL::EllipticalObject> ObjectsDB::GetElliptical(std::int32_t id) {
    return Database()->GetElliptical(id);
}
std::optional<ObjectsDAL::PlanetObject> ObjectsDB::GetPlanet(std::int32_t id) { return Database()->GetPlanet(id); }
std::optional<StarsGraph> ObjectsDB::GetStarsPairs(std::int32_t constellationId) {
    return Database()->GetStarsPairs(constellationId);
}
std::optional<ObjectsDAL::SatelliteObject> ObjectsDB::GetSatellite(std::int32_t noradId) {
    return Database()->GetSatellite(noradId);
}
LocationService::LocationPtr ObjectsDB::GetLocation(std::int32_t id) { return Database()->GetLocation(id); }
LocationService::LocationPtr ObjectsDB::GetLocation(std::int32_t id, const std::string& language) {
    return Database()->GetLocation(id, language);
}
std::optional<LocationRows> ObjectsDB::GetLocations(const std::string& language) {
    return Database()->GetLocations(language);
}
std::optional<std::string> ObjectsDB::GetSatelliteIcon(std::int32_t noradId) {
    return Database()->GetSatelliteIcon(noradId);
}
std::optional<ObjectsDAL::DeepSpaceObject> ObjectsDB::GetDeepSpaceObject(std::int32_t id) {
    return Database()->GetDeepSpaceObject(id);
}
std::vector<ObjectsDAL::InteriorObject> ObjectsDB::GetInteriorObjectsBySolarObject(std::int32_t bodyId) {
    return Database()->GetInteriorObjectsBySolarObject(bodyId);
}
std::optional<ObjectsDAL::DSONebulaInfo> ObjectsDB::GetDSONebulaInfo(std::int32_t id) {
    return Database()->GetDSONebulaInfo(id);
}
std::optional<ObjectsDAL::DSOGlobularInfo> ObjectsDB::GetDSOGlobularInfo(std::int32_t id) {
    return Database()->GetDSOGlobularInfo(id);
}
std::optional<ObjectsDAL::DSOGalaxyInfo> ObjectsDB::GetDSOGalaxyInfo(std::int32_t id) {
    return Database()->GetDSOGalaxyInfo(id);
}
std::optional<ObjectsDAL::Meteor> ObjectsDB::GetMeteorObject(std::int32_t id) {
    return Database()->GetMeteorObject(id);
}
std::optional<ObjectsDAL::Star> ObjectsDB::GetStarObject(std::int32_t id) { return Database()->GetStarObject(id); }
void ObjectsDB::UpdateConstellation(const ObjectsDAL::Constellation& entity) {
    Database()->UpdateConstellation(entity);
}
void ObjectsDB::UpdateDSO(const ObjectsDAL::DeepSpaceObject& entity) { Database()->UpdateDSO(entity); }
void ObjectsDB::UpdateDSOClusterInfo(const ObjectsDAL::DSOGlobularInfo& entity) {
    Database()->UpdateDSOClusterInfo(entity);
}
void ObjectsDB::UpdateDSONebulaInfo(const ObjectsDAL::DSONebulaInfo& entity) {
    Database()->UpdateDSONebulaInfo(entity);
}
// The completion is called before this returns, on the calling thread. Lock() is not held by then,
// so the callback may itself use ObjectsDB.
void ObjectsDB::UpdateEllipticalsFromServer(const std::vector<ObjectsDAL::EllipticalObject>& fromServer,
                                            const OnUpdateEllipticalsDelegate& completion) {
    Database()->UpdateEllipticalsFromServer(fromServer, completion);
}
void ObjectsDB::UpdateLocationTranslations(const LocationTranslations& entity) {
    Database()->UpdateLocationTranslations(entity);
}
void ObjectsDB::UpdateLocation(const LocationService::Location& location) { Database()->UpdateLocation(location); }
void ObjectsDB::UpdateElliptical(const ObjectsDAL::EllipticalObject& entity) { Database()->UpdateElliptical(entity); }
void ObjectsDB::UpdateLocationTranslationsSortIds(const LocationTranslationsSortIds& entity) {
    Database()->UpdateLocationTranslationsSortIds(entity);
}

} // namespace Morvane::Sky::DB
