/*
 * Builds a video's content from ready values or from a JSON node. A node without a playlist is
 * refused, while a missing duration or an unreadable file entry is tolerated.
 */
#include "common/Services/Media/VideoContent.h"

#include "common/Services/Media/MediaFormatException.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Media {

VideoContent::VideoContent(std::optional<std::string> langCode, std::optional<std::string> httpStreamPlaylist,
                           float duration, std::optional<std::string> sourceUrl,
                           std::optional<std::vector<MediaFile>> thumbnails)
    : MediaItemContent(std::move(langCode), std::move(sourceUrl)), httpStreamPlaylist_(std::move(httpStreamPlaylist)),
      duration_(duration), thumbnails_(std::move(thumbnails)) {}

VideoContent::VideoContent(const std::string& id, const Json* node) : MediaItemContent(id, node) {
    httpStreamPlaylist_ = MediaTextMember(node, "httpStreamPlaylist");
    const Json* duration = MediaMember(node, "durationSec");
    duration_ = duration && duration->is_number() ? duration->get<float>() : 0.0f;
    if (!httpStreamPlaylist_ || httpStreamPlaylist_->empty()) throw MediaFormatException("HttpStreamPlaylist is null");
    const Json* videos = MediaMember(node, "videos");
    if (videos && videos->is_array()) {
        // Created before the loop, so an array whose entries all fail gives an empty list, while a
        // node without an array leaves the list absent.
        videos_.emplace();
        for (const Json& element : *videos) {
            // Caught per element, so one bad file costs only itself and the rest of the video is
            // kept.
            try {
                videos_->emplace_back(id, element);
            } catch (const MediaFormatException& e) {
                Engine::Debug::LogError(std::string("Can't parse Video: ") + e.what());
            }
        }
    }
    thumbnails_ = ParseThumbnails(id, MediaMember(node, "thumbnails"));
}

} // namespace Morvane::Service::Media
