/*
 * Answers each request from the nearest source: first the maps kept in memory, then a file in the
 * cache directory or a download. Callers wait in a chain per item while one download runs, and a
 * loading flag or set entry stops a second one from starting. Finished downloads are read back
 * from disk, parsed, stored in the maps and handed to the whole chain by CallChain. Picture
 * documents must be loaded before an attachment can be requested by id, because the extension in
 * its file name comes from the document. Download callbacks test Alive() before they touch the
 * provider.
 */
#include "common/Services/Gallery/GalleryProvider.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Services/Core/ServerAddresses.h"
#include "common/Utils/CrashReportLog.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"

namespace Morvane::Service::Gallery {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderPrefix = "folder_2_";

// True for regular files only, so a directory of that name does not count. The error_code overload
// turns a file system error into false instead of an exception.
bool Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// None means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<Json> ParseJson(const std::string& text, const char* source) {
    return Engine::JsonReader::Parse<Json>(text, source);
}

// The result points into `view`, so the parsed view has to outlive every use of the rows.
const Json* Rows(const Json& view) {
    if (!view.is_object()) return nullptr;
    auto rows = view.find("rows");
    return rows != view.end() && rows->is_array() ? &*rows : nullptr;
}

// A missing key and a value that is not a string both give none, so a numeric id is refused rather
// than converted.
std::optional<std::string> RowText(const Json& row, const char* key) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The search is pinned to position 0, so the prefix is cut only at the start: "folder_2_Stars"
// gives "Stars", while "Stars" comes back unchanged.
std::string WithoutFolderPrefix(const std::string& id) {
    return id.rfind(kFolderPrefix, 0) == 0 ? id.substr(std::string(kFolderPrefix).size()) : id;
}

// The chain is emptied before the first handler runs. A handler may ask for the same thing again
// and so append to the chain; walking the member itself could then invalidate the loop's
// iterators. Each handler is called at most once, and empty ones are skipped.
template <class Handler, class Value>
void CallChain(std::vector<Handler>& chain, const Value& value) {
    auto waiting = std::move(chain);
    chain.clear();
    for (auto& handler : waiting)
        if (handler) handler(value);
}

} // namespace

GalleryProvider::Settings GalleryProvider::BuildSettings() {
    using Service::Core::Server;
    using Service::Core::ServerAddresses;
    // The null remote configuration makes Remote() fall back to the locator.
    return Settings{ServerAddresses::Get(Server::Gallery), ServerAddresses::Get(Server::GalleryFiles), nullptr};
}

GalleryProvider& GalleryProvider::Instance() {
    // Built on the first call and kept until the program ends, so the addresses are read once for
    // this instance.
    static GalleryProvider instance(BuildSettings());
    return instance;
}

GalleryProvider::GalleryProvider(Settings settings) : settings_(std::move(settings)) {}

GalleryProvider::~GalleryProvider() {
    // The configuration may be gone by now, as with the shared instance at program exit. The
    // pointer is therefore compared with the locator's current one before it is used. An injected
    // configuration passes by its pointer alone, so it has to outlive the provider.
    if (subscribedTo_ &&
        (subscribedTo_ == settings_.remoteConfig || subscribedTo_ == Initializer::RemoteConfigLocator::Existing()))
        subscribedTo_->UnsubscribeFetchComplete(remoteSubscription_);
}

// The returned test holds only a weak reference to alive_, which goes away with the provider. A
// callback that captured `this` has to call it first and leave on false, before reading any
// member.
std::function<bool()> GalleryProvider::Alive() const {
    std::weak_ptr<int> alive = alive_;
    return [alive] { return !alive.expired(); };
}

Initializer::IRemoteConfig* GalleryProvider::Remote() {
    return settings_.remoteConfig ? settings_.remoteConfig : Initializer::RemoteConfigLocator::Instance();
}

// An unset cdnUrl_ marks the first use: that call subscribes to later fetches and then fills in
// the address from what is known now. The returned reference is to the member, so its text changes
// when a fetch completes; copy it to keep one value.
const std::string& GalleryProvider::CDNUrl() {
    if (!cdnUrl_) {
        if (auto* remote = Remote()) {
            auto alive = Alive();
            remoteSubscription_ = remote->SubscribeFetchComplete([this, alive] {
                if (alive()) UpdateUrls();
            });
            subscribedTo_ = remote;
        }
        UpdateUrls();
    }
    return *cdnUrl_;
}

// A missing, non-string or empty "gallery_cdn" gives the default address, so cdnUrl_ holds a value
// after every call. CDNUrl() relies on that when it dereferences it.
void GalleryProvider::UpdateUrls() {
    std::string url;
    if (auto* remote = Remote())
        if (auto value = remote->GetValue("gallery_cdn"); value && value->is_string()) url = value->get<std::string>();
    cdnUrl_ = url.empty() ? settings_.defaultCdnUrl : url;
}

std::optional<std::string> GalleryProvider::getFolderId(const std::string& tag) const {
    auto it = galleryTags.find(tag);
    if (it == galleryTags.end()) return std::nullopt;
    return it->second;
}

// The pointer leads into the map and shows later changes to that folder's list. Null means the
// folder has not been loaded.
const std::vector<std::string>* GalleryProvider::getFolderMedia(const std::string& folderId) const {
    auto it = galleryFolderMedia.find(folderId);
    return it == galleryFolderMedia.end() ? nullptr : &it->second;
}

// Null has two meanings here: the document was never requested, or it was requested and could not
// be read. RequestMediaData tells them apart by looking for the map entry itself.
GalleryProvider::MediaPtr GalleryProvider::getMedia(const std::string& mediaId) const {
    auto it = media.find(mediaId);
    return it == media.end() ? nullptr : it->second;
}

// Paths and addresses.

std::string GalleryProvider::GalleryDir() const { return Paths::TemporaryCachePath() + "/Gallery"; }

std::optional<std::string> GalleryProvider::FolderPath(const std::string& id) const {
    return Paths::SafeJoin(GalleryDir(), id);
}

std::optional<std::string> GalleryProvider::ImagePath(const std::string& imageId) const {
    return Paths::SafeJoin(GalleryDir(), imageId);
}

std::optional<std::string> GalleryProvider::ImagePath(const std::string& imageId,
                                                      const std::string& attachmentId) const {
    // The document supplies the extension, so there is no path before it is in memory. With id
    // "m31", attachment "800x600" and type "image/png" the file name is "m31_800x600.png".
    auto item = getMedia(imageId);
    if (!item) return std::nullopt;
    auto path = Paths::SafeJoin(GalleryDir(), imageId + "_" + attachmentId + item->Extension(attachmentId));
    if (!path)
        CrashReportLog::Log("GalleryProvider.ImagePath: id: " + imageId + " attachment: " + attachmentId +
                            ": not a file name");
    return path;
}

// The same name without the extension; AttachmentRequest moves such a file to its present name.
std::optional<std::string> GalleryProvider::ImagePathLegacy(const std::string& imageId,
                                                            const std::string& attachmentId) const {
    return Paths::SafeJoin(GalleryDir(), imageId + "_" + attachmentId);
}

// Both parts are escaped separately, so a "/" inside an id becomes "%2F" and cannot start a new
// segment. Not const, because the first CDNUrl() call subscribes and stores the address.
std::string GalleryProvider::ImageUrl(const std::string& imageId, const std::string& attachmentId) {
    return CDNUrl() + "/" + EscapeDataString(imageId) + "/" + EscapeDataString(attachmentId);
}

// Readers.

bool GalleryProvider::ParseTags(const std::string& text, std::map<std::string, std::string>& tags) {
    auto view = ParseJson(text, "the gallery tags");
    const Json* rows = view ? Rows(*view) : nullptr;
    if (!rows) return false;
    for (const Json& row : *rows) {
        auto key = RowText(row, "key");
        auto id = RowText(row, "id");
        if (!key || !id) return false;
        // The id is stored escaped: "folder_2_Deep Sky" becomes "Deep%20Sky". A key that occurs
        // twice keeps its last id.
        tags[*key] = EscapeDataString(WithoutFolderPrefix(*id));
    }
    return true;
}

// Rows are appended to `folders`, and those before a bad row stay there when the result is false.
// Parent and subfolder pointers are not set here.
bool GalleryProvider::ParseFolders(const std::string& text, std::vector<GalleryFolderData>& folders) {
    auto view = ParseJson(text, "the gallery folders");
    const Json* rows = view ? Rows(*view) : nullptr;
    if (!rows) return false;
    for (const Json& row : *rows) {
        auto key = RowText(row, "key");
        auto value = RowText(row, "value");
        auto id = RowText(row, "id");
        if (!key || !value || !id) return false;
        // Unlike in ParseTags the id stays unescaped. The row's key becomes the sort order value
        // and its value the name.
        folders.emplace_back(WithoutFolderPrefix(*id), *key, *value);
    }
    return true;
}

bool GalleryProvider::ParseFolderMedia(const std::string& text, std::vector<std::string>& list) {
    auto view = ParseJson(text, "the gallery folder");
    const Json* rows = view ? Rows(*view) : nullptr;
    if (!rows) return false;
    for (const Json& row : *rows) {
        auto id = RowText(row, "id");
        if (!id) return false;
        list.push_back(*id);
    }
    return true;
}

GalleryProvider::MediaPtr GalleryProvider::ParseDocument(const std::string& text) {
    std::string error;
    auto document = Engine::JsonReader::Parse<Json>(text, "the picture document", &error);
    try {
        // Thrown only to reach the handler below, so malformed text and a document refused by the
        // MediaItem constructor are logged alike and both give null.
        if (!document) throw std::runtime_error(error);
        return std::make_shared<const MediaItem>(*document);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Gallery provider: can't parse folder json ") + e.what());
        return nullptr;
    }
}

// Views.

void GalleryProvider::RequestGalleryTags(TagsHandler tagsUpdated) {
    // An empty map counts as not loaded, so a view without rows is asked for again on the next
    // request.
    if (!galleryTags.empty()) {
        tagsUpdated(galleryTags);
        return;
    }
    tagsChain_.push_back(std::move(tagsUpdated));
    // The handler is queued before this test, so a caller arriving during a download is still
    // served by it.
    if (tagsLoading_) return;
    tagsLoading_ = true;
    std::error_code ignored;
    fs::create_directories(GalleryDir(), ignored);
    std::string path = GalleryDir() + "/tags";
    auto alive = Alive();
    Network::DownloadFile::LoadWithEtag(settings_.serverUrl + "tags/", path, [this, alive, path](Status status) {
        if (!alive()) return;
        // After a failed download an older file still serves, which keeps the gallery usable
        // offline. With no file at all the handlers stay queued, and a later request starts a new
        // download that answers them too.
        if (status == Status::Complete || status == Status::NotModified || Exists(path)) {
            auto text = ReadFile(path);
            if (!text || !ParseTags(*text, galleryTags)) Engine::Debug::Log("Gallery provider: can't parse tags");
            CallChain(tagsChain_, galleryTags);
        }
        tagsLoading_ = false;
    });
}

void GalleryProvider::RequestGalleryFolders(FoldersHandler foldersUpdated) {
    if (!galleryFolders.empty()) {
        foldersUpdated(galleryFolders);
        return;
    }
    foldersChain_.push_back(std::move(foldersUpdated));
    if (foldersLoading_) return;
    foldersLoading_ = true;
    std::error_code ignored;
    fs::create_directories(GalleryDir(), ignored);
    std::string path = GalleryDir() + "/folders";
    auto alive = Alive();
    Network::DownloadFile::LoadWithEtag(settings_.serverUrl + "folders", path, [this, alive, path](Status status) {
        if (!alive()) return;
        // As for the tags, a file from an earlier run stands in when the download fails.
        if (status == Status::Complete || status == Status::NotModified || Exists(path)) {
            auto text = ReadFile(path);
            if (!text || !ParseFolders(*text, galleryFolders))
                Engine::Debug::Log("Gallery provider: can't parse folders");
            CallChain(foldersChain_, galleryFolders);
        }
        foldersLoading_ = false;
    });
}

void GalleryProvider::RequestGalleryFolderMedia(const std::string& folderId, FolderMediaHandler folderUpdated) {
    // A stored but empty list does not count as an answer, so such a folder is requested again.
    if (auto* stored = getFolderMedia(folderId); stored && !stored->empty()) {
        folderUpdated(*stored);
        return;
    }
    auto path = FolderPath(folderId);
    if (!path) {
        Engine::Debug::LogWarning("Gallery provider: folder id is not a file name: " + folderId);
        return;
    }
    folderChain_[folderId].push_back(std::move(folderUpdated));
    // The insertion is both test and mark: it succeeds only for the first caller, who goes on to
    // start the download.
    if (!folderLoading_.insert(folderId).second) return;
    std::error_code ignored;
    fs::create_directories(GalleryDir(), ignored);
    // Ids from the tags view are escaped already; from the folders view they are not.
    std::string url = settings_.serverUrl + "folders/" + EscapeDataString(UnescapeDataString(folderId));
    auto alive = Alive();
    Network::DownloadFile::LoadWithEtag(url, *path, [this, alive, folderId, file = *path](Status status) {
        if (!alive()) return;
        if (status == Status::Complete || status == Status::NotModified || Exists(file)) {
            std::vector<std::string> list;
            auto text = ReadFile(file);
            if (!text || !ParseFolderMedia(*text, list))
                Engine::Debug::Log("Gallery provider: can't parse folder json");
            auto& stored = galleryFolderMedia[folderId];
            // Stored even when the file cannot be read in full, so waiting callers get an answer:
            // the ids read before the bad row, possibly none.
            stored = std::move(list);
            CallChain(folderChain_[folderId], stored);
        }
        folderLoading_.erase(folderId);
    });
}

// Picture documents.

void GalleryProvider::RequestMediaData(const std::string& mediaId, MediaPtr mediaItem, MediaHandler mediaDataUpdated,
                                       std::function<void()> errorLoading) {
    // The entry's presence decides, not its value: a stored null is passed on at once, so an
    // unreadable document is not tried again in this run.
    if (auto it = media.find(mediaId); it != media.end()) {
        mediaDataUpdated(it->second);
        return;
    }
    auto& chain = mediaChain_[mediaId];
    chain.push_back(std::move(mediaDataUpdated));
    // An item that brings its own source address needs no document from the server and is stored
    // under this id for later callers too. If a download for the id is already running, the
    // handler stays queued for its result instead. An item without the address is ignored, and the
    // document is looked up by id.
    if (mediaItem && mediaItem->SourceURL) {
        if (!mediaLoading_.count(mediaId)) {
            media[mediaId] = mediaItem;
            CallChain(chain, mediaItem);
        }
        return;
    }
    if (mediaLoading_.count(mediaId)) return;
    auto path = ImagePath(mediaId);
    if (!path) {
        // No file can hold it, so it is nothing; callers stop waiting.
        Engine::Debug::LogWarning("Gallery provider: media id is not a file name: " + mediaId);
        media[mediaId] = nullptr;
        CallChain(chain, MediaPtr());
        if (errorLoading) errorLoading();
        return;
    }
    // A cached document is used without asking the server whether it has changed; only a missing
    // file leads to a download.
    if (Exists(*path)) {
        auto text = ReadFile(*path);
        auto item = text ? ParseDocument(*text) : nullptr;
        media[mediaId] = item;
        CallChain(chain, item);
        return;
    }
    mediaLoading_.insert(mediaId);
    std::error_code ignored;
    fs::create_directories(GalleryDir(), ignored);
    auto alive = Alive();
    Network::DownloadFile::LoadWithEtag(
        settings_.serverUrl + EscapeDataString(mediaId), *path,
        [this, alive, mediaId, file = *path, errorLoading = std::move(errorLoading)](Status status) {
            if (!alive()) return;
            // Cleared before the early returns below, so a request after a failure can start a new
            // download. Handlers left in the chain are then answered by that one.
            mediaLoading_.erase(mediaId);
            if (status == Status::LoadingError) {
                // Only the callback of the caller who started the download is held here; callers
                // who joined later wait in the chain and hear nothing of the error.
                if (errorLoading) errorLoading();
                if (!Exists(file)) return;
            }
            if (status == Status::WriteError) return;
            auto text = ReadFile(file);
            auto item = text ? ParseDocument(*text) : nullptr;
            media[mediaId] = item;
            CallChain(mediaChain_[mediaId], item);
        });
}

// Attachments.

void GalleryProvider::RequestMediaAttachment(const std::string& imageId, const std::string& attachmentId,
                                             PathHandler mediaAttachmentUpdated) {
    auto path = ImagePath(imageId, attachmentId);
    if (!path) return;
    AttachmentRequest(ImagePathLegacy(imageId, attachmentId), ImageUrl(imageId, attachmentId), *path,
                      std::move(mediaAttachmentUpdated));
}

void GalleryProvider::RequestMediaAttachment(const MediaPtr& mediaItem, const std::string& attachmentId,
                                             PathHandler mediaAttachmentUpdated) {
    if (!mediaItem) return;
    auto path = ImagePath(mediaItem->MediaID, attachmentId);
    if (!path) return;
    std::string url = mediaItem->SourceURL.value_or("");
    // Exactly one "/" has to stand between base and attachment: "base" and "base/" both give
    // "base/800x600".
    if (url.empty() || url.back() != '/') url += "/";
    url += EscapeDataString(attachmentId);
    AttachmentRequest(ImagePathLegacy(mediaItem->MediaID, attachmentId), url, *path, std::move(mediaAttachmentUpdated));
}

void GalleryProvider::AttachmentRequest(const std::optional<std::string>& legacy, const std::string& url,
                                        const std::string& path, PathHandler handler) {
    std::error_code error;
    // Files of earlier versions had no extension.
    if (legacy && *legacy != path && Exists(*legacy)) {
        // The two names are known to differ here. For a type without an extension they are equal,
        // and this removal would delete the only copy.
        if (Exists(path)) fs::remove(*legacy, error);
        else fs::rename(*legacy, path, error);
        if (error) Engine::Debug::LogWarning("Gallery provider: can't move " + *legacy + ": " + error.message());
    }
    if (Exists(path)) {
        handler(path);
        return;
    }
    // Keyed by the target file, not the address, so requests that lead to the same file share the
    // first caller's download.
    attachmentChain_[path].push_back(std::move(handler));
    if (!attachmentLoading_.insert(path).second) return;
    fs::create_directories(GalleryDir(), error);
    Network::DownloadFile::Params params;
    params.ContentType = "image/*";
    // The download goes to a neighbouring name and is renamed when complete. A file at `path` is
    // therefore a finished one, which the early return above depends on; an interrupted download
    // leaves only the "_tmp" file.
    const std::string temporary = path + "_tmp";
    auto alive = Alive();
    Network::DownloadFile::Load(url, temporary, params, [this, alive, path, temporary](Status status) {
        if (!alive()) return;
        attachmentLoading_.erase(path);
        if (status != Status::Complete) return;
        std::error_code moveError;
        if (Exists(temporary)) fs::rename(temporary, path, moveError);
        // The handlers get the path only once the file is in place; otherwise they stay queued for
        // the next request.
        if (moveError || !Exists(path)) {
            Engine::Debug::LogError("RequestMediaAttachment: " + temporary);
            return;
        }
        CallChain(attachmentChain_[path], path);
    });
}

} // namespace Morvane::Service::Gallery
