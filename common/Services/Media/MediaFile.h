#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Media {

// One stored file of a media item: a picture size or a video rendition.
// Equal by value over everything but Id, which only says whose file it is.
struct MediaFile {
    std::optional<std::string> Id;
    std::optional<std::string> FileName;
    std::optional<std::string> Etag;
    std::int32_t Width = 0;  // pixels
    std::int32_t Height = 0; // pixels
    std::int32_t Length = 0; // bytes, as the server says
    std::optional<std::string> ContentType;

    MediaFile() = default;
    MediaFile(std::optional<std::string> fileName, std::optional<std::string> etag, std::int32_t width,
              std::int32_t height, std::int32_t length, std::optional<std::string> contentType);
    // Throws MediaFormatException naming the first field that is missing or mistyped.
    MediaFile(const std::optional<std::string>& id, const Json& node);

    Json ToJson() const;
    std::size_t Hash() const;
    bool operator==(const MediaFile& other) const;
};

struct MediaFileHash {
    std::size_t operator()(const MediaFile& file) const { return file.Hash(); }
};

// Hash mixing shared by the media records.
inline std::size_t MixHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
std::size_t HashOptionalText(const std::optional<std::string>& text);

} // namespace Morvane::Service::Media
