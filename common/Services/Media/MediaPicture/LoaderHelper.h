#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/MediaFile.h"
#include "common/Services/Media/MediaItem.h"
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Service::Media {

// Which stored size of a picture to ask for: the smallest that covers the
// preferred size (view units, truncated to whole pixels; an infinite side is
// not tested), else the largest. The lists are sorted by area in place.
class LoaderHelper {
public:
    using Files = std::vector<MediaFile>;
    using CanFastLoadPredicate = std::function<bool(const MediaFile& file, const std::string& sourceUrl)>;

    static std::optional<MediaFile> GetClosestMediaFile(const ImageMediaItem& item, Engine::Vector2 preferredSize,
                                                        bool keepScreenAspect);
    static std::optional<MediaFile> GetClosestMediaFile(Files* files, Engine::Vector2 preferredSize,
                                                        bool keepScreenAspect);
    // Only files of the screen's aspect (within 0.05) of the file that covers the screen.
    static std::optional<MediaFile> GetClosestMediaFileWithScreenAscpect(const ImageMediaItem& item,
                                                                         Engine::Vector2 preferredSize);
    static std::optional<MediaFile> GetClosestMediaFileWithScreenAscpect(Files* files, Engine::Vector2 preferredSize);
    // The choice among the files the provider can hand over at once.
    static std::optional<MediaFile> GetReadyMediaFile(const ImageMediaItem& item, Engine::Vector2 preferredSize,
                                                      const CanFastLoadPredicate& canFastLoad, bool keepScreenAspect);

    // The screen in pixels as currently oriented; tests may set it.
    static std::function<Engine::Vector2()> ScreenSize;

private:
    static Files* Thumbnails(const ImageMediaItem& item);
};

} // namespace Morvane::Service::Media
