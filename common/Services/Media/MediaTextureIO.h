#pragma once
#include <functional>
#include <optional>
#include <string>

#include "common/Services/Media/LoadingArgs.h"

namespace Morvane::Service::Media {

// What the media provider does outside itself: read a texture file, give a
// texture up, download a file. Tests put counting versions in; the defaults
// are the texture loader, dropping the reference, and the file downloader.
struct MediaTextureIO {
    using TextureReady = std::function<void(const TexturePtr&)>;
    using Downloaded = std::function<void(bool complete)>;

    std::function<void(const std::string& path, TextureReady ready)> ReadTexture;
    std::function<void(const TexturePtr& texture)> DestroyTexture;
    std::function<void(const std::string& url, const std::string& path, const std::optional<std::string>& contentType,
                       Downloaded done)>
        Download;

    // Fills every empty member with its default.
    MediaTextureIO WithDefaults() const;
};

} // namespace Morvane::Service::Media
