/*
 * Turns a media category into the list of lessons and finds the thumbnail or playable address for
 * one of them. LoadItems prepares a request on a pool thread, then returns through the Dispatcher
 * to subscribe and start it; OnCategory builds the items and publishes them in a later Dispatcher
 * call. Delayed list work holds only a weak handle to the provider, so it stops quietly once the
 * provider is gone. Thumbnails are downloaded to the cache folder, read on a pool thread and
 * decoded back in a Dispatcher call.
 */
#include "common/Interface/Video/VideoProvider.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "common/Device.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Localization/Localization.h"
#include "common/Network/DownloadFile.h"
#include "common/Network/LogRedaction.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Media/Authorization.h"
#include "common/Services/Media/MediaCategoryProvider.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Http/HttpUrl.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface::Video {

using Network::DownloadFile;
using Service::Media::MediaCategory;
using Service::Media::MediaCategoryProvider;
using Service::Media::MediaFile;

namespace {

std::unique_ptr<VideoProvider> gInstance;
// Outlives the provider: DestroyInstance does not clear it, so a new instance uses the same
// factory.
VideoProvider::StatesFactory gStatesFactory;

std::string StatusName(DownloadFile::DownloadStatus status) {
    switch (status) {
    case DownloadFile::DownloadStatus::Complete: return "Complete";
    case DownloadFile::DownloadStatus::NotModified: return "NotModified";
    case DownloadFile::DownloadStatus::LoadingError: return "LoadingError";
    case DownloadFile::DownloadStatus::WriteError: return "WriteError";
    }
    // Reached only by a value outside the enumeration.
    return "Unknown";
}

// A server-named file under the source address: each path segment escaped,
// and no segment that climbs ("." or "..") or is empty.
std::optional<std::string> FileAddress(const std::string& sourceUrl, const std::string& name) {
    // The name is appended directly, so the source address must bring its own closing slash.
    std::string out = sourceUrl;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // "a//b", "/a" and "a/" each contain an empty segment and are refused as a whole, as is an
        // empty name.
        if (segment.empty() || segment == "." || segment == "..") {
            // Dumped as a JSON string, so line breaks in a server's name appear escaped and cannot
            // split the log line.
            Engine::Debug::LogError("VideoProvider: unusable file name " + Json(name).dump());
            return std::nullopt;
        }
        // Segments are escaped one at a time so that the slashes between them stay separators.
        out += Engine::HttpUrl::Encode(segment);
        if (slash == std::string::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

// Returns the name of the best usable file. Files without a width or a name are passed over, the
// first usable one is taken, and each later one replaces it when better(file, chosen) is true. The
// comparison thus also decides ties: one that is true for equals favours the later file.
template <class Better>
std::optional<std::string> Choose(const std::optional<std::vector<MediaFile>>& files, Better better) {
    if (!files) return std::nullopt;
    const MediaFile* chosen = nullptr;
    for (const MediaFile& file : *files) {
        if (file.Width == 0 || !file.FileName || file.FileName->empty()) continue;
        if (!chosen || better(file, *chosen)) chosen = &file;
    }
    if (!chosen) return std::nullopt;
    return chosen->FileName;
}

} // namespace

// What one request needs while it runs. The category provider is given a bare pointer to the
// states, so states must stay declared first: members are destroyed in reverse order, and the
// category goes before what it points to.
struct VideoProvider::Load {
    std::shared_ptr<Service::Core::IServiceStates> states;
    std::unique_ptr<MediaCategoryProvider> category;
};

VideoProvider* VideoProvider::Instance() { return gInstance.get(); }

// A second call keeps the existing provider with its items and subscribers.
void VideoProvider::InitializeInstance() {
    if (!gInstance) gInstance = std::make_unique<VideoProvider>();
}

void VideoProvider::DestroyInstance() { gInstance.reset(); }

// Takes effect from the next LoadItems, as a load already started works with its own copy. The
// factory is called on a pool thread, so it must not rely on the main one.
void VideoProvider::SetStatesFactory(StatesFactory factory) { gStatesFactory = std::move(factory); }

VideoProvider::VideoProvider() : self_(std::make_shared<VideoProvider*>(this)) {}

// Callbacks hold self_ weakly and check both the lock and the pointer inside. Clearing the pointer
// covers the case where a callback further up the stack still holds the lock.
VideoProvider::~VideoProvider() { *self_ = nullptr; }

const std::set<std::string>& VideoProvider::AvailableLanguages() {
    static const std::set<std::string> languages = {"es", "zh", "ko", "pt", "it", "fr", "ja", "de", "ru", "en"};
    return languages;
}

std::optional<std::string> VideoProvider::GalleryAuthKey() {
    auto* config = Initializer::RemoteConfigLocator::Instance();
    if (!config) return std::nullopt;
    auto value = config->GetValue("galleryAuthKey");
    // The type is checked first because get<std::string> throws on a value that is not a string.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

void VideoProvider::CheckVideoServerInfo(const std::string& mediaCategoryId,
                                         const std::function<void(bool)>& completion) {
    // This true comes before the request starts and says nothing of its outcome; that arrives
    // through ItemsChanged or LoadFailed.
    if (completion) completion(true);
    LoadItems(mediaCategoryId);
}

void VideoProvider::LoadItems(const std::string& mediaCategoryId) {
    IsUpdating = true;
    std::weak_ptr<VideoProvider*> weak = self_;
    // Copied before the work is queued, so the pool thread never reads the global while it may be
    // changing.
    StatesFactory factory = gStatesFactory;
    ThreadPool::QueueUserWorkItem([weak, factory, mediaCategoryId] {
        auto load = std::make_shared<Load>();
        load->states = factory ? factory() : std::make_shared<Service::AdCore::StatesProvider>();
        load->category = std::make_unique<MediaCategoryProvider>(load->states.get(), mediaCategoryId);
        Dispatcher::Add([weak, load] {
            auto self = weak.lock();
            if (!self || !*self) return;
            VideoProvider* provider = *self;
            // The provider's list keeps the request alive after this call returns; the handlers
            // below must not hold it themselves, or the request would own itself through its own
            // events.
            provider->loads_.push_back(load);
            // The category provider must not go away inside its own event.
            auto finish = [weak, raw = load.get()] {
                // The raw pointer only identifies the entry to remove and is never followed.
                // Removal waits for another Dispatcher call, when the event has returned.
                Dispatcher::Add([weak, raw] {
                    auto alive = weak.lock();
                    if (!alive || !*alive) return;
                    std::erase_if((*alive)->loads_, [raw](const auto& l) { return l.get() == raw; });
                });
            };
            load->category->RequestFailed.Subscribe([weak, finish](MediaCategoryProvider::Status) {
                auto alive = weak.lock();
                if (!alive || !*alive) return;
                (*alive)->IsUpdating = false;
                (*alive)->LoadFailed.Raise();
                finish();
            });
            load->category->MediaCategoryUpdated.Subscribe([weak, finish](std::shared_ptr<MediaCategory> category) {
                auto alive = weak.lock();
                if (!alive || !*alive) return;
                (*alive)->OnCategory(category);
                finish();
            });
            // Started only after both subscriptions, so that even an immediate answer finds its
            // handler.
            load->category->FillMediaCategory(MediaCategoryProvider::RequestCapacity);
        });
    });
}

void VideoProvider::OnCategory(const std::shared_ptr<MediaCategory>& category) {
    IsUpdating = false;
    // A missing list fails at once. A list from which no item can be built fails later, in the
    // queued call below.
    if (!category || !category->MediaItemsList()) {
        LoadFailed.Raise();
        return;
    }
    std::vector<VideoItem> items;
    for (const auto& item : *category->MediaItemsList()) {
        // An item that cannot be built is left out without failing the rest.
        if (auto built = BuildItem(item.get())) items.push_back(std::move(*built));
    }
    std::weak_ptr<VideoProvider*> weak = self_;
    // The items are moved into the queued call as plain values, so publishing them does not depend
    // on the category still being there.
    Dispatcher::Add([weak, items = std::move(items)] {
        auto self = weak.lock();
        if (!self || !*self) return;
        VideoProvider* provider = *self;
        // On failure Items keeps the list from an earlier load.
        if (items.empty()) {
            Engine::Debug::LogError("VideosProvider.LoadItems: No parsed items.");
            provider->LoadFailed.Raise();
            return;
        }
        // Stored before the event, so a handler that reads Items sees the same list as its
        // argument.
        provider->Items = items;
        provider->ItemsChanged.Raise(provider, *provider->Items);
    });
}

// An item needs content, a source address, a usable thumbnail and at least one playable address. A
// bad playlist name alone does not drop it if a video file remains, and the other way round.
std::optional<VideoItem> VideoProvider::BuildItem(const Service::Media::VideoMediaItem* item) {
    if (!item || !item->Content()) return std::nullopt;
    const auto& content = *item->Content();
    if (!content.SourceUrl() || content.SourceUrl()->empty()) return std::nullopt;
    const std::string& source = *content.SourceUrl();
    auto thumbName = ChooseThumbImageUrl(content.Thumbnails());
    if (!thumbName || thumbName->empty()) return std::nullopt;
    auto thumbUrl = FileAddress(source, *thumbName);
    if (!thumbUrl) return std::nullopt;
    // Read once, so both addresses of the item are signed with the same key.
    const auto key = GalleryAuthKey();
    std::optional<std::string> stream, mp4;
    if (content.HttpStreamPlaylist() && !content.HttpStreamPlaylist()->empty()) {
        if (auto address = FileAddress(source, *content.HttpStreamPlaylist()))
            stream = Service::Media::Authorization::AuthorizationURL(*address, key);
    }
    if (auto videoName = ChooseVideoUrl(content.Videos())) {
        if (auto address = FileAddress(source, *videoName))
            mp4 = Service::Media::Authorization::AuthorizationURL(*address, key);
    }
    // The thumbnail address is passed on unsigned; only these two carry authorization.
    if (!stream && !mp4) return std::nullopt;
    return VideoItem(item->Id(), content.Name().value_or(""), content.Duration(), *thumbUrl, stream, mp4,
                     item->ShareUrl().value_or(""));
}

// Picks the thumbnail whose width is nearest to half the screen's width in portrait, or half its
// height otherwise. With a width of 1080 the target is 540, and of 320, 480 and 640 the distances
// are 220, 60 and 100, so 480 wins. At equal distance the later file wins.
std::optional<std::string> VideoProvider::ChooseThumbImageUrl(const std::optional<std::vector<MediaFile>>& files) {
    const int target = (Device::IsPortrait() ? Engine::Screen::width() : Engine::Screen::height()) / 2;
    return Choose(files, [target](const MediaFile& file, const MediaFile& chosen) {
        return std::abs(target - file.Width) <= std::abs(target - chosen.Width);
    });
}

// Picks the video nearest in width to the screen. Among files of one width the smallest Length
// wins, and the first stays if those are equal too. Two different widths equally far away, such as
// 1280 and 2560 for a target of 1920, go to the later one.
std::optional<std::string> VideoProvider::ChooseVideoUrl(const std::optional<std::vector<MediaFile>>& files) {
    const int target = Engine::Screen::width();
    return Choose(files, [target](const MediaFile& file, const MediaFile& chosen) {
        if (std::abs(target - file.Width) > std::abs(target - chosen.Width)) return false;
        return file.Width != chosen.Width || file.Length < chosen.Length;
    });
}

// "PT-br" is cut to "PT" and lowered to "pt", which is in the set; "pl" is not and becomes "en".
std::string VideoProvider::VideoLanguage() {
    std::string language = Localization::activeLanguage().substr(0, 2);
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return AvailableLanguages().count(language) ? language : "en";
}

// Built anew on each call from DirectoryName, so that must be set before any path is asked for;
// changing it later leaves earlier files unfound.
std::string VideoProvider::Folder() const {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / DirectoryName).string();
}

// No language in the name: one thumbnail file serves a lesson in every language.
std::optional<std::string> VideoProvider::CombineThumbImagePath(const std::string& name) const {
    return Paths::SafeJoin(Folder(), name);
}

std::optional<std::string> VideoProvider::CombineVideoPath(const std::string& name) const {
    // The prefix keeps the same lesson in two languages apart, as "en_42" and "de_42" for the
    // identifier "42".
    return Paths::SafeJoin(Folder(), VideoLanguage() + "_" + name);
}

void VideoProvider::GetThumbImageAsync(const VideoItem& item, TextureCompletion completion) {
    auto path = CombineThumbImagePath(item.Identifier);
    if (!path) {
        Engine::Debug::LogError("VideoProvider.GetThumbImageAsync: unusable identifier " +
                                Json(item.Identifier).dump());
        // Queued rather than called here, so the caller does not get its answer before this method
        // returns.
        Dispatcher::Add([completion] {
            if (completion) completion(nullptr);
        });
        return;
    }
    std::error_code ec;
    // An error is not checked here, and the error_code form keeps it from being thrown.
    std::filesystem::create_directories(Folder(), ec);
    const std::string url = item.ThumbImageUrl;
    // The address, path and completion are captured by value, because the caller's item may be
    // gone when the download ends.
    DownloadFile::LoadWithEtag(url, *path, [url, target = *path, completion](DownloadFile::DownloadStatus status) {
        Engine::Debug::Log("GetThumbImageAsync.url " + Network::LogRedaction::Link(url) + " status " +
                           StatusName(status));
        std::error_code exists;
        // A failed download still shows the picture from an earlier one if its file is there.
        if (status == DownloadFile::DownloadStatus::Complete || status == DownloadFile::DownloadStatus::NotModified ||
            std::filesystem::exists(target, exists)) {
            LoadThumbImageAsync(target, completion);
        } else if (completion) {
            completion(nullptr);
        }
    });
}

// Reads the file on a pool thread, then creates the texture in a Dispatcher call. An empty path,
// an unreadable file and a file that is no picture all end in a null texture. No provider is
// involved, so the completion also comes after DestroyInstance, and whatever it uses must still be
// alive.
void VideoProvider::LoadThumbImageAsync(const std::string& path, TextureCompletion completion) {
    if (path.empty()) {
        if (completion) Dispatcher::Add([completion] { completion(nullptr); });
        return;
    }
    ThreadPool::QueueUserWorkItem([path, completion] {
        auto bytes = Utils::ReadAllBytesSafe(path);
        Dispatcher::Add([bytes = std::move(bytes), completion] {
            TexturePtr texture;
            if (bytes) {
                texture = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGB24, false);
                // A file that is no picture gives no texture rather than a 1 x 1 one.
                if (texture->LoadImage(*bytes)) texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
                else texture = nullptr;
            }
            if (completion) completion(texture);
        });
    });
}

// Every path answers before returning, so the completion must be ready to run inside this call.
void VideoProvider::PrepareVideoToPlay(const VideoItem* item, UrlCompletion completion) {
    if (!item) {
        if (completion) completion(std::nullopt);
        return;
    }
    // From Android SDK 21 the answer is the stream address, and the disk is not looked at. Without
    // an SDK number, or with 20 or lower, the search goes on below.
    if (auto sdk = Device::GetAndroidSDKInt(); sdk && *sdk > 20) {
        if (completion) completion(item->UrlHttpStream);
        return;
    }
    auto path = CombineVideoPath(item->Identifier);
    if (!path) {
        Engine::Debug::LogError("VideoProvider.PrepareVideoToPlay: unusable identifier " +
                                Json(item->Identifier).dump());
        if (completion) completion(std::nullopt);
        return;
    }
    // A lesson kept from before plays from the disk. Any other streams at once: the desktop
    // player starts on the first bytes, where a download first would keep the user waiting
    // for the whole file. The single file goes first, as every player takes it; the playlist
    // serves where there is no file.
    std::error_code ec;
    // A missing file or a directory under that name counts as no kept lesson, and a file system
    // error gives false rather than an exception.
    if (std::filesystem::is_regular_file(*path, ec)) {
        if (completion) completion("file://" + *path);
        return;
    }
    if (completion) completion(item->UrlMp4 ? item->UrlMp4 : item->UrlHttpStream);
}

} // namespace Morvane::Interface::Video
