#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItem.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Component.h"

namespace Morvane::Service::Media {
class IMediaDataProvider;
}

namespace Morvane::Interface {

class GridPicture;

// The pictures a pager or grid shows, by index. The base has none.
class ImagesManager : public Engine::Component {
public:
    Event<int> ItemRemoved;

    virtual int ImageCount() { return 0; }
    virtual void InitPicture(GridPicture* picture, int index) { (void)picture, (void)index; }
    virtual void Reset() {}
    virtual void Remove(int index) { ItemRemoved.Raise(index); }
    virtual std::optional<std::string> GetId(int index) {
        (void)index;
        return std::nullopt;
    }
    virtual int GetIndex(const std::string& id) {
        (void)id;
        return 0;
    }
};

// A list of image media items. It keeps its own copy of the caller's list, so
// Reset and Remove never empty a list the caller still shows.
class ImagesManager_MediaItem : public ImagesManager {
public:
    using Item = Service::Media::ImageMediaItemPtr;

    Service::Media::IMediaDataProvider* mediaDataProvider = nullptr;

    void Init(const std::vector<Item>& list);
    int ImageCount() override { return media ? static_cast<int>(media->size()) : 0; }
    Item GetMedia(int index) const;
    void InitPicture(GridPicture* picture, int index) override;
    void Reset() override;
    void Remove(int index) override;
    std::optional<std::string> GetId(int index) override;
    int GetIndex(const std::string& id) override;

private:
    std::optional<std::vector<Item>> media;
};

} // namespace Morvane::Interface
