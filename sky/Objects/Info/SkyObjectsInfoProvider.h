#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "sky/Data/SkyObjectsDataProvider.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"

namespace Morvane::Sky {

// The one information service: builds an info object per address from the
// data provider's record on first request and keeps it until the record
// changes. Every answer is computed under one lock (never held while calling
// back into the service); lists handed out are the cached instances and never
// change. Changed records are dropped on the main thread through the
// Dispatcher, since the data provider reports them inside its own lock.
class SkyObjectsInfoProvider : public ISkyObjectsInfoProvider {
public:
    using InfoMap = std::unordered_map<std::int32_t, std::shared_ptr<IInfoObject>>;

    explicit SkyObjectsInfoProvider(SkyObjectsDataProvider& dataProvider);
    ~SkyObjectsInfoProvider() override;
    SkyObjectsInfoProvider(const SkyObjectsInfoProvider&) = delete;
    SkyObjectsInfoProvider& operator=(const SkyObjectsInfoProvider&) = delete;

    std::mutex& SyncRoot() { return core_->syncRoot; }

    InfoList GetTags(const Key& key) override;
    InfoText GetMainTag(const Key& key) override;
    InfoText GetGalleryTag(const Key& key) override;
    InfoText GetAnalyticsTag(const Key& key) override;
    InfoText GetName(const Key& key) override;
    InfoText GetTitle(const Key& key) override;
    InfoText GetShortTitle(const Key& key) override;
    InfoText GetComment(const Key& key) override;
    InfoText GetEnglishTitle(const Key& key) override;
    InfoList GetAlternativeNames(const Key& key) override;
    InfoList GetSpecialNames(const Key& key) override;
    InfoList GetLocalizedTypes(const Key& key) override;
    InfoList GetEnglishTypes(const Key& key) override;
    InfoText GetFiguresKind(const Key& key) override;
    InfoText GetInfographicsKind(const Key& key) override;
    TextArray GetFactsIdentifiers(const Key& key) override;
    bool GetAtlasAvailability(const Key& key) override;
    InfoText GetValueForKey(const Key& key, const std::string& valueKey, const Astronomy::AstroDate& date,
                            SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) override;
    InfoText GetCatalogName(const Key& key) override;
    TextArray GetCatalogNames(const Key& key) override;
    InfoText GetOtherCatalog(const Key& key) override;
    const std::vector<std::string>* GetCatalogShortNames(SkyObjectType type) override;
    std::optional<DeepSpaceObject::GlobalType> GetGlobalDeepSpaceObjectType(std::int32_t id) override;
    bool GetIsMoon(const Key& key) override;
    InfoText GetFullName(const Key& key) override;

    // Whether the cache holds an info object for the address; for tests and tools.
    bool IsCached(const Key& key);

protected:
    // The info object of a record, or none; a subclass may add kinds.
    virtual std::shared_ptr<IInfoObject> CreateInfoObject(const Key& key);
    SkyObjectsDataProvider& dataProvider() { return dataProvider_; }

private:
    // What the queued invalidation needs, kept alive by it past the service's end.
    struct Core {
        std::mutex syncRoot;
        std::unordered_map<SkyObjectType, InfoMap> typeToIdToInfoObj;
        InfoMap& GetMap(SkyObjectType type) { return typeToIdToInfoObj[type]; }
    };

    void SkyObjectsDataProvider_ObjectsUpdated(const SkyObjectsDataProvider::RecordPtrs& records);
    // Runs f on the address's info object under the lock; none without one.
    template <class R, class F>
    R With(const Key& key, R none, F&& f);
    // The cached or newly built info object; call with the lock held.
    std::shared_ptr<IInfoObject> Lookup(const Key& key);

    SkyObjectsDataProvider& dataProvider_;
    std::shared_ptr<Core> core_;
    SkyObjectsDataProvider::ListenerId listener_ = 0;
};

} // namespace Morvane::Sky
