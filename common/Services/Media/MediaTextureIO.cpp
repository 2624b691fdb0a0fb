/*
 * Completes a set of I/O functions on a copy, keeping members already set and filling the empty
 * ones with the real loader and downloader.
 */
#include "common/Services/Media/MediaTextureIO.h"

#include "common/Network/DownloadFile.h"
#include "common/TextureLoading/TextureLoader.h"

namespace Morvane::Service::Media {

MediaTextureIO MediaTextureIO::WithDefaults() const {
    MediaTextureIO io = *this;
    if (!io.ReadTexture)
        io.ReadTexture = [](const std::string& path, TextureReady ready) {
            TextureLoader::LoadTextureDirect("file://" + path,
                                             [ready](std::shared_ptr<Engine::Texture2D> t) { ready(t); });
        };
    if (!io.DestroyTexture) io.DestroyTexture = [](const TexturePtr&) {};
    if (!io.Download)
        io.Download = [](const std::string& url, const std::string& path, const std::optional<std::string>& contentType,
                         Downloaded done) {
            Network::DownloadFile::Params params;
            params.ContentType = contentType;
            Network::DownloadFile::Load(url, path, params, [done](Network::DownloadFile::DownloadStatus status) {
                // The other download statuses all reach the caller as false, without the reason.
                done(status == Network::DownloadFile::DownloadStatus::Complete);
            });
        };
    return io;
}

} // namespace Morvane::Service::Media
