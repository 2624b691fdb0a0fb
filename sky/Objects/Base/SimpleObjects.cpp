/*
 * Keeps live sky objects by kind and id, and tells subscribers when one is added. Initialize runs
 * the virtual fill once; the fill here picks the special bodies out of the constructed solar
 * system and stores them under the planet kind, without raising the event. Later objects enter
 * through Merge, which stores the object before the event goes out, so a listener can already look
 * it up.
 */
#include "sky/Objects/Base/SimpleObjects.h"

#include <algorithm>

#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {
namespace {
constexpr std::int32_t kSunId = 0, kEarthId = 3, kMoonId = 31;
}

// Gives the kinds from Star to SatelliteGroup an empty map up front, walking the enum by number. A
// kind outside that range has no map until MapOf or ReplaceMap makes one, and lookups for it come
// back empty until then.
SimpleObjects::SimpleObjects() {
    for (auto k = static_cast<std::int32_t>(SkyObjectType::Star);
         k <= static_cast<std::int32_t>(SkyObjectType::SatelliteGroup); ++k)
        objects_[static_cast<SkyObjectType>(k)];
}

SimpleObjects::~SimpleObjects() = default;

void SimpleObjects::Initialize() {
    if (isInitialized_) return;
    // Set before the fill, so a nested call from inside FillObjects returns at once instead of
    // filling again.
    isInitialized_ = true;
    FillObjects();
}

const SimpleObjects::IdMap* SimpleObjects::FindMap(SkyObjectType kind) const {
    auto it = objects_.find(kind);
    return it == objects_.end() ? nullptr : &it->second;
}

std::shared_ptr<SkyObject> SimpleObjects::SkyObject(SkyObjectType kind, std::int32_t id) {
    const IdMap* map = FindMap(kind);
    if (!map) return nullptr;
    auto it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

SkyObjectPtrs SimpleObjects::SkyObjects(SkyObjectType kind) const {
    SkyObjectPtrs out;
    if (const IdMap* map = FindMap(kind)) {
        out.reserve(map->size());
        for (auto& [id, object] : *map) out.push_back(object);
    }
    return out;
}

std::vector<std::shared_ptr<SolarObject>> SimpleObjects::SolarObjects() const {
    std::vector<std::shared_ptr<SolarObject>> out;
    if (const IdMap* map = FindMap(SkyObjectType::Planet))
        for (auto& [id, object] : *map)
            if (auto solar = std::dynamic_pointer_cast<SolarObject>(object)) out.push_back(std::move(solar));
    return out;
}

std::shared_ptr<SkyObject> SimpleObjects::Merge(std::shared_ptr<Sky::SkyObject> object) {
    if (!object) return nullptr;
    IdMap& map = MapOf(object->type());
    // A taken id gives null, not the object already held, and that object is neither replaced nor
    // updated.
    if (map.count(object->id()) || !IsAllowedToAdd(*object)) return nullptr;
    map.emplace(object->id(), object);
    ObjectsUpdatedHandler(object->type(), {object});
    return object;
}

SimpleObjects::ListenerId SimpleObjects::AddObjectsUpdated(ObjectsUpdatedEventHandler handler) {
    const ListenerId id = nextListenerId_++;
    objectsUpdated_.emplace_back(id, std::move(handler));
    return id;
}

void SimpleObjects::RemoveObjectsUpdated(ListenerId id) {
    std::erase_if(objectsUpdated_, [id](const auto& entry) { return entry.first == id; });
}

void SimpleObjects::ObjectsUpdatedHandler(SkyObjectType kind, const SkyObjectPtrs& objects) {
    // A listener may unsubscribe while it runs.
    const auto listeners = objectsUpdated_;
    // The loop runs over the copy: a handler removed during the round is still called in it, and
    // one added meanwhile waits for the next event.
    for (const auto& [id, handler] : listeners)
        if (handler) handler(kind, objects);
}

void SimpleObjects::TakeSpecialBodies(const std::vector<std::shared_ptr<SolarObject>>& planets) {
    for (const auto& body : planets) {
        if (!body) continue;
        // Of two bodies with the same id the later one wins, and a body missing from the list
        // leaves the earlier pointer as it was.
        if (body->id() == kSunId) sun_ = body;
        else if (body->id() == kEarthId) earth_ = body;
        else if (body->id() == kMoonId) moon_ = body;
    }
}

void SimpleObjects::FillObjects() {
    const auto planets = SolarConstructor::CreateSolar();
    TakeSpecialBodies({planets.begin(), planets.end()});
    IdMap map;
    for (const auto& body : {sun_, earth_, moon_})
        if (body) map.emplace(body->id(), body);
    // Swaps the whole planet map, so planets merged before Initialize are dropped from it.
    ReplaceMap(SkyObjectType::Planet, std::move(map));
}

} // namespace Morvane::Sky
