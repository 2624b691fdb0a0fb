/*
 * Keeps two maps in step: one from identifier to object and count, the other from raw object
 * pointer back to identifier. The first increment creates both entries and the decrement that
 * reaches zero removes both, so a stored entry has a count of at least one. There is no locking.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Core/Debug.h"

namespace Morvane {

// How the counter tells an empty identifier and prints one; specialise for
// identifier types that are not strings.
template <class Id>
struct RefCountingIdTraits {
    static bool IsEmpty(const Id& id) { return id.empty(); }
    static std::string Text(const Id& id) {
        std::ostringstream s;
        s << id;
        return s.str();
    }
};

// Shares objects under identifiers and counts their users. What happens to an
// object whose count reaches zero is the caller's business. Main thread only.
template <class Id, class T>
class IdentifiedRefCounting {
public:
    using ObjPtr = std::shared_ptr<T>;
    // Answered for an empty identifier, a null object or an object not held here; the lowest
    // integer cannot be mistaken for a real count.
    static constexpr std::int32_t kNoArgument = std::numeric_limits<std::int32_t>::min();

    struct ObjRefCount {
        ObjPtr Obj;
        std::int32_t RefCount = 0;
    };

    ObjPtr GetCachedObj(const Id& id) const {
        if (Traits::IsEmpty(id)) return nullptr;
        auto it = idToObjRefCount_.find(id);
        return it == idToObjRefCount_.end() ? nullptr : it->second.Obj;
    }

    // Returns the new count. The object matters only on the first call for an identifier; later
    // calls ignore it, so it may then be null.
    std::int32_t IncrementRefCount(const Id& id, const ObjPtr& obj) {
        if (Traits::IsEmpty(id)) return kNoArgument;
        auto it = idToObjRefCount_.find(id);
        if (it == idToObjRefCount_.end()) {
            if (!obj) {
                Engine::Debug::LogError(
                    "IdentifiedRefCounting.IncrementRefCount: null obj for the first ref increment: " +
                    Traits::Text(id));
                return 0;
            }
            // Starts at zero because the shared increment below also counts the first user.
            it = idToObjRefCount_.emplace(id, ObjRefCount{obj, 0}).first;
            objToTid_[obj.get()] = id;
        }
        return ++it->second.RefCount;
    }

    // Returns the users left. After two increments, two calls give 1 and then 0; a third finds no
    // entry, logs an error and also gives 0.
    std::int32_t DecrementRefCount(const Id& id) {
        if (Traits::IsEmpty(id)) return kNoArgument;
        auto it = idToObjRefCount_.find(id);
        if (it == idToObjRefCount_.end()) {
            Engine::Debug::LogError("IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for " +
                                    Traits::Text(id));
            return 0;
        }
        std::int32_t count = --it->second.RefCount;
        if (count <= 0) {
            // The reverse entry goes first, since its key is read from the entry erased next. That
            // erase also drops the counter's own shared pointer, and the object dies with it
            // unless someone else holds one.
            objToTid_.erase(it->second.Obj.get());
            idToObjRefCount_.erase(it);
        }
        return count;
    }

    std::int32_t DecrementRefCountByObj(const T* obj) {
        if (!obj) return kNoArgument;
        auto it = objToTid_.find(obj);
        if (it == objToTid_.end()) return kNoArgument;
        // Copied, because DecrementRefCount may erase the map entry that holds this identifier.
        Id id = it->second;
        return DecrementRefCount(id);
    }

    std::size_t Count() const { return idToObjRefCount_.size(); }

private:
    using Traits = RefCountingIdTraits<Id>;
    std::map<Id, ObjRefCount> idToObjRefCount_;
    std::map<const T*, Id> objToTid_;
};

} // namespace Morvane
