#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Network/DownloadFile.h"
#include "common/Services/Gallery/GalleryMediaItem.h"

namespace Morvane::Initializer {
class IRemoteConfig;
}

namespace Morvane::Service::Gallery {

// The picture gallery of sky objects: the tags and folders views, each
// folder's picture list and the picture documents of the gallery server,
// cached on disk under "Gallery" and kept in memory for the run, and the
// attachment files of the attachment server. Concurrent callers asking for
// the same thing share one download. Every name from the servers becomes a
// cache name only through Paths::SafeJoin, and every URL segment is escaped.
// Main thread; callbacks come on it.
class GalleryProvider {
public:
    using MediaPtr = std::shared_ptr<const MediaItem>;
    using TagsHandler = std::function<void(const std::map<std::string, std::string>&)>;
    using FoldersHandler = std::function<void(const std::vector<GalleryFolderData>&)>;
    using FolderMediaHandler = std::function<void(const std::vector<std::string>&)>;
    using MediaHandler = std::function<void(MediaPtr)>;
    using PathHandler = std::function<void(const std::string&)>;

    struct Settings {
        // The document server's base, ending in "/-/" (a setting of the build).
        std::string serverUrl;
        // The attachment server used while "gallery_cdn" is empty.
        std::string defaultCdnUrl;
        // Where "gallery_cdn" is read; none reads the app's remote configuration.
        Initializer::IRemoteConfig* remoteConfig = nullptr;
    };

    // The addresses in effect (the build's under the user's, see ServerAddresses).
    static Settings BuildSettings();
    static GalleryProvider& Instance();

    explicit GalleryProvider(Settings settings);
    ~GalleryProvider();
    GalleryProvider(const GalleryProvider&) = delete;
    GalleryProvider& operator=(const GalleryProvider&) = delete;

    const std::string& CDNUrl();
    void UpdateUrls();

    bool hasTags() const { return !galleryTags.empty(); }
    std::optional<std::string> getFolderId(const std::string& tag) const;
    const std::vector<std::string>* getFolderMedia(const std::string& folderId) const;
    MediaPtr getMedia(const std::string& mediaId) const;
    const std::vector<GalleryFolderData>& Folders() const { return galleryFolders; }

    void RequestGalleryTags(TagsHandler tagsUpdated);
    void RequestGalleryFolders(FoldersHandler foldersUpdated);
    void RequestGalleryFolderMedia(const std::string& folderId, FolderMediaHandler folderUpdated);
    void RequestMediaData(const std::string& mediaId, MediaPtr mediaItem, MediaHandler mediaDataUpdated,
                          std::function<void()> errorLoading = {});
    void RequestMediaAttachment(const std::string& imageId, const std::string& attachmentId,
                                PathHandler mediaAttachmentUpdated);
    void RequestMediaAttachment(const MediaPtr& mediaItem, const std::string& attachmentId,
                                PathHandler mediaAttachmentUpdated);

    std::string GalleryDir() const;
    std::optional<std::string> FolderPath(const std::string& id) const;
    std::optional<std::string> ImagePath(const std::string& imageId) const;
    std::optional<std::string> ImagePath(const std::string& imageId, const std::string& attachmentId) const;
    std::optional<std::string> ImagePathLegacy(const std::string& imageId, const std::string& attachmentId) const;
    std::string ImageUrl(const std::string& imageId, const std::string& attachmentId);

    // The readers, also for the fuzz targets: what a file of each kind gives.
    static bool ParseTags(const std::string& text, std::map<std::string, std::string>& tags);
    static bool ParseFolders(const std::string& text, std::vector<GalleryFolderData>& folders);
    static bool ParseFolderMedia(const std::string& text, std::vector<std::string>& media);
    // None, logged as an error, for a document that cannot be read.
    static MediaPtr ParseDocument(const std::string& text);

private:
    using Status = Network::DownloadFile::DownloadStatus;
    void AttachmentRequest(const std::optional<std::string>& legacy, const std::string& url, const std::string& path,
                           PathHandler handler);
    Initializer::IRemoteConfig* Remote();
    std::function<bool()> Alive() const;

    Settings settings_;
    std::optional<std::string> cdnUrl_;
    int remoteSubscription_ = 0;
    Initializer::IRemoteConfig* subscribedTo_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::map<std::string, std::string> galleryTags;
    std::vector<GalleryFolderData> galleryFolders;
    std::map<std::string, std::vector<std::string>> galleryFolderMedia;
    std::map<std::string, MediaPtr> media;

    bool tagsLoading_ = false, foldersLoading_ = false;
    std::vector<TagsHandler> tagsChain_;
    std::vector<FoldersHandler> foldersChain_;
    std::set<std::string> folderLoading_, mediaLoading_, attachmentLoading_;
    std::map<std::string, std::vector<FolderMediaHandler>> folderChain_;
    std::map<std::string, std::vector<MediaHandler>> mediaChain_;
    std::map<std::string, std::vector<PathHandler>> attachmentChain_;
};

} // namespace Morvane::Service::Gallery
