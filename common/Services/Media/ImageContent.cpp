/*
 * Builds a picture's content either from ready values or from a JSON node, leaving the shared
 * parts to MediaItemContent.
 */
#include "common/Services/Media/ImageContent.h"

namespace Morvane::Service::Media {

// The short form: the download and share addresses stay absent.
ImageContent::ImageContent(std::optional<std::string> langCode, std::optional<std::string> sourceUrl,
                           std::optional<std::vector<MediaFile>> thumbnails)
    : MediaItemContent(std::move(langCode), std::move(sourceUrl)), thumbnails_(std::move(thumbnails)) {}

ImageContent::ImageContent(std::optional<std::string> langCode, std::optional<std::string> name,
                           std::optional<std::string> description, std::optional<std::vector<Copyright>> copyrights,
                           std::optional<std::string> sourceUrl, std::optional<std::vector<MediaFile>> thumbnails,
                           std::optional<std::string> downloadUrl, std::optional<std::string> shareUrl)
    : MediaItemContent(std::move(langCode), std::move(name), std::move(description), std::move(copyrights),
                       std::move(sourceUrl)),
      downloadUrl_(std::move(downloadUrl)), shareUrl_(std::move(shareUrl)), thumbnails_(std::move(thumbnails)) {}

// The base reads its part of the node first, then the picture's own members follow. The id goes to
// ParseThumbnails as well as to the base. An exception from any of these steps means no object is
// made.
ImageContent::ImageContent(const std::string& id, const Json* node) : MediaItemContent(id, node) {
    downloadUrl_ = MediaTextMember(node, "downloadUrl");
    shareUrl_ = MediaTextMember(node, "shareUrl");
    thumbnails_ = ParseThumbnails(id, MediaMember(node, "thumbnails"));
}

} // namespace Morvane::Service::Media
