/*
 * Keeps sky-object records in memory by type and id, in front of a database, and tells listeners
 * about changes. Fetch loads a kind in bulk and silently, GetRecord reads a single missing record,
 * and the star queries merge what they find; these paths end in Merge_Impl. Update and removal
 * listeners run while syncRoot_ is held, and one thread takes that lock several times over, so it
 * must be recursive. The listener lists do not use it: they are replaced whole by an atomic
 * exchange.
 */
#include "sky/Data/SkyObjectsDataProvider.h"

#include "sky/DB/SkyObjects/SkyObjectsDB.h"

namespace Morvane::Sky {
namespace {

// Shared by both kinds of listener list and starting at 1, so an id passed to the wrong Remove
// method matches nothing there.
std::atomic<std::uint64_t> g_nextListener{1};

template <class Rec>
RecordList<Data::SkyObject> Widen(RecordList<Rec> list) {
    if (!list) return std::nullopt;
    return std::vector<Data::SkyObjectPtr>(list->begin(), list->end());
}

} // namespace

template <class D>
SkyObjectsDataProvider::ListenerId SkyObjectsDataProvider::Listeners<D>::Add(D d) {
    ListenerId id = g_nextListener++;
    auto current = list_.load();
    for (;;) {
        // A failed exchange, which may also be spurious, reloads current and the copy is made
        // anew. That is why d is copied and not moved into the list: another round still needs it.
        auto next = std::make_shared<std::vector<std::pair<ListenerId, D>>>(*current);
        next->emplace_back(id, d);
        std::shared_ptr<const std::vector<std::pair<ListenerId, D>>> updated = std::move(next);
        if (list_.compare_exchange_weak(current, updated)) return id;
    }
}

template <class D>
void SkyObjectsDataProvider::Listeners<D>::Remove(ListenerId id) {
    auto current = list_.load();
    for (;;) {
        auto next = std::make_shared<std::vector<std::pair<ListenerId, D>>>();
        for (const auto& entry : *current)
            if (entry.first != id) next->push_back(entry);
        std::shared_ptr<const std::vector<std::pair<ListenerId, D>>> updated = std::move(next);
        if (list_.compare_exchange_weak(current, updated)) return;
    }
}

SkyObjectsDataProvider::SkyObjectsDataProvider() : SkyObjectsDataProvider(SkyObjectsDB::Instance()) {}

SkyObjectsDataProvider::SkyObjectsDataProvider(ISkyObjectsDB& db) : db_(db) {}

SkyObjectsDataProvider::ListenerId SkyObjectsDataProvider::AddObjectsUpdated(ObjectsUpdatedDelegate listener) {
    return objectsUpdated_.Add(std::move(listener));
}
void SkyObjectsDataProvider::RemoveObjectsUpdated(ListenerId id) { objectsUpdated_.Remove(id); }
SkyObjectsDataProvider::ListenerId SkyObjectsDataProvider::AddObjectsRemoved(ObjectsRemovedDelegate listener) {
    return objectsRemoved_.Add(std::move(listener));
}
void SkyObjectsDataProvider::RemoveObjectsRemoved(ListenerId id) { objectsRemoved_.Remove(id); }

RecordList<Data::SkyObject> SkyObjectsDataProvider::ReadKind(SkyObjectType type) {
    switch (type) {
    // Fetch brings in only the stars that GetMainStars returns; others enter the cache through
    // GetRecord, MergeStars or a direct Merge.
    case SkyObjectType::Star: return Widen(db_.GetMainStars());
    case SkyObjectType::Planet: return Widen(db_.GetPlanets());
    case SkyObjectType::Constellation: return Widen(db_.GetConstellations());
    case SkyObjectType::DeepSpace: return Widen(db_.GetDeepSpaceObjects());
    case SkyObjectType::MeteorShower: return Widen(db_.GetMeteorShowers());
    case SkyObjectType::Satellite: return Widen(db_.GetSatellites(true));
    case SkyObjectType::Asteroid: return Widen(db_.GetAsteroids(true));
    case SkyObjectType::Dwarf: return Widen(db_.GetDwarfs(true));
    case SkyObjectType::Comet: return Widen(db_.GetComets(true));
    case SkyObjectType::SatelliteGroup: return Widen(db_.GetSatelliteGroups());
    default: return std::nullopt;
    }
}

Data::SkyObjectPtr SkyObjectsDataProvider::ReadOne(const SkyObjectKey& key) {
    auto id = key.second;
    switch (key.first) {
    case SkyObjectType::Star: return db_.GetStar(id);
    case SkyObjectType::Planet: return db_.GetPlanet(id);
    case SkyObjectType::Constellation: return db_.GetConstellation(id);
    case SkyObjectType::DeepSpace: return db_.GetDeepSpaceObject(id);
    case SkyObjectType::MeteorShower: return db_.GetMeteorShower(id);
    case SkyObjectType::Satellite: return db_.GetSatellite(id, true);
    case SkyObjectType::Asteroid: return db_.GetAsteroid(id, true);
    case SkyObjectType::Dwarf: return db_.GetDwarf(id, true);
    case SkyObjectType::Comet: return db_.GetComet(id, true);
    case SkyObjectType::SatelliteGroup: return db_.GetSatelliteGroup(id);
    default: return nullptr;
    }
}

Data::SkyObjectPtr SkyObjectsDataProvider::GetRecord(const SkyObjectKey& key) {
    std::lock_guard lock(syncRoot_);
    if (auto kind = typeToIdToObj_.find(key.first); kind != typeToIdToObj_.end())
        if (auto it = kind->second.byId.find(key.second); it != kind->second.byId.end()) return it->second;
    // A record found here is merged with notification, so update listeners run before GetRecord
    // returns. A null result is not remembered, and the next call reads again.
    auto record = ReadOne(key);
    if (record) Merge(record);
    return record;
}

void SkyObjectsDataProvider::Fetch(SkyObjectType type) {
    std::lock_guard lock(syncRoot_);
    Fetch_Impl(type);
}

// A kind counts as loaded only once its read succeeded, so a failed read is
// tried again by the next request instead of leaving the kind empty all run.
void SkyObjectsDataProvider::Fetch_Impl(SkyObjectType type) {
    if (filledFromDbTypes_.count(type)) return;
    auto records = ReadKind(type);
    // An empty list still counts as a successful read and marks the kind as loaded; only nullopt,
    // which ReadKind also gives for a type it does not list, leaves it open.
    if (!records) return;
    filledFromDbTypes_.insert(type);
    Merge_Impl(*records, true);
}

void SkyObjectsDataProvider::Merge(const Data::SkyObjectPtr& record) {
    if (!record) return;
    std::lock_guard lock(syncRoot_);
    Merge_Impl(RecordPtrs{record}, false);
}

void SkyObjectsDataProvider::Merge(const RecordPtrs* records) {
    if (!records) return;
    std::lock_guard lock(syncRoot_);
    Merge_Impl(*records, false);
}

void SkyObjectsDataProvider::Merge_Impl(const RecordPtrs& records, bool skipNotify) {
    std::lock_guard lock(syncRoot_);
    KindMap* map = nullptr;
    SkyObjectType mapType = SkyObjectType::None;
    for (const auto& record : records) {
        if (!record) continue;
        // The type's map is looked up only when the type changes: star, star, planet takes two
        // lookups. The null test covers a first record whose type equals the starting None.
        if (!map || record->Type() != mapType) {
            mapType = record->Type();
            map = &typeToIdToObj_[mapType];
        }
        // A known id gets the new record but keeps its place; only a new id is appended, so order
        // holds each id of byId once.
        auto [it, inserted] = map->byId.insert_or_assign(record->Id, record);
        if (inserted) map->order.push_back(record->Id);
    }
    if (skipNotify) return;
    // Listeners get the caller's list as it came, null entries included, and are called for an
    // empty list too. Published listener lists are not altered in place, so adding or removing a
    // listener during the loop does not disturb it.
    auto listeners = objectsUpdated_.Snapshot();
    for (const auto& [id, listener] : *listeners) listener(*this, records);
}

void SkyObjectsDataProvider::Remove(const std::vector<SkyObjectKey>& keys) {
    std::lock_guard lock(syncRoot_);
    std::vector<SkyObjectKey> removed;
    for (const auto& key : keys) {
        auto kind = typeToIdToObj_.find(key.first);
        // Keys that are not cached are skipped, and so are repeats: for A, A the second erase
        // returns 0 and A is reported once.
        if (kind == typeToIdToObj_.end() || !kind->second.byId.erase(key.second)) continue;
        auto& order = kind->second.order;
        // The find has to succeed, since erasing end() is undefined; it does because Merge_Impl
        // enters each new id in both containers.
        order.erase(std::find(order.begin(), order.end(), key.second));
        removed.push_back(key);
    }
    // The kind stays marked as loaded, so Fetch will not bring removed records back, while
    // GetRecord would ask the database again.
    if (removed.empty()) return;
    auto listeners = objectsRemoved_.Snapshot();
    for (const auto& [id, listener] : *listeners) listener(*this, removed);
}

std::vector<std::int32_t> SkyObjectsDataProvider::GetAllStarIds() {
    std::lock_guard lock(syncRoot_);
    return db_.GetStarIds();
}

// A failed read gives an empty result, the same as no match. The pointers are copied into records
// before the final move empties the list, and Merge tells update listeners about the stars found.
template <class List>
std::vector<std::shared_ptr<Data::Star>> SkyObjectsDataProvider::MergeStars(List&& stars) {
    if (!stars) return {};
    RecordPtrs records(stars->begin(), stars->end());
    Merge(&records);
    return std::move(*stars);
}

std::vector<std::shared_ptr<Data::Star>> SkyObjectsDataProvider::GetAdditionalMeshStars() {
    std::lock_guard lock(syncRoot_);
    return MergeStars(db_.GetAdditionalMeshStars());
}

std::vector<std::shared_ptr<Data::Star>>
SkyObjectsDataProvider::GetStars(const std::string& column, const std::string& searchText, int limit, int skip) {
    std::lock_guard lock(syncRoot_);
    return MergeStars(db_.GetStars(column, searchText, limit, skip));
}

std::vector<std::shared_ptr<Data::Star>> SkyObjectsDataProvider::GetStars(const std::vector<std::string>& columns,
                                                                          const std::string& searchText, int limit,
                                                                          int skip) {
    std::lock_guard lock(syncRoot_);
    return MergeStars(db_.GetStars(columns, searchText, limit, skip));
}

// Returns ids straight from the database: nothing is merged and no listener runs.
std::vector<std::int32_t> SkyObjectsDataProvider::GetConstellationIds(std::int32_t starId) {
    std::lock_guard lock(syncRoot_);
    return db_.GetConstellationIds(starId);
}

} // namespace Morvane::Sky
