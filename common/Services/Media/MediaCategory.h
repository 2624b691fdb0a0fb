#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItem.h"

namespace Morvane::Service::Media {

using VideoMediaItem = MediaItem<VideoContent>;
using VideoMediaItemPtr = std::shared_ptr<const VideoMediaItem>;

// One media category of the maker's API as read so far: its video items in
// the server's order, pages appended as they arrive.
class MediaCategory {
public:
    // Reads the answer's "mediaCategory" node with its first page; throws
    // MediaFormatException("Id is null") when the id is missing or empty.
    explicit MediaCategory(const Json* node);
    MediaCategory(std::string id, std::int32_t totalCount, std::optional<Json> cursor,
                  std::optional<std::vector<VideoMediaItemPtr>> items);

    // Appends the items of the page under the node's "mediaItems" and takes
    // its total and cursor. Returns how many items the page added; a page
    // that could not be read adds none and changes nothing.
    std::size_t Combine(const Json* node);

    const std::string& Id() const { return id_; }
    std::int32_t TotalCount() const { return totalCount_; }
    const std::optional<Json>& Cursor() const { return cursor_; }
    const std::optional<std::vector<VideoMediaItemPtr>>& MediaItemsList() const { return items_; }

    // One page ("mediaItems" object): none for a missing or unreadable page,
    // with the reason logged for the latter.
    struct Page {
        std::int32_t totalCount = 0;
        std::optional<Json> cursor;
        std::vector<VideoMediaItemPtr> items;
    };
    static std::optional<Page> ReadPage(const Json* node);

private:
    std::string id_;
    std::int32_t totalCount_ = 0;
    std::optional<Json> cursor_;
    std::optional<std::vector<VideoMediaItemPtr>> items_;
};

} // namespace Morvane::Service::Media
