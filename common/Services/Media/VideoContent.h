/*
 * Adds a stream playlist, a duration and two file lists to the common media content, set at
 * construction and then only read.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItemContent.h"

namespace Morvane::Service::Media {

// A video in one language: its stream playlist, files and preview pictures.
class VideoContent : public MediaItemContent {
public:
    // Takes the values unchecked, unlike the JSON constructor, and leaves Videos() absent.
    VideoContent(std::optional<std::string> langCode, std::optional<std::string> httpStreamPlaylist, float duration,
                 std::optional<std::string> sourceUrl, std::optional<std::vector<MediaFile>> thumbnails);
    // Throws MediaFormatException.
    VideoContent(const std::string& id, const Json* node);

    const std::optional<std::string>& HttpStreamPlaylist() const { return httpStreamPlaylist_; }
    float Duration() const { return duration_; } // seconds
    // None when the node had no array, empty when no entry could be read.
    const std::optional<std::vector<MediaFile>>& Videos() const { return videos_; }
    const std::optional<std::vector<MediaFile>>& Thumbnails() const { return thumbnails_; }

private:
    std::optional<std::string> httpStreamPlaylist_;
    float duration_ = 0;
    std::optional<std::vector<MediaFile>> videos_;
    std::optional<std::vector<MediaFile>> thumbnails_;
};

} // namespace Morvane::Service::Media
