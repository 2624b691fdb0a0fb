#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Spotlight/ISpotlightIndex.h"
#include "sky/Spotlight/ISpotlightObjectSource.h"

namespace Morvane::Sky {

class ISkyObjectsInfoProvider;

// Offers planets, moons, constellations, three famous satellites, app functions
// and news to the system search index, rebuilds the index when the app version,
// the language or a failed indexing asks for it, and turns an opened search
// result back into an event. Main thread.
class SpotlightAggregator {
public:
    static constexpr const char* LastLanguageKey = "LastSpotlightLanguage";
    static constexpr const char* IndexingCompletedKey = "IsSpotlightIndexingCompleted";
    static constexpr const char* SatelliteCollectCompletedKey = "IsSpotlightSatelliteCollectComplited";
    static constexpr const char* TagsExternalKey = "TagsExternal/";
    static constexpr const char* NewsExternalKey = "NewsExternal/";
    static constexpr std::int32_t kSatelliteIds[3] = {25544, 20580, 48274};

    SpotlightAggregator(ISkyObjectsInfoProvider& infoProvider, ISpotlightObjectSource& skyObjects,
                        ISpotlightIndex& index);
    virtual ~SpotlightAggregator() = default;

    Event<bool> IndexCompleted;
    Event<std::string> NewsOpened;
    Event<std::string> TagOpened;
    Event<SkyObjectType, std::int32_t> ObjectOpened;

    virtual void Reindex(bool force);
    virtual void ParseExternalActivity(const std::string& userInfo);
    // To be called when the object set reports changed objects of a kind.
    void OnUpdateSatellites(SkyObjectType type);

    bool IsReindexRequired();
    bool IsNewLanguage();
    void IsNewLanguage(bool value);
    bool IsSpotlightIndexingCompleted();
    void IsSpotlightIndexingCompleted(bool value);
    bool IsSatelliteCollectCompleted();
    void IsSatelliteCollectCompleted(bool value);
    bool indexing() const { return indexing_; }

    void AddNewItems() { IndexItems(CollectAllItems()); }
    virtual std::vector<Spotlight::Item> CollectAllItems();
    virtual std::vector<Spotlight::Item> CollectPlanets();
    virtual std::vector<Spotlight::Item> CollectMoons();
    virtual std::vector<Spotlight::Item> CollectConstellations();
    virtual std::vector<Spotlight::Item> CollectSatellites();
    virtual std::vector<Spotlight::Item> CollectTags();
    virtual std::vector<Spotlight::Item> CollectNews() { return {}; }
    virtual std::vector<std::shared_ptr<SkyObject>> Satellites();
    virtual void IndexSatellites() { IndexItems(CollectSatellites()); }
    virtual void IndexNews() { IndexItems(CollectNews()); }

    static std::string ObjectIdentifier(SkyObjectType type, std::int32_t id);
    std::string ThumbnailPath(const std::string& tag) const;
    std::string ThumbnailPath(SkyObject& skyObject);

protected:
    virtual std::vector<std::string> FunctionalTags() = 0;
    virtual void IndexItems(const std::vector<Spotlight::Item>& items);
    virtual void LogOpenSpotlight(const std::string& action, const std::string& url);
    // Whether the current launch is the first of a new app version.
    virtual bool IsNewVersionLaunch();

    Spotlight::Item CreateSpotlightItem(SkyObject& skyObject);
    static std::vector<Spotlight::LocalizedAttribute> GetKeywords(const std::string& key);
    static std::vector<Spotlight::LocalizedAttribute> GetAlternativeNames(const std::string& tag);

    ISkyObjectsInfoProvider& InfoProvider;
    ISpotlightObjectSource& SkyObjects;

private:
    // The text after the marker; none when the marker is absent.
    static std::optional<std::string> AfterMarker(const std::string& text, const std::string& marker);

    ISpotlightIndex& index_;
    bool indexing_ = false;
};

} // namespace Morvane::Sky
