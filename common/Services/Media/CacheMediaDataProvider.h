#pragma once
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/Services/Media/BaseQueueElement.h"
#include "common/Services/Media/MediaDataProvider.h"
#include "common/Utils/Event.h"
#include "common/Utils/IdentifiedRefCounting.h"

namespace Morvane::Service::Media {

bool operator<(const BaseQueueElement& a, const BaseQueueElement& b);

} // namespace Morvane::Service::Media

namespace Morvane {
template <>
struct RefCountingIdTraits<Service::Media::BaseQueueElement> {
    static bool IsEmpty(const Service::Media::BaseQueueElement&) { return false; }
    static std::string Text(const Service::Media::BaseQueueElement& e) {
        return e.Media.Id.value_or("") + "_" + e.Media.FileName.value_or("");
    }
};
} // namespace Morvane

namespace Morvane::Service::Media {

// The media textures in memory, in front of a MediaDataProvider: a texture in
// use is shared by all its callers and counted; the last give-back parks it
// among up to CacheSize released textures for quick reuse, destroyed oldest
// first and all on a low-memory warning. One request per texture is in flight
// at a time, so callers that ask together share one texture and the counts
// balance. Loading-started notices reach every caller, so their time limits
// work. This is the class registered as IMediaDataProvider. Main thread.
class CacheMediaDataProvider : public IMediaDataProvider {
public:
    // memoryWarning: the registry's memory-warning event, when there is one;
    // it must outlive the cache.
    explicit CacheMediaDataProvider(MediaTextureIO io = {}, Event<>* memoryWarning = nullptr);
    ~CacheMediaDataProvider() override;

    int ExpiredDaysLimit() const override { return mediaDataProvider_->ExpiredDaysLimit(); }
    std::string DataFolderPath() const override { return mediaDataProvider_->DataFolderPath(); }
    int SimultaneousLoadsCount() const override { return mediaDataProvider_->SimultaneousLoadsCount(); }
    void ClearOldData() override { mediaDataProvider_->ClearOldData(); }
    using IMediaDataProvider::LoadTexture;
    void LoadTexture(const MediaFile& file, const std::string& sourceUrl, bool local,
                     const LoadingArgsPtr& loadingArgs) override;
    void Unload(const TexturePtr& texture, bool force) override;
    bool CanFastLoad(const MediaFile& file, const std::string& sourceUrl) override;

    int CacheSize() const { return cacheSize_; }
    void CacheSize(int size) { cacheSize_ = size; }

    // Destroys every released texture; textures in use stay.
    void OnMemoryWarning();

    std::size_t InUseCount() const { return texturesCache_.Count(); }
    std::size_t ReleasedCount() const { return toRemove_.size(); }
    MediaDataProvider& Wrapped() { return *mediaDataProvider_; }

private:
    using Released = std::list<std::pair<BaseQueueElement, TexturePtr>>;

    TexturePtr TakeCached(const BaseQueueElement& key);
    void Delivered(const BaseQueueElement& key, const MediaFile& file, const TexturePtr& texture);
    void Destroy(const TexturePtr& texture);

    std::unique_ptr<MediaDataProvider> mediaDataProvider_;
    IdentifiedRefCounting<BaseQueueElement, Engine::Texture2D> texturesCache_;
    std::unordered_map<const Engine::Texture2D*, BaseQueueElement> texturesCacheInvert_;
    Released toRemove_; // oldest first
    std::unordered_map<BaseQueueElement, Released::iterator, BaseQueueElementHash> toRemoveByKey_;
    std::unordered_map<const Engine::Texture2D*, BaseQueueElement> toRemoveInvert_;
    std::unordered_map<BaseQueueElement, std::vector<LoadingArgsPtr>, BaseQueueElementHash> inFlight_;
    int cacheSize_ = 50;
    Event<>* memoryWarning_ = nullptr;
    int memorySubscription_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::Media
