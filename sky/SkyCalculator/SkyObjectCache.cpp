/*
 * Creates sky objects on demand and keeps them by type and id, so repeated lookups share one
 * instance. Get consults the map and calls Create on a miss; Create may call Get again for objects
 * that others depend on, such as the Earth for satellites and comets. The Fetch methods fill the
 * same map in bulk, each guarded by a flag that is set only after success. The map and flags are
 * changed without a lock here, so calls from several threads need outside ordering.
 */
#include "sky/SkyCalculator/SkyObjectCache.h"

#include "sky/Data/Data.h"
#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/Meteors/Meteor.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"
#include "sky/Objects/Solar/Objects/AsteroidSolarObject.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "sky/Objects/Solar/Objects/DwarfSolarObject.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Stars/Star.h"

namespace Morvane::Sky::SkyCalculator {

SkyObjectCache::SkyObjectCache() : SkyObjectCache(SolarConstructor::DataProvider()) {}

// Only the pointer is kept, so the provider has to outlive the cache's use of it. A null provider
// is allowed: kinds that need a record then come out null.
SkyObjectCache::SkyObjectCache(SkyObjectsDataProvider* provider) : objectsDataProvider_(provider) {}

SkyObjectPtr SkyObjectCache::Get(SkyObjectType type, std::int32_t id) {
    const SkyObjectKey key{type, id};
    if (const auto it = objectCache_.find(key); it != objectCache_.end()) return it->second;
    // Create can insert further entries through nested Get calls, which may rehash the map and
    // invalidate iterators. The entry is therefore looked up afresh afterwards, not through the
    // earlier iterator.
    auto object = Create(type, id);
    // A null result is stored too, so a failed lookup is not tried again until Clear or a bulk
    // fetch replaces the entry.
    objectCache_[key] = object;
    return object;
}

SkyObjectPtr SkyObjectCache::Get(const CalendarEventObject* eventObject) {
    if (eventObject == nullptr) return nullptr;
    return Get(eventObject->Type(), eventObject->Number());
}

std::shared_ptr<SolarObject> SkyObjectCache::EarthObject() {
    // Planet number 3 is the Earth. The result is null when the planet could not be made or is not
    // a SolarObject.
    return std::dynamic_pointer_cast<SolarObject>(Get(SkyObjectType::Planet, 3));
}

SkyObjectPtr SkyObjectCache::Create(SkyObjectType type, std::int32_t id) {
    auto* provider = objectsDataProvider_;
    // The record type appears only in the return type and cannot be deduced, hence the explicit
    // operator() calls below.
    auto record = [&]<class T>() -> std::shared_ptr<T> {
        return provider ? provider->Get<T>(SkyObjectKey{type, id}) : nullptr;
    };
    switch (type) {
    case SkyObjectType::Star:
        if (auto r = record.operator()<Data::Star>()) return Star::Create(r);
        return nullptr;
    case SkyObjectType::Planet: return SolarConstructor::Detached::CreatePlanetObject(id);
    case SkyObjectType::Constellation:
        if (auto r = record.operator()<Data::Constellation>()) return Constellation::Create(r);
        return nullptr;
    case SkyObjectType::DeepSpace:
        if (auto r = record.operator()<Data::DeepSpace>()) return DeepSpaceObject::Create(r);
        return nullptr;
    case SkyObjectType::MeteorShower:
        if (auto r = record.operator()<Data::MeteorShower>()) return Meteor::Create(r);
        return nullptr;
    case SkyObjectType::Satellite: {
        auto r = record.operator()<Data::Satellite>();
        if (!r) return nullptr;
        // The Earth comes from this cache, so satellites made between two clears share one
        // instance.
        return Satellite::Create(r, EarthObject());
    }
    case SkyObjectType::Asteroid: return SolarConstructor::Detached::CreateAsteroid(id);
    case SkyObjectType::Dwarf: return SolarConstructor::Detached::CreateDwarf(id);
    case SkyObjectType::Comet: {
        // The local shared pointer keeps the Earth alive during the call, which receives only a
        // raw pointer.
        auto earth = EarthObject();
        return SolarConstructor::Detached::CreateComet(id, earth.get());
    }
    case SkyObjectType::SatelliteGroup: {
        auto r = record.operator()<Data::SatelliteGroup>();
        if (!r) return nullptr;
        const auto leadingId = SatelliteGroup::LeadingSatelliteId(r.get());
        if (!leadingId) return nullptr;
        // Fetched through Get so that the group and a direct lookup share the same leading
        // satellite. The nesting ends there: group, satellite, Earth. The leader may be null and
        // is passed on as it is.
        auto leader = std::dynamic_pointer_cast<Satellite>(Get(SkyObjectType::Satellite, *leadingId));
        return SatelliteGroup::Create(r, leader);
    }
    default: return nullptr;
    }
}

void SkyObjectCache::Clear() {
    // Objects already handed out live on through their shared pointers, but a later Get makes new
    // instances.
    objectCache_.clear();
    // The flags must fall together with the map; otherwise the Fetch methods would return early
    // and leave it unfilled.
    constellationsAreFetched_ = mainStarsAreFetched_ = planetObjectsAreFetched_ = false;
}

namespace {

// Builds every record of one kind and stores it under its own id; false when
// the provider has no list for the kind.
template <class Record, class Object>
bool FetchAll(SkyObjectsDataProvider* provider, SkyObjectType type,
              std::unordered_map<SkyObjectKey, SkyObjectPtr, SkyObjectKeyHash>& cache,
              std::shared_ptr<Object> (*create)(const std::shared_ptr<Record>&)) {
    if (provider == nullptr) return false;
    const auto records = provider->Get<Record>(type);
    // The provider answers an empty list when it could read nothing: try again later.
    if (records.empty()) return false;
    const std::function<std::shared_ptr<Object>(const std::shared_ptr<Record>&)> converter = create;
    const auto objects = SkyObjectCache::Convert(&records, converter);
    if (!objects) return false;
    for (const auto& o : *objects)
        if (o) cache[SkyObjectKey{type, o->id()}] = o;
    return true;
}

} // namespace

void SkyObjectCache::FetchConstellations() {
    if (constellationsAreFetched_) return;
    // The flag takes the result itself, so a failed fetch leaves it false and the next call tries
    // again.
    constellationsAreFetched_ = FetchAll<Data::Constellation, Constellation>(
        objectsDataProvider_, SkyObjectType::Constellation, objectCache_, &Constellation::Create);
}

void SkyObjectCache::FetchMainStars() {
    if (mainStarsAreFetched_) return;
    mainStarsAreFetched_ =
        FetchAll<Data::Star, Star>(objectsDataProvider_, SkyObjectType::Star, objectCache_, &Star::Create);
}

void SkyObjectCache::FetchPlanetObjects() {
    if (planetObjectsAreFetched_) return;
    // Planets come ready-made from SolarConstructor instead of from records, so this works without
    // a data provider in the cache.
    const auto planets = SolarConstructor::Detached::CreatePlanetObjects();
    // Returns before the flag is set, which leaves a later call free to retry.
    if (!planets) return;
    for (const auto& p : *planets)
        if (p) objectCache_[SkyObjectKey{SkyObjectType::Planet, p->id()}] = p;
    planetObjectsAreFetched_ = true;
}

} // namespace Morvane::Sky::SkyCalculator
