#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Services/Media/MediaItem.h"

namespace Morvane::Service::Media {

// Fetches one image item by id: from its copy in the "MediaItems" cache folder
// at once when there is one, from the server when there is none or when asked
// to, and keeps the server's answer as the new copy. Never throws after
// construction. An id that cannot be a file name fails with one log line and
// touches neither the disk nor the server. Main thread.
class MediaItemDownloadBase {
public:
    static constexpr const char* FolderName = "MediaItems";
    // The cache folder under the temporary cache folder.
    static std::string FolderPath();

protected:
    using BuiltHandler = std::function<void(const std::string& id, const Json& node)>;
    using NotFoundHandler = std::function<void(const std::string& id)>;
    static void Load(const std::string& id, Core::IBaseServiceStates* states, const BuiltHandler& build,
                     const NotFoundHandler& noLocalMediaFound, const NotFoundHandler& noRemoteMediaFound,
                     bool forceRemoteRequest);
};

template <class T>
class MediaItemDownload : public MediaItemDownloadBase {
public:
    using MediaLoadedCompletionHandler = std::function<void(const std::string& id, std::shared_ptr<MediaItem<T>>)>;
    using MediaNotFoundHandler = std::function<void(const std::string& id)>;

    MediaItemDownload(const std::string& id, Core::IBaseServiceStates* states, MediaLoadedCompletionHandler completion,
                      MediaNotFoundHandler noLocalMediaFound = {}, MediaNotFoundHandler noRemoteMediaFound = {},
                      bool forceRemoteRequest = false) {
        static_assert(std::is_same_v<T, ImageContent>, "Load is not implemented for this content kind");
        Load(
            id, states,
            [completion](const std::string& itemId, const Json& node) {
                auto item = std::make_shared<MediaItem<T>>(&node);
                if (completion) completion(itemId, item);
            },
            noLocalMediaFound, noRemoteMediaFound, forceRemoteRequest);
    }
};

} // namespace Morvane::Service::Media
