/*
 * Adds two addresses and a list of thumbnail files to the language-specific content of a media
 * item. The values are set on construction, and afterwards only the thumbnail list can be changed,
 * through its mutable accessor.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItemContent.h"

namespace Morvane::Service::Media {

// A picture in one language with its stored sizes.
class ImageContent : public MediaItemContent {
public:
    ImageContent(std::optional<std::string> langCode, std::optional<std::string> sourceUrl,
                 std::optional<std::vector<MediaFile>> thumbnails);
    ImageContent(std::optional<std::string> langCode, std::optional<std::string> name,
                 std::optional<std::string> description, std::optional<std::vector<Copyright>> copyrights,
                 std::optional<std::string> sourceUrl, std::optional<std::vector<MediaFile>> thumbnails,
                 std::optional<std::string> downloadUrl, std::optional<std::string> shareUrl);
    // Throws MediaFormatException.
    ImageContent(const std::string& id, const Json* node);

    const std::optional<std::string>& DownloadUrl() const { return downloadUrl_; }
    const std::optional<std::string>& ShareUrl() const { return shareUrl_; }
    // Returns a reference to the list itself, so its order is whatever the last sort through
    // MutableThumbnails left; do not rely on the server's order or keep an index across a sort.
    const std::optional<std::vector<MediaFile>>& Thumbnails() const { return thumbnails_; }
    // The chooser of the picture views sorts the list by area in place.
    std::optional<std::vector<MediaFile>>& MutableThumbnails() { return thumbnails_; }

private:
    std::optional<std::string> downloadUrl_;
    std::optional<std::string> shareUrl_;
    // None means no list was given, which differs from an empty list.
    std::optional<std::vector<MediaFile>> thumbnails_;
};

} // namespace Morvane::Service::Media
