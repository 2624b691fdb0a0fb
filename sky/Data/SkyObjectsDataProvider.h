#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "sky/DB/SkyObjects/ISkyObjectsDB.h"
#include "sky/Data/Data.h"

namespace Morvane::Sky {

// The app's one in-memory cache of catalogue records. It fills itself from the
// store kind by kind or object by object, takes in newer records and tells its
// listeners what changed. Every operation holds SyncRoot, listeners included.
class SkyObjectsDataProvider {
public:
    using RecordPtrs = std::vector<Data::SkyObjectPtr>;
    using ObjectsUpdatedDelegate =
        std::function<void(SkyObjectsDataProvider& sender, const RecordPtrs& skyObjectsData)>;
    using ObjectsRemovedDelegate =
        std::function<void(SkyObjectsDataProvider& sender, const std::vector<SkyObjectKey>& removed)>;
    using ListenerId = std::uint64_t;

    // On the shared store.
    SkyObjectsDataProvider();
    explicit SkyObjectsDataProvider(ISkyObjectsDB& db);

    std::recursive_mutex& SyncRoot() { return syncRoot_; }

    template <class T>
    std::shared_ptr<T> Get(const SkyObjectKey& key) {
        return std::dynamic_pointer_cast<T>(GetRecord(key));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> Get(SkyObjectType type) {
        std::lock_guard lock(syncRoot_);
        Fetch_Impl(type);
        std::vector<std::shared_ptr<T>> out;
        if (auto it = typeToIdToObj_.find(type); it != typeToIdToObj_.end()) {
            out.reserve(it->second.order.size());
            for (auto id : it->second.order)
                if (auto r = std::dynamic_pointer_cast<T>(it->second.byId.at(id))) out.push_back(std::move(r));
        }
        return out;
    }

    void Fetch(SkyObjectType type);
    void Merge(const Data::SkyObjectPtr& record);
    void Merge(const RecordPtrs* records);
    // Evicts the records and tells the ObjectsRemoved listeners which were held.
    void Remove(const std::vector<SkyObjectKey>& keys);

    std::vector<std::int32_t> GetAllStarIds();
    std::vector<std::shared_ptr<Data::Star>> GetAdditionalMeshStars();
    std::vector<std::shared_ptr<Data::Star>> GetStars(const std::string& column, const std::string& searchText,
                                                      int limit, int skip);
    std::vector<std::shared_ptr<Data::Star>> GetStars(const std::vector<std::string>& columns,
                                                      const std::string& searchText, int limit, int skip);
    std::vector<std::int32_t> GetConstellationIds(std::int32_t starId);

    ListenerId AddObjectsUpdated(ObjectsUpdatedDelegate listener);
    void RemoveObjectsUpdated(ListenerId id);
    ListenerId AddObjectsRemoved(ObjectsRemovedDelegate listener);
    void RemoveObjectsRemoved(ListenerId id);

    // Merges without telling anyone; for callers that raise their own events.
    void Merge_Impl(const RecordPtrs& records, bool skipNotify);

private:
    struct KindMap {
        std::unordered_map<std::int32_t, Data::SkyObjectPtr> byId;
        std::vector<std::int32_t> order; // ids in the order they first entered
    };
    // Copy-on-write listener lists, swapped atomically.
    template <class D>
    class Listeners {
    public:
        ListenerId Add(D d);
        void Remove(ListenerId id);
        std::shared_ptr<const std::vector<std::pair<ListenerId, D>>> Snapshot() const { return list_.load(); }

    private:
        std::atomic<std::shared_ptr<const std::vector<std::pair<ListenerId, D>>>> list_{
            std::make_shared<const std::vector<std::pair<ListenerId, D>>>()};
    };

    Data::SkyObjectPtr GetRecord(const SkyObjectKey& key);
    void Fetch_Impl(SkyObjectType type);
    RecordList<Data::SkyObject> ReadKind(SkyObjectType type);
    Data::SkyObjectPtr ReadOne(const SkyObjectKey& key);
    template <class List>
    std::vector<std::shared_ptr<Data::Star>> MergeStars(List&& stars);

    std::recursive_mutex syncRoot_;
    std::unordered_map<SkyObjectType, KindMap> typeToIdToObj_;
    std::set<SkyObjectType> filledFromDbTypes_;
    ISkyObjectsDB& db_;
    Listeners<ObjectsUpdatedDelegate> objectsUpdated_;
    Listeners<ObjectsRemovedDelegate> objectsRemoved_;
};

} // namespace Morvane::Sky
