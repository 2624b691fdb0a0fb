/*
 * Declares the catalogue store as a purely abstract interface, so callers work with sky objects
 * without knowing the storage behind them. Writes arrive as feed changes, orbital elements or
 * ephemerides, passed by pointer so that the argument can be absent. Reads return shared records,
 * either as an optional list or as a single pointer, and the feed cursor is kept next to the data
 * it belongs to.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/Data/Data.h"

namespace Morvane::Sky {

// The optional separates having no list at all from an empty list, so test it before iterating.
template <class T>
using RecordList = std::optional<std::vector<std::shared_ptr<T>>>;

// Changes of one feed page in the server's order: a record, or none for a
// removed object.
using SkyObjectsChanges = std::vector<std::pair<SkyObjectKey, Data::SkyObjectPtr>>;
using SatelliteTleMap = std::vector<std::pair<std::int32_t, Data::Tle>>;
using SkyObjectEphemerisMap = std::vector<std::pair<SkyObjectKey, Ephemeris>>;

// The sky-object catalogue store. A null map argument means no map.
class ISkyObjectsDB {
public:
    virtual ~ISkyObjectsDB() = default;

    // Changes are pairs in a vector, not a map, so order and repeated keys survive: a record
    // followed by none for the same key ends as a removal when applied in sequence. The cursor is
    // optional on its own, independently of the changes.
    virtual void ApplySkyObjectsChangesFeed(const SkyObjectsChanges* changes,
                                            const std::optional<std::string>& feedCursor) = 0;
    // No value differs from an empty cursor text, so callers should not merge the two.
    virtual std::optional<std::string> GetSkyObjectsFeedCursor() = 0;
    virtual void UpdateTle(const SatelliteTleMap* satIdToTle) = 0;
    virtual void UpdateEphemeris(const SkyObjectEphemerisMap* skyObjToEphemeris) = 0;

    virtual RecordList<Data::Star> GetStars() = 0;
    virtual std::vector<std::int32_t> GetStarIds() = 0;
    virtual std::shared_ptr<Data::Star> GetStar(std::int32_t id) = 0;
    virtual RecordList<Data::Star> GetMainStars() = 0;
    virtual RecordList<Data::Star> GetAdditionalMeshStars() = 0;
    // The two search forms share a name with the plain GetStars(); a derived class that declares
    // just one of them hides the others from callers using the derived type.
    virtual RecordList<Data::Star> GetStars(const std::string& column, const std::string& searchText, int limit,
                                            int skip) = 0;
    virtual RecordList<Data::Star> GetStars(const std::vector<std::string>& columns, const std::string& searchText,
                                            int limit, int skip) = 0;
    virtual std::vector<std::int32_t> GetConstellationIds(std::int32_t starId) = 0;
    virtual RecordList<Data::Constellation> GetConstellations() = 0;
    virtual std::shared_ptr<Data::Constellation> GetConstellation(std::int32_t id) = 0;
    virtual RecordList<Data::MeteorShower> GetMeteorShowers() = 0;
    virtual std::shared_ptr<Data::MeteorShower> GetMeteorShower(std::int32_t id) = 0;
    // The flag has no default, here and in the ephemeris reads below, so each call must state
    // whether it needs the orbital data.
    virtual RecordList<Data::Satellite> GetSatellites(bool isTleRequired) = 0;
    virtual std::shared_ptr<Data::Satellite> GetSatellite(std::int32_t id, bool isTleRequired) = 0;
    virtual RecordList<Data::Planet> GetPlanets() = 0;
    virtual std::shared_ptr<Data::Planet> GetPlanet(std::int32_t id) = 0;
    virtual RecordList<Data::Dwarf> GetDwarfs(bool isEphemerisRequired) = 0;
    virtual std::shared_ptr<Data::Dwarf> GetDwarf(std::int32_t id, bool isEphemerisRequired) = 0;
    virtual RecordList<Data::Asteroid> GetAsteroids(bool isEphemerisRequired) = 0;
    virtual std::shared_ptr<Data::Asteroid> GetAsteroid(std::int32_t id, bool isEphemerisRequired) = 0;
    virtual RecordList<Data::Comet> GetComets(bool isEphemerisRequired) = 0;
    virtual std::shared_ptr<Data::Comet> GetComet(std::int32_t id, bool isEphemerisRequired) = 0;
    virtual RecordList<Data::DeepSpace> GetDeepSpaceObjects() = 0;
    virtual std::shared_ptr<Data::DeepSpace> GetDeepSpaceObject(std::int32_t id) = 0;
    virtual RecordList<Data::SatelliteGroup> GetSatelliteGroups() = 0;
    virtual std::shared_ptr<Data::SatelliteGroup> GetSatelliteGroup(std::int32_t id) = 0;
};

} // namespace Morvane::Sky
