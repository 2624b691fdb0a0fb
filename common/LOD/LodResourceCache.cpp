/*
 * Holds the two static tables behind the typed templates of LodResourceCache: one counted through
 * IdentifiedRefCounting, one a plain map of persistent entries. Lookups ask both, while increments
 * and decrements touch the counted table alone, so releasing a handle does not remove a persistent
 * entry.
 */
#include "common/LOD/LodResourceCache.h"

namespace Morvane {
namespace {

struct Tables {
    IdentifiedRefCounting<LodResourceCache::CacheId, ILodResource> refCounting;
    std::map<LodResourceCache::CacheId, std::shared_ptr<ILodResource>> persistent;
};

Tables& T() {
    static Tables tables;
    return tables;
}

} // namespace

std::string LodResourceCache::CacheId::ToString() const {
    return "[CacheId: Name=" + _name + ", Lod=" + (_lod ? std::to_string(*_lod) : "") +
           ", Type=" + (_type ? _type->name() : "") + "]";
}

bool LodResourceCache::HasKey(const CacheId& id) {
    return T().refCounting.GetCachedObj(id) != nullptr || T().persistent.count(id) > 0;
}

// An id present in both tables answers with the counted object.
std::shared_ptr<ILodResource> LodResourceCache::Find(const CacheId& id) {
    if (auto counted = T().refCounting.GetCachedObj(id)) return counted;
    auto it = T().persistent.find(id);
    return it == T().persistent.end() ? nullptr : it->second;
}

std::int32_t LodResourceCache::Increment(const CacheId& id, std::shared_ptr<ILodResource> resource) {
    return T().refCounting.IncrementRefCount(id, resource);
}

std::int32_t LodResourceCache::Decrement(const CacheId& id) { return T().refCounting.DecrementRefCount(id); }

// emplace keeps an entry that is already there: a second add under the same id returns false and
// changes nothing.
bool LodResourceCache::AddPersistent(const CacheId& id, std::shared_ptr<ILodResource> resource) {
    return T().persistent.emplace(id, std::move(resource)).second;
}

std::size_t LodResourceCache::CountedEntries() { return T().refCounting.Count(); }

void LodResourceCache::ResetForTests() { T() = Tables{}; }

} // namespace Morvane
