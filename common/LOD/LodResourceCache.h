/*
 * Turns typed calls into lookups by CacheId: the public templates build a key from the name, the
 * LOD and typeid(T), then pass it to private functions that know no asset type. A looked-up object
 * comes back as ILodResource and is cast to the type asked for. Callers raise the count with a
 * resource and lower it either with the resource or with the same name, LOD and type.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>

#include "common/LOD/LodResource.h"
#include "common/Utils/IdentifiedRefCounting.h"

namespace Morvane {

// The process-wide table of loaded resources by (name, LOD, asset type):
// counted entries, one count per live handle, and persistent entries that
// stay for the life of the process. The type is the one an operation is
// asked for, not the run-time type of the object. Main thread only.
class LodResourceCache {
public:
    // The three parts count together: ("Earth", 1, mesh) and ("Earth", 1, texture) are two
    // entries, and no LOD differs from LOD 0. In the ordering a missing LOD comes before any
    // number.
    struct CacheId {
        std::string _name;
        std::optional<std::int32_t> _lod;
        std::optional<std::type_index> _type;

        bool operator==(const CacheId& o) const { return _name == o._name && _lod == o._lod && _type == o._type; }
        bool operator<(const CacheId& o) const {
            return std::tie(_name, _lod, _type) < std::tie(o._name, o._lod, o._type);
        }
        bool IsEmpty() const { return _name.empty() && !_lod && !_type; }
        std::string ToString() const;
    };
    using NoResult = IdentifiedRefCounting<CacheId, ILodResource>;

    template <class T>
    static bool HasResource(const std::optional<std::string>& name, std::optional<std::int32_t> lod) {
        return name && HasKey(Key<T>(*name, lod));
    }
    template <class T>
    static std::shared_ptr<LodResource<T>> GetResource(const std::optional<std::string>& name,
                                                       std::optional<std::int32_t> lod) {
        if (!name) return nullptr;
        // Null when nothing is held under the key, or when the held object is not a
        // LodResource<T>.
        return std::dynamic_pointer_cast<LodResource<T>>(Find(Key<T>(*name, lod)));
    }
    template <class T>
    static std::int32_t IncrementRefCount(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource) return NoResult::kNoArgument;
        // The key is read from the resource's public Name and Lod, so neither may change between
        // this call and the matching decrement.
        return Increment(Key<T>(resource->Name, resource->Lod), resource);
    }
    template <class T>
    static std::int32_t DecrementRefCount(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource) return NoResult::kNoArgument;
        return Decrement(Key<T>(resource->Name, resource->Lod));
    }
    template <class T>
    static std::int32_t DecrementRefCount(const std::optional<std::string>& name, std::optional<std::int32_t> lod) {
        if (!name) return NoResult::kNoArgument;
        return Decrement(Key<T>(*name, lod));
    }
    template <class T>
    static bool AddPersistentResource(const std::shared_ptr<LodResource<T>>& resource) {
        if (!resource) return false;
        return AddPersistent(Key<T>(resource->Name, resource->Lod), resource);
    }

    static std::size_t CountedEntries();
    static void ResetForTests();

private:
    template <class T>
    static CacheId Key(const std::string& name, std::optional<std::int32_t> lod) {
        // typeid ignores a top-level const, so Template and const Template share one key.
        return CacheId{name, lod, std::type_index(typeid(T))};
    }
    static bool HasKey(const CacheId& id);
    static std::shared_ptr<ILodResource> Find(const CacheId& id);
    static std::int32_t Increment(const CacheId& id, std::shared_ptr<ILodResource> resource);
    static std::int32_t Decrement(const CacheId& id);
    static bool AddPersistent(const CacheId& id, std::shared_ptr<ILodResource> resource);
};

template <>
struct RefCountingIdTraits<LodResourceCache::CacheId> {
    // An id made by Key has a type, so it is not empty even with a blank name and no LOD.
    static bool IsEmpty(const LodResourceCache::CacheId& id) { return id.IsEmpty(); }
    static std::string Text(const LodResourceCache::CacheId& id) { return id.ToString(); }
};

} // namespace Morvane
