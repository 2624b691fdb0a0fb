/*
 * Collects the pages of a video category into one list. Both the reading constructor and Combine
 * get their pages from ReadPage, which hands over a complete page or none, so a bad page never
 * leaves the category half updated.
 */
#include "common/Services/Media/MediaCategory.h"

#include <limits>

#include "platform/Core/Debug.h"

namespace Morvane::Service::Media {

// Only the id is required here. Without a readable first page the category still exists, with a
// total of 0, no cursor and no list.
MediaCategory::MediaCategory(const Json* node) {
    auto id = MediaTextMember(node, "id");
    if (!id || id->empty()) throw MediaFormatException("Id is null");
    id_ = *id;
    if (auto page = ReadPage(MediaMember(node, "mediaItems"))) {
        totalCount_ = page->totalCount;
        cursor_ = std::move(page->cursor);
        items_ = std::move(page->items);
    }
}

MediaCategory::MediaCategory(std::string id, std::int32_t totalCount, std::optional<Json> cursor,
                             std::optional<std::vector<VideoMediaItemPtr>> items)
    : id_(std::move(id)), totalCount_(totalCount), cursor_(std::move(cursor)), items_(std::move(items)) {}

std::size_t MediaCategory::Combine(const Json* node) {
    auto page = ReadPage(MediaMember(node, "mediaItems"));
    if (!page) return 0;
    totalCount_ = page->totalCount;
    // The cursor is replaced even by none, so a page without one clears the old position.
    cursor_ = std::move(page->cursor);
    if (!items_) items_.emplace();
    items_->insert(items_->end(), page->items.begin(), page->items.end());
    return page->items.size();
}

std::optional<MediaCategory::Page> MediaCategory::ReadPage(const Json* node) {
    if (!node || node->is_null()) return std::nullopt;
    try {
        if (!node->is_object()) throw MediaFormatException("MediaItems is not an object");
        Page page;
        const Json* total = MediaMember(node, "totalCount");
        if (total && !total->is_null()) {
            if (!total->is_number_integer()) throw MediaFormatException("TotalCount is not an integer");
            // Read as 64 bits so the range is checked before narrowing: 3000000000 is refused
            // instead of wrapping to a negative total.
            const auto value = total->get<std::int64_t>();
            if (value < 0 || value > std::numeric_limits<std::int32_t>::max())
                throw MediaFormatException("TotalCount is out of range");
            page.totalCount = static_cast<std::int32_t>(value);
        }
        const Json* edges = MediaMember(node, "edges");
        // An empty array is a valid page without items or cursor; a missing one fails the page.
        if (!edges || !edges->is_array()) throw MediaFormatException("Edges is null");
        for (const Json& edge : *edges) {
            const Json* item = edge.is_object() ? MediaMember(&edge, "node") : nullptr;
            // An exception from one item drops the whole page, not just that item.
            page.items.push_back(std::make_shared<const VideoMediaItem>(item));
        }
        if (!edges->empty()) {
            const Json& last = edges->back();
            // The last edge's cursor marks where the next page begins; it is kept as raw JSON,
            // whatever its type.
            const Json* cursor = MediaMember(&last, "cursor");
            if (cursor && !cursor->is_null()) page.cursor = *cursor;
        }
        return page;
    } catch (const MediaFormatException& e) {
        Engine::Debug::LogError(std::string("Can't parse RequestMediaCategory: ") + e.what());
    } catch (const Json::exception& e) {
        Engine::Debug::LogError(std::string("Can't parse RequestMediaCategory: ") + e.what());
    }
    return std::nullopt;
}

} // namespace Morvane::Service::Media
